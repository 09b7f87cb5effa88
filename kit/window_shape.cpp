/*
 * Builds the regions that cut a window to a shape and hands them to the window.
 * RegionOfOpaquePixels reads a 32-bit ARGB copy of the bitmap row by row and turns each horizontal
 * run of pixels at or above the alpha threshold into a rectangle one pixel high.
 * RegionFromRectangles then packs those rectangles behind an RGNDATAHEADER for ExtCreateRegion.
 * RoundedRectangleRegion makes the plain card shape, and SetWindowShape gives either region to
 * SetWindowRgn.
 */
#include "kit/window_shape.h"

#include <algorithm>
#include <vector>

namespace setup::kit {
namespace {

// At least half covered: the shape follows the middle of an anti-aliased edge.
constexpr BYTE kOpaqueAlpha = 128;

UniqueGdiObject RegionFromRectangles(const std::vector<RECT>& rectangles, const RECT& bounds) {
    // The buffer is the header followed directly by the rectangles, which is the layout
    // ExtCreateRegion reads; with no rectangles it holds the header alone.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rectangles.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(rectangles.size());
    header->nRgnSize = static_cast<DWORD>(rectangles.size() * sizeof(RECT));
    header->rcBound = bounds;
    if (!rectangles.empty()) {
        std::copy(rectangles.begin(), rectangles.end(), reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER)));
    }
    return UniqueGdiObject(
        ::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data())));
}

}  // namespace

UniqueGdiObject RegionOfOpaquePixels(Gdiplus::Bitmap& image) {
    const int width = static_cast<int>(image.GetWidth());
    const int height = static_cast<int>(image.GetHeight());
    Gdiplus::Rect whole(0, 0, width, height);
    Gdiplus::BitmapData pixels{};
    if (image.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &pixels) != Gdiplus::Ok) {
        // A bitmap that cannot be locked yields an empty object, which SetWindowShape takes as the
        // whole rectangle.
        return UniqueGdiObject();
    }
    // One rectangle per run of opaque pixels in a row.
    std::vector<RECT> runs;
    for (int y = 0; y < height; ++y) {
        // Stride is counted in bytes and can be larger than width times 4, so each row is found
        // from Scan0 in bytes before it is read as DWORDs, whose top byte is alpha.
        const auto* row = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(pixels.Scan0) + y * pixels.Stride);
        int x = 0;
        // For example, a row with alphas 0, 200, 255, 50, 130 gives the runs [1, 3) and [4, 5), so
        // the rectangles {1, y, 3, y+1} and {4, y, 5, y+1}.
        while (x < width) {
            while (x < width && (row[x] >> 24) < kOpaqueAlpha) ++x;
            const int start = x;
            while (x < width && (row[x] >> 24) >= kOpaqueAlpha) ++x;
            if (x > start) runs.push_back(RECT{start, y, x, y + 1});
        }
    }
    image.UnlockBits(&pixels);
    return RegionFromRectangles(runs, RECT{0, 0, width, height});
}

UniqueGdiObject RoundedRectangleRegion(SIZE size, int cornerDiameter) {
    // The region leaves out its right and bottom edges; one more takes them in.
    return UniqueGdiObject(::CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, cornerDiameter, cornerDiameter));
}

void SetWindowShape(HWND window, UniqueGdiObject region) {
    // Ownership passes to the system only when the call succeeds; on failure the handle stays with
    // region.
    if (::SetWindowRgn(window, static_cast<HRGN>(region.get()), TRUE)) region.release();
}

}  // namespace setup::kit
