#include "runtime/operations/folder_dialog.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/unique_resource.h"
#include "runtime/operations/texts.h"

namespace setup::runtime {

namespace {

// Disables every enabled top-level window of this process for its lifetime,
// and puts back the enabled states, the front window and the active window
// when it ends.
class ProgramWindowsDisabled {
public:
    ProgramWindowsDisabled() : front_(::GetForegroundWindow()), active_(::GetActiveWindow()) {
        ::EnumWindows(&CollectEnabledWindow, reinterpret_cast<LPARAM>(&disabled_));
        for (const HWND window : disabled_) ::EnableWindow(window, FALSE);
    }
    ~ProgramWindowsDisabled() {
        for (const HWND window : disabled_) {
            if (::IsWindow(window)) ::EnableWindow(window, TRUE);
        }
        if (front_ && ::IsWindow(front_)) ::SetForegroundWindow(front_);
        if (active_ && ::IsWindow(active_)) ::SetActiveWindow(active_);
    }
    ProgramWindowsDisabled(const ProgramWindowsDisabled&) = delete;
    ProgramWindowsDisabled& operator=(const ProgramWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM collected) {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window, &processId);
        if (processId == ::GetCurrentProcessId() && ::IsWindowEnabled(window)) {
            reinterpret_cast<std::vector<HWND>*>(collected)->push_back(window);
        }
        return TRUE;
    }

    HWND front_;
    HWND active_;
    std::vector<HWND> disabled_;
};

using UniqueItemIdList = UniqueCoTaskMemory<std::remove_pointer_t<PIDLIST_ABSOLUTE>>;

}  // namespace

RtText BrowseForFolder(const char* title, bool showFiles) {
    BROWSEINFOA dialog{};
    dialog.hwndOwner = ::GetActiveWindow();
    dialog.pidlRoot = nullptr;  // the desktop
    dialog.lpszTitle = title;
    dialog.ulFlags = BIF_EDITBOX | (showFiles ? BIF_BROWSEINCLUDEFILES : 0u);

    UniqueItemIdList chosen;
    {
        const ProgramWindowsDisabled modal;
        chosen.reset(::SHBrowseForFolderA(&dialog));
    }
    char path[MAX_PATH];
    if (!chosen || !::SHGetPathFromIDListA(chosen.get(), path) || !path[0]) return nullptr;
    // Only a drive root ends in "\" ("C:\"); some shells (wine's) give other
    // folders a trailing "\" too, which would then count as a different path.
    const std::size_t length = std::strlen(path);
    if (length > 3 && EndsWithBackslash(path)) path[length - 1] = '\0';
    return RtText(CopyRuntimeText(path));
}

}  // namespace setup::runtime
