// Places and colours on the screen: where to click a window, and what the
// screen shows at a point.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace setup::test {

// The centre of a window's rectangle, in screen coordinates.
POINT CentreOf(HWND window);
// A point of a window's client area, in screen coordinates.
POINT ClientToScreenPoint(HWND window, int x, int y);

// A point on the screen where the window answers WM_NCHITTEST with
// `hitTestCode` (e.g. HTCLOSE for its close control, whether the system or the
// window itself draws it): the centre of that area. False when no part of the
// window answers it.
bool FindNonClientPoint(HWND window, LRESULT hitTestCode, POINT* point);

// The colour of one pixel as the screen shows it now.
COLORREF ScreenPixel(int x, int y);

// The colours of a rectangle of the screen as it shows it now, row by row
// (0x00RRGGBB each); empty when the rectangle cannot be read.
std::vector<std::uint32_t> ScreenPixels(const RECT& rect);

// A fingerprint of what the screen shows now inside `area` (screen
// coordinates): equal pictures give equal numbers, and a change of any pixel
// gives, all but certainly, another. 0 when the screen cannot be read.
std::uint64_t ScreenAreaFingerprint(const RECT& area);

}  // namespace setup::test
