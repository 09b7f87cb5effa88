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

// Waits up to `timeoutMs` for the record file to appear and reads it. The
// stand-in renames a finished record into place, so once the file is there
// it is whole.
inline std::optional<StandInRecord> WaitForStandInRecord(const std::string& path, DWORD timeoutMs = 10000) {
    if (!PollUntil([&] { return FileExists(path); }, timeoutMs)) return std::nullopt;
    const std::string text = ReadWholeFile(path);
    const std::size_t first = text.find("\r\n");
    const std::size_t second = first == std::string::npos ? first : text.find("\r\n", first + 2);
    if (second == std::string::npos) return std::nullopt;
    return StandInRecord{text.substr(0, first), text.substr(first + 2, second - first - 2)};
}

}  // namespace setup::test
