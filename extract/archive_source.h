// ArchiveSource: the bytes of an archive, wherever they lie: a file opened by
// name, a copy of a caller's file handle, or a caller's memory block. The
// unzip reader reads it through the table of I/O functions from Functions();
// the archive reader also reads raw bytes at a position (ReadAt), for the
// records the unzip reader does not hand out.
//
// Owned by the archive reader for the life of one open archive. The unzip
// reader closes it through the table when it closes the archive.
#pragma once

#include "common/unique_resource.h"
#include "extract/archive_types.h"

#include <ioapi.h>

#include <cstdint>
#include <memory>

namespace setup::extract {

class ArchiveSource {
public:
    ArchiveSource() noexcept = default;
    ArchiveSource(const ArchiveSource&) = delete;
    ArchiveSource& operator=(const ArchiveSource&) = delete;

    // ArchiveNoFile when the file cannot be opened for reading.
    ArchiveResult OpenByName(const char* name) noexcept;
    // Works on its own copy of the handle; ArchiveNoDuplicate when none is had.
    ArchiveResult OpenByHandle(HANDLE handle) noexcept;
    // Reads the block in place, never beyond length.
    ArchiveResult OpenByMemory(const void* block, uint32_t length) noexcept;
    // Closes the file or the copy of the handle; a memory block stays the caller's.
    void Close() noexcept;

    uint64_t Size() const noexcept { return size_; }
    // Up to count bytes from position; answers how many arrived.
    uint32_t ReadAt(uint64_t position, void* buffer, uint32_t count) noexcept;
    // Keeps a region read often (the central directory, walked once per pass
    // and between every two entries) in memory; too large a region is not kept.
    void KeepInMemory(uint64_t position, uint32_t count) noexcept;

    // The I/O table for unzOpen2_64, with this source as its opaque pointer.
    zlib_filefunc64_def Functions() noexcept;

    // The stream the unzip reader sees: reads and moves from a position.
    uint32_t ReadStream(void* buffer, uint32_t count) noexcept;
    bool SeekStream(int64_t offset, int origin) noexcept;
    uint64_t StreamPosition() const noexcept { return streamPosition_; }

private:
    // Bytes of the file kept from one read, so that the many small reads of
    // the records (the unzip reader takes them field by field) and the
    // sequential reads of an entry's data cost few system calls. A local
    // header read here is still at hand when the unzip reader opens the
    // entry, and its data follow on from it.
    struct Window {
        explicit Window(uint32_t bytes) noexcept : capacity(bytes) {}
        bool Holds(uint64_t position, uint32_t count) const noexcept {
            return position >= start && position + count <= start + length;
        }
        const uint32_t capacity;
        std::unique_ptr<unsigned char[]> bytes;
        uint64_t start = 0;
        uint32_t length = 0;
    };

    ArchiveResult TakeFile(HANDLE file) noexcept;
    uint32_t ReadThroughWindow(uint64_t position, void* buffer, uint32_t count) noexcept;
    uint32_t ReadFileAt(uint64_t position, void* buffer, uint32_t count) noexcept;

    static constexpr uint32_t kReadAheadBytes = 256 * 1024;
    static constexpr uint32_t kFirstReadBytes = 4 * 1024;
    static constexpr uint32_t kLargestKeptRegion = 1024 * 1024;

    UniqueFile file_;
    const unsigned char* memory_ = nullptr;
    uint64_t size_ = 0;
    uint64_t streamPosition_ = 0;
    Window window_{kReadAheadBytes};
    Window kept_{kLargestKeptRegion};
};

}  // namespace setup::extract
