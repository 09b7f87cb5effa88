/*
 * Makes a 32-bit top-down DIB section inside a memory DC of its own; PixelsAsBitmap and CopyTo
 * reach those pixels and do nothing when setup failed.
 */
#include "kit/drawing_surface.h"

namespace setup::kit {

DrawingSurface::DrawingSurface(int width, int height) noexcept {
    if (width <= 0 || height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first, as GDI+ lays out its bitmaps
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels_, nullptr, 0));
    // On any failure width_ and height_ stay 0 and dc_ stays empty, so ok() is false.
    if (!bitmap_) return;
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!dc) return;
    // Keeps the DC's first bitmap so the destructor can select it back before the DIB section is
    // released.
    dcOwnBitmap_ = ::SelectObject(dc.get(), bitmap_.get());
    dc_ = std::move(dc);
    width_ = width;
    height_ = height;
}

DrawingSurface::~DrawingSurface() {
    if (dc_) ::SelectObject(dc_.get(), dcOwnBitmap_);
}

std::unique_ptr<Gdiplus::Bitmap> DrawingSurface::PixelsAsBitmap() const {
    if (!ok()) return nullptr;
    // At 32 bits a row is exactly width*4 bytes with no padding, e.g. 100 pixels give a 400-byte
    // stride.
    return std::make_unique<Gdiplus::Bitmap>(width_, height_, width_ * 4, PixelFormat32bppPARGB,
                                             static_cast<BYTE*>(pixels_));
}

void DrawingSurface::CopyTo(HDC target, int targetX, int targetY, int width, int height, int sourceX,
                            int sourceY) const noexcept {
    if (!ok()) return;
    ::BitBlt(target, targetX, targetY, width, height, dc_.get(), sourceX, sourceY, SRCCOPY);
}

}  // namespace setup::kit
