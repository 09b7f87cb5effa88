// File operations of the run time. Implemented here; called by the wizard's
// folder check (existence test, reinstall clean-up) and its install run
// (writing the archive file, deleting it).
#pragma once

#include "common/byte_set.h"

namespace setup::runtime {

// Whether Windows finds a file or folder by that name (FindFirstFileA): "*"
// and "?" act as wildcards. A path that ends in "\" (a drive root too) and
// the empty text are never found.
bool FileExists(const char* path);

// Deletes one file (DeleteFileA); false when it is missing or cannot be
// deleted, and for the empty text.
bool RemoveFile(const char* path);

// Creates the file, or truncates an existing one, opened for exclusive
// writing, and writes every byte of `bytes`. True only when all were written
// and the file closed; when a write or the close fails after the file was
// opened, the file is deleted again, so that none is left written only in
// part. A file that could not be opened is left as it was. False for the
// empty path.
bool WriteBytesToFile(const char* path, const ByteSet& bytes);

}  // namespace setup::runtime
