// Reading what the stand-in application (stand_in_app.cpp, built as
// lanyou.exe) recorded about its start. For the tests that start it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "tests/support/files.h"
#include "tests/support/waiting.h"

namespace setup::test {

inline constexpr char kStandInRecordVariable[] = "STAND_IN_RECORD";

// Path of the stand-in built with the tests, as wine sees it, with "\" as
// the separator throughout.
inline std::string StandInAppPath() {
    std::string path = STAND_IN_APP_PATH;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

struct StandInRecord {
    std::string commandLine;
    std::string currentFolder;
};

// Reads the record at `path`; nothing when it is missing or not whole.
inline std::optional<StandInRecord> ReadStandInRecord(const std::string& path) {
    const std::string text = ReadWholeFile(path);
    const std::size_t first = text.find("\r\n");
    const std::size_t second = first == std::string::npos ? first : text.find("\r\n", first + 2);
    if (second == std::string::npos) return std::nullopt;
    return StandInRecord{text.substr(0, first), text.substr(first + 2, second - first - 2)};
}

// Waits up to `timeoutMs` for the record to be there and whole. The stand-in
// renames a finished record into place, but the rename holds the file open
// for a moment after the name appears, so the wait is for a record that can
// be read, not for the name.
inline std::optional<StandInRecord> WaitForStandInRecord(const std::string& path, DWORD timeoutMs = 10000) {
    std::optional<StandInRecord> record;
    PollUntil([&] { return (record = ReadStandInRecord(path)).has_value(); }, timeoutMs);
    return record;
}

}  // namespace setup::test
