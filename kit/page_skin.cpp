#include "kit/page_skin.h"

#include "kit/window_shape.h"

namespace setup::kit {
namespace {

constexpr char kSkinProperty[] = "SetupKitPageSkin";
// A page without a skin image.
constexpr COLORREF kPageColour = RGB(255, 255, 255);
// Beneath the pixels of the card's edge that are only partly opaque: the
// colour of the shadow that the shape leaves out, so the edge darkens a
// little as it did over the shadow, instead of showing a light fringe on a
// dark desktop.
const Gdiplus::Color kBeneathCardEdge(255, 0, 0, 0);

SIZE ClientSize(HWND page) {
    RECT client{};
    ::GetClientRect(page, &client);
    return SIZE{client.right > 0 ? client.right : 1, client.bottom > 0 ? client.bottom : 1};
}

}  // namespace

PageSkin::PageSkin(HWND page, const Gdiplus::Bitmap* background, std::uint32_t version)
    : page_(page), version_(version), rendered_(ClientSize(page).cx, ClientSize(page).cy) {
    const int width = rendered_.width(), height = rendered_.height();
    // Rendered with GDI+ straight into the surface's pixels; every pixel ends
    // up opaque, so copying them with BitBlt shows what GDI+ would draw.
    const std::unique_ptr<Gdiplus::Bitmap> pixels = rendered_.PixelsAsBitmap();
    if (!background) {
        if (pixels) {
            Gdiplus::Graphics graphics(pixels.get());
            graphics.Clear(Gdiplus::Color(255, GetRValue(kPageColour), GetGValue(kPageColour), GetBValue(kPageColour)));
        }
        SetWindowShape(page, UniqueGdiObject());
    } else {
        Gdiplus::Bitmap stretched(width, height, PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics stretching(&stretched);
            stretching.Clear(Gdiplus::Color(0, 0, 0, 0));
            stretching.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            stretching.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
            stretching.DrawImage(const_cast<Gdiplus::Bitmap*>(background), Gdiplus::Rect(0, 0, width, height));
        }
        if (pixels) {
            Gdiplus::Graphics graphics(pixels.get());
            graphics.Clear(kBeneathCardEdge);
            graphics.DrawImage(&stretched, 0, 0, width, height);
        }
        SetWindowShape(page, RegionOfOpaquePixels(stretched));
    }
    ::SetPropA(page, kSkinProperty, this);
}

PageSkin::~PageSkin() {
    if (::GetPropA(page_, kSkinProperty) == this) ::RemovePropA(page_, kSkinProperty);
}

const PageSkin* PageSkin::Of(HWND window) {
    for (HWND at = window; at; at = ::GetParent(at)) {
        if (auto* skin = static_cast<const PageSkin*>(::GetPropA(at, kSkinProperty))) return skin;
        if (!(::GetWindowLongPtrA(at, GWL_STYLE) & WS_CHILD)) break;
    }
    return nullptr;
}

void PageSkin::CopyTo(HDC target, int targetX, int targetY, const RECT& area) const noexcept {
    rendered_.CopyTo(target, targetX, targetY, area.right - area.left, area.bottom - area.top, area.left, area.top);
}

void PaintPageBackground(HDC dc, HWND control, int width, int height) {
    const PageSkin* skin = PageSkin::Of(control);
    if (!skin) {
        const RECT all{0, 0, width, height};
        const UniqueGdiObject brush(::CreateSolidBrush(kPageColour));
        ::FillRect(dc, &all, static_cast<HBRUSH>(brush.get()));
        return;
    }
    POINT origin{0, 0};
    ::MapWindowPoints(control, ::GetAncestor(control, GA_ROOT), &origin, 1);
    skin->CopyTo(dc, 0, 0, RECT{origin.x, origin.y, origin.x + width, origin.y + height});
}

}  // namespace setup::kit
