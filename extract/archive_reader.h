// The archive reader: the handle-based layer between the extraction and the
// unzip reader. A caller opens an archive that lies in a named file, behind an
// open Windows handle or in a memory block, asks for entries by their 0-based
// position in the central directory, writes entries out (entry_output.h) and
// closes the handle. Every operation answers an ArchiveResult and the handle
// operations also leave it in LastArchiveResult.
//
// Called by the extraction driver; any caller may use the handle operations.
#pragma once

#include "extract/archive_source.h"
#include "extract/archive_types.h"

#include <unzip.h>

#include <cstdint>
#include <memory>

namespace setup {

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
    // Writes entry index to a file name, a handle or a memory block
    // (entry_output.cpp).
    ArchiveResult UnzipItem(int32_t index, void* target, uint32_t length, int32_t location) noexcept;
    // Writes entry index to the file `path` and leaves it with normal
    // attributes (entry_output.cpp).
    ArchiveResult UnzipItemAsNormalFile(int32_t index, const char* path) noexcept;
    // Always ArchiveOk.
    ArchiveResult Close() noexcept;

    // The current directory at opening, with "\" appended.
    const char* RootFolder() const noexcept { return rootFolder_; }

private:
    int32_t EntryCount() const noexcept;
    // Moves the walk through the central directory to entry index.
    ArchiveResult ReachEntry(int32_t index) noexcept;
    ArchiveResult ReadItem(int32_t index, ArchiveItem& item) noexcept;
    void CloseOpenEntry() noexcept;
    ArchiveResult ReadIntoMemory(int32_t index, void* block, uint32_t length) noexcept;
    // What a file written by name keeps: the attributes the entry stored, or
    // normal attributes.
    enum class FileAttributesKept { Stored, Normal };
    ArchiveResult WriteToFile(int32_t index, void* target, int32_t location, FileAttributesKept kept) noexcept;

    unzFile zipHandle_ = nullptr;
    int32_t openEntry_ = -1;  // the entry memory output has left open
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

}  // namespace setup
