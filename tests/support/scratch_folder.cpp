/*
 * Makes a uniquely named empty folder under the temporary folder when a ScratchFolder is built,
 * and removes it with all it holds when the object is destroyed. DeleteTree does the removal depth
 * first, so each folder is already empty when RemoveDirectoryA is called on it.
 */
#include "tests/support/scratch_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

#include "common/unique_resource.h"

namespace setup::test {
namespace {
// Shared by every ScratchFolder in the process, so two folders made in the same tick still get
// different names.
std::atomic<unsigned> scratchCounter{0};
}  // namespace

ScratchFolder::ScratchFolder(const char* tag) {
    char base[MAX_PATH];
    ::GetTempPathA(MAX_PATH, base);
    // Wine reuses process ids from run to run, so the name also takes the
    // time and a count, and is tried until it is new.
    bool created = false;
    // Only ERROR_ALREADY_EXISTS starts another try; any other failure ends the loop with path_
    // holding the last name tried, which the expectation then reports.
    do {
        path_ = std::string(base) + tag + "_" + std::to_string(::GetCurrentProcessId()) + "_" +
                std::to_string(::GetTickCount64()) + "_" + std::to_string(++scratchCounter);
        created = ::CreateDirectoryA(path_.c_str(), nullptr) != FALSE;
    } while (!created && ::GetLastError() == ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(created) << "could not create the scratch folder " << path_;
}

ScratchFolder::~ScratchFolder() { DeleteTree(path_); }

void DeleteTree(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // A path that does not exist, such as a folder whose creation failed, returns here, so the
    // destructor then does nothing.
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return;
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::DeleteFileA(path.c_str());
        return;
    }
    WIN32_FIND_DATAA data;
    if (const UniqueFindHandle find(::FindFirstFileA((path + "\\*").c_str(), &data)); find) {
        do {
            const std::string name = data.cFileName;
            if (name != "." && name != "..") DeleteTree(path + "\\" + name);
        } while (::FindNextFileA(find.get(), &data));
    }
    ::RemoveDirectoryA(path.c_str());
}

}  // namespace setup::test
