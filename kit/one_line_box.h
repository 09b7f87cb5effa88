// The box of a one-line EditboxEx. An EDIT draws its line at the top of its
// client area, however tall the box, so the box is drawn around it instead:
// the EDIT is made without a border, and its frame (the non-client area)
// becomes the box's thin border with the box's background inside, its client
// area one line tall in the middle of the box. The line sits centred in the
// box; the caret, the selection, typing, scrolling and the clipboard stay the
// EDIT's own, and a press anywhere in the box is a press on the text.
#pragma once

#include <windows.h>

namespace setup::kit {

// Takes effect at once and lasts for the window's lifetime, also through a
// new font or size. `edit` is a one-line EDIT without WS_BORDER.
void DrawOneLineBox(HWND edit);

}  // namespace setup::kit
