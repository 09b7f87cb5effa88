#include "extract/entry_output.h"

#include "common/unique_resource.h"
#include "extract/entry_names.h"

#include <climits>
#include <cstring>

namespace setup::extract {

namespace {

// Index of the last "/" or "\" byte, or -1.
int LastSeparator(const char* text, int length) noexcept {
    for (int i = length - 1; i >= 0; --i) {
        if (IsNameSeparator(text[i])) return i;
    }
    return -1;
}

// Creates root + the first folderLength bytes of folder; a path too long for
// Windows is not attempted, and a failure changes nothing.
void CreateFolderBelow(const char* root, const char* folder, int folderLength) noexcept {
    const int rootLength = ::lstrlenA(root);
    if (rootLength + folderLength > MAX_PATH - 1) return;
    char path[MAX_PATH];
    std::memcpy(path, root, static_cast<size_t>(rootLength));
    std::memcpy(path + rootLength, folder, static_cast<size_t>(folderLength));
    path[rootLength + folderLength] = '\0';
    ::CreateDirectoryA(path, nullptr);
}

// Folders for the folder part of a file name, when it is relative and stays
// below the root; any other name must find its folder in place.
void CreateFoldersOfFileName(const char* root, const char* name, int nameLength) noexcept {
    const int separator = LastSeparator(name, nameLength);
    if (separator < 0) return;
    char folder[MAX_PATH];
    std::memcpy(folder, name, static_cast<size_t>(separator));
    folder[separator] = '\0';
    const bool absolute = IsNameSeparator(folder[0]) || (separator > 1 && folder[1] == ':');
    if (absolute || std::strstr(folder, "..\\") != nullptr || std::strstr(folder, "../") != nullptr) return;
    CreateFolderUnderRoot(root, folder);
}

// A zero time (a DOS date that is no date) leaves that time of the file alone.
const FILETIME* TimeOrNone(const FILETIME& time) noexcept {
    return time.dwLowDateTime == 0 && time.dwHighDateTime == 0 ? nullptr : &time;
}

LARGE_INTEGER AsLargeInteger(const FILETIME& time) noexcept {
    LARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = static_cast<LONG>(time.dwHighDateTime);
    return value;
}

// The entry's times and normal attributes in one call on the open file:
// setting the attributes by name would open every file a second time (and
// give a virus scanner one more open to look at). A zero time leaves that
// time alone here too.
bool SetTimesAndNormalAttributes(HANDLE file, const ArchiveItem& item) noexcept {
    FILE_BASIC_INFO basic{};
    basic.CreationTime = AsLargeInteger(item.creationTime);
    basic.LastAccessTime = AsLargeInteger(item.accessTime);
    basic.LastWriteTime = AsLargeInteger(item.writeTime);
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != FALSE;
}

bool IsOutputHandle(HANDLE handle) noexcept { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }

// What a file written by name keeps: the attributes the entry stored, or
// normal attributes.
enum class FileAttributesKept { Stored, Normal };

ArchiveResult ReadIntoMemory(ArchiveReader& reader, int32_t index, void* block, uint32_t length) noexcept {
    if (index != reader.OpenEntry()) {
        if (const ArchiveResult opened = reader.OpenEntryData(index); opened != ArchiveOk) return opened;
    }
    if (length == 0) {
        reader.CloseEntryData();
        return ArchiveOk;
    }
    const unsigned wanted = length > static_cast<uint32_t>(INT_MAX) ? INT_MAX : length;
    const int delivered = reader.ReadEntryData(block, wanted);
    if (delivered > 0) return ArchiveMoreData;
    return reader.CloseEntryData() && delivered == 0 ? ArchiveOk : ArchiveInflateError;
}

ArchiveResult WriteToFile(ArchiveReader& reader, int32_t index, void* target, int32_t location,
                          FileAttributesKept kept) noexcept {
    // The item may come from the copy of the last one read, so the walk is
    // brought to the entry first: its data are read from where the walk stands.
    if (const ArchiveResult reached = reader.MoveTo(index); reached != ArchiveOk) return reached;
    ArchiveItem item;
    if (const ArchiveResult found = reader.GetItem(index, item); found != ArchiveOk) return found;

    if ((item.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        if (location == ArchiveByHandle) return ArchiveOk;
        if (EntryNameLeavesFolder(item.name)) return ArchiveNoFile;
        CreateFolderUnderRoot(reader.RootFolder(), item.name);
        return ArchiveOk;
    }

    UniqueFile created;
    HANDLE output = target;
    if (location == ArchiveByName) {
        const char* name = static_cast<const char*>(target);
        const int nameLength = ::lstrlenA(name);
        if (nameLength == 0 || nameLength >= MAX_PATH) return ArchiveNoFile;
        CreateFoldersOfFileName(reader.RootFolder(), name, nameLength);
        // A file that is to end normal is never made read-only, hidden or
        // system on the way, even when setting its attributes fails below.
        const DWORD attributes = kept == FileAttributesKept::Normal ? FILE_ATTRIBUTE_NORMAL : item.attributes;
        created.reset(::CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr));
        output = created.get();
    }
    if (!IsOutputHandle(output)) return ArchiveNoFile;

    // The walk stands on the entry already, so this only opens its data.
    if (const ArchiveResult opened = reader.OpenEntryData(index); opened != ArchiveOk) return opened;
    bool failed = false;
    char block[kCopyBlockBytes];
    for (;;) {
        const int got = reader.ReadEntryData(block, kCopyBlockBytes);
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        DWORD written = 0;
        if (!::WriteFile(output, block, static_cast<DWORD>(got), &written, nullptr)) {
            failed = true;
            break;
        }
    }
    if (!reader.CloseEntryData()) failed = true;
    if (failed) return ArchiveWriteError;
    // Times after the last write, so the last-write time on disk is the
    // entry's. Only a file on disk takes them; a file made here to end normal
    // is asked what it is only when it refuses them.
    if (kept == FileAttributesKept::Normal && SetTimesAndNormalAttributes(output, item)) return ArchiveOk;
    if (::GetFileType(output) != FILE_TYPE_DISK) return ArchiveOk;
    ::SetFileTime(output, TimeOrNone(item.creationTime), TimeOrNone(item.accessTime), TimeOrNone(item.writeTime));
    if (kept == FileAttributesKept::Normal) {
        // A file system that takes no basic information by handle: by name,
        // once the file is closed.
        created.reset();
        ::SetFileAttributesA(static_cast<const char*>(target), FILE_ATTRIBUTE_NORMAL);
    }
    return ArchiveOk;
}

}  // namespace

void CreateFolderUnderRoot(const char* root, const char* folder) noexcept {
    if (folder == nullptr || folder[0] == '\0') return;
    const int length = ::lstrlenA(folder);
    // Every folder on the way: the text before each separator but a leading one.
    for (int i = 1; i < length; ++i) {
        if (IsNameSeparator(folder[i])) CreateFolderBelow(root, folder, i);
    }
    CreateFolderBelow(root, folder, length);
}

ArchiveResult UnzipArchiveItem(ArchiveHandle* handle, int32_t index, void* target, uint32_t length,
                               int32_t location) noexcept {
    if (const ArchiveResult refused = CheckArchiveHandle(handle); refused != ArchiveOk) {
        return RememberArchiveResult(refused);
    }
    const bool knownLocation = location == ArchiveByHandle || location == ArchiveByName || location == ArchiveByMemory;
    if (!knownLocation || index < 0 || (location != ArchiveByHandle && target == nullptr)) {
        return RememberArchiveResult(ArchiveBadArgs);
    }
    ArchiveReader& reader = *handle->reader;
    if (location == ArchiveByMemory) return RememberArchiveResult(ReadIntoMemory(reader, index, target, length));
    return RememberArchiveResult(WriteToFile(reader, index, target, location, FileAttributesKept::Stored));
}

ArchiveResult UnzipArchiveItemAsNormalFile(ArchiveHandle* handle, int32_t index, const char* path) noexcept {
    if (const ArchiveResult refused = CheckArchiveHandle(handle); refused != ArchiveOk) {
        return RememberArchiveResult(refused);
    }
    if (index < 0 || path == nullptr) return RememberArchiveResult(ArchiveBadArgs);
    return RememberArchiveResult(
        WriteToFile(*handle->reader, index, const_cast<char*>(path), ArchiveByName, FileAttributesKept::Normal));
}

}  // namespace setup::extract
