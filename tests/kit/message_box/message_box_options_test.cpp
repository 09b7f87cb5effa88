// The options the wizard leaves out: the tick box, whose state is written
// back however the box closes, and the automatic close, which answers 0.
#include <gtest/gtest.h>

#include "kit/message_box/message_box.h"
#include "tests/kit/message_box/message_box_test_support.h"
#include "tests/support/desktop.h"

namespace setup::test {
namespace {

using kit::MessageBoxEx;

// The tick box is found by this caption among the box's Button children.
constexpr char kTickBoxText[] = "不再提示";

TEST(MessageBoxOptions, TickBoxStateIsWrittenBack) {
    struct TickCase {
        const char* name;
        bool startsTicked;
        bool click;
        bool closeWithButton;  // else Esc
        bool expected;
        int expectedResult;
    };
    // A click flips the starting state. Esc still writes the state back, and it answers 0, while
    // the first button answers 1.
    const TickCase cases[] = {
        {"unticked, clicked, then a button", false, true, true, true, 1},
        {"ticked, clicked, then a button", true, true, true, false, 1},
        {"ticked, left alone, then Esc", true, false, false, true, 0},
        {"unticked, clicked, then Esc", false, true, false, true, 0},
    };
    const runtime::TextArray captions = runtime::CopyRuntimeTexts({"确定", "取消"});
    for (const TickCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The box reads its initial tick from this value and writes the final tick into it when it
        // closes.
        bool state = row.startsTicked;
        bool tickBoxFound = false;
        const BoxRun run = RunBox(
            [&] { return MessageBoxEx({}, "提示", {}, "请回答", {}, captions, 0, nullptr, kTickBoxText, &state); },
            [&](HWND box) {
                const HWND tickBox = ::FindWindowExA(box, nullptr, "Button", kTickBoxText);
                tickBoxFound = tickBox != nullptr;
                if (tickBox && row.click) {
                    // The check state before the click, so the wait below can tell when the click
                    // has landed.
                    const LRESULT before = ::SendMessageW(tickBox, BM_GETCHECK, 0, 0);
                    ClickAt(CentreOf(tickBox));
                    // The box is closed only once the tick has changed, so the close does not
                    // overtake the click.
                    PollUntil([&] { return ::SendMessageW(tickBox, BM_GETCHECK, 0, 0) != before; }, 2000);
                }
                const std::vector<HWND> buttons = BoxButtons(box);
                // If no push button is found, Esc is used instead.
                if (row.closeWithButton && !buttons.empty()) {
                    ClickAt(CentreOf(buttons[0]));
                } else {
                    PressKeysToClose(box, {VK_ESCAPE});
                }
            });
        ASSERT_TRUE(run.boxFound);
        EXPECT_FALSE(run.rescued) << "the box was left open; " << run.leftOpenInputTarget;
        EXPECT_TRUE(tickBoxFound);
        EXPECT_EQ(run.result, row.expectedResult);
        EXPECT_EQ(state, row.expected);
    }
}

// The last argument, 300, is the automatic close. The action does nothing, so only that timer can
// close the box, and not being rescued shows that it did.
TEST(MessageBoxOptions, AutomaticCloseAnswersZero) {
    const runtime::TextArray captions = runtime::CopyRuntimeTexts({"确定", "取消"});
    const BoxRun run = RunBox(
        [&] { return MessageBoxEx({}, "提示", {}, "请回答", {}, captions, 0, nullptr, nullptr, nullptr, 300); },
        [](HWND) {});
    ASSERT_TRUE(run.boxFound);
    EXPECT_FALSE(run.rescued) << "the box did not close by itself; " << run.leftOpenInputTarget;
    EXPECT_EQ(run.result, 0);
}

}  // namespace
}  // namespace setup::test
