// The message of a box: a child window whose window text is the message (so
// it can be read back with GetWindowText) and which paints it with GDI+ in the
// font set by WM_SETFONT, wrapping lines as MeasureText measured them.
// Implemented here; created by the message box window.
#pragma once

#include <windows.h>

namespace setup::kit {

// Registers the window class kMessageTextWindowClass; registering again is harmless.
void RegisterMessageTextClass();

}  // namespace setup::kit
