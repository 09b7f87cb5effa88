// The skin of a page: its background image stretched over the page's client
// area, rendered once and shared by every control of the page, so each one
// can paint the background beneath itself and blend its images over it; and
// its shape: the page is cut to the part of the image that is opaque (its
// rounded card), so the desktop shows around it (window_shape.h).
// WindowEx attaches it to the page; the other kit controls paint from it.
#pragma once

#include <windows.h>

#include "kit/graphics.h"

namespace setup::kit {

class PageSkin {
public:
    // Renders `background` (may be null: plain colour, the whole rectangle)
    // at the page's client size and cuts the page to its shape.
    PageSkin(HWND page, const Gdiplus::Bitmap* background);
    ~PageSkin();
    PageSkin(const PageSkin&) = delete;
    PageSkin& operator=(const PageSkin&) = delete;

    // The skin of the page that holds `window` (or of `window` itself), or null.
    static const PageSkin* Of(HWND window);

    const Gdiplus::Bitmap& rendered() const { return *rendered_; }

private:
    HWND page_;
    std::unique_ptr<Gdiplus::Bitmap> rendered_;
};

// Paints what the page shows beneath `control` into `graphics`, whose origin
// is the control's top-left corner: the page skin, or the page colour when
// the page has none.
void PaintPageBackground(Gdiplus::Graphics& graphics, HWND control, int width, int height);

}  // namespace setup::kit
