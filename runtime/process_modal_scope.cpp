#include "runtime/process_modal_scope.h"

namespace setup::runtime {
namespace {

struct Search {
    HWND modalWindow;
    DWORD process;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectEnabledProcessWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == search.process && window != search.modalWindow && ::IsWindowVisible(window) &&
        ::IsWindowEnabled(window)) {
        search.found.push_back(window);
    }
    return TRUE;
}

}  // namespace

ProcessModalScope::ProcessModalScope(HWND modalWindow) {
    // Collect first, then disable: disabling sends messages that could create
    // or destroy windows while the enumeration is running.
    Search search{modalWindow, ::GetCurrentProcessId(), {}};
    ::EnumWindows(CollectEnabledProcessWindow, reinterpret_cast<LPARAM>(&search));
    disabled_ = std::move(search.found);
    for (HWND window : disabled_) ::EnableWindow(window, FALSE);
}

ProcessModalScope::~ProcessModalScope() {
    // A window destroyed while the modal window was open is skipped.
    for (HWND window : disabled_) {
        if (::IsWindow(window)) ::EnableWindow(window, TRUE);
    }
}

}  // namespace setup::runtime
