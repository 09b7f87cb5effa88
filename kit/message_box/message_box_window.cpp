/*
 * Builds, shows and closes one frameless message box. The constructor measures the content in the
 * box font and lays it out. It then creates a hidden popup window, passing `this` so that
 * Procedure can route messages to Handle. Last it shapes the window and creates the child
 * controls. Show centres and activates the box and may start an auto-close timer. Buttons, Enter,
 * Esc, the timer and the custom close control all end in Close, which records a result and the
 * tick state but leaves the window alive for the caller to read and destroy.
 */
#include "kit/message_box/message_box_window.h"

#include <windowsx.h>

#include <algorithm>

#include "kit/font_setting.h"
#include "kit/message_box/message_box.h"
#include "kit/message_box/message_box_colours.h"
#include "kit/message_box/message_box_font.h"
#include "kit/message_box/message_text_window.h"
#include "kit/window_shape.h"
#include "runtime/window_class.h"

namespace setup::kit {
namespace {

// No system frame: the box draws its own title bar and close control, like the
// kit's skinned pages, so they look and answer the same wherever it runs.
constexpr DWORD kBoxStyle = WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN;
// Used both for creating the window and in AdjustWindowRectEx, so the outer size is worked out
// with the same styles.
constexpr DWORD kBoxExStyle = 0;
// Lines of the message wrap at this width.
constexpr int kMaxTextWidth = 400;
// Larger pictures are scaled down to fit this square.
constexpr int kMaxPictureSide = 96;
// The tick box's own square and the gap before its caption.
constexpr int kTickGlyphWidth = 20;
constexpr int kTickBoxHeight = 20;
// Child ids: button k (1-based) has kFirstButtonId + k - 1, clear of IDOK and
// IDCANCEL, which the dialog manager sends for Enter and Esc.
constexpr int kTickBoxId = 90;
// Caption i (0-based) gets id 100 + i, so OnCommand maps id 101 to result 2. The tick box's 90
// falls outside that range.
constexpr int kFirstButtonId = 100;
constexpr UINT_PTR kAutoCloseTimer = 1;
// Stroke of the close control's cross and its distance from the control's edges.
constexpr float kCrossPenWidth = 1.5f;
// In the 30-pixel close square the cross runs from 10 to 20 on each axis.
constexpr int kCrossInset = 10;
// Rounded corners like the cards of the kit's pages; outside them the
// desktop shows.
constexpr int kCornerDiameter = 12;

// With nullptr this is the module of the process's executable, which is also where the window
// classes are registered from.
HINSTANCE ThisModule() { return ::GetModuleHandleW(nullptr); }

// Scales the picture down by its longer side, keeping the aspect ratio: 192x96 becomes 96x48. The
// max(1, …) stops a thin picture from collapsing to zero: 1000x5 becomes 96x1.
SIZE PictureSize(Gdiplus::Bitmap* picture) {
    if (!picture) return SIZE{0, 0};
    const int width = static_cast<int>(picture->GetWidth());
    const int height = static_cast<int>(picture->GetHeight());
    if (width <= 0 || height <= 0) return SIZE{0, 0};
    const int longer = std::max(width, height);
    if (longer <= kMaxPictureSide) return SIZE{width, height};
    return SIZE{std::max(1, width * kMaxPictureSide / longer), std::max(1, height * kMaxPictureSide / longer)};
}

// PtInRect counts the left and top edges as inside but not the right and bottom edges.
bool Contains(const RECT& rect, POINT point) { return ::PtInRect(&rect, point) != FALSE; }

Gdiplus::RectF ToRectF(const RECT& rect) {
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                          static_cast<Gdiplus::REAL>(rect.right - rect.left),
                          static_cast<Gdiplus::REAL>(rect.bottom - rect.top));
}

}  // namespace

