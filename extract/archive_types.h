// The vocabulary of the archive layer: result codes, location kinds and the
// description of one entry. Shared by the archive reader, the entry output and
// the extraction driver.
#pragma once

#include <windows.h>

#include <cstdint>

namespace setup::extract {

// Every archive operation answers one of these; 0 is success.
enum ArchiveResult : uint32_t {
    ArchiveOk = 0x0,
    ArchiveNoDuplicate = 0x100,      // the caller's source handle cannot be duplicated
    ArchiveNoFile = 0x200,           // the archive or an output file cannot be opened or created
    ArchiveWriteError = 0x400,       // file or handle output: data unreadable, or a write failed
    ArchiveMoreData = 0x600,         // memory output: a block was delivered, the entry stays open
    ArchiveCorrupt = 0x700,          // no usable central directory, record or local header
    ArchiveReadError = 0x800,        // the local extra field cannot be read in full
    ArchiveBadArgs = 0x10000,        // no handle, index out of range, bad location, no target
    ArchiveWrongMode = 0x80000,      // the handle is not an archive opened for reading
    ArchiveAlreadyOpen = 0x1000000,  // the reader already holds an archive or an entry
    ArchiveNotSeekable = 0x2000000,  // the source handle is not a disk file
    ArchiveInflateError = 0x5000000, // memory output: data unreadable
};

// Where bytes are: the archive's source, or an entry's target.
enum ArchiveLocation : int32_t {
    ArchiveByHandle = 1,  // an open Windows handle
    ArchiveByName = 2,    // a file name
    ArchiveByMemory = 3,  // a memory block with its length
};

// The name field holds at most this many bytes and a NUL.
constexpr uint32_t kArchiveNameField = 260;

// One entry of the central directory, as Windows sees a file.
struct ArchiveItem {
    int32_t index = 0;  // 0-based position; for index -1 the number of entries
    char name[kArchiveNameField] = {};  // as stored: "/" separators, bytes unconverted
    uint32_t attributes = 0;            // Windows file attributes
    FILETIME accessTime = {};
    FILETIME creationTime = {};
    FILETIME writeTime = {};
    uint32_t packedSize = 0;
    uint32_t unpackedSize = 0;
};

// The result of the last handle operation (open, item, entry output, close).
extern ArchiveResult LastArchiveResult;

}  // namespace setup::extract
