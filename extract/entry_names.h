// The one rule that keeps an archive inside the folder it is unpacked into:
// which entry names are refused. Nothing may ever be written outside the
// target folder, so the rule also refuses the names Windows itself would
// resolve outside it or onto a device.
//
// Called by the extraction driver for every entry and by the entry output for
// folder entries.
#pragma once

namespace setup::extract {

// Entry names hold at most this many bytes; a name that fills the archive
// item's whole name field may have been cut, so it is refused.
constexpr int kLongestEntryName = 258;

// True for a name that would lead outside the folder: one that begins with a
// separator ("/" or "\"), holds a ":" anywhere (a drive, or a stream of a
// file), has a part of only dots and spaces other than "." (Windows strips
// trailing dots and spaces, so "..." or ".. " can become ".."), has a part
// that names a device (CON, NUL, COM1, ...), ends in half a double-byte
// character, or is longer than kLongestEntryName. Parts are found character
// by character: the second byte of a double-byte character never divides.
bool EntryNameLeavesFolder(const char* name) noexcept;

// "/" and "\" both separate the parts of an entry name.
inline bool IsNameSeparator(char c) noexcept { return c == '/' || c == '\\'; }

}  // namespace setup::extract