// content_ is kept as a reference, so the caller's MessageBoxContent must outlive this object, not
// just its icons and picture.
MessageBoxWindow::MessageBoxWindow(const MessageBoxContent& content)
    : content_(content),
      font_(CreateDefaultFont()),
      bandBrush_(::CreateSolidBrush(kBandColourRef)),
      frameBrush_(::CreateSolidBrush(kFrameColour.ToCOLORREF())) {
    runtime::RegisterWindowClass(kMessageBoxWindowClass, Procedure);
    RegisterMessageTextClass();

    const auto font = static_cast<HFONT>(font_.get());
    MessageBoxMeasures measures;
    // The title-bar icon is measured at the system's small-icon size only when there is a small
    // icon. Otherwise its size stays 0 x 0 and the layout leaves no room for it.
    if (content_.smallIcon) measures.icon = SIZE{::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)};
    measures.title = MeasureText(font, content_.title, kMaxTextWidth);
    measures.picture = PictureSize(content_.picture);
    measures.text = MeasureText(font, content_.text, kMaxTextWidth);
    for (const WideText& caption : content_.captions) {
        // Each button is its caption width plus 24, but at least 80. A caption 40 wide gives 80,
        // one 70 wide gives 94.
        measures.buttonWidths.push_back(
            std::max<int>(kMinButtonWidth, MeasureText(font, caption, kMaxTextWidth).cx + kButtonTextPadding));
    }
    if (!content_.tickBoxText.empty()) {
        // The tick box is its glyph width plus its caption width, with a fixed height of 20.
        measures.tickBox = SIZE{kTickGlyphWidth + MeasureText(font, content_.tickBoxText, kMaxTextWidth).cx,
                                kTickBoxHeight};
    }
    layout_ = LayOutMessageBox(measures);

    // An owner handle that no longer names a window is dropped, and the box is created unowned.
    const HWND owner = ::IsWindow(content_.owner) ? content_.owner : nullptr;
    // The procedure takes the handle into window_ at WM_NCCREATE.
    ::CreateWindowExW(kBoxExStyle, kMessageBoxWindowClass, content_.title.c_str(), kBoxStyle, 0, 0,
                      layout_.client.cx, layout_.client.cy, owner, nullptr, ThisModule(), this);
    // The handle is not taken from CreateWindowExW: window_ was filled by Procedure at
    // WM_NCCREATE. If creation failed, the rest is skipped and callers must check created(). The
    // box lacks WS_VISIBLE, so it stays hidden until Show.
    if (!created()) return;
    shape_ = RoundedRectangleRegion(layout_.client, kCornerDiameter);
    // A second region is built for the window rather than passing shape_, which Paint keeps using
    // to draw the frame.
    SetWindowShape(handle(), RoundedRectangleRegion(layout_.client, kCornerDiameter));
    // The icons are set on the window for the system's use. The title bar draws content_.smallIcon
    // itself in PaintTitleBar.
    if (content_.bigIcon) ::SendMessageW(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(content_.bigIcon));
    if (content_.smallIcon) {
        ::SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(content_.smallIcon));
    }
    // The children need handle() as their parent, so they come only after the box exists.
    CreateChildren();
}

MessageBoxWindow::~MessageBoxWindow() { Destroy(); }

void MessageBoxWindow::Destroy() noexcept { window_.reset(); }

void MessageBoxWindow::CreateChildren() {
    // FALSE asks for no immediate redraw, since the box is still hidden.
    const auto setFont = [this](HWND child) {
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    };
    const RECT& text = layout_.text;
    setFont(::CreateWindowExW(0, kMessageTextWindowClass, content_.text.c_str(), WS_CHILD | WS_VISIBLE, text.left,
                              text.top, text.right - text.left, text.bottom - text.top, handle(), nullptr,
                              ThisModule(), nullptr));

    for (std::size_t i = 0; i < content_.captions.size(); ++i) {
        // layout_.buttons has one rectangle per caption, in the same order, because the
        // constructor pushed one width per caption.
        const RECT& place = layout_.buttons[i];
        const HWND button = ::CreateWindowExW(
            0, L"Button", content_.captions[i].c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
            place.left, place.top, place.right - place.left, place.bottom - place.top, handle(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + i)), ThisModule(), nullptr);
        setFont(button);
        // defaultButton is 1-based. A value outside 1..count matches no button and falls to the
        // first button below.
        if (static_cast<int>(i) + 1 == content_.defaultButton) focus_ = button;
    }
    // The tick box gets the focus only in a box without buttons.
    if (!focus_ && !content_.captions.empty()) focus_ = ::GetDlgItem(handle(), kFirstButtonId);

    tickBoxChecked_ = content_.tickBoxChecked;
    if (!content_.tickBoxText.empty()) {
        const RECT& place = layout_.tickBox;
        // BS_AUTOCHECKBOX toggles its own check on click. The state is read back only in Close.
        tickBox_ = ::CreateWindowExW(0, L"Button", content_.tickBoxText.c_str(),
                                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, place.left, place.top,
                                     place.right - place.left, place.bottom - place.top, handle(),
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTickBoxId)), ThisModule(),
                                     nullptr);
        setFont(tickBox_);
        ::SendMessageW(tickBox_, BM_SETCHECK, tickBoxChecked_ ? BST_CHECKED : BST_UNCHECKED, 0);
        if (!focus_) focus_ = tickBox_;
    }
}

