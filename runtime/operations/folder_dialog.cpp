#include "runtime/operations/folder_dialog.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <type_traits>

#include "common/unique_resource.h"
#include "runtime/operations/texts.h"
#include "runtime/process_modal_scope.h"

namespace setup::runtime {

namespace {

using UniqueItemIdList = UniqueCoTaskMemory<std::remove_pointer_t<PIDLIST_ABSOLUTE>>;

}  // namespace

RtText BrowseForFolder(const char* title, bool showFiles) {
    BROWSEINFOA dialog{};
    dialog.hwndOwner = ::GetActiveWindow();
    dialog.pidlRoot = nullptr;  // the desktop
    dialog.lpszTitle = title;
    dialog.ulFlags = BIF_EDITBOX | (showFiles ? BIF_BROWSEINCLUDEFILES : 0u);

    // The dialog is modal to its owner only; the program's other windows are
    // disabled too, and the front and active windows put back afterwards.
    const HWND front = ::GetForegroundWindow();
    const HWND active = ::GetActiveWindow();
    UniqueItemIdList chosen;
    {
        const ProcessModalScope modal;
        chosen.reset(::SHBrowseForFolderA(&dialog));
    }
    if (front && ::IsWindow(front)) ::SetForegroundWindow(front);
    if (active && ::IsWindow(active)) ::SetActiveWindow(active);
    char path[MAX_PATH];
    if (!chosen || !::SHGetPathFromIDListA(chosen.get(), path) || !path[0]) return nullptr;
    // Only a drive root ends in "\" ("C:\"); some shells (wine's) give other
    // folders a trailing "\" too, which would then count as a different path.
    const std::size_t length = std::strlen(path);
    if (length > 3 && EndsWithBackslash(path)) path[length - 1] = '\0';
    return RtText(CopyRuntimeText(path));
}

}  // namespace setup::runtime
