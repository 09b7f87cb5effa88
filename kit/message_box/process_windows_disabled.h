// Makes a window modal over the whole process: every other visible, enabled
// top-level window of the process is disabled for the owner's lifetime and
// enabled again afterwards. Windows that were disabled already stay disabled,
// and hidden helper windows (IME, COM) are left alone since they take no input.
// Implemented here; used by MessageBoxEx around its local message loop.
#pragma once

#include <windows.h>

#include <vector>

namespace setup::kit {

class ProcessWindowsDisabled {
public:
    // `modalWindow` stays enabled.
    explicit ProcessWindowsDisabled(HWND modalWindow);
    ~ProcessWindowsDisabled();
    ProcessWindowsDisabled(const ProcessWindowsDisabled&) = delete;
    ProcessWindowsDisabled& operator=(const ProcessWindowsDisabled&) = delete;

private:
    std::vector<HWND> disabled_;
};

}  // namespace setup::kit