// Gives the outer window rectangle centred on the owner's window rectangle, or on the primary
// screen when there is no owner. The result is then pushed inside the work area of the monitor
// nearest that rectangle. Example: an owner spanning x 100..500 and a box 300 wide give left = 100
// + (400 - 300) / 2 = 150.
RECT MessageBoxWindow::CentredWindowRect() const {
    RECT frame{0, 0, layout_.client.cx, layout_.client.cy};
    ::AdjustWindowRectEx(&frame, kBoxStyle, FALSE, kBoxExStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;

    RECT around{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    const HWND owner = ::GetWindow(handle(), GW_OWNER);
    if (owner) ::GetWindowRect(owner, &around);
    int left = around.left + (around.right - around.left - width) / 2;
    int top = around.top + (around.bottom - around.top - height) / 2;

    // An owner near the edge of its screen must not push the box off it.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (::GetMonitorInfoW(::MonitorFromRect(&around, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        const RECT& work = monitor.rcWork;
        // min first pulls the box back from the right or bottom edge. max then wins when the box
        // is larger than the work area, keeping its top-left corner visible.
        left = std::max<int>(work.left, std::min<int>(left, work.right - width));
        top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
    }
    return RECT{left, top, left + width, top + height};
}

void MessageBoxWindow::Show() {
    const RECT place = CentredWindowRect();
    ::SetWindowPos(handle(), nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(handle(), SW_SHOW);
    ::SetForegroundWindow(handle());
    // SetForegroundWindow can be refused by the system. SetActiveWindow then still activates the
    // box within this thread.
    if (::GetActiveWindow() != handle()) ::SetActiveWindow(handle());
    if (focus_) ::SetFocus(focus_);
    // The timer's only effect, in Handle, is Close(0).
    if (content_.autoCloseMs > 0) {
        ::SetTimer(handle(), kAutoCloseTimer, static_cast<UINT>(content_.autoCloseMs), nullptr);
    }
}

// Only the first call counts, so a later WM_DESTROY or timer tick cannot overwrite a button's
// result. Result 0 means no button was chosen; buttons give 1..count.
void MessageBoxWindow::Close(int result) {
    if (closed_) return;
    closed_ = true;
    result_ = result;
    // The check is read here, while the tick box still exists, because the window is destroyed
    // later by the caller.
    if (tickBox_) tickBoxChecked_ = ::SendMessageW(tickBox_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (handle()) ::KillTimer(handle(), kAutoCloseTimer);
}

void MessageBoxWindow::OnCommand(int id) {
    const int buttonCount = static_cast<int>(content_.captions.size());
    if (id >= kFirstButtonId && id < kFirstButtonId + buttonCount) {
        Close(id - kFirstButtonId + 1);
    } else if (id == IDOK) {
        // Enter: the button with the focus, else the default button; a box
        // without buttons closes as it would through its close control.
        const int focused = ::GetDlgCtrlID(::GetFocus()) - kFirstButtonId + 1;
        // The focused control's id gives a 1-based button number. The IsChild test ignores a
        // focused window outside the box, and the tick box's id gives 90 - 100 + 1 = -9, outside
        // the range.
        if (::IsChild(handle(), ::GetFocus()) && focused >= 1 && focused <= buttonCount) {
            Close(focused);
        } else if (focus_ && focus_ != tickBox_) {
            // When the focus is elsewhere, focus_ stands in. That is the default button, or the
            // last button focused before deactivation.
            Close(::GetDlgCtrlID(focus_) - kFirstButtonId + 1);
        } else {
            // Here focus_ is the tick box or nothing, meaning the box has no buttons.
            Close(0);
        }
    } else if (id == IDCANCEL) {
        Close(0);  // Esc
    }
}

void MessageBoxWindow::OnActivate(bool active) {
    // Keep the focus where the user left it when the box loses and regains activation.
    if (active) {
        if (focus_) ::SetFocus(focus_);
    } else if (const HWND focused = ::GetFocus(); focused && ::IsChild(handle(), focused)) {
        // Saving only the box's own children keeps focus_ from pointing at another window.
        focus_ = focused;
    }
}

// Paints the body above the band, then the band only if it has height, then the picture and the
// title bar. Last it draws a one-pixel frame along the rounded shape, so nothing paints over it.
void MessageBoxWindow::Paint() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(handle(), &paint);
    {
        Gdiplus::Graphics graphics(dc);
        Gdiplus::SolidBrush body(kBodyColour);
        graphics.FillRectangle(&body, 0, 0, layout_.client.cx, layout_.bandTop);
        if (layout_.bandTop < layout_.client.cy) {
            Gdiplus::SolidBrush band(kBandColour);
            graphics.FillRectangle(&band, 0, layout_.bandTop, layout_.client.cx, layout_.client.cy - layout_.bandTop);
        }
        if (content_.picture) {
            // The picture may have been scaled down by PictureSize, so high-quality interpolation
            // is used when DrawImage fits it to its rectangle.
            graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            graphics.DrawImage(content_.picture, ToRectF(layout_.picture));
        }
        PaintTitleBar(graphics, dc);
    }
    // The frame follows the rounded edge of the box's shape.
    if (shape_) ::FrameRgn(dc, static_cast<HRGN>(shape_.get()), static_cast<HBRUSH>(frameBrush_.get()), 1, 1);
    ::EndPaint(handle(), &paint);
}

void MessageBoxWindow::PaintTitleBar(Gdiplus::Graphics& graphics, HDC dc) {
    const RECT& bar = layout_.titleBar;
    Gdiplus::SolidBrush barBrush(kTitleBarColour);
    graphics.FillRectangle(&barBrush, ToRectF(bar));
    if (content_.smallIcon) {
        const RECT& icon = layout_.icon;
        ::DrawIconEx(dc, icon.left, icon.top, content_.smallIcon, icon.right - icon.left, icon.bottom - icon.top, 0,
                     nullptr, DI_NORMAL);
    }
    PaintText(graphics, dc, static_cast<HFONT>(font_.get()), content_.title, ToRectF(layout_.title),
              kTitleTextColour, TextPlacement::SingleLine);

    const RECT& close = layout_.closeControl;
    // The pressed colour shows only while a press that began on the close control is held.
    if (closePressed_) {
        Gdiplus::SolidBrush pressed(kCloseControlPressedColour);
        graphics.FillRectangle(&pressed, ToRectF(close));
    }
    Gdiplus::Pen cross(kTitleTextColour, kCrossPenWidth);
    // Anti-aliasing is turned on for the cross only, and the Graphics is set back to default
    // afterwards.
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const auto left = static_cast<Gdiplus::REAL>(close.left + kCrossInset);
    const auto top = static_cast<Gdiplus::REAL>(close.top + kCrossInset);
    const auto right = static_cast<Gdiplus::REAL>(close.right - kCrossInset);
    const auto bottom = static_cast<Gdiplus::REAL>(close.bottom - kCrossInset);
    graphics.DrawLine(&cross, left, top, right, bottom);
    graphics.DrawLine(&cross, left, bottom, right, top);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeDefault);
}

// lParam carries screen coordinates and the layout uses client coordinates, hence the conversion.
// The close control lies inside the title bar, so it is tested first. HTCAPTION lets the system
// drag the box.
LRESULT MessageBoxWindow::HitTest(LPARAM lParam) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(handle(), &point);
    // The close control answers as the system's own would, so tools that look
    // for a window's close control find it; the rest of the bar moves the box.
    if (Contains(layout_.closeControl, point)) return HTCLOSE;
    if (Contains(layout_.titleBar, point)) return HTCAPTION;
    return ::DefWindowProcW(handle(), WM_NCHITTEST, 0, lParam);
}

