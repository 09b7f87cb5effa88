// A font setting of the kit, written as a text "face,pixel size" (for
// example "宋体,12"); an empty or unreadable setting is the kit's default,
// 宋体 regular 12 pixels. Used by the kit's controls that draw text and by
// the message box, which always writes in the default.
#pragma once

#include "common/unique_resource.h"

namespace setup::kit {

inline constexpr char kDefaultFontFace[] = "宋体";
inline constexpr int kDefaultFontPixels = 12;

// The default: 宋体, regular, 12 pixels em size, for GB2312 text.
UniqueGdiObject CreateDefaultFont();

// A regular GDI font for the setting.
UniqueGdiObject CreateSettingFont(const char* setting);

// The height of a line of text in `font` (its character cell) on `dc`; the
// DC's own font when `font` is null.
int LineHeight(HDC dc, HGDIOBJ font);

}  // namespace setup::kit
