/*
 * Places every part of a message box from the measured sizes of its contents, in client
 * coordinates. A 30-pixel title bar runs across the top, with the icon and title at its left and a
 * square close control at its right. Below it the picture and the text share one content row. A
 * band under that row holds the tick box at the left and the buttons, aligned right. The client
 * width is the largest of a minimum, the content row, the band and the title bar, so no part is
 * cut off.
 */
#include "kit/message_box/message_box_layout.h"

#include <algorithm>
#include <numeric>

namespace setup::kit {
namespace {

constexpr int kMargin = 16;
constexpr int kPictureGap = 12;
constexpr int kButtonGap = 8;
constexpr int kBandPadding = 10;
constexpr int kTickBoxGap = 16;
constexpr int kTitleBarHeight = 30;
constexpr int kTitleInset = 8;  // before the icon, and between icon and title
// Wide enough for the title of a short question to stay readable.
constexpr int kMinClientWidth = 280;

RECT RectAt(int left, int top, SIZE size) { return RECT{left, top, left + size.cx, top + size.cy}; }

}  // namespace

MessageBoxLayout LayOutMessageBox(const MessageBoxMeasures& measures) {
    MessageBoxLayout layout;
    const bool hasPicture = measures.picture.cx > 0 && measures.picture.cy > 0;
    const bool hasTickBox = measures.tickBox.cx > 0;
    const bool hasButtons = !measures.buttonWidths.empty();

    // Picture and text share one line of content, each centred on it, so a
    // small icon sits level with a one-line text.
    const int contentTop = kTitleBarHeight + kMargin;
    const int contentHeight = std::max(measures.picture.cy, measures.text.cy);
    // Example: a picture 32 wide starts the text at 16 + 32 + 12 = 60. Without a picture the text
    // starts at the margin, 16.
    const int textLeft = kMargin + (hasPicture ? measures.picture.cx + kPictureGap : 0);
    if (hasPicture) {
        layout.picture = RectAt(kMargin, contentTop + (contentHeight - measures.picture.cy) / 2, measures.picture);
    }
    layout.text = RectAt(textLeft, contentTop + (contentHeight - measures.text.cy) / 2, measures.text);

    const bool hasIcon = measures.icon.cx > 0 && measures.icon.cy > 0;
    const int titleLeft = kTitleInset + (hasIcon ? measures.icon.cx + kTitleInset : 0);
    // The last kTitleBarHeight keeps room for the square close control. With a 16-pixel icon the
    // title starts at 8 + 16 + 8 = 32.
    const int titleBarWidth = titleLeft + measures.title.cx + kTitleInset + kTitleBarHeight;

    const int buttonsWidth =
        std::accumulate(measures.buttonWidths.begin(), measures.buttonWidths.end(), 0) +
        (hasButtons ? kButtonGap * static_cast<int>(measures.buttonWidths.size() - 1) : 0);
    const int bandWidth = kMargin + (hasTickBox ? measures.tickBox.cx + kTickBoxGap : 0) + buttonsWidth + kMargin;
    // With neither buttons nor a tick box the band has no height. The client then ends at bandTop,
    // which still leaves a bottom margin under the content.
    const int bandHeight = (hasButtons || hasTickBox) ? kButtonHeight + 2 * kBandPadding : 0;

    layout.client.cx = std::max<int>(
        {kMinClientWidth, textLeft + static_cast<int>(measures.text.cx) + kMargin, bandWidth, titleBarWidth});
    layout.bandTop = contentTop + contentHeight + kMargin;

    layout.titleBar = RECT{0, 0, layout.client.cx, kTitleBarHeight};
    if (hasIcon) layout.icon = RectAt(kTitleInset, (kTitleBarHeight - measures.icon.cy) / 2, measures.icon);
    layout.title = RECT{titleLeft, (kTitleBarHeight - measures.title.cy) / 2,
                        layout.client.cx - kTitleBarHeight - kTitleInset,
                        (kTitleBarHeight - measures.title.cy) / 2 + measures.title.cy};
    layout.closeControl = RECT{layout.client.cx - kTitleBarHeight, 0, layout.client.cx, kTitleBarHeight};
    layout.client.cy = layout.bandTop + bandHeight;

    // Buttons are aligned right. Example: widths 80 and 90 in a client 280 wide make a row 178
    // wide, so the buttons span 86–166 and 174–264 and end 16 from the edge.
    int left = layout.client.cx - kMargin - buttonsWidth;
    for (int width : measures.buttonWidths) {
        layout.buttons.push_back(RECT{left, layout.bandTop + kBandPadding, left + width,
                                      layout.bandTop + kBandPadding + kButtonHeight});
        left += width + kButtonGap;
    }
    if (hasTickBox) {
        layout.tickBox = RectAt(kMargin, layout.bandTop + (bandHeight - measures.tickBox.cy) / 2, measures.tickBox);
    }
    return layout;
}

}  // namespace setup::kit
