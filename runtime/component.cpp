/*
 * Gives every component a hidden child window, whose class is registered once with the default
 * window procedure.
 */
#include "runtime/component.h"

#include "runtime/window_class.h"

namespace setup::runtime {
namespace {

constexpr char kComponentWindowClass[] = "SetupRuntimeComponent";

const char* ComponentWindowClass() {
    // The function-local static registers the class on first use, before the first component's
    // window is made.
    static const bool registered = RegisterWindowClass(kComponentWindowClass, ::DefWindowProcA);
    (void)registered;
    return kComponentWindowClass;
}

}  // namespace

Component::Component(const ControlSite& site) : Control(site) {
    // Never shown: created without WS_VISIBLE.
    AttachWindow(::CreateWindowExA(0, ComponentWindowClass(), "", WS_CHILD, site.left, site.top, site.width,
                                   site.height, site.page, nullptr, ::GetModuleHandleA(nullptr), nullptr));
}

}  // namespace setup::runtime
