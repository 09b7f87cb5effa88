// The archive reader: the handle-based layer between the extraction and the
// unzip reader. A caller opens an archive that lies in a named file, behind an
// open Windows handle or in a memory block, asks for entries by their 0-based
// position in the central directory, reads an entry's data and closes the
// handle; the entry output (entry_output.h) writes the data out. Every
// operation answers an ArchiveResult and the handle operations also leave it
// in LastArchiveResult.
//
// Called by the extraction driver and the entry output; any caller may use
// the handle operations.
#pragma once

#include "extract/archive_source.h"
#include "extract/archive_types.h"

#include <unzip.h>

#include <cstdint>
#include <memory>

namespace setup::extract {

class ArchiveReader {
public:
    ArchiveReader() noexcept = default;
    ~ArchiveReader() { Close(); }
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // source is a file name, a Windows handle or a memory block, as location
    // says; length counts the bytes of a memory block only.
    ArchiveResult Open(const void* source, uint32_t length, int32_t location) noexcept;
    // index -1 answers the number of entries in item.index; item is written
    // only on success.
    ArchiveResult GetItem(int32_t index, ArchiveItem& item) noexcept;
    // Always ArchiveOk.
    ArchiveResult Close() noexcept;

    // The current directory at opening, with "\" appended.
    const char* RootFolder() const noexcept { return rootFolder_; }

    // The data of one entry, read piece by piece. MoveTo closes an entry left
    // open and brings the walk to entry index (0 or above): ArchiveBadArgs
    // when there is no such entry, ArchiveCorrupt when the walk cannot reach
    // it.
    // OpenEntryData does the same and opens the entry's data; a failed
    // opening shows as a failed read. ReadEntryData answers the bytes
    // delivered, 0 at the end, or a negative number for unreadable data.
    // CloseEntryData closes the entry and tells whether all of its data came
    // out and matched the stored CRC-32: a deflate stream that ends early or
    // data that do not match are damaged data, not a finished entry.
    ArchiveResult MoveTo(int32_t index) noexcept;
    ArchiveResult OpenEntryData(int32_t index) noexcept;
    int ReadEntryData(void* block, unsigned size) noexcept;
    bool CloseEntryData() noexcept;
    // The entry whose data are open, or -1. Memory output leaves an entry
    // open between calls; reading an item or opening another entry closes it.
    int32_t OpenEntry() const noexcept { return openEntry_; }

private:
    int32_t EntryCount() const noexcept;
    // Moves the walk through the central directory to entry index.
    ArchiveResult ReachEntry(int32_t index) noexcept;
    ArchiveResult ReadItem(int32_t index, ArchiveItem& item) noexcept;
    void CloseOpenEntry() noexcept;

    unzFile zipHandle_ = nullptr;
    int32_t openEntry_ = -1;  // the entry whose data are open
    ArchiveItem lastItem_;
    int32_t lastItemIndex_ = -1;
    char rootFolder_[MAX_PATH] = {};

    ArchiveSource source_;
    uint64_t archiveStart_ = 0;  // bytes ahead of the archive in its source
    int32_t walkIndex_ = 0;      // entry the walk stands on; -1 when it must start again
};

// Kind of an archive opened for reading, the only kind there is.
constexpr int32_t kArchiveOpenForReading = 1;

struct ArchiveHandle {
    int32_t kind = kArchiveOpenForReading;
    std::unique_ptr<ArchiveReader> reader;
};

// Null on failure, with the reason in LastArchiveResult.
ArchiveHandle* OpenArchive(const void* source, uint32_t length, int32_t location) noexcept;
ArchiveResult GetArchiveItem(ArchiveHandle* handle, int32_t index, ArchiveItem& item) noexcept;
// Destroys the handle, unless it is refused.
ArchiveResult CloseArchive(ArchiveHandle* handle) noexcept;

// The check every handle operation makes first: ArchiveBadArgs for no
// handle, ArchiveWrongMode for one that is not an archive opened for reading,
// else ArchiveOk.
ArchiveResult CheckArchiveHandle(const ArchiveHandle* handle) noexcept;
// Leaves `result` in LastArchiveResult and answers it, as every handle
// operation does.
ArchiveResult RememberArchiveResult(ArchiveResult result) noexcept;

}  // namespace setup::extract
