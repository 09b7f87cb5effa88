// A surface to draw on in memory: a 32-bit top-down DIB section selected into
// a memory DC of its own, so GDI, GDI+ and BitBlt all reach the same pixels.
// GDI+ draws into a DIB section several times faster than into a bitmap that
// is compatible with the screen, and a kept surface is copied with one
// BitBlt. Used by the page skin and the kit's drawn controls.
#pragma once

#include <windows.h>

#include <memory>

#include "common/unique_resource.h"
#include "kit/graphics.h"

namespace setup::kit {

class DrawingSurface {
public:
    // An empty surface (no DC) when either size is 0 or less or the DIB
    // section cannot be made.
    DrawingSurface(int width, int height) noexcept;
    ~DrawingSurface();
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    bool ok() const noexcept { return dc_.is_valid(); }
    HDC dc() const noexcept { return dc_.get(); }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }

    // A GDI+ bitmap over the surface's own pixels (premultiplied ARGB), for
    // drawing into them without a DC; it must not outlive the surface.
    std::unique_ptr<Gdiplus::Bitmap> PixelsAsBitmap() const;

    // Copies the surface's `width` x `height` pixels from (sourceX, sourceY)
    // to `target` at (targetX, targetY).
    void CopyTo(HDC target, int targetX, int targetY, int width, int height, int sourceX = 0,
                int sourceY = 0) const noexcept;

private:
    int width_ = 0;
    int height_ = 0;
    void* pixels_ = nullptr;
    UniqueGdiObject bitmap_;
    // Declared after the bitmap, so the DC goes first; the destructor puts
    // the DC's own bitmap back before either goes.
    UniqueMemoryDc dc_;
    HGDIOBJ dcOwnBitmap_ = nullptr;
};

}  // namespace setup::kit
