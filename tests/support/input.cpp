#include "tests/support/input.h"

#include <vector>

namespace setup::testing {
namespace {

// Absolute mouse input runs from 0 to 65535 across the primary screen; rounding
// up makes Windows' scaling back land on the very pixel asked for.
LONG ToAbsolute(LONG pixel, int screenSize) {
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

INPUT MouseInput(DWORD flags, POINT point) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = ToAbsolute(point.x, ::GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = ToAbsolute(point.y, ::GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

INPUT KeyInput(WORD virtualKey, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    return input;
}

bool Send(std::vector<INPUT> inputs) {
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

// Gives the receiving thread time to take one step of input before the next,
// as a person's hand would.
constexpr DWORD kInputPauseMs = 50;

}  // namespace

bool ClickAt(POINT point) {
    if (!Send({MouseInput(MOUSEEVENTF_MOVE, point)})) return false;
    ::Sleep(kInputPauseMs);
    if (!Send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN, point)})) return false;
    ::Sleep(kInputPauseMs);
    return Send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP, point)});
}

bool PressKeys(std::initializer_list<WORD> virtualKeys) {
    std::vector<INPUT> inputs;
    for (WORD key : virtualKeys) inputs.push_back(KeyInput(key, false));
    for (auto key = virtualKeys.end(); key != virtualKeys.begin();) inputs.push_back(KeyInput(*--key, true));
    return Send(inputs);
}

}  // namespace setup::testing
