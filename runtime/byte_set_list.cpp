/*
 * Packs several byte sets into one buffer and splits it again. PackByteSets writes the mark, the
 * count and then each entry's size and bytes. UnpackByteSets checks the mark, walks the same
 * layout and returns views into the packed bytes.
 */
#include "runtime/byte_set_list.h"

#include <cstring>

#include "common/little_endian.h"

namespace setup::runtime {
namespace {

constexpr char kListMark[4] = {'S', 'K', 'I', 'N'};

// Least significant byte first, so 0x01020304 appends 04 03 02 01.
void AppendU32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

}  // namespace

std::vector<unsigned char> PackByteSets(const std::vector<ByteSet>& entries) {
    std::vector<unsigned char> out(kListMark, kListMark + sizeof kListMark);
    AppendU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const ByteSet& entry : entries) {
        AppendU32(out, entry.size);
        out.insert(out.end(), entry.bytes, entry.bytes + entry.size);
    }
    return out;
}

std::vector<ByteSet> UnpackByteSets(ByteSet packed) {
    // Fewer than 8 bytes cannot hold both the mark and the count, so such bytes, like bytes
    // without the mark, come back as one entry, or as none when empty.
    if (packed.size < 8 || std::memcmp(packed.bytes, kListMark, sizeof kListMark) != 0) {
        if (packed.empty()) return {};
        return {packed};
    }
    const std::uint32_t count = ReadLittle32(packed.bytes + 4);
    std::vector<ByteSet> entries;
    std::uint32_t at = 8;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Subtracting at from size, rather than adding to at, keeps the checks from wrapping,
        // since at never exceeds size here.
        if (packed.size - at < 4) return {};
        const std::uint32_t size = ReadLittle32(packed.bytes + at);
        at += 4;
        if (packed.size - at < size) return {};
        // A zero-size entry gets a null pointer, which marks an empty slot.
        entries.push_back(ByteSet{size ? packed.bytes + at : nullptr, size});
        at += size;
    }
    return entries;
}

}  // namespace setup::runtime
