// The base of the kit's drawn controls: a child window of the page that is
// painted double-buffered (the page skin beneath, then the control itself)
// and turns the pointer into the kit's common pointer events. The kit's
// kinds (and the window skin's close button) derive from it.
//
// What a paint starts from, the page skin beneath the control with the
// control's unchanging part over it (its backdrop), is drawn once and kept:
// a property write that the user must see at once (the progress bar's
// position, a status text) then costs a copy of the backdrop, the part that
// changed and a copy to the screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "kit/drawing_surface.h"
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
    // Draws the control over its backdrop already in `graphics`; `dc` is the
    // same surface for GDI text.
    virtual void Draw(Gdiplus::Graphics& graphics, HDC dc, int width, int height) = 0;
    // Draws the part of the control that stays the same from paint to paint
    // (a frame, for instance) over the page background; the result is the
    // backdrop, kept until the control moves or changes size, the page gets
    // a new skin, or BackdropChanged() is called. Nothing by default.
    virtual void DrawBackdrop(Gdiplus::Graphics& /*graphics*/, HDC /*dc*/, int /*width*/, int /*height*/) {}
    // For a kind whose DrawBackdrop would draw something else now (a new skin).
    void BackdropChanged() noexcept { backdrop_.reset(); }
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
    bool PaintAtOnce() noexcept override;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    // Draws the whole control on `target`, through the kept buffer.
    void Render(HDC target);
    // The backdrop for the control as it is now, drawn afresh if the one
    // kept was made for another place, size or page skin.
    const DrawingSurface& Backdrop(int width, int height);
    void RaisePointer(int offset, LPARAM lParam);

    // What a kept backdrop was made for.
    struct BackdropKey {
        POINT origin{};  // the control's top-left corner in the page
        int width = 0;
        int height = 0;
        std::uint32_t skinVersion = 0;  // 0: no page skin
        bool operator==(const BackdropKey& other) const noexcept {
            return origin.x == other.origin.x && origin.y == other.origin.y && width == other.width &&
                   height == other.height && skinVersion == other.skinVersion;
        }
    };

    int ownEvents_;
    // Kept between paints: a surface of the control's size is costly to make.
    std::unique_ptr<DrawingSurface> buffer_;
    std::unique_ptr<DrawingSurface> backdrop_;
    BackdropKey backdropKey_;
    bool hot_ = false;
    bool pressed_ = false;
};

// Draws `image` stretched over the rectangle (nothing when null).
void DrawStretched(Gdiplus::Graphics& graphics, Gdiplus::Bitmap* image, int x, int y, int width, int height);

// Draws a text with a GDI font in a rectangle, transparent over what is there.
void DrawTextIn(HDC dc, const char* text, HFONT font, COLORREF colour, RECT rect, UINT format);

}  // namespace setup::kit
