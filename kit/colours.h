// The colours of the kit's controls: texts and the tick box. The skins are
// dark or saturated, so texts are white.
#pragma once

#include <windows.h>

namespace setup::kit {

inline constexpr COLORREF kTextColour = RGB(255, 255, 255);
inline constexpr COLORREF kTickBoxFace = RGB(255, 255, 255);
inline constexpr COLORREF kTickBoxBorder = RGB(120, 120, 120);
inline constexpr COLORREF kTickColour = RGB(230, 90, 20);

}  // namespace setup::kit
