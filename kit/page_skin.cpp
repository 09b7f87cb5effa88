#include "kit/page_skin.h"

#include "kit/window_shape.h"

namespace setup::kit {
namespace {

constexpr char kSkinProperty[] = "SetupKitPageSkin";
// A page without a skin image.
const Gdiplus::Color kPageColour(255, 255, 255, 255);
// Beneath the pixels of the card's edge that are only partly opaque: the
// colour of the shadow that the shape leaves out, so the edge darkens a
// little as it did over the shadow, instead of showing a light fringe on a
// dark desktop.
const Gdiplus::Color kBeneathCardEdge(255, 0, 0, 0);

}  // namespace

PageSkin::PageSkin(HWND page, const Gdiplus::Bitmap* background) : page_(page) {
    RECT client{};
    ::GetClientRect(page, &client);
    const int width = client.right > 0 ? client.right : 1;
    const int height = client.bottom > 0 ? client.bottom : 1;
    rendered_ = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(rendered_.get());
    if (!background) {
        graphics.Clear(kPageColour);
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
        graphics.Clear(kBeneathCardEdge);
        graphics.DrawImage(&stretched, 0, 0, width, height);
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

void PaintPageBackground(Gdiplus::Graphics& graphics, HWND control, int width, int height) {
    const PageSkin* skin = PageSkin::Of(control);
    if (!skin) {
        Gdiplus::SolidBrush brush(kPageColour);
        graphics.FillRectangle(&brush, 0, 0, width, height);
        return;
    }
    POINT origin{0, 0};
    ::MapWindowPoints(control, ::GetAncestor(control, GA_ROOT), &origin, 1);
    graphics.DrawImage(const_cast<Gdiplus::Bitmap*>(&skin->rendered()), Gdiplus::Rect(0, 0, width, height),
                       origin.x, origin.y, width, height, Gdiplus::UnitPixel);
}

}  // namespace setup::kit
