// MessageBoxEx answered by real clicks and keys: the number of the button in
// caption order, or 0 when the box is closed without a button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/message_box/message_box.h"
#include "tests/kit/message_box/message_box_test_support.h"
#include "tests/support/desktop.h"

namespace setup::test {
namespace {

using kit::MessageBoxEx;

// The ways a test row answers the box; only ClickButton reads the row's button field, and Enter's
// outcome depends on the row's default button.
enum class Answer { ClickButton, CloseControl, Escape, AltF4, Enter };

// One table row: the captions given to MessageBoxEx, the default button passed to it, how the box
// is answered, and the result MessageBoxEx must return.
struct AnswerCase {
    const char* name;
    std::vector<const char*> captions;
    // 0 passes no default; the rows show that both 0 and an out-of-range value such as 7 make
    // Enter press button 1.
    int defaultButton;
    Answer answer;
    int button;  // for ClickButton: 1-based, in caption order
    int expected;
};

// Rows with no captions must show no buttons at all, because the test compares the button count on
// screen with the caption count.
const AnswerCase kAnswerCases[] = {
    {"first of 确定/取消 clicked", {"确定", "取消"}, 0, Answer::ClickButton, 1, 1},
    {"second of 确定/取消 clicked", {"确定", "取消"}, 0, Answer::ClickButton, 2, 2},
    {"third of three clicked", {"重新安装", "取消", "帮助"}, 0, Answer::ClickButton, 3, 3},
    {"second of three clicked", {"重新安装", "取消", "帮助"}, 0, Answer::ClickButton, 2, 2},
    {"close control", {"确定", "取消"}, 0, Answer::CloseControl, 0, 0},
    {"Esc", {"确定", "取消"}, 0, Answer::Escape, 0, 0},
    {"Alt+F4", {"确定", "取消"}, 0, Answer::AltF4, 0, 0},
    {"no captions, close control", {}, 0, Answer::CloseControl, 0, 0},
    {"no captions, Esc", {}, 0, Answer::Escape, 0, 0},
    {"Enter presses button 1 when no default is given", {"确定", "取消"}, 0, Answer::Enter, 0, 1},
    {"Enter presses the default button", {"确定", "取消"}, 2, Answer::Enter, 0, 2},
    {"a default beyond the buttons means button 1", {"确定", "取消"}, 7, Answer::Enter, 0, 1},
};

// False when Windows refused the input or the box never took it.
bool Give(const AnswerCase& row, HWND box) {
    switch (row.answer) {
        case Answer::ClickButton: {
            const std::vector<HWND> buttons = BoxButtons(box);
            // The range check runs first and short-circuits, so buttons is never indexed out of
            // range; for example button 3 of three captions clicks buttons[2].
            return row.button >= 1 && row.button <= static_cast<int>(buttons.size()) &&
                   ClickAt(CentreOf(buttons[row.button - 1]));
        }
        case Answer::CloseControl: {
            POINT closeControl;
            // If the close control's hit-test point cannot be found, no click is made and false is
            // returned.
            return FindNonClientPoint(box, HTCLOSE, &closeControl) && ClickAt(closeControl);
        }
        case Answer::Escape:
            return PressKeysToClose(box, {VK_ESCAPE});
        case Answer::AltF4:
            // VK_MENU is the Alt key, so this is Alt held with F4.
            return PressKeysToClose(box, {VK_MENU, VK_F4});
        case Answer::Enter:
            return PressKeysToClose(box, {VK_RETURN});
    }
    // Reached only if answer holds a value outside the enum.
    return false;
}

TEST(MessageBoxAnswers, ButtonNumberInCaptionOrderOrZeroWhenClosed) {
    for (const AnswerCase& row : kAnswerCases) {
        SCOPED_TRACE(row.name);
        // Each row builds its own caption list, so no text carries over from an earlier row.
        runtime::TextArray list;
        for (const char* caption : row.captions) list.emplace_back(runtime::CopyRuntimeText(caption));
        // 99 matches no caption count in the table, so the count check fails if the callback never
        // stored a count.
        std::size_t buttonCount = 99;
        bool given = false;
        // The first lambda shows the box and its return value becomes run.result; the second gets
        // the box's window handle while it is open and gives the answer.
        const BoxRun run = RunBox(
            [&] { return MessageBoxEx({}, "告警 :", {}, "请回答", {}, list, row.defaultButton); },
            [&](HWND box) {
                buttonCount = BoxButtons(box).size();
                given = Give(row, box);
            });
        // ASSERT ends the whole test, so the rows after the first box that is never found are not
        // run.
        ASSERT_TRUE(run.boxFound);
        EXPECT_TRUE(given) << "the input was refused or the box never took it";
        EXPECT_FALSE(run.rescued) << "the answer did not close the box; " << run.leftOpenInputTarget;
        EXPECT_EQ(buttonCount, row.captions.size());
        EXPECT_EQ(run.result, row.expected);
    }
}

// The folder check's reinstall question: every text reaches the screen as the
// same GBK bytes, the buttons stand in caption order at the bottom right.
TEST(MessageBoxAnswers, ShowsTitleTextAndCaptionsAsGiven) {
    const char title[] = "告警 :";
    const char text[] = "检测到已经安装过抽奖软件，若重新安装将会替换所有的内容，是否重新安装？";
    const runtime::TextArray captions = runtime::CopyRuntimeTexts({"重新安装", "取消"});
    std::string shownTitle, shownText;
    std::vector<std::string> shownCaptions;
    RECT client{}, textPlace{}, firstButton{}, lastButton{};
    // The callback gathers everything it needs while the box is open, and then closes it with the
    // last click.
    const BoxRun run = RunBox([&] { return MessageBoxEx({}, title, {}, text, {}, captions); },
                              [&](HWND box) {
                                  shownTitle = WindowText(box);
                                  const HWND textWindow = BoxTextWindow(box);
                                  shownText = WindowText(textWindow);
                                  const std::vector<HWND> buttons = BoxButtons(box);
                                  for (HWND button : buttons) shownCaptions.push_back(WindowText(button));
                                  ::GetClientRect(box, &client);
                                  ::MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
                                  ::GetWindowRect(textWindow, &textPlace);
                                  // The rectangles are read and the click is made only for exactly
                                  // two buttons; otherwise the rectangles stay zero and the result
                                  // check fails.
                                  if (buttons.size() == 2) {
                                      ::GetWindowRect(buttons.front(), &firstButton);
                                      ::GetWindowRect(buttons.back(), &lastButton);
                                      ClickAt(CentreOf(buttons.back()));
                                  }
                              });
    ASSERT_TRUE(run.boxFound);
    EXPECT_FALSE(run.rescued) << "the box was left open; " << run.leftOpenInputTarget;
    // 2 is 取消, the last caption, which the callback clicked.
    EXPECT_EQ(run.result, 2);
    EXPECT_EQ(shownTitle, title);
    EXPECT_EQ(shownText, text);
    EXPECT_EQ(shownCaptions, (std::vector<std::string>{"重新安装", "取消"}));
    // The whole text fits on one line of at most 400 pixels or wraps below it,
    // and the row of buttons sits under the text at the right edge.
    EXPECT_GT(textPlace.right - textPlace.left, 0);
    EXPECT_GT(textPlace.bottom - textPlace.top, 0);
    // client was mapped to screen coordinates, so it can be compared with the screen rectangles
    // from GetWindowRect.
    EXPECT_LE(textPlace.right, client.right);
    EXPECT_GE(firstButton.top, textPlace.bottom);
    EXPECT_LT(firstButton.right, lastButton.left);
    EXPECT_EQ(firstButton.top, lastButton.top);
    EXPECT_LE(lastButton.right, client.right);
    // The last button must end within 40 pixels of the client's right edge and, on the next check,
    // of its bottom edge.
    EXPECT_GT(lastButton.right, client.right - 40);
    EXPECT_GT(lastButton.bottom, client.bottom - 40);
}

}  // namespace
}  // namespace setup::test
