// Where the parts of a message box stand, from the sizes of its contents: a
// title bar of the kit's own with the icon, the title and the close control,
// the picture at the top left below it, the text beside the picture, and a
// band at the bottom with the tick box at the left and the buttons in a row at
// the right.
// Implemented here; called by the message box window when it is created.
#pragma once

#include <windows.h>

#include <vector>

namespace setup::kit {

// Sizes of the contents; an absent picture, text or tick box has size 0 x 0.
struct MessageBoxMeasures {
    SIZE icon{};   // the small window icon in the title bar
    SIZE title{};
    SIZE picture{};
    SIZE text{};
    SIZE tickBox{};
    std::vector<int> buttonWidths;  // one per caption, in caption order
};

// Rectangles in client coordinates of the box.
struct MessageBoxLayout {
    SIZE client{};
    RECT titleBar{};
    RECT icon{};
    RECT title{};
    RECT closeControl{};
    RECT picture{};
    RECT text{};
    RECT tickBox{};
    std::vector<RECT> buttons;  // in caption order, left to right
    int bandTop = 0;            // top of the bottom band; client.cy when there is none
};

inline constexpr int kButtonHeight = 26;
inline constexpr int kMinButtonWidth = 80;
inline constexpr int kButtonTextPadding = 24;  // left and right of the caption together

MessageBoxLayout LayOutMessageBox(const MessageBoxMeasures& measures);

}  // namespace setup::kit
