// The skin of a page: its background image stretched over the page's client
// area, rendered once and shared by every control of the page, so each one
// can paint the background beneath itself and blend its images over it; and
// its shape: the page is cut to the part of the image that is opaque (its
// rounded card), so the desktop shows around it (window_shape.h).
// WindowEx attaches it to the page; the other kit controls paint from it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "kit/drawing_surface.h"
#include "kit/graphics.h"

namespace setup::kit {

class PageSkin {
public:
    // Renders `background` (may be null: plain colour, the whole rectangle)
    // at the page's client size and cuts the page to its shape. `version`
    // tells this rendering from the page's earlier ones.
    PageSkin(HWND page, const Gdiplus::Bitmap* background, std::uint32_t version);
    ~PageSkin();
    PageSkin(const PageSkin&) = delete;
    PageSkin& operator=(const PageSkin&) = delete;

    // The skin of the page that holds `window` (or of `window` itself), or null.
    static const PageSkin* Of(HWND window);

    std::uint32_t version() const noexcept { return version_; }

    // Copies the skin's pixels of `area` (in the page's client coordinates)
    // to `target`, with the area's top-left corner at (targetX, targetY).
    void CopyTo(HDC target, int targetX, int targetY, const RECT& area) const noexcept;

private:
    HWND page_;
    std::uint32_t version_;
    DrawingSurface rendered_;
};

// Paints what the page shows beneath `control` into `dc`, whose origin is the
// control's top-left corner: the page skin, or the page colour when the page
// has none.
void PaintPageBackground(HDC dc, HWND control, int width, int height);

}  // namespace setup::kit
