// While a box is open it is modal over every other window of the process, yet
// the thread's queue is still served; afterwards the windows are as before.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/unique_resource.h"
#include "kit/message_box/message_box.h"
#include "tests/kit/message_box/message_box_test_support.h"
#include "tests/support/desktop.h"

namespace setup::test {
namespace {

using kit::MessageBoxEx;

constexpr wchar_t kPageClass[] = L"MessageBoxTestPage";
// Posted to a page before a box opens: records whether a box was open when
// the message was served.
constexpr UINT kRecordBoxMessage = WM_APP + 1;
// Posted to a page before a box opens: destroys the page, as the run time's
// queued unload of a page does.
constexpr UINT kUnloadMessage = WM_APP + 2;

struct PageRecord {
    std::atomic<bool> servedWhileBoxOpen{false};
};

LRESULT CALLBACK PageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRecordBoxMessage) {
        auto* record = reinterpret_cast<PageRecord*>(lParam);
        record->servedWhileBoxOpen =
            FindTopLevelWindowOfClass(::GetCurrentProcessId(), kit::kMessageBoxWindowClass) != nullptr;
        return 0;
    }
    if (message == kUnloadMessage) {
        ::DestroyWindow(window);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// A visible top-level window of this thread standing in for a page.
UniqueWindow MakePage(int left) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = PageProcedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kPageClass;
    ::RegisterClassExW(&windowClass);  // once per process; later calls fail harmlessly
    return UniqueWindow(::CreateWindowExW(0, kPageClass, L"page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, 40, 300,
                                          200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
}

// A top-level window on a thread of its own, serving its own queue.
class OtherThreadPage {
public:
    OtherThreadPage() {
        thread_ = std::thread([this] {
            window_ = ::CreateWindowExW(0, L"STATIC", L"other thread", WS_OVERLAPPED | WS_VISIBLE, 700, 40, 200, 100,
                                        nullptr, nullptr, nullptr, nullptr);
            threadId_ = ::GetCurrentThreadId();
            MSG message;
            ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before we say ready
            ready_ = true;
            while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
            ::DestroyWindow(window_);
        });
        PollUntil([this] { return ready_.load(); }, 5000);
    }
    ~OtherThreadPage() {
        ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND window() const { return window_; }

private:
    std::thread thread_;
    std::atomic<bool> ready_{false};
    HWND window_ = nullptr;
    DWORD threadId_ = 0;
};

TEST(MessageBoxModality, DisablesTheProcessWindowsWhileOpenAndRestoresThemAfter) {
    const UniqueWindow activePage = MakePage(40);
    const UniqueWindow disabledPage = MakePage(360);
    ASSERT_TRUE(activePage && disabledPage);
    ::EnableWindow(disabledPage.get(), FALSE);
    OtherThreadPage otherThread;
    ASSERT_NE(otherThread.window(), nullptr);
    ::SetForegroundWindow(activePage.get());
    ::SetActiveWindow(activePage.get());
    ASSERT_EQ(::GetActiveWindow(), activePage.get());

    bool activeEnabledDuring = true, disabledEnabledDuring = true, otherEnabledDuring = true, boxEnabled = false;
    const runtime::TextArray captions = runtime::CopyRuntimeTexts({"确定", "取消"});
    const BoxRun run =
        RunBox([&] { return MessageBoxEx({}, "退出", {}, "确定退出软件安装吗？", {}, captions); },
               [&](HWND box) {
                   activeEnabledDuring = ::IsWindowEnabled(activePage.get());
                   disabledEnabledDuring = ::IsWindowEnabled(disabledPage.get());
                   otherEnabledDuring = ::IsWindowEnabled(otherThread.window());
                   boxEnabled = ::IsWindowEnabled(box);
                   // A click on the disabled page does not reach it; the box stays open.
                   ClickAt(CentreOf(activePage.get()));
                   const std::vector<HWND> buttons = BoxButtons(box);
                   if (::IsWindow(box) && buttons.size() == 2) ClickAt(CentreOf(buttons[1]));
               });
    ASSERT_TRUE(run.boxFound);
    EXPECT_FALSE(run.rescued) << "the box was left open; " << run.leftOpenInputTarget;
    EXPECT_EQ(run.result, 2);
    EXPECT_FALSE(activeEnabledDuring);
    EXPECT_FALSE(disabledEnabledDuring);
    EXPECT_FALSE(otherEnabledDuring);
    EXPECT_TRUE(boxEnabled);

    EXPECT_TRUE(::IsWindowEnabled(activePage.get()));
    EXPECT_FALSE(::IsWindowEnabled(disabledPage.get())) << "a window disabled before the box must stay disabled";
    EXPECT_TRUE(::IsWindowEnabled(otherThread.window()));
    EXPECT_EQ(::GetActiveWindow(), activePage.get());
}

// A page change posts the old page's unload before a handler may open a box
// (the exit question); the unload must still happen while the box is open.
TEST(MessageBoxModality, ServesMessagesPostedBeforeTheBoxOpened) {
    const UniqueWindow page = MakePage(40);
    HWND unloadedPage = MakePage(360).release();
    ASSERT_TRUE(page && unloadedPage);
    PageRecord record;
    ASSERT_TRUE(::PostMessageW(page.get(), kRecordBoxMessage, 0, reinterpret_cast<LPARAM>(&record)));
    ASSERT_TRUE(::PostMessageW(unloadedPage, kUnloadMessage, 0, 0));

    bool unloadedWhileOpen = false;
    const runtime::TextArray captions = runtime::CopyRuntimeTexts({"确定", "取消"});
    const BoxRun run =
        RunBox([&] { return MessageBoxEx({}, "退出", {}, "确定退出软件安装吗？", {}, captions); },
               [&](HWND box) {
                   unloadedWhileOpen =
                       PollUntil([&] { return record.servedWhileBoxOpen && !::IsWindow(unloadedPage); }, 5000);
                   const std::vector<HWND> buttons = BoxButtons(box);
                   if (!buttons.empty()) ClickAt(CentreOf(buttons[0]));
               });
    ASSERT_TRUE(run.boxFound);
    EXPECT_FALSE(run.rescued) << "the box was left open; " << run.leftOpenInputTarget;
    EXPECT_EQ(run.result, 1);
    EXPECT_TRUE(record.servedWhileBoxOpen);
    EXPECT_TRUE(unloadedWhileOpen);
    EXPECT_TRUE(::IsWindowEnabled(page.get()));
}

// The run time's message loop ends on WM_QUIT; a box open at that moment
// closes and leaves the WM_QUIT for that loop.
TEST(MessageBoxModality, QuitMessageClosesTheBoxAndReachesTheOuterLoop) {
    const DWORD uiThread = ::GetCurrentThreadId();
    const runtime::TextArray captions = runtime::CopyRuntimeTexts({"确定", "取消"});
    const BoxRun run = RunBox([&] { return MessageBoxEx({}, "退出", {}, "确定退出软件安装吗？", {}, captions); },
                              [&](HWND) { ::PostThreadMessageW(uiThread, WM_QUIT, 7, 0); });
    ASSERT_TRUE(run.boxFound);
    EXPECT_FALSE(run.rescued);
    EXPECT_EQ(run.result, 0);
    MSG message;
    ASSERT_TRUE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}

}  // namespace
}  // namespace setup::test
