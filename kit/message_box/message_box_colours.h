// The message box's colours: a white body over a light grey band that holds
// the buttons, as the system's own boxes look.
#pragma once

#include "kit/graphics.h"

namespace setup::kit {

inline const Gdiplus::Color kBodyColour(255, 255, 255, 255);
inline const Gdiplus::Color kBandColour(255, 240, 240, 240);
inline const Gdiplus::Color kTextColour(255, 0, 0, 0);
inline const Gdiplus::Color kButtonFaceColour(255, 225, 225, 225);
inline const Gdiplus::Color kButtonPressedColour(255, 204, 228, 247);
inline const Gdiplus::Color kButtonBorderColour(255, 173, 173, 173);
inline const Gdiplus::Color kButtonFocusBorderColour(255, 0, 120, 215);
inline constexpr COLORREF kBandColourRef = RGB(240, 240, 240);

}  // namespace setup::kit
