#include "runtime/operations/delay.h"

#include <windows.h>

namespace setup::runtime {

namespace {

// Serves every message waiting in the thread's queue. Returns true when it
// took a quit message out of the queue; its code is stored in `quitCode`.
bool ServePendingMessages(WPARAM& quitCode) {
    bool sawQuit = false;
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            sawQuit = true;
            quitCode = message.wParam;
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return sawQuit;
}

}  // namespace

void DelayWithEvents(int milliseconds) {
    if (milliseconds <= 0) return;
    const ULONGLONG start = ::GetTickCount64();
    const auto duration = static_cast<ULONGLONG>(milliseconds);
    WPARAM quitCode = 0;
    for (;;) {
        if (ServePendingMessages(quitCode)) {
            // The quit message comes when the last page has gone: the program
            // is ending and nothing is left to keep alive. The message loop
            // gets it back.
            ::PostQuitMessage(static_cast<int>(quitCode));
            return;
        }
        const ULONGLONG elapsed = ::GetTickCount64() - start;
        if (elapsed > duration) return;
        // Sleeps until a message arrives or the time is up; MWMO_INPUTAVAILABLE
        // also wakes for messages that were already queued but not yet served.
        const DWORD remaining = static_cast<DWORD>(duration - elapsed + 1);
        ::MsgWaitForMultipleObjectsEx(0, nullptr, remaining, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

}  // namespace setup::runtime
