// Entry output: writes the uncompressed data of one entry of an open archive
// to a file it creates under a given name, to a file handle the caller holds,
// or into a memory block piece by piece over several calls. A file on disk
// gets the entry's three times after its data.
//
// Called by the extraction driver (file names only, through
// UnzipArchiveItemAsNormalFile); handles and memory blocks serve any caller.
// The data come from the archive reader (archive_reader.h); the handle is
// checked as by the reader's own handle operations.
#pragma once

#include "extract/archive_reader.h"

#include <cstdint>

namespace setup::extract {

// Data move through one block of this size for file and handle targets.
constexpr uint32_t kCopyBlockBytes = 16 * 1024;

// target: a file name, a handle open for writing, or a block of `length`
// bytes, as location says. The answer also goes to LastArchiveResult.
// Memory target: ArchiveMoreData while a piece was delivered (the next call
// for the same index goes on), then ArchiveOk with nothing delivered.
ArchiveResult UnzipArchiveItem(ArchiveHandle* handle, int32_t index, void* target, uint32_t length,
                               int32_t location) noexcept;

// The extraction driver's call: writes the file entry `index` to `path`,
// created or replaced, and leaves it with normal attributes whatever the
// entry stored, and with the entry's times; both are set in one call on the
// file while it is still open. Otherwise as UnzipArchiveItem to a file name:
// ArchiveNoFile when the file cannot be created (a read-only, hidden or
// system file in the way among other reasons), and the same folders made.
ArchiveResult UnzipArchiveItemAsNormalFile(ArchiveHandle* handle, int32_t index, const char* path) noexcept;

// Creates root + folder and every folder on the way to it ("/" or "\"
// separate); failures are ignored.
void CreateFolderUnderRoot(const char* root, const char* folder) noexcept;

}  // namespace setup::extract
