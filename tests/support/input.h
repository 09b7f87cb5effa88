// Real user input for desktop tests, through SendInput: mouse clicks at screen
// positions and key presses, as a person would give them.
// Implemented here; called by the desktop tests (from any thread).
#pragma once

#include <windows.h>

#include <initializer_list>

namespace setup::testing {

// Moves the pointer to `point` (screen coordinates of the primary screen) and
// clicks the left button there. False when Windows refused the input.
bool ClickAt(POINT point);

// Presses the keys in order and releases them in reverse order, e.g.
// PressKeys({VK_MENU, VK_F4}) for Alt+F4. False when Windows refused the input.
bool PressKeys(std::initializer_list<WORD> virtualKeys);

}  // namespace setup::testing
