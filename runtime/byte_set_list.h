// Several byte sets carried as one, for the properties whose custom data is
// a set of images (a button's state images, a progress bar's frame and fill,
// the close button's three states). The page-description reader packs
// them; the kit's controls unpack them.
//
// Layout, all numbers 32-bit little-endian:
//   "SKIN"            4 bytes, marks a list
//   count             number of entries
//   count x (size, size bytes)
// An entry of size 0 is an empty slot. Bytes without the mark are not a list:
// readers take them as one single entry.
#pragma once

#include <vector>

#include "common/byte_set.h"

namespace setup::runtime {

std::vector<unsigned char> PackByteSets(const std::vector<ByteSet>& entries);

// The entries of a list (views into `packed`), or `packed` alone when it is
// not a list. A list whose sizes run past its end yields no entries.
std::vector<ByteSet> UnpackByteSets(ByteSet packed);

}  // namespace setup::runtime
