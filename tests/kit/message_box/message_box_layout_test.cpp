// What the box shows and where: its icons and picture, the text sized to its
// lines, the box centred on its owner or the screen, and its rounded corners.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "common/unique_resource.h"
#include "kit/message_box/message_box.h"
#include "tests/kit/message_box/message_box_test_support.h"
#include "tests/support/desktop.h"

namespace setup::test {
namespace {

using kit::MessageBoxEx;

// Every layout check ends its run with a real Esc key press, so the box closes by input and the
// run is not counted as rescued.
void CloseWithEsc(HWND box) { PressKeysToClose(box, {VK_ESCAPE}); }

// The exit question as the wizard asks it: a 96 x 96 window icon and a
// 16 x 16 picture beside the text.
TEST(MessageBoxLayout, ShowsTheWindowIconAndThePictureBesideTheText) {
    // A 96 x 96 and a 16 x 16 ICO, each filled solid with kIconColour, so the colour checks below
    // can find either one on screen.
    const std::vector<unsigned char> windowIcon = IconFileBytes(96);
    const std::vector<unsigned char> picture = IconFileBytes(16);
    // Two captions give the box two push buttons, as in the wizard's exit question.
    const runtime::TextArray captions = runtime::CopyRuntimeTexts({"确定", "取消"});
    // All flags start false, so if the box is never found or never paints, they stay false and
    // their checks fail.
    bool bigIcon = false, smallIcon = false, iconInTitleBar = false, pictureLeftOfText = false;
    RECT textWithPicture{};
    const BoxRun withPicture = RunBox(
        [&] {
            return MessageBoxEx(AsByteSet(windowIcon), "退出", AsByteSet(picture), "确定退出软件安装吗？", {},
                                captions);
        },
        [&](HWND box) {
            // A non-zero WM_GETICON answer means the box set both its big and its small icon from
            // the window icon bytes.
            bigIcon = ::SendMessageW(box, WM_GETICON, ICON_BIG, 0) != 0;
            smallIcon = ::SendMessageW(box, WM_GETICON, ICON_SMALL, 0) != 0;
            // Measured in the box's client coordinates, the same space RowShowsColour reads pixels
            // in.
            textWithPicture = ChildRectIn(box, BoxTextWindow(box));
            // The row through the middle of the text, for example 50 for a text window from 40 to
            // 60, is where the picture beside it is looked for.
            const int textMiddle = (textWithPicture.top + textWithPicture.bottom) / 2;
            // The box may not have painted yet when it first shows.
            pictureLeftOfText = PollUntil(
                [&] { return RowShowsColour(box, textMiddle, 0, textWithPicture.left, kIconColour); }, 3000);
            // The title bar is the strip above the text; its icon is the only orange there.
            iconInTitleBar = PollUntil(
                [&] { return RowShowsColour(box, textWithPicture.top / 4, 0, ClientRectOf(box).right, kIconColour); },
                3000);
            // Closing is the action's last step, after both colour polls have finished.
            CloseWithEsc(box);
        });
    // ASSERT stops the test here, so the flags of a run that never found a box are not checked.
    ASSERT_TRUE(withPicture.boxFound);
    EXPECT_FALSE(withPicture.rescued) << "the box was left open; " << withPicture.leftOpenInputTarget;
    EXPECT_TRUE(bigIcon);
    EXPECT_TRUE(smallIcon);
    EXPECT_TRUE(iconInTitleBar);
    EXPECT_TRUE(pictureLeftOfText);

    // A second box with the same text but no icon or picture gives the baseline position of the
    // text.
    RECT textAlone{};
    const BoxRun without = RunBox([&] { return MessageBoxEx({}, "退出", {}, "确定退出软件安装吗？", {}, captions); },
                                  [&](HWND box) {
                                      textAlone = ChildRectIn(box, BoxTextWindow(box));
                                      CloseWithEsc(box);
                                  });
    ASSERT_TRUE(without.boxFound);
    EXPECT_FALSE(without.rescued) << "the box was left open; " << without.leftOpenInputTarget;
    // With a text left of 20 without the picture, the text must start at 36 or later when the
    // picture is shown.
    EXPECT_GE(textWithPicture.left, textAlone.left + 16) << "the text moves right of the 16-pixel picture";
}

// The text window grows with the lines of the text, and long lines wrap
// instead of widening the box without end.
TEST(MessageBoxLayout, TextWindowFitsTheLinesOfTheText) {
    // place and client are filled in by the loop for each row and compared after all three boxes
    // have run.
    struct TextCase {
        const char* name;
        std::string text;
        RECT place{};
        RECT client{};
    };
    std::string longLine;
    // Twelve copies of an 18-character phrase make one line far wider than the box is let grow.
    for (int i = 0; i < 12; ++i) longLine += "不存在的盘符目录，请重新选择安装目录";
    TextCase cases[] = {
        {"one line", "确定退出软件安装吗？"},
        {"three lines", "第一行\r\n第二行\r\n第三行"},
        {"one long line", longLine},
    };
    // The row is taken by reference so the rectangles measured inside the action stay in the cases
    // array.
    for (TextCase& row : cases) {
        SCOPED_TRACE(row.name);
        const BoxRun run = RunBox([&] { return MessageBoxEx({}, "告警 :", {}, row.text.c_str()); },
                                  [&](HWND box) {
                                      row.place = ChildRectIn(box, BoxTextWindow(box));
                                      row.client = ClientRectOf(box);
                                      CloseWithEsc(box);
                                  });
        ASSERT_TRUE(run.boxFound);
        EXPECT_FALSE(run.rescued) << "the box was left open; " << run.leftOpenInputTarget;
        // Esc answers 0.
        EXPECT_EQ(run.result, 0);
        // The text window must lie wholly inside the box's client area in every case.
        EXPECT_GE(row.place.left, 0);
        EXPECT_LE(row.place.right, row.client.right);
        EXPECT_LE(row.place.bottom, row.client.bottom);
    }
    // The one-line height is the unit the other two heights are compared with.
    const int oneLineHeight = cases[0].place.bottom - cases[0].place.top;
    // At least 12 pixels, so the multiples below do not pass trivially on a degenerate height.
    EXPECT_GE(oneLineHeight, 12);
    // Three lines must be at least two and a half one-line heights: 40 for a line of 16. This
    // leaves slack for line spacing.
    EXPECT_GE(cases[1].place.bottom - cases[1].place.top, oneLineHeight * 5 / 2);
    // The long line must wrap to at least three lines instead of widening the text window.
    EXPECT_GE(cases[2].place.bottom - cases[2].place.top, oneLineHeight * 3);
    // The wrapped text window is at most 402 pixels wide.
    EXPECT_LE(cases[2].place.right - cases[2].place.left, 402);
}

TEST(MessageBoxLayout, CentredOnTheOwnerOrElseOnTheScreen) {
    // Primary screen size, whose centre is where a box with no owner is expected.
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // A visible popup at (100, 80), 500 x 400, so its centre is (350, 280).
    const UniqueWindow owner(::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 100, 80, 500, 400,
                                               nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(owner);
    struct PlaceCase {
        const char* name;
        HWND owner;
        POINT expectedCentre;
    };
    const PlaceCase cases[] = {
        {"no owner: centre of the screen", nullptr, {screenWidth / 2, screenHeight / 2}},
        {"owner: centre of the owner", owner.get(), {100 + 250, 80 + 200}},
    };
    for (const PlaceCase& row : cases) {
        SCOPED_TRACE(row.name);
        RECT place{};
        HWND shownOwner = nullptr;
        // The owner goes in the eighth argument; a null owner asks for centring on the screen.
        const BoxRun run = RunBox([&] { return MessageBoxEx({}, "告警 :", {}, "请回答", {}, {}, 0, row.owner); },
                                  [&](HWND box) {
                                      ::GetWindowRect(box, &place);
                                      // The box's actual owner, compared so that centring on the
                                      // owner is only accepted with that owner in place.
                                      shownOwner = ::GetWindow(box, GW_OWNER);
                                      CloseWithEsc(box);
                                  });
        ASSERT_TRUE(run.boxFound);
        EXPECT_FALSE(run.rescued) << "the box was left open; " << run.leftOpenInputTarget;
        EXPECT_EQ(shownOwner, row.owner);
        // Integer halving can be one pixel off either way, hence a tolerance of 1.
        EXPECT_NEAR((place.left + place.right) / 2, row.expectedCentre.x, 1);
        EXPECT_NEAR((place.top + place.bottom) / 2, row.expectedCentre.y, 1);
    }
}

// The box's corners are rounded like the cards of the kit's pages: there the
// desktop beneath shows, while just inside them the title bar is the box's own.
TEST(MessageBoxLayout, ItsRoundedCornersShowTheDesktopBeneath) {
    struct Probe {
        const char* name;
        bool right, bottom;  // which corner
        int inset;           // pixels in from both of its edges
        bool desktop;
    };
    // The four edge pixels must show the desktop. The one 6 pixels inside the top-left corner must
    // show the box's own title bar.
    const Probe probes[] = {
        {"top-left corner", false, false, 0, true},
        {"top-right corner", true, false, 0, true},
        {"bottom-left corner", false, true, 0, true},
        {"bottom-right corner", true, true, 0, true},
        {"the title bar inside the top-left corner", false, false, 6, false},
    };
    // The colour the title bar is expected to be painted in.
    const COLORREF titleBar = RGB(200, 62, 56);
    // RECT right and bottom are exclusive, so the last pixel is at right - 1: for a right edge of
    // 600 and inset 0 that is x 599.
    auto pointOf = [](const RECT& place, const Probe& probe) {
        return POINT{probe.right ? place.right - 1 - probe.inset : place.left + probe.inset,
                     probe.bottom ? place.bottom - 1 - probe.inset : place.top + probe.inset};
    };
    std::vector<COLORREF> shown, beneath;
    const BoxRun run = RunBox([&] { return MessageBoxEx({}, "告警 :", {}, "请回答"); },
                              [&](HWND box) {
                                  // The window rectangle is in screen coordinates, the same
                                  // coordinates ScreenPixel reads.
                                  RECT place{};
                                  ::GetWindowRect(box, &place);
                                  // Painted once the title bar shows.
                                  const POINT title = pointOf(place, probes[4]);
                                  // The poll's result is not checked here; if the title bar never
                                  // paints, the comparison with titleBar below fails instead.
                                  PollUntil([&] { return ScreenPixel(title.x, title.y) == titleBar; }, 3000);
                                  // The first sample is taken with the box on screen.
                                  for (const Probe& probe : probes) {
                                      const POINT at = pointOf(place, probe);
                                      shown.push_back(ScreenPixel(at.x, at.y));
                                  }
                                  ::ShowWindowAsync(box, SW_HIDE);
                                  ::Sleep(300);
                                  // The same points again after the box is hidden and the desktop
                                  // has had 300 ms to repaint beneath it.
                                  for (const Probe& probe : probes) {
                                      const POINT at = pointOf(place, probe);
                                      beneath.push_back(ScreenPixel(at.x, at.y));
                                  }
                                  ::PostMessageW(box, WM_CLOSE, 0, 0);
                              });
    ASSERT_TRUE(run.boxFound);
    EXPECT_FALSE(run.rescued) << "the box was left open; " << run.leftOpenInputTarget;
    // Both vectors get one sample per probe, so checking one size covers the indexing of both.
    ASSERT_EQ(shown.size(), std::size(probes));
    for (std::size_t i = 0; i < std::size(probes); ++i) {
        SCOPED_TRACE(probes[i].name);
        if (probes[i].desktop) {
            // An edge pixel that matches what lies beneath once the box is hidden shows that the
            // box leaves that corner uncovered.
            EXPECT_EQ(shown[i], beneath[i]);
        } else {
            EXPECT_EQ(shown[i], titleBar);
            // The pixel beneath must differ from the title bar colour, so a desktop that happens
            // to be that colour cannot pass the check.
            EXPECT_NE(beneath[i], titleBar);
        }
    }
}

}  // namespace
}  // namespace setup::test
