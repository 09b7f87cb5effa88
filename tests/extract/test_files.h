// Files and folders for the extraction tests: a fresh scratch folder per test,
// whole-file reads and writes, attributes, times, and the list of everything
// below a folder (to prove nothing was written where it does not belong).
#pragma once

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>

namespace setup::test {

// A new empty folder under the temp folder, deleted with all it holds when
// the owner goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "\" + relative
    std::string operator/(const std::string& relative) const { return path_ + "\\" + relative; }

private:
    std::string path_;
};

void DeleteTree(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
std::string ReadWholeFile(const std::string& path);
bool Exists(const std::string& path);
bool IsFolder(const std::string& path);
DWORD AttributesOf(const std::string& path);

// Write time of a file in 100-ns units since 1601.
uint64_t WriteTimeOf(const std::string& path);
uint64_t AccessTimeOf(const std::string& path);
uint64_t AsNumber(const FILETIME& time);
// A FILETIME for a UTC date and time.
uint64_t UtcFileTime(int year, int month, int day, int hour, int minute, int second);

// Every file and folder below root, as paths relative to it ("a\b.txt");
// folders end in "\".
std::set<std::string> ListTree(const std::string& root);
// Only the names directly in the folder.
std::set<std::string> ListFolder(const std::string& folder);

}  // namespace setup::test
