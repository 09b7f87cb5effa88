// Real user input through SendInput, as a person would give it: the pointer,
// the left button and the keyboard. Each step is followed by a short pause
// that serves this thread's message queue, so the receiving thread (this one
// or another) takes one step before the next; on a thread that owns no
// windows the pause is just a pause.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>

namespace setup::test {

// Moves the pointer to a point of the screen (absolute over the virtual
// screen); presses and releases the left button where the pointer is.
void MovePointerTo(POINT screenPoint);
void PressLeftButton();
void ReleaseLeftButton();

// Moves the pointer to `screenPoint` and clicks the left button there: a
// click of its own, never the second of a double click (when the last click
// was at the same place within the system's double-click time, it waits
// that time out first). False when Windows refused some of the input.
bool ClickAt(POINT screenPoint);

// Clicks at `first`, waits (serving the queue) until `ready` holds, then
// clicks at `second` at once, as a person's quick second click: at the same
// place it is a double click. True when all input was taken and the second
// press followed the first within the system's double-click time; false
// when `ready` did not hold within that time.
bool ClickTwiceQuickly(POINT first, POINT second, const std::function<bool()>& ready);

// Presses and releases one key.
void PressKey(WORD virtualKey);

// Presses the keys in order and releases them in reverse order, e.g.
// PressKeys({VK_MENU, VK_F4}) for Alt+F4. False when Windows refused the input.
bool PressKeys(std::initializer_list<WORD> virtualKeys);

// For keys that close `window` (Esc, Enter, Alt+F4): presses them once the
// window takes input (TakesInput). Keys go to whichever window has the
// foreground when they arrive, so when the window is still open a moment
// later and no longer takes input, they went elsewhere: as a person would,
// it clicks the window's caption to bring it back and presses them again,
// once. A window that took the keys and stayed open is left open for the
// caller to see. False when the window never took input or Windows refused
// the input.
bool PressKeysToClose(HWND window, std::initializer_list<WORD> virtualKeys);

// Runs `input` (calls of the above) on a helper thread while this thread
// serves nothing, as a person clicks and types while the program that owns
// the windows is busy: the input waits in the queue of this thread's windows.
// Returns once all of it is in the queue (SendInput queues it as it goes).
void GiveInputWhileThisThreadIsBusy(const std::function<void()>& input);

}  // namespace setup::test
