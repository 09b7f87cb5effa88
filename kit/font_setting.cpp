/*
 * Turns a "face,pixels" setting into a regular GB2312 GDI font, falling back to the default face
 * and size whenever part of the setting can't be read, and measures a font's line height on a DC.
 */
#include "kit/font_setting.h"

#include <cstdlib>
#include <string>

#include "kit/gbk_text.h"

namespace setup::kit {
namespace {

UniqueGdiObject CreateRegularFont(const char* face, int pixels) {
    // The face is a text of the program (GBK) whatever the system's code page.
    // A negative height asks for the em size in pixels.
    return UniqueGdiObject(::CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                         DEFAULT_PITCH | FF_DONTCARE, WideFromGbk(face).c_str()));
}

}  // namespace

UniqueGdiObject CreateDefaultFont() { return CreateRegularFont(kDefaultFontFace, kDefaultFontPixels); }

UniqueGdiObject CreateSettingFont(const char* setting) {
    if (!setting || !*setting) return CreateDefaultFont();
    const std::string text = setting;
    // The last comma splits the text, e.g. "宋体,14" gives the face 宋体 and 14 pixels.
    const std::size_t comma = text.rfind(',');
    const int size = comma == std::string::npos ? 0 : std::atoi(text.c_str() + comma + 1);
    const std::string face = comma == std::string::npos ? text : text.substr(0, comma);
    // No comma, a size of 0 or less (atoi gives 0 for text that isn't digits), an empty face or a
    // face too long for LOGFONT's face field all give the default.
    if (size <= 0 || face.empty() || face.size() >= LF_FACESIZE) return CreateDefaultFont();
    return CreateRegularFont(face.c_str(), size);
}

int LineHeight(HDC dc, HGDIOBJ font) {
    // The earlier font is selected back afterwards, so the DC is left as it was found.
    const HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    TEXTMETRICA metrics{};
    const bool measured = ::GetTextMetricsA(dc, &metrics) != FALSE;
    if (old) ::SelectObject(dc, old);
    return measured ? metrics.tmHeight : 0;
}

}  // namespace setup::kit