void MessageBoxWindow::SetClosePressed(bool pressed) {
    if (closePressed_ == pressed) return;
    closePressed_ = pressed;
    ::InvalidateRect(handle(), &layout_.closeControl, FALSE);
}

void MessageBoxWindow::PaintButton(const DRAWITEMSTRUCT& item) {
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const RECT& place = item.rcItem;
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;

    Gdiplus::Graphics graphics(item.hDC);
    Gdiplus::SolidBrush band(kBandColour);
    graphics.FillRectangle(&band, place.left, place.top, width, height);
    Gdiplus::SolidBrush face(pressed ? kButtonPressedColour : kButtonFaceColour);
    // The band fill first, then a face one pixel narrower and shorter, keeps the band colour
    // showing along the right and bottom edges.
    graphics.FillRectangle(&face, place.left, place.top, width - 1, height - 1);
    Gdiplus::Pen border(focused ? kButtonFocusBorderColour : kButtonBorderColour, focused ? 2.0f : 1.0f);
    graphics.DrawRectangle(&border, place.left, place.top, width - 1, height - 1);

    // The caption is read back from the button's own window text.
    PaintText(graphics, item.hDC, static_cast<HFONT>(font_.get()), WideWindowText(item.hwndItem), ToRectF(place),
              kMessageTextColour, TextPlacement::Centred);
}

