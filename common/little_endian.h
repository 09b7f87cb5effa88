// Little-endian numbers read from byte blocks: the byte order of every format
// the program reads itself (ZIP records, ICO directories, byte-set lists).
// The caller has checked that the bytes are there.
#pragma once

#include <cstdint>

namespace setup {

inline std::uint16_t ReadLittle16(const unsigned char* bytes) noexcept {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline std::uint32_t ReadLittle32(const unsigned char* bytes) noexcept {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

inline std::uint64_t ReadLittle64(const unsigned char* bytes) noexcept {
    return static_cast<std::uint64_t>(ReadLittle32(bytes)) |
           (static_cast<std::uint64_t>(ReadLittle32(bytes + 4)) << 32);
}

}  // namespace setup
