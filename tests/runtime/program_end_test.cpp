// How the program ends, seen from outside: exit codes, exit callbacks and
// the fatal-error box, answered with real input.
#include <gtest/gtest.h>

#include "tests/support/desktop.h"

namespace setup::test {
namespace {

std::string HostCommand(const std::string& mode, const std::string& recordPath) {
    return std::string("\"") + RUNTIME_HOST_PATH + "\" " + mode + " \"" + recordPath + "\"";
}

TEST(ProgramEnd, OnlyTheLastPageGoneEndsTheLoopThenEachExitCallbackRunsOnce) {
    const std::string record = TemporaryPath("end");
    ChildProcess host(HostCommand("end", record));
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.WaitForExit(20000));
    EXPECT_EQ(host.exitCode(), 0);
    // A registered twice runs once, in order, after every page has gone; B
    // saw no handler run (0 calls).
    EXPECT_EQ(ReadWholeFile(record), "AB00");
    ::DeleteFileA(record.c_str());
}

TEST(ProgramEnd, FatalErrorsShowTheBoxAndExitWithMinusOneWithoutExitCallbacks) {
    struct Case {
        const char* mode;
        const char* message;
        bool answerWithEnter;
    };
    const Case cases[] = {
        {"fatal-read", "指定窗口或窗口组件不存在或尚未载入", false},
        {"fatal-find", "指定窗口或窗口组件不存在或尚未载入", true},
        // The quit message of the last page's loss must not take the box away.
        {"fatal-after-quit", "指定窗口或窗口组件不存在或尚未载入", false},
        {"fatal-unloading", "指定窗口或窗口组件不存在或尚未载入", false},
        {"bad-pages", "载入窗口模板数据段出错!", false},
        {"no-start", "载入启动窗口失败", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string record = TemporaryPath("fat");
        ChildProcess host(HostCommand(c.mode, record));
        ASSERT_TRUE(host.started());
        HWND box = WaitForTopLevelWindow(host.id(), "错误", 20000);
        ASSERT_NE(box, nullptr);
        // The box waits for the user: nothing closes it on its own.
        EXPECT_FALSE(host.WaitForExit(500)) << "the box closed unanswered";
        const std::string text = MessageBoxText(box);
        EXPECT_EQ(text.rfind("运行时出错!", 0), 0u) << text;
        EXPECT_NE(text.find(std::string("错误信息：") + c.message), std::string::npos) << text;

        if (c.answerWithEnter) {
            // A click on the message gives the box the focus; Enter answers it.
            ClickAt(CentreOf(::GetDlgItem(box, 0xFFFF)));
            PressKey(VK_RETURN);
        } else {
            HWND ok = FindChild(box, "Button");
            ASSERT_NE(ok, nullptr);
            ClickAt(CentreOf(ok));
        }
        ASSERT_TRUE(host.WaitForExit(20000));
        EXPECT_EQ(host.exitCode(), -1);
        EXPECT_FALSE(FileExists(record)) << "an exit callback ran";
    }
}

}  // namespace
}  // namespace setup::test
