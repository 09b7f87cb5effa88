// A byte set: a counted block of bytes (a 32-bit count, then the bytes). The
// program's images, icons and the embedded archive are byte-set constants.
#pragma once

#include <cstdint>

namespace setup {

struct ByteSet {
    const unsigned char* bytes = nullptr;
    std::uint32_t size = 0;

    bool empty() const noexcept { return size == 0; }
};

}  // namespace setup
