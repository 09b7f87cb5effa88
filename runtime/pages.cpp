// Page windows: made from their descriptions, centred, with the controls in
// them; unloaded through the message queue.
#include <windows.h>

#include "runtime/event_dispatch.h"
#include "runtime/fatal_error.h"
#include "runtime/pages.h"
#include "runtime/runtime_state.h"
#include "runtime/window_class.h"

namespace setup::runtime {
namespace {

constexpr char kPageWindowClass[] = "SetupRuntimePage";
// Posted by UnloadWindow; the page destroys itself when it arrives.
constexpr UINT kUnloadMessage = WM_APP + 0x101;

// Destroys the page both on the queued unload message and on a close request. WM_NCDESTROY, the
// last message a window gets, hands the page to the run-time state and still falls through to
// DefWindowProcA.
LRESULT CALLBACK PageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kUnloadMessage:
            ::DestroyWindow(window);
            return 0;
        case WM_CLOSE:
            // No page binds its closing events, so a close request closes it.
            ::DestroyWindow(window);
            return 0;
        case WM_NCDESTROY:
            RuntimeState::Instance().PageDestroyed(window);
            break;
        default:
            break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// Registers only once per process, because the static's initialiser runs on the first call only.
// RegisterWindowClass also accepts a class that already exists. COLOR_WINDOW + 1 is the Win32 form
// for giving a system colour as a class brush.
void RegisterPageClass() {
    static const bool registered =
        RegisterWindowClass(kPageWindowClass, PageWindowProc, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    (void)registered;
}

// A minimised page is restored. Only a page that is not minimised is brought to the foreground.
void BringForward(HWND window) {
    if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
    else ::SetForegroundWindow(window);
}

}  // namespace

bool LoadWindow(std::uint32_t windowNumber, HWND parent, bool /*asDialog*/) {
    RuntimeState& state = RuntimeState::Instance();
    const PageDescription* description = state.FindDescription(windowNumber);
    if (!description) return false;

    // A live page is reused as it stands. One whose unload is queued is destroyed now,
    // synchronously. replacingPage keeps PageDestroyed from posting a quit message while the map
    // is briefly without pages. PageDestroyed moves the old entry to retiredPages before the new
    // entry takes its number.
    if (const LoadedPage* loaded = state.FindLoadedPage(windowNumber)) {
        if (!loaded->unloading) {
            BringForward(loaded->window);
            return true;
        }
        state.replacingPage = true;
        ::DestroyWindow(loaded->window);
        state.replacingPage = false;
    }

    RegisterPageClass();
    const DWORD style = description->framed ? (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX)
                                            : WS_POPUP;
    // Centred on the primary screen. For example, a page 500 pixels wide on a 1920-pixel screen
    // gets x = (1920 - 500) / 2 = 710. A page wider than the screen gets a negative x.
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - description->width) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - description->height) / 2;
    HWND window = ::CreateWindowExA(0, kPageWindowClass, "", style | WS_CLIPCHILDREN, x, y, description->width,
                                    description->height, parent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!window) return false;

    auto page = std::make_unique<LoadedPage>();
    page->description = description;
    page->window = window;
    // Held by reference so that controls can still be added after ownership moves into the map.
    LoadedPage& made = *page;
    // The page goes into the map before its controls and its created event run. From then on
    // FindLoadedPage and RequireControl find it.
    state.loadedPages[windowNumber] = std::move(page);

    for (const ControlDescription& control : description->controls) {
        ControlSite site{window, windowNumber, control.number, control.left, control.top, control.width,
                         control.height};
        std::unique_ptr<Control> created = control.kind->create(site);
        // A kind that makes no control is skipped. Its number then has no control, and addressing
        // it later is a fatal error.
        if (!created) continue;
        // Initial values are written after the control is created, in the order the description
        // lists them.
        for (const InitialValue& initial : control.initialValues) created->WriteProperty(initial.property, initial.value);
        made.controls.push_back(std::move(created));
    }

    // The created event runs before the window is shown, so its handlers set controls while the
    // page is still hidden.
    DispatchEvent(windowNumber, description->ownUnitNumber, 0, EventArgs{});
    if (!::IsWindow(window)) return true;  // the created event closed it again
    ::ShowWindow(window, SW_SHOW);
    ::SetForegroundWindow(window);
    ::UpdateWindow(window);
    return true;
}

void UnloadWindow(std::uint32_t windowNumber) {
    // Fatal when the number has no loaded page or its window is gone. The flag makes IsPageLoaded
    // false at once, although the window lives until the posted message is handled.
    LoadedPage& page = RuntimeState::Instance().RequireLoadedPage(windowNumber);
    page.unloading = true;
    ::PostMessageA(page.window, kUnloadMessage, 0, 0);
}

bool IsPageLoaded(std::uint32_t windowNumber) {
    const LoadedPage* page = RuntimeState::Instance().FindLoadedPage(windowNumber);
    // A page whose window has been destroyed counts as not loaded, even while its entry is still
    // in the map.
    return page && !page->unloading && ::IsWindow(page->window);
}

void LoadStartWindow(std::uint32_t windowNumber) {
    if (!LoadWindow(windowNumber, nullptr, false)) RaiseFatalError(kFatalStartWindow);
}

PropertyValue ReadControlProperty(std::uint32_t windowNumber, std::uint32_t controlNumber, int property) {
    // RequireControl raises the fatal error itself when the page or control is missing. A value is
    // therefore returned only for a live control.
    return RuntimeState::Instance().RequireControl(windowNumber, controlNumber).ReadProperty(property);
}

void WriteControlProperty(std::uint32_t windowNumber, std::uint32_t controlNumber, int property,
                          const PropertyValue& value) {
    RuntimeState::Instance().RequireControl(windowNumber, controlNumber).WriteProperty(property, value);
}

HWND FindPageWindow(std::uint32_t windowNumber) {
    const LoadedPage* page = RuntimeState::Instance().FindLoadedPage(windowNumber);
    return page ? page->window : nullptr;
}

HWND FindControlWindow(std::uint32_t windowNumber, std::uint32_t controlNumber) {
    const LoadedPage* page = RuntimeState::Instance().FindLoadedPage(windowNumber);
    // Null when either the page or the control is missing.
    const Control* control = page ? page->FindControl(controlNumber) : nullptr;
    return control ? control->window() : nullptr;
}

}  // namespace setup::runtime
