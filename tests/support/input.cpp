/*
 * Synthesizes real user input through SendInput and serves the queue for 50 ms after each step.
 * ClickAt and ClickTwiceQuickly share one record of the last press, so a plain click first waits
 * out the double-click time when it would otherwise pair with the previous press. PressKeysToClose
 * builds on PressKeys: it waits for the window to take input, sends the keys, and when the window
 * stays open without taking input, clicks its caption and tries once more.
 */
#include "tests/support/input.h"

#include <cstdlib>
#include <thread>
#include <vector>

#include "tests/support/screen.h"
#include "tests/support/waiting.h"
#include "tests/support/window_search.h"

namespace setup::test {
namespace {

// Gives the receiving thread time to take one step of input before the next.
constexpr DWORD kInputPauseMs = 50;

bool Send(std::vector<INPUT> inputs) {
    // SendInput returns how many events it inserted. Fewer than requested means some were refused.
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    const bool taken = Send({input});
    PumpMessages(kInputPauseMs);
    return taken;
}

INPUT KeyInput(WORD virtualKey, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    return input;
}

// The last press of ClickAt or ClickTwiceQuickly: when and where.
struct LastPress {
    bool any = false;
    DWORD time = 0;
    POINT point{};
};

LastPress& LastClickPress() {
    static LastPress last;
    return last;
}

// The rectangle is centred on the earlier press, with half its size on each side. If
// SM_CXDOUBLECLK is 4, points up to 2 pixels apart count.
bool WithinDoubleClickRectangle(POINT a, POINT b) {
    return std::abs(a.x - b.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(a.y - b.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// A press at `point` that Windows and the program see as a click of its own.
void WaitOutDoubleClick(POINT point) {
    const LastPress& last = LastClickPress();
    if (!last.any || !WithinDoubleClickRectangle(last.point, point)) return;
    // Unsigned subtraction keeps this right across a GetTickCount wrap.
    const DWORD since = ::GetTickCount() - last.time;
    const DWORD doubleClickTime = ::GetDoubleClickTime();
    // With a 500 ms double-click time and a press 200 ms ago, it serves the queue for 350 ms.
    if (since <= doubleClickTime) PumpMessages(doubleClickTime - since + kInputPauseMs);
}

bool PressAndRelease(POINT point) {
    // Recorded before sending, so the time is taken just before the press.
    LastClickPress() = LastPress{true, ::GetTickCount(), point};
    const bool pressed = SendMouse(MOUSEEVENTF_LEFTDOWN);
    const bool released = SendMouse(MOUSEEVENTF_LEFTUP);
    return pressed && released;
}

bool MovePointer(POINT screenPoint) {
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // Absolute coordinates run from 0 to 65535 over the virtual screen.
    const LONG dx = static_cast<LONG>(((screenPoint.x - left) * 65535LL + width / 2) / (width - 1));
    const LONG dy = static_cast<LONG>(((screenPoint.y - top) * 65535LL + height / 2) / (height - 1));
    return SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK, dx, dy);
}

}  // namespace

void MovePointerTo(POINT screenPoint) { MovePointer(screenPoint); }

void PressLeftButton() { SendMouse(MOUSEEVENTF_LEFTDOWN); }

void ReleaseLeftButton() { SendMouse(MOUSEEVENTF_LEFTUP); }

bool ClickAt(POINT screenPoint) {
    WaitOutDoubleClick(screenPoint);
    // Every step is sent even after a refusal, so the button is never left down.
    const bool moved = MovePointer(screenPoint);
    const bool clicked = PressAndRelease(screenPoint);
    return moved && clicked;
}

bool ClickTwiceQuickly(POINT first, POINT second, const std::function<bool()>& ready) {
    if (!ClickAt(first)) return false;
    const DWORD firstPress = LastClickPress().time;
    const DWORD doubleClickTime = ::GetDoubleClickTime();
    if (!WaitUntil(ready, doubleClickTime)) return false;
    // At the same point no move is sent, so nothing comes between the two presses.
    const bool moved = (first.x == second.x && first.y == second.y) || MovePointer(second);
    const DWORD secondPress = ::GetTickCount();
    const bool clicked = PressAndRelease(second);
    // If the first press is at 1000, the second at 1400 and the double-click time is 500, the
    // difference of 400 passes.
    return moved && clicked && secondPress - firstPress <= doubleClickTime;
}

void PressKey(WORD virtualKey) { PressKeys({virtualKey}); }

bool PressKeys(std::initializer_list<WORD> virtualKeys) {
    std::vector<INPUT> inputs;
    for (WORD key : virtualKeys) inputs.push_back(KeyInput(key, false));
    // Walks backwards, so {VK_MENU, VK_F4} sends Alt down, F4 down, F4 up, Alt up.
    for (auto key = virtualKeys.end(); key != virtualKeys.begin();) inputs.push_back(KeyInput(*--key, true));
    const bool taken = Send(inputs);
    PumpMessages(kInputPauseMs);
    return taken;
}

bool PressKeysToClose(HWND window, std::initializer_list<WORD> virtualKeys) {
    constexpr DWORD kCloseMs = 2000;
    const auto closed = [window] { return !::IsWindow(window); };
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) {
            POINT caption;
            if (FindNonClientPoint(window, HTCAPTION, &caption)) ClickAt(caption);
        }
        if (!PollUntil([&] { return closed() || TakesInput(window); })) return false;
        if (closed()) return true;
        if (!PressKeys(virtualKeys)) return false;
        // True when the window closed, or when it stayed open but still takes input, because then
        // it took the keys. Only a window that neither closed nor takes input gets the second
        // attempt.
        if (PollUntil(closed, kCloseMs) || TakesInput(window)) return true;
    }
    return true;
}

void GiveInputWhileThisThreadIsBusy(const std::function<void()>& input) {
    // Joined at once: this thread blocks in join and dispatches nothing, so the input waits in its
    // windows' queue.
    std::thread person(input);
    person.join();
}

}  // namespace setup::test
