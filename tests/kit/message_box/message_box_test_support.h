// Shared by the message box tests: showing a box on the test's thread while a
// helper thread finds it and answers it with real input, and the byte sets
// the boxes are given.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/byte_set.h"

namespace setup::test {

struct BoxRun {
    int result = -1;
    bool boxFound = false;  // the helper saw the box on the screen
    bool rescued = false;   // the helper's action left the box open and it was closed for it
    std::string leftOpenInputTarget;  // when rescued: where input went meanwhile
};

// Runs `show` (which opens a message box and returns its answer) on this
// thread while a ModalAnswerer works the box with `act`.
BoxRun RunBox(const std::function<int()>& show, const std::function<void(HWND box)>& act);

// ICO file bytes with one `side` x `side` 32-bit image of one colour.
std::vector<unsigned char> IconFileBytes(int side);

inline ByteSet AsByteSet(const std::vector<unsigned char>& bytes) {
    return ByteSet{bytes.data(), static_cast<std::uint32_t>(bytes.size())};
}

// The box's push buttons (not its tick box), left to right, and its text window.
std::vector<HWND> BoxButtons(HWND box);
HWND BoxTextWindow(HWND box);

// The box's client rectangle and a child's rectangle, in the box's client coordinates.
RECT ClientRectOf(HWND box);
RECT ChildRectIn(HWND box, HWND child);

// Whether some pixel of the window's client row `y`, from `fromX` up to (not
// including) `toX`, is within a few levels of `colour` on screen.
bool RowShowsColour(HWND window, int y, int fromX, int toX, COLORREF colour);

// The colour of the ICO images that IconFileBytes makes.
inline constexpr COLORREF kIconColour = RGB(0xF0, 0x80, 0x20);

}  // namespace setup::test
