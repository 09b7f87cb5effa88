// Real input for the desktop tests: finding a window of a process, clicking
// it and typing into it through SendInput, as a user would.
#pragma once

#include <windows.h>

#include <string>

#include "tests/runtime_operations/wine_host.h"

namespace setup::testing {

inline std::string WindowText(HWND window) {
    char text[1024] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

inline std::string ClassOf(HWND window) {
    char name[256] = "";
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

// The first visible top-level window of `processId` whose class is
// `className` (any class when null), waiting up to `timeoutMs` for it.
inline HWND WaitForProcessWindow(DWORD processId, const char* className, DWORD timeoutMs = 20000) {
    struct Search {
        DWORD processId;
        const char* className;
        HWND found;
    } search{processId, className, nullptr};
    WaitUntil(
        [&] {
            ::EnumWindows(
                [](HWND window, LPARAM parameter) -> BOOL {
                    auto* s = reinterpret_cast<Search*>(parameter);
                    DWORD owner = 0;
                    ::GetWindowThreadProcessId(window, &owner);
                    if (owner != s->processId || !::IsWindowVisible(window)) return TRUE;
                    if (s->className && ClassOf(window) != s->className) return TRUE;
                    s->found = window;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    return search.found;
}

// The first child of `parent` of class `className`, or null.
inline HWND FindChildOfClass(HWND parent, const char* className) {
    return ::FindWindowExA(parent, nullptr, className, nullptr);
}

// The texts of every child of `parent` of class `className`, joined by "\n".
inline std::string ChildTexts(HWND parent, const char* className) {
    std::string texts;
    for (HWND child = ::FindWindowExA(parent, nullptr, className, nullptr); child;
         child = ::FindWindowExA(parent, child, className, nullptr)) {
        texts += WindowText(child) + "\n";
    }
    return texts;
}

inline void SendOne(INPUT input) { ::SendInput(1, &input, sizeof input); }

// A left click at screen point (x, y), moving the pointer there first.
inline void ClickAt(int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(x * 65535.0 / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(y * 65535.0 / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendOne(input);
    ::Sleep(50);
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendOne(input);
    ::Sleep(30);
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendOne(input);
    ::Sleep(50);
}

// A left click at the centre of `window`.
inline void ClickWindow(HWND window) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

inline void PressKey(WORD key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    SendOne(input);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    SendOne(input);
    ::Sleep(30);
}

inline void HoldKey(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendOne(input);
}

// Types `text` (GBK) character by character as Unicode key strokes.
inline void TypeText(const std::string& text) {
    wchar_t wide[1024];
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, 1024);
    for (int i = 0; i + 1 < length; ++i) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = wide[i];
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        SendOne(input);
        input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendOne(input);
    }
    ::Sleep(50);
}

}  // namespace setup::testing
