// A fresh empty folder under the temporary folder for one test, deleted with
// all it holds when the test lets go of it.
#pragma once

#include <string>

namespace setup::test {

class ScratchFolder {
public:
    // `tag` starts the folder's name, to tell whose leftovers are whose.
    explicit ScratchFolder(const char* tag = "scratch");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "\" + relative
    std::string operator/(const std::string& relative) const { return path_ + "\\" + relative; }

private:
    std::string path_;
};

// Deletes a file, or a folder with everything below it, read-only or not.
// Does not go into a symbolic link: a test that makes one removes it itself.
void DeleteTree(const std::string& path);

}  // namespace setup::test
