// The kit's fixed look: colours of texts and of the tick box. The skins
// are dark or saturated, so texts are white.
#pragma once

#include <windows.h>

namespace setup::kit {

inline constexpr COLORREF kTextColour = RGB(255, 255, 255);
inline constexpr COLORREF kTickBoxFace = RGB(255, 255, 255);
inline constexpr COLORREF kTickBoxBorder = RGB(120, 120, 120);
inline constexpr COLORREF kTickColour = RGB(230, 90, 20);
inline constexpr int kTickBoxSize = 13;
inline constexpr int kTickBoxGap = 5;
// Corners and edges of a frame image that keep their size when it stretches.
inline constexpr int kFrameBorder = 3;

}  // namespace setup::kit
