// Files for the extraction tests, beside the shared ones (scratch folders,
// whole-file reads and writes, folder listings): attributes and times.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace setup::test {

DWORD AttributesOf(const std::string& path);

// Write time of a file in 100-ns units since 1601.
uint64_t WriteTimeOf(const std::string& path);
uint64_t AccessTimeOf(const std::string& path);
uint64_t AsNumber(const FILETIME& time);

// All three times of a file (GetFileTime on a handle opened for its
// attributes only, which leaves the access time alone); zeros when the file
// cannot be opened.
struct FileTimes {
    uint64_t creation = 0;
    uint64_t access = 0;
    uint64_t write = 0;
};
FileTimes FileTimesOf(const std::string& path);
// A FILETIME for a UTC date and time.
uint64_t UtcFileTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace setup::test
