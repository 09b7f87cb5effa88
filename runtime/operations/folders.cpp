#include "runtime/operations/folders.h"

#include <windows.h>

#include <string>

#include "common/unique_resource.h"
#include "runtime/operations/texts.h"

namespace setup::runtime {

namespace {

bool IsListedDriveType(UINT type) {
    return type == DRIVE_REMOVABLE || type == DRIVE_FIXED || type == DRIVE_REMOTE || type == DRIVE_CDROM;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "X:" or "X:\" exactly.
bool IsLiteralDriveRoot(const char* path) {
    return IsDriveLetter(path[0]) && path[1] == ':' &&
           (path[2] == '\0' || (path[2] == '\\' && path[3] == '\0'));
}

// Spellings that Windows resolves to a whole drive although they are not the
// plain "X:\" ("X:/", "X:\\", "X:\.", "X:\a\..", "\" on the current drive):
// deleting them would wipe the drive just the same.
bool ResolvesToDriveRoot(const char* path) {
    char full[MAX_PATH];
    const DWORD length = ::GetFullPathNameA(path, MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) return false;
    return length == 3 && IsLiteralDriveRoot(full);
}

bool ClearReadOnly(const std::string& path, DWORD attributes) {
    if (!(attributes & FILE_ATTRIBUTE_READONLY)) return true;
    return ::SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) != FALSE;
}

// Removes one entry found inside a folder being deleted. A link (reparse
// point) is removed as itself, so the deletion never follows it out of the
// folder.
void DeleteEntry(const std::string& path, DWORD attributes);

void DeleteContents(const std::string& folder) {
    const std::string prefix = WithTrailingBackslash(folder);
    WIN32_FIND_DATAA found;
    const UniqueFindHandle search(::FindFirstFileA((prefix + "*").c_str(), &found));
    if (!search) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        DeleteEntry(prefix + name, found.dwFileAttributes);
    } while (::FindNextFileA(search.get(), &found));
}

void DeleteEntry(const std::string& path, DWORD attributes) {
    ClearReadOnly(path, attributes);
    const bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (isFolder) {
        if (!isLink) DeleteContents(path);
        ::RemoveDirectoryA(path.c_str());
    } else {
        ::DeleteFileA(path.c_str());
    }
}

}  // namespace

TextArray GetDriveList() {
    TextArray drives;
    char root[] = "A:\\";
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        root[0] = letter;
        if (!IsListedDriveType(::GetDriveTypeA(root))) continue;
        const char drive[] = {letter, ':', '\0'};
        drives.push_back(RtText(CopyRuntimeText(drive)));
    }
    return drives;
}

bool DeleteDirectory(const char* path) {
    if (!path) return false;
    const char* trimmed = path;
    while (*trimmed == ' ') ++trimmed;
    if (!*trimmed || IsLiteralDriveRoot(trimmed) || ResolvesToDriveRoot(trimmed)) return false;

    const DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    // The folder itself may be a link: then only the link goes.
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) DeleteContents(path);
    ClearReadOnly(path, attributes);
    return ::RemoveDirectoryA(path) != FALSE;
}

bool RemoveEmptyFolder(const char* path) { return path && ::RemoveDirectoryA(path) != FALSE; }

}  // namespace setup::runtime
