// Dropping the input given while the thread served no messages: real clicks
// (in the client area and on the caption), keys and Alt+F4, given through
// SendInput from a helper thread while the window's thread is busy, are
// taken out of the queue and never reach the window; posted messages and
// the quit message stay; a press that captured the pointer does not stay
// held when its release is dropped.
#include "runtime/operations/pending_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "common/unique_resource.h"
#include "tests/support/desktop.h"

namespace setup::runtime {
namespace {

constexpr UINT kPing = WM_APP + 1;

// What reached the window through its procedure.
struct Seen {
    std::vector<UINT> actions;  // input, and what input brings about
    int pings = 0;
    bool captureLost = false;
};

bool IsAction(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEMOVE) ||
           (message >= WM_NCLBUTTONDOWN && message <= WM_NCXBUTTONDBLCLK) || message == WM_SYSCOMMAND ||
           message == WM_CLOSE;
}

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* seen = reinterpret_cast<Seen*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (seen) {
        if (IsAction(message)) seen->actions.push_back(message);
        if (message == kPing) ++seen->pings;
        if (message == WM_CAPTURECHANGED) seen->captureLost = true;
        // As a button does: the pointer is the window's until the release.
        if (message == WM_LBUTTONDOWN) ::SetCapture(window);
        if (message == WM_LBUTTONUP) ::ReleaseCapture();
        if (message == WM_CLOSE) return 0;  // noted; the window stays for the next case
        if (message == WM_NCLBUTTONDOWN) return 0;  // no move loop on the caption
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

class DiscardPendingInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = RecordingProcedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DiscardPendingInputTest";
        ::RegisterClassA(&windowClass);
        window_.reset(::CreateWindowExA(0, windowClass.lpszClassName, "pending input",
                                        WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr,
                                        windowClass.hInstance, nullptr));
        ASSERT_TRUE(window_);
        ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&seen_));
        ::SetForegroundWindow(window_.get());
        ASSERT_TRUE(test::WaitUntil([&] { return test::TakesInput(window_.get()); }));
        test::PumpMessages(300);
        seen_ = Seen{};
    }

    POINT ClientPoint() const { return test::ClientToScreenPoint(window_.get(), 200, 150); }
    POINT CaptionPoint() const {
        RECT rect{};
        ::GetWindowRect(window_.get(), &rect);
        return POINT{(rect.left + rect.right) / 2, rect.top + ::GetSystemMetrics(SM_CYCAPTION) / 2 + 2};
    }

    Seen seen_;
    UniqueWindow window_;
};

TEST_F(DiscardPendingInputTest, InputGivenWhileBusyNeverReachesTheWindow) {
    const struct {
        const char* name;
        std::function<void()> input;
        int messages;  // at least this many are queued for it
    } cases[] = {
        {"click in the client area", [&] { test::ClickAt(ClientPoint()); }, 2},
        {"click on the caption", [&] { test::ClickAt(CaptionPoint()); }, 2},
        {"key", [] { test::PressKey('A'); }, 2},
        {"Alt+F4", [] { test::PressKeys({VK_MENU, VK_F4}); }, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen_ = Seen{};
        ASSERT_TRUE(::PostMessageA(window_.get(), kPing, 0, 0));
        ::PostQuitMessage(3);
        test::GiveInputWhileThisThreadIsBusy(c.input);

        const int discarded = DiscardPendingInput();
        std::printf("%s: %d input messages dropped\n", c.name, discarded);
        EXPECT_GE(discarded, c.messages);

        MSG quit;
        ASSERT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit message was dropped";
        EXPECT_EQ(quit.wParam, 3u);
        test::PumpMessages(300);
        EXPECT_EQ(seen_.pings, 1) << "a posted message was dropped";
        EXPECT_TRUE(seen_.actions.empty()) << "first that reached the window: 0x" << std::hex
                                           << (seen_.actions.empty() ? 0 : seen_.actions.front());
        EXPECT_FALSE(::GetKeyState(VK_MENU) & 0x8000) << "Alt stays down";
    }

    // Input given while the thread serves its queue reaches the window again.
    seen_ = Seen{};
    test::ClickAt(ClientPoint());
    test::PumpMessages(200);
    EXPECT_EQ(seen_.actions, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

// The press was served (the window took the pointer), the release came while
// the thread was busy: the window gives the pointer up, as after a release.
TEST_F(DiscardPendingInputTest, APressWhoseReleaseIsDroppedDoesNotStayHeld) {
    test::MovePointerTo(ClientPoint());
    test::PressLeftButton();
    ASSERT_EQ(::GetCapture(), window_.get());
    test::GiveInputWhileThisThreadIsBusy([] { test::ReleaseLeftButton(); });

    EXPECT_GE(DiscardPendingInput(), 1);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(seen_.captureLost);
    test::PumpMessages(200);
    EXPECT_EQ(seen_.actions, (std::vector<UINT>{WM_LBUTTONDOWN})) << "the release was served";
}

}  // namespace
}  // namespace setup::runtime
