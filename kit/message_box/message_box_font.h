// The measuring and drawing of texts in it with GDI+, kept together so a
// text is drawn exactly in the room it was measured for. The box writes in
// the kit's default font (font_setting.h).
// Implemented here; called by the message box window, its text and its buttons.
#pragma once

#include "kit/graphics.h"

#include <memory>

#include "common/unique_resource.h"
#include "common/wide_text.h"

namespace setup::kit {

// The GDI+ font for `font` on `dc`; when GDI+ cannot take the GDI font it falls
// back to the face by name and then to the generic sans-serif face. Never null.
std::unique_ptr<Gdiplus::Font> GdiplusFontFor(HDC dc, HFONT font);

// The room that `text` needs in `font` when lines wrap at `maxWidth` pixels.
SIZE MeasureText(HFONT font, const WideText& text, int maxWidth);

enum class TextPlacement {
    Wrapped,     // from the top left, lines wrapping as MeasureText wraps them (the message)
    Centred,     // centred both ways (button captions)
    SingleLine,  // one line centred vertically, cut off with "..." when too long (the title)
};

// Draws `text` in `font` into `bounds`.
void PaintText(Gdiplus::Graphics& graphics, HDC dc, HFONT font, const WideText& text,
               const Gdiplus::RectF& bounds, const Gdiplus::Color& colour, TextPlacement placement);

}  // namespace setup::kit
