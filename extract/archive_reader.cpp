/*
 * Keeps one open ZIP archive per ArchiveReader on top of the unzip reader, whose I/O all goes
 * through the reader's ArchiveSource. Open prepares the source, lets unzOpen2_64 parse the
 * archive, finds where the archive starts within its source and keeps the central directory in
 * memory. Entries are reached by a forward walk whose position is walkIndex_; it restarts from the
 * first entry only when an earlier entry is asked for. GetItem caches the last item read. The free
 * handle functions wrap a reader in an ArchiveHandle and store each result in LastArchiveResult.
 */
#include "extract/archive_reader.h"

#include "extract/item_metadata.h"
#include "extract/zip_records.h"

#include <climits>
#include <memory>
#include <new>

namespace setup::extract {

// Starts as ArchiveOk and is overwritten by every RememberArchiveResult.
ArchiveResult LastArchiveResult = ArchiveOk;

ArchiveResult ArchiveReader::Open(const void* source, uint32_t length, int32_t location) noexcept {
    // A reader opens once: a zip handle or an open entry means Close has not run since the last
    // Open.
    if (zipHandle_ != nullptr || openEntry_ != -1) return ArchiveAlreadyOpen;

    // Relative folders of entry names are made below the folder current now.
    // A drive root already ends in "\" and so ends in two.
    rootFolder_[0] = '\0';
    ::GetCurrentDirectoryA(MAX_PATH, rootFolder_);
    // The check leaves room for the backslash and its NUL; a path that fills the buffer gets no
    // backslash.
    if (::lstrlenA(rootFolder_) < MAX_PATH - 1) ::lstrcatA(rootFolder_, "\\");

    HANDLE handle = const_cast<HANDLE>(source);
    // Only disk files are accepted for a handle, because the source reads at absolute positions.
    // Other handles are turned away before any copy is made.
    if (location == ArchiveByHandle && ::GetFileType(handle) != FILE_TYPE_DISK) return ArchiveNotSeekable;

    // An unknown location, or a null memory block, leaves this at ArchiveBadArgs.
    ArchiveResult opened = ArchiveBadArgs;
    switch (location) {
        case ArchiveByHandle: opened = source_.OpenByHandle(handle); break;
        case ArchiveByName: opened = source_.OpenByName(static_cast<const char*>(source)); break;
        case ArchiveByMemory:
            if (source != nullptr) opened = source_.OpenByMemory(source, length);
            break;
        default: break;
    }
    if (opened != ArchiveOk) return opened;

    zlib_filefunc64_def functions = source_.Functions();
    zipHandle_ = ::unzOpen2_64(&source_, &functions);  // closes the source when it fails
    if (zipHandle_ == nullptr) return ArchiveCorrupt;
    ArchivePlace place;
    // FindArchive yields the archive's start within the source and the place of its central
    // directory; without them the archive is refused and the zip handle closed.
    if (!FindArchive(source_, place)) {
        Close();
        return ArchiveCorrupt;
    }
    archiveStart_ = place.start;
    // Every walk reads the directory again, so it is kept in memory.
    source_.KeepInMemory(place.directoryStart, place.directoryLength);
    walkIndex_ = 0;  // opening leaves the walk on the first entry
    return ArchiveOk;
}

ArchiveResult ArchiveReader::GetItem(int32_t index, ArchiveItem& item) noexcept {
    // Valid indices run from -1 to the count less one. Without a zip handle the count is 0, so
    // only -1 passes.
    if (index < -1 || index >= EntryCount()) return ArchiveBadArgs;
    // Reading an item moves the walk, so entry data left open by memory output are closed first.
    CloseOpenEntry();
    // A repeated request for the same entry is answered from lastItem_ without touching the
    // archive.
    if (index == lastItemIndex_ && index != -1) {
        item = lastItem_;
        return ArchiveOk;
    }
    if (index == -1) {
        // Index -1 asks for the count: an empty item whose index holds EntryCount(), for example
        // 12 for a twelve-entry archive.
        item = ArchiveItem{};
        item.index = EntryCount();
        return ArchiveOk;
    }
    ArchiveItem read;
    const ArchiveResult result = ReadItem(index, read);
    if (result != ArchiveOk) return result;
    // The cache changes only after a successful read, so a failing index never replaces it.
    lastItem_ = read;
    lastItemIndex_ = index;
    item = read;
    return ArchiveOk;
}

ArchiveResult ArchiveReader::ReadItem(int32_t index, ArchiveItem& item) noexcept {
    if (ReachEntry(index) != ArchiveOk) return ArchiveCorrupt;

    unz_file_info64 info{};
    // The name is cut to the field; the extraction refuses names that fill it.
    if (::unzGetCurrentFileInfo64(zipHandle_, &info, item.name, kArchiveNameField - 1, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        return ArchiveCorrupt;
    }
    // The name buffer was given as one byte short of the field, so this byte is free for the
    // terminator even when the name was cut.
    item.name[kArchiveNameField - 1] = '\0';

    LocalExtraField extraField;
    // CheckLocalHeader is given the directory info and the entry's offset; it answers the position
    // and length of the local extra field, or refuses the entry.
    if (!CheckLocalHeader(source_, archiveStart_, ::unzGetOffset64(zipHandle_), info, extraField)) {
        return ArchiveCorrupt;
    }
    // The +1 keeps the allocation non-empty when the extra field has length 0.
    std::unique_ptr<unsigned char[]> extra(new (std::nothrow) unsigned char[extraField.length + 1u]);
    if (!extra) return ArchiveReadError;
    // A short read of the extra field counts as a read error, not as corruption.
    if (source_.ReadAt(extraField.position, extra.get(), extraField.length) != extraField.length) {
        return ArchiveReadError;
    }

    item.index = index;
    item.attributes = MapExternalAttributes(static_cast<uint32_t>(info.external_fa));
    item.packedSize = static_cast<uint32_t>(info.compressed_size);
    item.unpackedSize = static_cast<uint32_t>(info.uncompressed_size);
    // All three times start from the DOS date before ApplyExtendedTimestamp reads the extra field
    // into item.
    const FILETIME dosTime = DosTimeToFileTime(static_cast<uint32_t>(info.dosDate));
    item.accessTime = dosTime;
    item.creationTime = dosTime;
    item.writeTime = dosTime;
    ApplyExtendedTimestamp(extra.get(), extraField.length, item);
    return ArchiveOk;
}

ArchiveResult ArchiveReader::Close() noexcept {
    CloseOpenEntry();
    if (zipHandle_ != nullptr) ::unzClose(zipHandle_);  // closes the source too
    zipHandle_ = nullptr;
    // This also clears the source when there was no zip handle; after unzClose it only resets
    // fields that are already clear.
    source_.Close();
    return ArchiveOk;
}

int32_t ArchiveReader::EntryCount() const noexcept {
    unz_global_info64 global{};
    if (zipHandle_ == nullptr || ::unzGetGlobalInfo64(zipHandle_, &global) != UNZ_OK) return 0;
    // Counts above INT32_MAX are capped so that entry indices fit int32_t.
    return global.number_entry > INT32_MAX ? INT32_MAX : static_cast<int32_t>(global.number_entry);
}

ArchiveResult ArchiveReader::ReachEntry(int32_t index) noexcept {
    // The walk only moves forward. A lost position (-1) or an earlier index restarts it at the
    // first entry, so reading entries in order costs one step each.
    if (walkIndex_ < 0 || index < walkIndex_) {
        walkIndex_ = -1;
        if (::unzGoToFirstFile(zipHandle_) != UNZ_OK) return ArchiveCorrupt;
        walkIndex_ = 0;
    }
    while (walkIndex_ < index) {
        if (::unzGoToNextFile(zipHandle_) != UNZ_OK) {
            // A failed step leaves the position unknown, so the next walk starts again from the
            // first entry.
            walkIndex_ = -1;
            return ArchiveCorrupt;
        }
        ++walkIndex_;
    }
    return ArchiveOk;
}

void ArchiveReader::CloseOpenEntry() noexcept {
    if (openEntry_ == -1) return;
    ::unzCloseCurrentFile(zipHandle_);
    openEntry_ = -1;
}

ArchiveResult ArchiveReader::MoveTo(int32_t index) noexcept {
    CloseOpenEntry();
    if (index >= EntryCount()) return ArchiveBadArgs;
    if (ReachEntry(index) != ArchiveOk) return ArchiveCorrupt;
    return ArchiveOk;
}

ArchiveResult ArchiveReader::OpenEntryData(int32_t index) noexcept {
    if (const ArchiveResult reached = MoveTo(index); reached != ArchiveOk) return reached;
    ::unzOpenCurrentFile(zipHandle_);
    // openEntry_ is set even when opening failed, so the next GetItem or MoveTo still closes the
    // entry.
    openEntry_ = index;
    return ArchiveOk;
}

int ArchiveReader::ReadEntryData(void* block, unsigned size) noexcept {
    return ::unzReadCurrentFile(zipHandle_, block, size);
}

bool ArchiveReader::CloseEntryData() noexcept {
    // The entry counts as closed whatever the close reports.
    openEntry_ = -1;
    // unzeof needs the entry still open. unzCloseCurrentFile reports a CRC mismatch only once all
    // the data were read, hence the separate check.
    const bool whole = ::unzeof(zipHandle_) == 1;
    return ::unzCloseCurrentFile(zipHandle_) == UNZ_OK && whole;
}

ArchiveResult CheckArchiveHandle(const ArchiveHandle* handle) noexcept {
    if (handle == nullptr) return ArchiveBadArgs;
    if (handle->kind != kArchiveOpenForReading || !handle->reader) return ArchiveWrongMode;
    return ArchiveOk;
}

ArchiveResult RememberArchiveResult(ArchiveResult result) noexcept {
    LastArchiveResult = result;
    return result;
}

ArchiveHandle* OpenArchive(const void* source, uint32_t length, int32_t location) noexcept {
    // Both objects are made before opening, so a failed allocation is reported as ArchiveBadArgs
    // without the source being touched.
    std::unique_ptr<ArchiveReader> reader(new (std::nothrow) ArchiveReader);
    std::unique_ptr<ArchiveHandle> handle(new (std::nothrow) ArchiveHandle);
    if (!reader || !handle) {
        RememberArchiveResult(ArchiveBadArgs);
        return nullptr;
    }
    // On failure the unique_ptrs free the handle and the reader, and the reader's destructor calls
    // Close.
    if (RememberArchiveResult(reader->Open(source, length, location)) != ArchiveOk) return nullptr;
    handle->reader = std::move(reader);
    // The caller owns the handle from here until CloseArchive deletes it.
    return handle.release();
}

ArchiveResult GetArchiveItem(ArchiveHandle* handle, int32_t index, ArchiveItem& item) noexcept {
    if (const ArchiveResult refused = CheckArchiveHandle(handle); refused != ArchiveOk) {
        return RememberArchiveResult(refused);
    }
    ArchiveItem read;
    // The reader writes into a local item, so the caller's item changes only on success.
    const ArchiveResult result = RememberArchiveResult(handle->reader->GetItem(index, read));
    if (result == ArchiveOk) item = read;
    return result;
}

ArchiveResult CloseArchive(ArchiveHandle* handle) noexcept {
    if (const ArchiveResult refused = CheckArchiveHandle(handle); refused != ArchiveOk) {
        return RememberArchiveResult(refused);
    }
    const ArchiveResult result = RememberArchiveResult(handle->reader->Close());
    // Deleting the handle destroys its reader, whose destructor calls Close again; on a closed
    // reader that changes nothing.
    delete handle;
    return result;
}

}  // namespace setup::extract
