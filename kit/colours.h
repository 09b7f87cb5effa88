// The colours of the kit's controls: texts and the tick box. The skins are
// dark or saturated, so texts are white.
#pragma once

#include <windows.h>

namespace setup::kit {

inline constexpr COLORREF kTextColour = RGB(255, 255, 255);
inline constexpr COLORREF kTickBoxFace = RGB(255, 255, 255);
inline constexpr COLORREF kTickBoxBorder = RGB(120, 120, 120);
inline constexpr COLORREF kTickColour = RGB(230, 90, 20);

// Where a line of text goes in `space` pixels of height: in the middle,
// never above the top.
constexpr int CentredLineTop(int lineHeight, int space) {
    const int top = (space - lineHeight) / 2;
    return top > 0 ? top : 0;
}

// A label's first line sits in a row: the line with kLabelRowPadding above
// and below, as tall as the pages' one-line labels and boxes. A label no
// taller than a row centres its line in its height, as a one-line edit box
// and a tick box's caption do, so it reads on the line of the box beside it;
// a taller label shows its first line where a one-line label would, so
// labels side by side share their first line whatever their heights.
inline constexpr int kLabelRowPadding = 6;

// How far below a label's top its first line starts.
constexpr int LabelFirstLineTop(int lineHeight, int labelHeight) {
    const int row = lineHeight + 2 * kLabelRowPadding;
    return CentredLineTop(lineHeight, labelHeight < row ? labelHeight : row);
}

}  // namespace setup::kit
