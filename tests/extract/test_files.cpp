/*
 * Reads file attributes and times through the Win32 API and builds FILETIME values from UTC dates
 * for the extraction tests. Each time is returned as one 64-bit count made by AsNumber; a path
 * that cannot be read gives 0, or an all-zero FileTimes.
 */
#include "tests/extract/test_files.h"

#include <gtest/gtest.h>

#include "common/unique_resource.h"

namespace setup::test {

DWORD AttributesOf(const std::string& path) { return GetFileAttributesA(path.c_str()); }

uint64_t AsNumber(const FILETIME& time) {
    // The high half goes into the upper 32 bits: high 1 and low 5 give 4294967301.
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// One GetFileAttributesEx call yields both times, so WriteTimeOf and AccessTimeOf share it and
// fall back to 0 when it fails.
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

FileTimes FileTimesOf(const std::string& path) {
    const UniqueFile file(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    FILETIME creation{}, access{}, write{};
    if (!file || !GetFileTime(file.get(), &creation, &access, &write)) return {};
    return {AsNumber(creation), AsNumber(access), AsNumber(write)};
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
    // A field out of range, such as month 13, makes the conversion fail and the test with it.
    EXPECT_TRUE(SystemTimeToFileTime(&utc, &time));
    return AsNumber(time);
}

}  // namespace setup::test
