/*
 * Decides whether an archive entry name may be written below the target folder. It splits the name
 * into parts at "/" or "\" and tests each part, walking byte by byte and stepping over double-byte
 * characters whole; the part after the last separator is tested once the loop ends.
 */
#include "extract/entry_names.h"

#include "extract/text_buffer.h"

#include <cstddef>
#include <cstring>

namespace setup::extract {

namespace {

// These are compared case-insensitively against a part's base name, so "con", "Nul.txt" and "COM1
// .log" all match.
const char* const kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8",
    "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9", "CONIN$", "CONOUT$",
};

char UpperAscii(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool OnlyDotsAndSpaces(const char* part, size_t length) noexcept {
    for (size_t i = 0; i < length; ++i) {
        if (part[i] != '.' && part[i] != ' ') return false;
    }
    return true;
}

// Windows opens a device for these names whatever extension follows them and
// whatever spaces trail them.
bool NamesDevice(const char* part, size_t length) noexcept {
    // The base ends at the first dot, and then trailing spaces come off: "aux .txt" gives a base
    // of 3, which matches "AUX".
    size_t base = 0;
    while (base < length && part[base] != '.') ++base;
    while (base > 0 && part[base - 1] == ' ') --base;
    for (const char* device : kDeviceNames) {
        if (std::strlen(device) != base) continue;
        size_t i = 0;
        while (i < base && UpperAscii(part[i]) == device[i]) ++i;
        if (i == base) return true;
    }
    return false;
}

bool PartLeavesFolder(const char* part, size_t length) noexcept {
    if (length == 0) return false;
    // A lone "." passes, while "..", "..." and " " are refused; an empty part, as in "a//b",
    // passes.
    if (OnlyDotsAndSpaces(part, length) && !(length == 1 && part[0] == '.')) return true;
    return NamesDevice(part, length);
}

}  // namespace

bool EntryNameLeavesFolder(const char* name) noexcept {
    if (name == nullptr || name[0] == '\0') return false;
    if (IsNameSeparator(name[0])) return true;
    if (std::strlen(name) > static_cast<size_t>(kLongestEntryName)) return true;

    size_t partStart = 0;
    size_t pos = 0;
    while (name[pos] != '\0') {
        const char c = name[pos];
        // The trail byte goes with its lead byte, so a trail byte equal to "\" or ":" neither
        // splits the name nor refuses it.
        if (IsLeadByte(static_cast<unsigned char>(c))) {
            if (name[pos + 1] == '\0') return true;
            pos += 2;
            continue;
        }
        if (c == ':') return true;
        if (IsNameSeparator(c)) {
            if (PartLeavesFolder(name + partStart, pos - partStart)) return true;
            partStart = pos + 1;
        }
        ++pos;
    }
    return PartLeavesFolder(name + partStart, pos - partStart);
}

}  // namespace setup::extract
