// The ZIP records that the unzip reader does not hand out, read by the ZIP
// format straight from the archive's source: where the archive starts in its
// source, and the local header of an entry with its local extra field.
//
// Called by the archive reader.
#pragma once

#include "extract/archive_source.h"

#include <unzip.h>

#include <cstdint>

namespace setup::extract {

// Every local header, and so every ZIP file, starts with this.
constexpr uint32_t kLocalHeaderSignature = 0x04034B50;

// Where the archive lies in its source.
struct ArchivePlace {
    uint64_t start = 0;            // the archive's first byte
    uint64_t directoryStart = 0;   // its central directory
    uint32_t directoryLength = 0;
};

// The archive is found from the end of the source, the way the unzip reader
// finds it: by its ZIP64 end record when a ZIP64 locator leads to one, else
// by its end record. The offsets it records count from its first byte, so
// bytes ahead of the archive (a program stub, say) do no harm. False when no
// end record is found.
bool FindArchive(ArchiveSource& source, ArchivePlace& place) noexcept;

// Where an entry's local extra field lies in the source.
struct LocalExtraField {
    uint64_t position = 0;
    uint16_t length = 0;
};

// The check the unzip reader makes before it reads an entry's data: the local
// header of the entry whose central-directory record starts at
// `centralRecordOffset` must exist and agree with that record (`info`).
// On success gives the position and length of the local extra field.
bool CheckLocalHeader(ArchiveSource& source, uint64_t archiveStart, uint64_t centralRecordOffset,
                      const unz_file_info64& info, LocalExtraField& extra) noexcept;

}  // namespace setup::extract
