/*
 * Keeps the run time's state in one object built on first use and answers lookups by window and
 * control number. The Require variants turn a missing page, a missing control or a dead window
 * into a fatal error, so callers can rely on the reference they get. PageDestroyed, called from
 * the page window's WM_NCDESTROY, moves the page into retiredPages and may post the quit message.
 */
#include "runtime/runtime_state.h"

#include "runtime/fatal_error.h"

namespace setup::runtime {

Control* LoadedPage::FindControl(std::uint32_t controlNumber) const {
    for (const auto& control : controls)
        if (control->controlNumber() == controlNumber) return control.get();
    return nullptr;
}

RuntimeState& RuntimeState::Instance() {
    // A function-local static, built on first use, so lookups work even before RuntimeInit.
    static RuntimeState state;
    return state;
}

const PageDescription* RuntimeState::FindDescription(std::uint32_t windowNumber) const {
    for (const PageDescription& page : descriptions.pages)
        if (page.windowNumber == windowNumber) return &page;
    return nullptr;
}

LoadedPage* RuntimeState::FindLoadedPage(std::uint32_t windowNumber) const {
    auto found = loadedPages.find(windowNumber);
    return found == loadedPages.end() ? nullptr : found->second.get();
}

LoadedPage& RuntimeState::RequireLoadedPage(std::uint32_t windowNumber) {
    LoadedPage* page = FindLoadedPage(windowNumber);
    // An entry whose window has died is as fatal as a missing entry.
    if (!page || !::IsWindow(page->window)) RaiseFatalError(kFatalNoSuchWindow);
    return *page;
}

Control& RuntimeState::RequireControl(std::uint32_t windowNumber, std::uint32_t controlNumber) {
    Control* control = RequireLoadedPage(windowNumber).FindControl(controlNumber);
    if (!control || !::IsWindow(control->window())) RaiseFatalError(kFatalNoSuchWindow);
    return *control;
}

void RuntimeState::PageDestroyed(HWND window) {
    for (auto it = loadedPages.begin(); it != loadedPages.end(); ++it) {
        if (it->second->window != window) continue;
        // Moved rather than freed: the page's controls live on until the message loop frees
        // retired pages.
        retiredPages.push_back(std::move(it->second));
        loadedPages.erase(it);
        // erase invalidates the iterator, so the search must stop here.
        break;
    }
    // Once the program is ending, a page that goes (e.g. an unload still
    // queued while the fatal-error box is open) must not post a quit message:
    // it would close that box unread.
    if (loopStarted && !replacingPage && !ending && loadedPages.empty()) ::PostQuitMessage(0);
}

}  // namespace setup::runtime
