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
// A FILETIME for a UTC date and time.
uint64_t UtcFileTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace setup::test
