/*
 * Turns a GDI font into a GDI+ font and uses it both to measure text against a maximum width and
 * to draw it. Both steps set the same text rendering hint, so a measured room fits the drawn text.
 * GdiplusFontFor tries the GDI font first, then the default face by name at the default pixel
 * size, then the generic sans-serif face.
 */
#include "kit/message_box/message_box_font.h"

#include <cmath>

#include "kit/font_setting.h"
#include "kit/gbk_text.h"

namespace setup::kit {
namespace {

// Set on both the measuring and the drawing graphics; a different hint could change glyph widths
// and so wrap lines differently.
constexpr auto kTextRendering = Gdiplus::TextRenderingHintAntiAliasGridFit;

}  // namespace

std::unique_ptr<Gdiplus::Font> GdiplusFontFor(HDC dc, HFONT font) {
    if (font) {
        auto fromGdi = std::make_unique<Gdiplus::Font>(dc, font);
        // Falls through when GDI+ does not accept the GDI font; a null font goes straight to the
        // default face.
        if (fromGdi->GetLastStatus() == Gdiplus::Ok) return fromGdi;
    }
    auto byName = std::make_unique<Gdiplus::Font>(WideFromGbk(kDefaultFontFace).c_str(),
                                                  static_cast<Gdiplus::REAL>(kDefaultFontPixels),
                                                  Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    if (byName->GetLastStatus() == Gdiplus::Ok) return byName;
    // The last fallback is returned without a status check, so the result is never null.
    return std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(),
                                           static_cast<Gdiplus::REAL>(kDefaultFontPixels), Gdiplus::FontStyleRegular,
                                           Gdiplus::UnitPixel);
}

SIZE MeasureText(HFONT font, const WideText& text, int maxWidth) {
    if (text.empty()) return SIZE{0, 0};
    HDC screen = ::GetDC(nullptr);
    ScopeExit releaseScreen([screen] { ::ReleaseDC(nullptr, screen); });
    Gdiplus::Graphics graphics(screen);
    graphics.SetTextRenderingHint(kTextRendering);
    const auto gdiplusFont = GdiplusFontFor(screen, font);
    Gdiplus::RectF bounds;
    // A layout height of 0 leaves the height unbounded, so only the width limits lines, e.g. a
    // maxWidth of 300 wraps at 300 pixels.
    graphics.MeasureString(text.c_str(), static_cast<INT>(text.size()), gdiplusFont.get(),
                           Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(maxWidth), 0), &bounds);
    // One pixel more than the exact size, so rounding never wraps a line that fitted.
    return SIZE{static_cast<LONG>(std::ceil(bounds.Width)) + 1, static_cast<LONG>(std::ceil(bounds.Height)) + 1};
}

void PaintText(Gdiplus::Graphics& graphics, HDC dc, HFONT font, const WideText& text,
               const Gdiplus::RectF& bounds, const Gdiplus::Color& colour, TextPlacement placement) {
    graphics.SetTextRenderingHint(kTextRendering);
    const auto gdiplusFont = GdiplusFontFor(dc, font);
    Gdiplus::StringFormat format;
    // Wrapped keeps the default format, top-left with wrapping, which is how MeasureText measured
    // it.
    if (placement == TextPlacement::Centred) {
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    } else if (placement == TextPlacement::SingleLine) {
        format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
        format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    }
    Gdiplus::SolidBrush brush(colour);
    graphics.DrawString(text.c_str(), static_cast<INT>(text.size()), gdiplusFont.get(), bounds, &format, &brush);
}

}  // namespace setup::kit
