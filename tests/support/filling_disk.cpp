#include "tests/support/filling_disk.h"

#include <algorithm>
#include <utility>

namespace setup::test {

namespace {

// The disk the patched WriteFile writes to; one at a time.
FillingDisk* current = nullptr;

}  // namespace

FillingDisk::FillingDisk(DWORD room, std::function<void()> whenFull)
    : room_(room), whenFull_(std::move(whenFull)),
      patch_("KERNEL32.dll", "WriteFile", reinterpret_cast<const void*>(&FillingDisk::Write)) {
    current = this;
}

FillingDisk::~FillingDisk() { current = nullptr; }

BOOL WINAPI FillingDisk::Write(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
    static const auto real = DllFunction<decltype(&::WriteFile)>("kernel32.dll", "WriteFile");
    // Before the constructor and after the destructor have run their bodies,
    // the patch is in place without a disk.
    if (current == nullptr) return real(file, data, size, written, overlapped);
    FillingDisk& disk = *current;
    if (disk.file_ == nullptr) disk.file_ = file;
    if (file != disk.file_) return real(file, data, size, written, overlapped);
    if (disk.room_ == 0) {
        ++disk.refused_;
        if (const auto whenFull = std::exchange(disk.whenFull_, nullptr)) whenFull();
        if (written) *written = 0;
        ::SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    const BOOL ok = real(file, data, std::min(size, disk.room_), written, overlapped);
    if (ok && written) {
        disk.room_ -= std::min(*written, disk.room_);
        disk.written_ += *written;
    }
    return ok;
}

}  // namespace setup::test
