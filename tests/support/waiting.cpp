/*
 * WaitUntil drains this thread's queue before each look at the condition, then sleeps in
 * MsgWaitForMultipleObjects for up to 10 ms so that new input wakes it. PollUntil only sleeps
 * between looks.
 */
#include "tests/support/waiting.h"

namespace setup::test {

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        if (condition()) return true;
        // One last look after the deadline, so a condition that came true during the final wait
        // still counts.
        if (::GetTickCount64() >= deadline) return condition();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpMessages(DWORD milliseconds) {
    WaitUntil([] { return false; }, milliseconds);
}

bool PollUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD pollMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (::GetTickCount64() >= deadline) return false;
        ::Sleep(pollMs);
    }
}

}  // namespace setup::test
