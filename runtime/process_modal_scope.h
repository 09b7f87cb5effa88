// Makes a window modal over the whole process: every other visible, enabled
// top-level window of the process is disabled for the owner's lifetime and
// enabled again afterwards. Windows that were disabled already stay disabled,
// and hidden helper windows (IME, COM) are left alone since they take no input.
// Used by the kit's MessageBoxEx around its local message loop and by the
// folder dialog around SHBrowseForFolder; each puts the active window back
// itself, at the moment that suits its window.
#pragma once

#include <windows.h>

#include <vector>

namespace setup::runtime {

class ProcessModalScope {
public:
    // `modalWindow` stays enabled; null when the modal window is made later
    // (a system dialog made inside the call that shows it).
    explicit ProcessModalScope(HWND modalWindow = nullptr);
    ~ProcessModalScope();
    ProcessModalScope(const ProcessModalScope&) = delete;
    ProcessModalScope& operator=(const ProcessModalScope&) = delete;

private:
    std::vector<HWND> disabled_;
};

}  // namespace setup::runtime
