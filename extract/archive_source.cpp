/*
 * Serves an archive's bytes from one of two kinds of place. A caller's memory block is read in
 * place; a file handle, opened by name or duplicated from the caller's, is read at absolute
 * offsets through OVERLAPPED. The static callbacks turn the unzip reader's I/O table into calls on
 * the ArchiveSource passed as opaque. That source keeps its own stream position for ReadStream and
 * SeekStream. File reads look first in the kept region and then in a read-ahead window, which
 * fills 4 KB after a jump and 256 KB while reads continue where the last one ended.
 */
#include "extract/archive_source.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace setup::extract {

namespace {

ArchiveSource& SourceOf(voidpf opaque) noexcept { return *static_cast<ArchiveSource*>(opaque); }

voidpf ZCALLBACK OpenCallback(voidpf opaque, const void* /*name*/, int mode) {
    // The source is open already; the reader only ever asks to read.
    return (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ ? opaque : nullptr;
}

uLong ZCALLBACK ReadCallback(voidpf opaque, voidpf /*stream*/, void* buffer, uLong size) {
    // A request over 4 GiB on a 64-bit uLong is clamped, and the unzip reader then sees a short
    // read.
    const uint32_t count = static_cast<uint32_t>(std::min<uLong>(size, 0xFFFFFFFFu));
    return SourceOf(opaque).ReadStream(buffer, count);
}

// Writes are refused by reporting zero bytes written.
uLong ZCALLBACK WriteCallback(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK TellCallback(voidpf opaque, voidpf /*stream*/) {
    return SourceOf(opaque).StreamPosition();
}

long ZCALLBACK SeekCallback(voidpf opaque, voidpf /*stream*/, ZPOS64_T offset, int origin) {
    // The I/O table expects 0 for a successful seek and -1 for a failure.
    return SourceOf(opaque).SeekStream(static_cast<int64_t>(offset), origin) ? 0 : -1;
}

int ZCALLBACK CloseCallback(voidpf opaque, voidpf /*stream*/) {
    SourceOf(opaque).Close();
    return 0;
}

// No error is reported here; failures show as short reads.
int ZCALLBACK ErrorCallback(voidpf, voidpf) { return 0; }

}  // namespace

ArchiveResult ArchiveSource::OpenByName(const char* name) noexcept {
    HANDLE file = ::CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ArchiveNoFile;
    return TakeFile(file);
}

ArchiveResult ArchiveSource::OpenByHandle(HANDLE handle) noexcept {
    HANDLE copy = nullptr;
    const HANDLE process = ::GetCurrentProcess();
    // The copy belongs to the source, so Close leaves the caller's handle open.
    if (!::DuplicateHandle(process, handle, process, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        return ArchiveNoDuplicate;
    }
    return TakeFile(copy);
}

ArchiveResult ArchiveSource::TakeFile(HANDLE file) noexcept {
    // The handle is owned before the size query, so a failed query closes it.
    file_.reset(file);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size)) {
        file_.reset();
        return ArchiveNoFile;
    }
    size_ = static_cast<uint64_t>(size.QuadPart);
    return ArchiveOk;
}

// The block is not copied; it must outlive the source, and length bounds every read.
ArchiveResult ArchiveSource::OpenByMemory(const void* block, uint32_t length) noexcept {
    memory_ = static_cast<const unsigned char*>(block);
    size_ = length;
    return ArchiveOk;
}

void ArchiveSource::Close() noexcept {
    file_.reset();
    memory_ = nullptr;
    size_ = 0;
    // Zero lengths make both windows hold nothing, while their buffers stay allocated for reuse.
    window_.length = 0;
    kept_.length = 0;
}

uint32_t ArchiveSource::ReadAt(uint64_t position, void* buffer, uint32_t count) noexcept {
    // Reads at or past the end give 0, and a count reaching past the end is shortened: 100 bytes
    // asked at 950 of a 1000-byte source give 50.
    if (position >= size_ || count == 0) return 0;
    count = static_cast<uint32_t>(std::min<uint64_t>(count, size_ - position));
    if (memory_ != nullptr) {
        std::memcpy(buffer, memory_ + position, count);
        return count;
    }
    if (!file_) return 0;
    // The kept region is checked first, then the window; only a request lying wholly inside one is
    // served from it.
    for (const Window* held : {&kept_, &window_}) {
        if (held->Holds(position, count)) {
            std::memcpy(buffer, held->bytes.get() + (position - held->start), count);
            return count;
        }
    }
    return ReadThroughWindow(position, buffer, count);
}

void ArchiveSource::KeepInMemory(uint64_t position, uint32_t count) noexcept {
    // A memory source needs no copy. An empty region, one over kLargestKeptRegion or a failed
    // allocation leaves nothing kept.
    if (memory_ != nullptr || !file_ || count == 0 || count > kept_.capacity) return;
    kept_.bytes.reset(new (std::nothrow) unsigned char[count]);
    if (!kept_.bytes) return;
    kept_.start = position;
    // A short read leaves a shorter kept region, so Holds never answers from bytes that were not
    // read.
    kept_.length = ReadFileAt(position, kept_.bytes.get(), count);
}

uint32_t ArchiveSource::ReadThroughWindow(uint64_t position, void* buffer, uint32_t count) noexcept {
    // Read far ahead only while reads go on where the last one ended (an
    // entry's data); a jump elsewhere (a local header) takes a small piece.
    const bool continues = window_.length != 0 && position >= window_.start && position <= window_.start + window_.length;
    // For example, a header read at 10000 fills bytes 10000 to 14095. A following read at 14096
    // lies inside or just after that window and refills 256 KB from there.
    const uint32_t refill = continues ? window_.capacity : std::min(window_.capacity, kFirstReadBytes);
    // A request as large as the refill goes straight to the file and leaves the window as it is.
    if (count >= refill) return ReadFileAt(position, buffer, count);
    if (!window_.bytes) window_.bytes.reset(new (std::nothrow) unsigned char[window_.capacity]);
    // Without a buffer the read still goes through, only unbuffered.
    if (!window_.bytes) return ReadFileAt(position, buffer, count);
    window_.start = position;
    window_.length = ReadFileAt(position, window_.bytes.get(), refill);
    // Near the end of the file the window may hold fewer bytes than were asked for.
    count = std::min(count, window_.length);
    std::memcpy(buffer, window_.bytes.get(), count);
    return count;
}

uint32_t ArchiveSource::ReadFileAt(uint64_t position, void* buffer, uint32_t count) noexcept {
    OVERLAPPED at{};
    // The offset travels in OVERLAPPED, so reads never depend on the handle's file pointer.
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD got = 0;
    if (!::ReadFile(file_.get(), buffer, count, &got, &at)) {
        // A caller's handle may have been opened for overlapped reads.
        if (::GetLastError() != ERROR_IO_PENDING || !::GetOverlappedResult(file_.get(), &at, &got, TRUE)) {
            return 0;
        }
    }
    return got;
}

uint32_t ArchiveSource::ReadStream(void* buffer, uint32_t count) noexcept {
    const uint32_t got = ReadAt(streamPosition_, buffer, count);
    // The stream advances only by the bytes read, so a short read leaves it at the real end.
    streamPosition_ += got;
    return got;
}

bool ArchiveSource::SeekStream(int64_t offset, int origin) noexcept {
    int64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = static_cast<int64_t>(streamPosition_); break;
        case ZLIB_FILEFUNC_SEEK_END: base = static_cast<int64_t>(size_); break;
        default: return false;
    }
    const int64_t target = base + offset;
    // Seeks before the start fail; seeks past the end succeed and then read nothing.
    if (target < 0) return false;
    streamPosition_ = static_cast<uint64_t>(target);
    return true;
}

zlib_filefunc64_def ArchiveSource::Functions() noexcept {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenCallback;
    functions.zread_file = ReadCallback;
    functions.zwrite_file = WriteCallback;
    functions.ztell64_file = TellCallback;
    functions.zseek64_file = SeekCallback;
    functions.zclose_file = CloseCallback;
    functions.zerror_file = ErrorCallback;
    // The table points at this object, so the source must stay at this address while the unzip
    // reader uses it.
    functions.opaque = this;
    return functions;
}

}  // namespace setup::extract
