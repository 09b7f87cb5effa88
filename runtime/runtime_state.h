// The run time's own process-wide state, in one object: the program's page
// descriptions and control kinds, the loaded pages, the exit callbacks and
// where the program is in its life. Internal to the run time.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "runtime/control.h"
#include "runtime/page_description.h"
#include "runtime/runtime.h"

namespace setup::runtime {

// A loaded page: its window and its controls, alive from LoadWindow until
// its window is destroyed.
struct LoadedPage {
    const PageDescription* description = nullptr;
    HWND window = nullptr;
    bool unloading = false;
    std::vector<std::unique_ptr<Control>> controls;

    Control* FindControl(std::uint32_t controlNumber) const;
};

class RuntimeState {
public:
    static RuntimeState& Instance();

    bool initialised = false;
    bool oleInitialised = false;
    bool loopStarted = false;
    bool ending = false;
    bool fatalErrorRaised = false;
    int quitCode = 0;

    std::vector<ControlKind> kinds;
    std::vector<const SupportLibrary*> libraries;
    void (*releaseDllFunctions)() = nullptr;
    PageDescriptions descriptions;
    std::vector<ExitCallback> exitCallbacks;

    std::map<std::uint32_t, std::unique_ptr<LoadedPage>> loadedPages;
    // Pages whose window is gone, kept until no handler of theirs can still
    // be running (freed by the top-level message loop).
    std::vector<std::unique_ptr<LoadedPage>> retiredPages;
    // Set while LoadWindow replaces a page, so its loss does not end the loop.
    bool replacingPage = false;

    const PageDescription* FindDescription(std::uint32_t windowNumber) const;
    // The loaded page, or null.
    LoadedPage* FindLoadedPage(std::uint32_t windowNumber) const;
    // The loaded page, or a fatal error.
    LoadedPage& RequireLoadedPage(std::uint32_t windowNumber);
    Control& RequireControl(std::uint32_t windowNumber, std::uint32_t controlNumber);
    // Called when a page's window has been destroyed.
    void PageDestroyed(HWND window);
    void FreeRetiredPages() { retiredPages.clear(); }

private:
    RuntimeState() = default;
};

}  // namespace setup::runtime