LRESULT MessageBoxWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers every pixel
        case WM_PAINT:
            Paint();
            return 0;
        case WM_DRAWITEM:
            PaintButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:  // the tick box stands on the band
        case WM_CTLCOLORBTN:
            ::SetBkColor(reinterpret_cast<HDC>(wParam), kBandColourRef);
            // The returned brush paints the tick box background. bandBrush_ lives as long as the
            // box, so the handle stays valid.
            return reinterpret_cast<LRESULT>(bandBrush_.get());
        case WM_COMMAND:
            OnCommand(LOWORD(wParam));
            return 0;
        case WM_ACTIVATE:
            OnActivate(LOWORD(wParam) != WA_INACTIVE);
            // Returning 0 keeps DefWindowProc from moving the focus itself after OnActivate has
            // placed it on focus_.
            if (LOWORD(wParam) != WA_INACTIVE && focus_) return 0;
            break;
        case WM_TIMER:
            if (wParam == kAutoCloseTimer) Close(0);
            return 0;
        case WM_NCHITTEST:
            return HitTest(lParam);
        case WM_NCLBUTTONDOWN:
            // A press on the close control closes the box when the button is
            // released over it again, as with any button.
            if (wParam != HTCLOSE) break;
            // Capture sends the release to this window even off the close control, in client
            // coordinates like the layout.
            SetClosePressed(true);
            ::SetCapture(handle());
            return 0;
        case WM_LBUTTONUP:
            // Only a press that started on the close control is handled here. Other releases go to
            // DefWindowProc.
            if (!closePressed_) break;
            {
                const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ::ReleaseCapture();  // WM_CAPTURECHANGED clears the pressed look
                // A release outside the close control cancels the press without closing.
                if (Contains(layout_.closeControl, point)) Close(0);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Clears the pressed look however the capture is lost, then lets DefWindowProc see the
            // message.
            SetClosePressed(false);
            break;
        case WM_CLOSE:  // Alt+F4, and the close control's WM_SYSCOMMAND from tools
            // A close request only records result 0. The window stays until the caller destroys
            // it.
            Close(0);
            return 0;
        case WM_DESTROY:  // destroyed from outside, e.g. with its owner
            Close(0);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(handle(), message, wParam, lParam);
}

// The `this` passed to CreateWindowExW is stored in the window's user data at WM_NCCREATE.
// Messages that arrive earlier find no object and go to DefWindowProc.
LRESULT CALLBACK MessageBoxWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MessageBoxWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Filling window_ during creation makes handle() valid inside Handle before
        // CreateWindowExW returns.
        self->window_.reset(window);
    }
    auto* self = reinterpret_cast<MessageBoxWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return ::DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // release, not reset, because the handle is already being destroyed. A later Destroy then
        // finds window_ empty.
        self->window_.release();
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

}  // namespace setup::kit
