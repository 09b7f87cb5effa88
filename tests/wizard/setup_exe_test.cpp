// setup.exe as a user meets it: the welcome page, centred and without a
// frame, and the skin's close button that ends the installer with code 0.
#include <gtest/gtest.h>

#include "tests/support/desktop.h"

namespace setup::test {
namespace {

TEST(SetupExe, ShowsTheWelcomePageAndItsCloseButtonEndsTheProcessWithZero) {
    ChildProcess setup(std::string("\"") + SETUP_EXE_PATH + "\"");
    ASSERT_TRUE(setup.started());
    HWND page = WaitForTopLevelWindow(setup.id(), "", 20000);
    ASSERT_NE(page, nullptr);

    RECT rect{};
    ::GetWindowRect(page, &rect);
    EXPECT_EQ(rect.right - rect.left, 636);
    EXPECT_EQ(rect.bottom - rect.top, 387);
    EXPECT_EQ(rect.left, (::GetSystemMetrics(SM_CXSCREEN) - 636) / 2);
    EXPECT_EQ(rect.top, (::GetSystemMetrics(SM_CYSCREEN) - 387) / 2);
    EXPECT_EQ(::GetWindowLongPtrA(page, GWL_STYLE) & WS_CAPTION, 0);

    PumpMessages(500);
    ClickAt(PageCloseButtonCentre(page));
    ASSERT_TRUE(setup.WaitForExit(20000));
    EXPECT_EQ(setup.exitCode(), 0);
}

}  // namespace
}  // namespace setup::test
