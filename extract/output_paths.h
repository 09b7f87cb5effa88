// Paths of an extraction run: the target folder with its "\", each entry's
// output path below it, and folders made with every missing parent. All of it
// character-aware, so a double-byte character ending in the byte 0x5C is never
// taken for a separator.
//
// Called by the extraction driver; CreateFolderPath also by the install run,
// for the install folder and the programs-menu folder.
#pragma once

#include <string>
#include <vector>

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

// The folders one CreateFolderPath call made, in the order it made them
// (parents first), each as it was made: the path up to and with its
// separator ("D:\a\", "D:/a/b\").
using MadeFolders = std::vector<std::string>;

// With parents: every missing folder on the way, from the drive down, found
// character by character between separators ("\" or "/"); the last part is
// a folder whether or not a separator follows it. False at the first that
// cannot be made (those made before it stay), or when there is no memory to
// walk the path. Without: only the folder itself. Each folder made is added
// to `made` when one is given; one that another process made after it was
// looked for counts as there, but not as made.
bool CreateFolderPath(const char* path, bool withParents, MadeFolders* made = nullptr) noexcept;

}  // namespace setup::extract
