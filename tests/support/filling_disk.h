// FillingDisk: for as long as it lives, the disk this program's own code
// writes to fills up part-way through a file, as a full disk or medium does.
// The first file the program writes to (through WriteFile, patched with
// ImportPatch) takes `room` bytes in all: the call that reaches the limit
// writes what still fits and reports that much, and every later call for
// that file writes nothing and fails with ERROR_DISK_FULL. Other files, such
// as those a test writes meanwhile, are written as usual.
#pragma once

#include <windows.h>

#include <functional>

#include "tests/support/import_patch.h"

namespace setup::test {

class FillingDisk {
public:
    // `whenFull` runs once, just before the first write that is refused:
    // what someone else does on the disk while the program writes.
    explicit FillingDisk(DWORD room, std::function<void()> whenFull = {});
    ~FillingDisk();
    FillingDisk(const FillingDisk&) = delete;
    FillingDisk& operator=(const FillingDisk&) = delete;

    // False when the program does not import WriteFile.
    bool Installed() const { return patch_.Installed(); }
    // The bytes the file took, and the writes refused for want of room.
    DWORD BytesWritten() const { return written_; }
    int RefusedWrites() const { return refused_; }

private:
    static BOOL WINAPI Write(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);

    DWORD room_;
    DWORD written_ = 0;
    int refused_ = 0;
    HANDLE file_ = nullptr;
    std::function<void()> whenFull_;
    ImportPatch patch_;  // last: in place only while the state above is
};

}  // namespace setup::test
