// The pause that keeps serving window messages: posted messages and timers
// are handled during it, the quit message is kept for the message loop.
#include "runtime/operations/delay.h"

#include <gtest/gtest.h>

#include "common/unique_resource.h"

namespace setup::runtime {
namespace {

// A private message in the WM_APP range, counted only when it reaches the window procedure.
constexpr UINT kPing = WM_APP + 1;
constexpr UINT_PTR kTimerId = 7;

struct Served {
    int pings = 0;
    int ticks = 0;
};

LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The counters are found through the window's user data, which SetUp stores after creation.
    // Messages sent during CreateWindowExA see null and are not counted.
    auto* served = reinterpret_cast<Served*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (served && message == kPing) ++served->pings;
    if (served && message == WM_TIMER && wParam == kTimerId) ++served->ticks;
    // Counting only observes: every message still goes on to the default procedure.
    return ::DefWindowProcA(window, message, wParam, lParam);
}

class DelayWithEventsTest : public ::testing::Test {
protected:
    Served served;
    UniqueWindow window;

    void SetUp() override {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = CountingProcedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DelayWithEventsTest";
        ::RegisterClassA(&windowClass);
        // HWND_MESSAGE makes a message-only window that receives posted messages and timers
        // without being shown. A repeated registration in later tests fails, but the class stays
        // registered from the first.
        window.reset(::CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       windowClass.hInstance, nullptr));
        ASSERT_TRUE(window);
        ::SetWindowLongPtrA(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&served));
    }
};

TEST_F(DelayWithEventsTest, ServesPostedMessagesAndTimersUntilTheTimeHasPassed) {
    ASSERT_TRUE(::PostMessageA(window.get(), kPing, 0, 0));
    // A 50 ms timer over a 400 ms pause would give about 8 ticks. The test asks for only 3 to
    // allow for slow scheduling.
    ASSERT_TRUE(::SetTimer(window.get(), kTimerId, 50, nullptr));
    const ULONGLONG start = ::GetTickCount64();
    DelayWithEvents(400);
    const ULONGLONG elapsed = ::GetTickCount64() - start;
    ::KillTimer(window.get(), kTimerId);

    EXPECT_GE(elapsed, 400u);
    EXPECT_EQ(served.pings, 1);
    EXPECT_GE(served.ticks, 3);
}

TEST_F(DelayWithEventsTest, KeepsTheQuitMessageForTheMessageLoop) {
    ::PostQuitMessage(5);
    ASSERT_TRUE(::PostMessageA(window.get(), kPing, 0, 0));
    DelayWithEvents(100);
    EXPECT_EQ(served.pings, 1) << "messages around the quit message are still served";

    MSG message;
    // With the ping already served, the first message left is WM_QUIT, carrying the exit code 5 in
    // wParam.
    ASSERT_TRUE(::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 5u);
}

TEST_F(DelayWithEventsTest, ReturnsAtOnceForZeroOrLess) {
    for (const int milliseconds : {0, -1000}) {
        ASSERT_TRUE(::PostMessageA(window.get(), kPing, 0, 0));
        DelayWithEvents(milliseconds);
        // For zero and negative times the queued ping must stay unserved. The loop below
        // dispatches it and the count is reset, so the next round starts from an empty queue.
        EXPECT_EQ(served.pings, 0) << milliseconds;
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
        served.pings = 0;
    }
}

ULONGLONG ThreadCpuMilliseconds() {
    FILETIME created, exited, kernel, user;
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
    // The thread's kernel and user times are added as 64-bit counts.
    const auto total = (ULARGE_INTEGER{{kernel.dwLowDateTime, kernel.dwHighDateTime}}.QuadPart +
                        ULARGE_INTEGER{{user.dwLowDateTime, user.dwHighDateTime}}.QuadPart);
    // FILETIME counts 100 ns units, so dividing by 10000 gives milliseconds; for example,
    // 2,500,000 units is 250 ms.
    return total / 10000;
}

TEST_F(DelayWithEventsTest, SleepsInsteadOfSpinningWhileNothingArrives) {
    const ULONGLONG cpuBefore = ThreadCpuMilliseconds();
    DelayWithEvents(1000);
    const ULONGLONG cpuUsed = ThreadCpuMilliseconds() - cpuBefore;
    // Sleeping in the wait costs next to nothing; a loop that polls without
    // sleeping showed well over a third of the second under wine.
    EXPECT_LT(cpuUsed, 100u);
}

}  // namespace
}  // namespace setup::runtime
