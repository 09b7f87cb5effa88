// The texts of a TextArray as strings, an empty entry as "", for comparing
// an operation's list with the one a test expects.
#pragma once

#include <string>
#include <vector>

#include "runtime/memory.h"

namespace setup::test {

inline std::vector<std::string> Entries(const runtime::TextArray& array) {
    std::vector<std::string> entries;
    for (const runtime::RtText& entry : array) entries.push_back(entry ? entry.get() : "");
    return entries;
}

}  // namespace setup::test
