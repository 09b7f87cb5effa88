#include "tests/support/screen.h"

#include <algorithm>

namespace setup::test {

POINT CentreOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT ClientToScreenPoint(HWND window, int x, int y) {
    POINT point{x, y};
    ::ClientToScreen(window, &point);
    return point;
}

bool FindNonClientPoint(HWND window, LRESULT hitTestCode, POINT* point) {
    RECT frame;
    ::GetWindowRect(window, &frame);
    // Every other pixel both ways: the controls looked for are far larger, and
    // each probe is a message to the window's thread.
    constexpr LONG kStep = 2;
    RECT found{frame.right, frame.bottom, frame.left, frame.top};
    for (LONG y = frame.top; y < frame.bottom; y += kStep) {
        for (LONG x = frame.left; x < frame.right; x += kStep) {
            if (::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != hitTestCode) continue;
            found.left = std::min(found.left, x);
            found.top = std::min(found.top, y);
            found.right = std::max(found.right, x);
            found.bottom = std::max(found.bottom, y);
        }
    }
    if (found.left > found.right) return false;
    *point = POINT{(found.left + found.right) / 2, (found.top + found.bottom) / 2};
    return true;
}

COLORREF ScreenPixel(int x, int y) {
    HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, x, y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

}  // namespace setup::test
