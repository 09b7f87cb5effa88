// Files for the tests: temporary paths, whether a path exists, and whole-file
// reads and writes.
#pragma once

#include <string>

namespace setup::test {

// A path for a temporary file that does not exist yet.
std::string TemporaryPath(const char* prefix);

// Whether a file or folder exists at `path`.
bool FileExists(const std::string& path);

// The whole file; "<missing>" when it cannot be opened, so that a missing file
// never passes for an empty one.
std::string ReadWholeFile(const std::string& path);

// Creates or replaces the file with `bytes`; false when that failed.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace setup::test
