/*
 * Each control is a window of the SetupKitControl class whose user data points at its
 * SkinnedControl, so WindowProc can pass messages to Handle. Handle lets the kind's HandleMessage
 * answer first, then paints and turns mouse messages into the common pointer events. Both WM_PAINT
 * and PaintAtOnce draw through Render: the kept backdrop (page skin plus DrawBackdrop) is copied
 * into a kept buffer, Draw paints over it, and the buffer goes to the screen in one copy. The
 * backdrop is redrawn only when its key (place in the page, size, skin version) changes or
 * BackdropChanged cleared it.
 */
#include "kit/skinned_control.h"

#include <windowsx.h>

#include <cstring>

#include "common/unique_resource.h"
#include "kit/double_click_guard.h"
#include "kit/page_skin.h"
#include "kit/properties.h"
#include "kit/skin_images.h"
#include "runtime/window_class.h"

namespace setup::kit {
namespace {

constexpr char kControlWindowClass[] = "SetupKitControl";

// Skin images are stretched with the smoothest scaling GDI+ offers.
void UseSmoothScaling(Gdiplus::Graphics& graphics) {
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
}

}  // namespace

SkinnedControl::SkinnedControl(const runtime::ControlSite& site, int ownEvents)
    : Control(site), ownEvents_(ownEvents) {
    // A function-local static registers the window class once, on the first control made.
    static const bool registered = runtime::RegisterWindowClass(kControlWindowClass, &SkinnedControl::WindowProc);
    (void)registered;
    // It leaves out what a sibling above it covers: an edit box lies above
    // the drawn controls, and a label beside it may overlap its edge.
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // `this` travels as the creation parameter; WM_NCCREATE stores it in the window's user data
    // before Handle sees any message.
    HWND window = ::CreateWindowExA(0, kControlWindowClass, "", kStyle, site.left, site.top, site.width, site.height,
                                    site.page, nullptr, ::GetModuleHandleA(nullptr), this);
    AttachWindow(window);
}

SkinnedControl::~SkinnedControl() {
    // The user data is cleared only while it still points at this object, so later messages fall
    // through to DefWindowProcA instead of reaching a destroyed control.
    if (::IsWindow(window()) && ::GetWindowLongPtrA(window(), GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this))
        ::SetWindowLongPtrA(window(), GWLP_USERDATA, 0);
}

LRESULT CALLBACK SkinnedControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<SkinnedControl*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    // WM_NCDESTROY is the window's last message; the pointer is dropped before it, and it, like
    // WM_NCCREATE, goes to DefWindowProcA.
    if (message == WM_NCDESTROY) ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    if (!self || message == WM_NCCREATE || message == WM_NCDESTROY)
        return ::DefWindowProcA(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

// A kind's pointer events follow its own: PictureEx has no own events, so its left press is 0 + 3
// = 3 (PictureEx::LeftButtonDown); ButtonEx has one, so its press is 4.
void SkinnedControl::RaisePointer(int offset, LPARAM lParam) {
    RaiseEvent(ownEvents_ + offset, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

LRESULT SkinnedControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // A kind that handles a message itself overrides everything below, painting included.
    if (HandleMessage(message, wParam, lParam, result)) return result;
    HWND self = window();
    switch (message) {
        case WM_ERASEBKGND:
            // Nothing is erased: Render covers the whole client area, so erasing would only
            // flicker.
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_MOUSEMOVE:
            if (IgnoresPointer()) return 0;
            // The first move after entering asks for one WM_MOUSELEAVE and raises the enter event
            // before the move event.
            if (!hot_) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, self, 0};
                ::TrackMouseEvent(&track);
                hot_ = true;
                RepaintNow();
                RaisePointer(kMouseEntered, lParam);
            }
            RaisePointer(kMouseMoved, lParam);
            return 0;
        case WM_MOUSELEAVE: {
            hot_ = false;
            RepaintNow();
            // WM_MOUSELEAVE carries no position, so the pointer's position at the last message,
            // turned into client coordinates, is reported.
            const DWORD position = ::GetMessagePos();
            POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
            ::ScreenToClient(self, &point);
            if (!IgnoresPointer()) RaisePointer(kMouseLeft, MAKELPARAM(point.x, point.y));
            return 0;
        }
        case WM_LBUTTONDOWN:
            // A refused press sets no pressed state and takes no capture, so its release is
            // ignored below.
            if (IgnoresPointer() || !TakesLeftPress(page())) return 0;
            pressed_ = true;
            ::SetCapture(self);
            RepaintNow();
            RaisePointer(kLeftButtonPressed, lParam);
            return 0;
        case WM_LBUTTONUP: {
            if (!pressed_) return 0;
            pressed_ = false;
            ::ReleaseCapture();
            RECT client{};
            ::GetClientRect(self, &client);
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RepaintNow();
            if (IgnoresPointer()) return 0;
            RaisePointer(kLeftButtonReleased, lParam);
            // The release event is raised wherever the button comes up; OnClick only when it comes
            // up inside the control.
            if (::PtInRect(&client, point)) OnClick();
            return 0;
        }
        case WM_CAPTURECHANGED:
            // Capture lost to another window ends the press without a release event or a click.
            if (pressed_) {
                pressed_ = false;
                RepaintNow();
            }
            return 0;
        default:
            return ::DefWindowProcA(self, message, wParam, lParam);
    }
}

void SkinnedControl::Paint() {
    PAINTSTRUCT paint;
    HDC target = ::BeginPaint(window(), &paint);
    Render(target);
    ::EndPaint(window(), &paint);
}

bool SkinnedControl::PaintAtOnce() noexcept {
    // A hidden control has nothing to show; the window system paints it when
    // it is shown.
    if (!::IsWindowVisible(window())) return true;
    const HWND control = window();
    HDC target = ::GetDC(control);
    if (!target) return false;
    // The screen DC is released on every way out of this function.
    ScopeExit releaseTarget([control, target] { ::ReleaseDC(control, target); });
    Render(target);
    return true;
}

void SkinnedControl::Render(HDC target) {
    RECT client{};
    ::GetClientRect(window(), &client);
    const int width = client.right, height = client.bottom;
    // The buffer is made again only when the client size changes.
    if (!buffer_ || buffer_->width() != width || buffer_->height() != height)
        buffer_ = std::make_unique<DrawingSurface>(width, height);
    if (!buffer_->ok()) return;
    // Each paint starts from a fresh copy of the backdrop, so what Draw painted last time never
    // shows through.
    Backdrop(width, height).CopyTo(buffer_->dc(), 0, 0, width, height);
    {
        Gdiplus::Graphics graphics(buffer_->dc());
        UseSmoothScaling(graphics);
        Draw(graphics, buffer_->dc(), width, height);
    }
    buffer_->CopyTo(target, 0, 0, width, height);
}

const DrawingSurface& SkinnedControl::Backdrop(int width, int height) {
    HWND page = ::GetAncestor(window(), GA_ROOT);
    const PageSkin* skin = PageSkin::Of(page);
    // The origin is mapped into the page's coordinates, so moving the control, as well as resizing
    // it or a new skin version, makes the kept backdrop stale.
    BackdropKey key{POINT{0, 0}, width, height, skin ? skin->version() : 0};
    ::MapWindowPoints(window(), page, &key.origin, 1);
    if (!backdrop_ || !(key == backdropKey_)) {
        backdrop_ = std::make_unique<DrawingSurface>(width, height);
        backdropKey_ = key;
        if (backdrop_->ok()) {
            PaintPageBackground(backdrop_->dc(), window(), width, height);
            Gdiplus::Graphics graphics(backdrop_->dc());
            UseSmoothScaling(graphics);
            DrawBackdrop(graphics, backdrop_->dc(), width, height);
        }
    }
    return *backdrop_;
}

void DrawStretched(Gdiplus::Graphics& graphics, Gdiplus::Bitmap* image, int x, int y, int width, int height) {
    if (!image) return;
    DrawImagePart(graphics, image, Gdiplus::Rect(x, y, width, height),
                  Gdiplus::Rect(0, 0, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight())));
}

void DrawTextIn(HDC dc, const char* text, HFONT font, COLORREF colour, RECT rect, UINT format) {
    // A null or empty text draws nothing; DT_NOPREFIX keeps an ampersand as it is written, not an
    // underline.
    if (!text || !*text) return;
    HGDIOBJ old = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, colour);
    ::DrawTextA(dc, text, -1, &rect, format | DT_NOPREFIX);
    ::SelectObject(dc, old);
}

}  // namespace setup::kit
