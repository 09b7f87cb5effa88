// The message box's colours: a title bar in the red of the installer's pages,
// a white body, and a light grey band that holds the buttons. Used by the box
// window and its text window.
#pragma once

#include "kit/graphics.h"

namespace setup::kit {

inline const Gdiplus::Color kTitleBarColour(255, 200, 62, 56);
inline const Gdiplus::Color kCloseControlPressedColour(255, 150, 40, 36);
inline const Gdiplus::Color kTitleTextColour(255, 255, 255, 255);
inline const Gdiplus::Color kFrameColour(255, 150, 40, 36);
inline const Gdiplus::Color kBodyColour(255, 255, 255, 255);
inline const Gdiplus::Color kBandColour(255, 240, 240, 240);
inline const Gdiplus::Color kMessageTextColour(255, 0, 0, 0);
inline const Gdiplus::Color kButtonFaceColour(255, 225, 225, 225);
inline const Gdiplus::Color kButtonPressedColour(255, 204, 228, 247);
inline const Gdiplus::Color kButtonBorderColour(255, 173, 173, 173);
inline const Gdiplus::Color kButtonFocusBorderColour(255, 0, 120, 215);
inline constexpr COLORREF kBandColourRef = RGB(240, 240, 240);

}  // namespace setup::kit
