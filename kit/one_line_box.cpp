#include "kit/one_line_box.h"

#include <commctrl.h>
#include <windowsx.h>

#include "common/unique_resource.h"
#include "kit/font_setting.h"
#include "kit/text_placement.h"

namespace setup::kit {
namespace {

constexpr UINT_PTR kBoxSubclassId = 0x424F5831;
// The border, and the room between it and the text at either end, as an
// EDIT with a border of its own leaves it.
constexpr int kBorder = 1;
constexpr int kTextInset = 1;

// The height of the EDIT's line: a character cell of its font.
int EditLineHeight(HWND edit) {
    HDC dc = ::GetDC(edit);
    if (!dc) return 0;
    ScopeExit releaseDc([edit, dc] { ::ReleaseDC(edit, dc); });
    const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageA(edit, WM_GETFONT, 0, 0));
    return LineHeight(dc, font ? font : ::GetStockObject(SYSTEM_FONT));
}

// The client area in the box `box`: inside the border, one line tall, in the
// middle of the box's height.
void PlaceLine(HWND edit, RECT& box) {
    RECT inside = box;
    ::InflateRect(&inside, -kBorder, -kBorder);
    const int line = EditLineHeight(edit);
    if (line > 0 && line < inside.bottom - inside.top) {
        inside.top += CentredLineTop(line, inside.bottom - inside.top);
        inside.bottom = inside.top + line;
    }
    inside.left += kTextInset;
    inside.right -= kTextInset;
    if (inside.right < inside.left) inside.right = inside.left;
    if (inside.bottom < inside.top) inside.bottom = inside.top;
    box = inside;
}

// The brush the EDIT paints its background with: what its parent answers.
HBRUSH BackgroundBrush(HWND edit, HDC dc) {
    const LONG_PTR style = ::GetWindowLongPtrA(edit, GWL_STYLE);
    const UINT message = (style & ES_READONLY) || !::IsWindowEnabled(edit) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    const auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageA(::GetParent(edit), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    return brush ? brush : ::GetSysColorBrush(COLOR_WINDOW);
}

// The border, and the background around the line.
void PaintFrame(HWND edit) {
    HDC dc = ::GetWindowDC(edit);
    if (!dc) return;
    ScopeExit releaseDc([edit, dc] { ::ReleaseDC(edit, dc); });
    RECT window{}, client{};
    ::GetWindowRect(edit, &window);
    ::GetClientRect(edit, &client);
    ::MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::OffsetRect(&client, -window.left, -window.top);
    const RECT box{0, 0, window.right - window.left, window.bottom - window.top};
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    ::FillRect(dc, &box, BackgroundBrush(edit, dc));
    ::FrameRect(dc, &box, ::GetSysColorBrush(COLOR_WINDOWFRAME));
}

void Reframe(HWND edit) {
    ::SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT CALLBACK BoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
        case WM_NCCALCSIZE: {
            const LRESULT result = ::DefSubclassProc(edit, message, wParam, lParam);
            PlaceLine(edit, wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                   : *reinterpret_cast<RECT*>(lParam));
            return result;
        }
        case WM_NCPAINT:
            PaintFrame(edit);
            return 0;
        case WM_NCHITTEST: {
            // The whole box answers the pointer as the text does.
            RECT window{};
            ::GetWindowRect(edit, &window);
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (::PtInRect(&window, point)) return HTCLIENT;
            break;
        }
        case WM_SETFONT: {
            const LRESULT result = ::DefSubclassProc(edit, message, wParam, lParam);
            Reframe(edit);  // the line's height may have changed
            return result;
        }
        case WM_ENABLE:
        case WM_STYLECHANGED: {
            // The background follows the EDIT's state.
            const LRESULT result = ::DefSubclassProc(edit, message, wParam, lParam);
            ::RedrawWindow(edit, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
            return result;
        }
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(edit, &BoxProc, kBoxSubclassId);
            break;
        default:
            break;
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void DrawOneLineBox(HWND edit) {
    if (!edit) return;
    ::SetWindowSubclass(edit, &BoxProc, kBoxSubclassId, 0);
    Reframe(edit);
}

}  // namespace setup::kit
