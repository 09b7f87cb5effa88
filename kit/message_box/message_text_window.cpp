/*
 * A child window that paints its own window text, wrapped, over the body colour with GDI+. The
 * font handle sent by WM_SETFONT is kept in the window's user data, and both painting and
 * WM_GETFONT read it back from there. The window only holds the handle, so the sender keeps the
 * font alive.
 */
#include "kit/message_box/message_text_window.h"

#include "common/wide_text.h"
#include "kit/message_box/message_box.h"
#include "kit/message_box/message_box_colours.h"
#include "kit/message_box/message_box_font.h"
#include "runtime/window_class.h"

namespace setup::kit {
namespace {

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    RECT client;
    ::GetClientRect(window, &client);
    {
        Gdiplus::Graphics graphics(dc);
        Gdiplus::SolidBrush background(kBodyColour);
        // The whole client area is filled first, which is why WM_ERASEBKGND can be skipped.
        graphics.FillRectangle(&background, 0, 0, client.right, client.bottom);
        // The font handle lives in the window's user data (WM_SETFONT below).
        const auto font = reinterpret_cast<HFONT>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        PaintText(graphics, dc, font, WideWindowText(window),
                  Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(client.right),
                                 static_cast<Gdiplus::REAL>(client.bottom)),
                  kMessageTextColour, TextPlacement::Wrapped);
    }
    ::EndPaint(window, &paint);
}

LRESULT CALLBACK MessageTextProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT:
            ::SetWindowLongPtrW(window, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
            // The low word of lParam is WM_SETFONT's redraw flag. The message box sends FALSE, so
            // nothing is invalidated.
            if (LOWORD(lParam)) ::InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            // Before any WM_SETFONT the user data is zero, so WM_GETFONT returns a null font.
            return ::GetWindowLongPtrW(window, GWLP_USERDATA);
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers every pixel
        case WM_PAINT:
            Paint(window);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

void RegisterMessageTextClass() {
    runtime::RegisterWindowClass(kMessageTextWindowClass, MessageTextProcedure);
}

}  // namespace setup::kit
