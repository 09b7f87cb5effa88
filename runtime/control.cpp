/*
 * Implements what all controls share: the common properties 0 to 7 by number, raising events, and
 * painting at once. Position and size are read from and written to the control's window in parent
 * coordinates. Tag, mouse pointer and a kind's own properties either go to the kind or are kept
 * here as cloned values in kept_. Repaints end with PresentDrawing, so a change reaches the screen
 * even without a message loop.
 */
#include "runtime/control.h"

#include "runtime/event_dispatch.h"

namespace setup::runtime {
namespace {

RECT RectInParent(HWND window) {
    // GetWindowRect gives screen coordinates; mapping both corners into the parent gives the
    // rectangle that left, top, width and height describe.
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

PropertyValue Control::ReadProperty(int number) const {
    if (number >= kFirstOwnProperty || number == kPropertyTag || number == kPropertyMousePointer) {
        PropertyValue own;
        // Tag and mouse pointer never reach the kind. An own property the kind does not answer
        // falls back to the value kept from its last write, or to an empty value.
        if (number >= kFirstOwnProperty && ReadOwnProperty(number, own)) return own;
        auto kept = kept_.find(number);
        return kept == kept_.end() ? PropertyValue() : kept->second.Clone();
    }
    const RECT rect = RectInParent(window_);
    switch (number) {
        case kPropertyLeft: return PropertyValue::Int(rect.left);
        case kPropertyTop: return PropertyValue::Int(rect.top);
        case kPropertyWidth: return PropertyValue::Int(rect.right - rect.left);
        case kPropertyHeight: return PropertyValue::Int(rect.bottom - rect.top);
        case kPropertyVisible: return PropertyValue::Bool(shown());
        case kPropertyDisabled: return PropertyValue::Bool(!::IsWindowEnabled(window_));
        default: return PropertyValue();
    }
}

void Control::WriteProperty(int number, const PropertyValue& value) {
    if (number >= kFirstOwnProperty || number == kPropertyTag || number == kPropertyMousePointer) {
        // A kind that answers FromKind keeps the value itself, so nothing is stored here;
        // otherwise the clone kept here answers later reads.
        if (number >= kFirstOwnProperty && WriteOwnProperty(number, value) == ReadBack::FromKind) return;
        kept_[number] = value.Clone();
        return;
    }
    RECT rect = RectInParent(window_);
    // Only one of the four values changes and the rest keep the window's current ones, so writing
    // Width = 100 to a window at (10, 20) sized 50 x 30 moves it to (10, 20, 100, 30).
    int left = rect.left, top = rect.top, width = rect.right - rect.left, height = rect.bottom - rect.top;
    switch (number) {
        case kPropertyLeft: left = value.AsInt(); break;
        case kPropertyTop: top = value.AsInt(); break;
        case kPropertyWidth: width = value.AsInt(); break;
        case kPropertyHeight: height = value.AsInt(); break;
        case kPropertyVisible:
            SetShown(value.AsBool());
            return;
        case kPropertyDisabled:
            ::EnableWindow(window_, !value.AsBool());
            RepaintNow();
            return;
        default: return;
    }
    ::MoveWindow(window_, left, top, width, height, TRUE);
    RepaintNow();
}

EventOutcome Control::RaiseEvent(int event, std::initializer_list<std::int32_t> args) {
    EventArgs packed;
    for (std::int32_t arg : args) {
        // Arguments beyond kMaxEventArguments are dropped.
        if (packed.count == kMaxEventArguments) break;
        packed.values[packed.count++] = arg;
    }
    return DispatchEvent(site_.windowNumber, site_.controlNumber, event, packed);
}

void Control::RepaintNow() noexcept {
    if (!window_) return;
    // A kind that has already painted itself in PaintAtOnce skips the costlier RedrawWindow.
    if (!PaintAtOnce())
        ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PresentDrawing();
}

void Control::SetShown(bool shown) noexcept {
    if (!window_) return;
    ::ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
    // The parent's area under the control is repainted as well, since hiding the control uncovers
    // it and showing the control must draw over it.
    const RECT covered = RectInParent(window_);
    ::RedrawWindow(::GetParent(window_), &covered, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PresentDrawing();
}

// Reads the style bit rather than calling IsWindowVisible, so a control counts as shown even while
// its page is hidden.
bool Control::shown() const noexcept { return (::GetWindowLongPtrA(window_, GWL_STYLE) & WS_VISIBLE) != 0; }

void PresentDrawing() noexcept {
    // Some window systems (wine's among them) hand a window's drawing to the
    // screen when the thread looks into its queue and finds it idle. Looking
    // for a message that is never posted takes nothing from the queue and
    // runs no handler.
    MSG none;
    ::PeekMessageA(&none, nullptr, kNeverPostedMessage, kNeverPostedMessage, PM_NOREMOVE | PM_NOYIELD);
}

}  // namespace setup::runtime
