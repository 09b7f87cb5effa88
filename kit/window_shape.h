// The shapes of the kit's windows on the desktop. A page is as large as its
// skin image, but only the skin's card is the page: outside it the desktop
// must show, not a fill colour. A window region cuts the window to that
// shape (it works on every Windows and under wine); true blending of the
// skin's soft shadow would need a layered window, which cannot hold the
// page's child controls, so the shadow is left out.
// Implemented here; used by the page skin and the message box.
#pragma once

#include <windows.h>

#include "common/unique_resource.h"
#include "kit/graphics.h"

namespace setup::kit {

// The pixels of `image` at least half opaque, as a region whose origin is
// the image's top-left corner; null when it cannot be made.
UniqueGdiObject RegionOfOpaquePixels(Gdiplus::Bitmap& image);

// A rectangle of `size` pixels, its right and bottom edges included, with
// its corners rounded to circles of `cornerDiameter`.
UniqueGdiObject RoundedRectangleRegion(SIZE size, int cornerDiameter);

// Cuts `window` to `region` (window coordinates) and redraws it; a null
// region gives it back its whole rectangle. The window owns the region from
// then on.
void SetWindowShape(HWND window, UniqueGdiObject region);

}  // namespace setup::kit
