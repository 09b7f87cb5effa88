#include "tests/extract/test_files.h"

#include <gtest/gtest.h>

#include <atomic>

namespace setup::test {

namespace {
std::atomic<unsigned> scratchCounter{0};

void ListInto(const std::string& root, const std::string& relative, std::set<std::string>& found,
              bool recurse = true) {
    WIN32_FIND_DATAA data;
    const std::string pattern = root + (relative.empty() ? "" : "\\" + relative) + "\\*";
    HANDLE find = FindFirstFileA(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        const std::string child = relative.empty() ? name : relative + "\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            found.insert(child + "\\");
            if (recurse) ListInto(root, child, found);
        } else {
            found.insert(child);
        }
    } while (FindNextFileA(find, &data));
    FindClose(find);
}
}  // namespace

ScratchFolder::ScratchFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "extract_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(scratchCounter++);
    DeleteTree(path_);
    EXPECT_TRUE(CreateDirectoryA(path_.c_str(), nullptr)) << path_;
}

ScratchFolder::~ScratchFolder() { DeleteTree(path_); }

void DeleteTree(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileA(path.c_str());
        return;
    }
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            if (name != "." && name != "..") DeleteTree(path + "\\" + name);
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    RemoveDirectoryA(path.c_str());
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    CloseHandle(file);
}

std::string ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    if (!bytes.empty()) ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesA(path.c_str()); }

uint64_t AsNumber(const FILETIME& time) {
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

static bool TimesOf(const std::string& path, FILETIME& access, FILETIME& write) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    access = data.ftLastAccessTime;
    write = data.ftLastWriteTime;
    return true;
}

uint64_t WriteTimeOf(const std::string& path) {
    FILETIME access{}, write{};
    return TimesOf(path, access, write) ? AsNumber(write) : 0;
}

uint64_t AccessTimeOf(const std::string& path) {
    FILETIME access{}, write{};
    return TimesOf(path, access, write) ? AsNumber(access) : 0;
}

uint64_t UtcFileTime(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME utc{};
    utc.wYear = static_cast<WORD>(year);
    utc.wMonth = static_cast<WORD>(month);
    utc.wDay = static_cast<WORD>(day);
    utc.wHour = static_cast<WORD>(hour);
    utc.wMinute = static_cast<WORD>(minute);
    utc.wSecond = static_cast<WORD>(second);
    FILETIME time{};
    EXPECT_TRUE(SystemTimeToFileTime(&utc, &time));
    return AsNumber(time);
}

std::set<std::string> ListTree(const std::string& root) {
    std::set<std::string> found;
    ListInto(root, "", found);
    return found;
}

std::set<std::string> ListFolder(const std::string& folder) {
    std::set<std::string> found;
    ListInto(folder, "", found, false);
    return found;
}

}  // namespace setup::test
