// The base of the kit's drawn controls: a child window of the page that is
// painted double-buffered (the page skin beneath, then the control itself)
// and turns the pointer into the kit's common pointer events. The kit's
// kinds (and the window skin's close button) derive from it.
#pragma once

#include <windows.h>

#include "kit/graphics.h"
#include "runtime/control.h"

namespace setup::kit {

class SkinnedControl : public runtime::Control {
public:
    // `ownEvents`: how many events of its own the kind numbers before the
    // common pointer events.
    SkinnedControl(const runtime::ControlSite& site, int ownEvents);
    ~SkinnedControl() override;

protected:
    // Draws the control over the page background already in `graphics`;
    // `dc` is the same surface for GDI text.
    virtual void Draw(Gdiplus::Graphics& graphics, HDC dc, int width, int height) = 0;
    // A left press and release over the control.
    virtual void OnClick() {}
    // While true the control takes no pointer input at all.
    virtual bool IgnoresPointer() const { return false; }

    bool hot() const noexcept { return hot_; }
    bool pressed() const noexcept { return pressed_; }

    // For kinds that need messages of their own (child notifications).
    virtual bool HandleMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
        return false;
    }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void RaisePointer(int offset, LPARAM lParam);

    int ownEvents_;
    bool hot_ = false;
    bool pressed_ = false;
};

// Draws `image` stretched over the rectangle (nothing when null).
void DrawStretched(Gdiplus::Graphics& graphics, Gdiplus::Bitmap* image, int x, int y, int width, int height);

// Draws a text with a GDI font in a rectangle, transparent over what is there.
void DrawTextIn(HDC dc, const char* text, HFONT font, COLORREF colour, RECT rect, UINT format);

}  // namespace setup::kit
