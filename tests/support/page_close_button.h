// The close button the kit puts in a skinned page's top-right corner. No page
// description places it, so tests find it by its place: 30 px square, 14 px
// in from the page's right edge and 10 px down from its top.
#pragma once

#include <windows.h>

namespace setup::test {

// The middle of the page's close button, in screen coordinates.
POINT PageCloseButtonCentre(HWND page);
// The close button's window (null when nothing visible is there).
HWND PageCloseButton(HWND page);

}  // namespace setup::test
