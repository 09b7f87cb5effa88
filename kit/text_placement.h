// Where the kit's controls put a line of text in their height: labels, the
// one-line edit box and a tick box's caption read on one line side by side.
#pragma once

namespace setup::kit {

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
