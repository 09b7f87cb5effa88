// Paths of an extraction run: the target folder with its "\", each entry's
// output path below it, and folders made with every missing parent. All of it
// character-aware, so a double-byte character ending in the byte 0x5C is never
// taken for a separator.
//
// Called by the extraction driver.
#pragma once

#include "extract/text_buffer.h"

namespace setup::extract {

// True for an existing file or folder, the root of a drive included.
bool PathExists(const char* path) noexcept;

// Appends "\" unless the last character is one; an empty buffer becomes "\".
// False, with the buffer as it was, when there is no memory for it.
bool AppendBackslash(TextBuffer& path) noexcept;

// target + "\" + the entry's name with every "/" turned into "\". False,
// with outputPath empty, when there is no memory for any step of it: a path
// made of what did succeed would lie elsewhere (the drive's root, or beside
// the target).
bool BuildOutputPath(const TextBuffer& target, const char* entryName, TextBuffer& outputPath) noexcept;

// With parents: every missing folder on the way, from the drive down; false
// at the first that cannot be made (those made before it stay), or when
// there is no memory to walk the path. Without: only the folder itself.
bool CreateFolderPath(const char* path, bool withParents) noexcept;

}  // namespace setup::extract
