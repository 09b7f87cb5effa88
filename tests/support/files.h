// Files for the tests: temporary paths, whether a path exists or is a folder,
// whole-file reads and writes, and the list of what a folder holds (to prove
// nothing was written where it does not belong).
#pragma once

#include <set>
#include <string>

namespace setup::test {

// A path for a temporary file that does not exist yet.
std::string TemporaryPath(const char* prefix);

// Whether a file or folder exists at `path`; whether a folder does.
bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);

// The whole file; "<missing>" when it cannot be opened, so that a missing file
// never passes for an empty one.
std::string ReadWholeFile(const std::string& path);

// Creates or replaces the file with `bytes`; false when that failed.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// Every file and folder below root, as paths relative to it ("a\\b.txt");
// folders end in "\\".
std::set<std::string> ListTree(const std::string& root);
// Only the names directly in the folder.
std::set<std::string> ListFolder(const std::string& folder);

}  // namespace setup::test
