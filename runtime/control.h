// A control on a page, as the run time sees it. The kit's control kinds and
// the components of the support libraries implement it; the run time creates
// them from the page descriptions, reads and writes their properties by
// number and destroys them with their page.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>

#include "runtime/events.h"
#include "runtime/property_value.h"

namespace setup::runtime {

// Common property numbers, the same for every kind; a kind's own start at 8.
enum CommonProperty : int {
    kPropertyLeft = 0,
    kPropertyTop = 1,
    kPropertyWidth = 2,
    kPropertyHeight = 3,
    kPropertyTag = 4,
    kPropertyVisible = 5,
    kPropertyDisabled = 6,
    kPropertyMousePointer = 7,
    kFirstOwnProperty = 8,
};

// How a property that a kind's WriteOwnProperty took reads back. The kinds
// answer it in every case of their switch, with nothing after the switch: a
// case that breaks out without saying fails to compile (control reaches the
// end of the function), so no property loses its value by being taken and
// then never answered.
enum class ReadBack {
    FromKind,   // the kind answers reads of it in ReadOwnProperty
    AsWritten,  // the run time keeps the value as written and answers with it
};

// Where a control is made: its page window, its numbers and its rectangle in
// the page's client area.
struct ControlSite {
    HWND page = nullptr;
    std::uint32_t windowNumber = 0;
    std::uint32_t controlNumber = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class Control {
public:
    explicit Control(const ControlSite& site) : site_(site) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The control's own window (a child of the page; hidden for components).
    // It is destroyed with the page.
    HWND window() const noexcept { return window_; }
    HWND page() const noexcept { return site_.page; }
    std::uint32_t windowNumber() const noexcept { return site_.windowNumber; }
    std::uint32_t controlNumber() const noexcept { return site_.controlNumber; }

    // Properties by number. 0 to 7 are handled here; a kind handles its own
    // in ReadOwnProperty/WriteOwnProperty, whose answer (ReadBack) says
    // whether the kind or the run time answers later reads.
    PropertyValue ReadProperty(int number) const;
    void WriteProperty(int number, const PropertyValue& value);

protected:
    void AttachWindow(HWND window) noexcept { window_ = window; }
    const ControlSite& site() const noexcept { return site_; }

    virtual bool ReadOwnProperty(int /*number*/, PropertyValue& /*out*/) const { return false; }
    virtual ReadBack WriteOwnProperty(int /*number*/, const PropertyValue& /*value*/) { return ReadBack::AsWritten; }

    // Raises one of this control's events; at most five arguments count.
    EventOutcome RaiseEvent(int event, std::initializer_list<std::int32_t> args = {});

    // Paints the control now, so a change shows even when the caller runs no
    // message loop for a while.
    void RepaintNow() noexcept;
    // A kind that can paint its whole window at once on the window's own DC
    // does so here and answers true; RepaintNow then asks the window system
    // for no repaint, which costs far more than the drawing under wine.
    virtual bool PaintAtOnce() noexcept { return false; }

    // Shows or hides the control's window; what it covers on the page is
    // painted again at once, as RepaintNow does for the control itself.
    void SetShown(bool shown) noexcept;
    bool shown() const noexcept;

private:
    ControlSite site_;
    HWND window_ = nullptr;
    std::map<int, PropertyValue> kept_;
};

// Hands what was just drawn to the screen, for writes made while the caller
// serves no messages. Control::RepaintNow ends with it; the kit uses it for
// the drawing it does beside its controls.
void PresentDrawing() noexcept;
inline constexpr UINT kNeverPostedMessage = WM_APP + 0x3FFF;

// A control kind that page descriptions can name.
struct ControlKind {
    const char* name;   // as the descriptions write it, e.g. "按钮EX"
    int propertyCount;  // numbers 0 .. propertyCount - 1 exist
    std::unique_ptr<Control> (*create)(const ControlSite& site);
};

}  // namespace setup::runtime
