/*
 * Test helpers for driving real windows: a wait that keeps serving the message queue, synthetic
 * mouse and key input, finding and reading windows, screen points and pixels, a child process, and
 * temporary files. Every helper that waits goes through WaitUntil, so this thread's windows keep
 * handling their messages while a test waits. Each input helper sends one SendInput step and then
 * serves the queue for 50 ms, so the receiver handles that step before the next one arrives. The
 * window search passes one WindowSearch record through EnumWindows' parameter to the callback.
 */
#include "tests/support/desktop.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace setup::test {

// Drains the queue before each check, so the condition sees what the dispatched messages did.
// After the deadline it asks once more, so a change during the last sleep still counts. The sleep
// wakes early on any input and otherwise lasts 10 ms.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        if (condition()) return true;
        if (::GetTickCount64() >= deadline) return condition();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpMessages(DWORD milliseconds) {
    // A condition that never holds makes WaitUntil serve the queue for the whole time.
    WaitUntil([] { return false; }, milliseconds);
}

namespace {

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
}

}  // namespace

void MovePointerTo(POINT screenPoint) {
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // Absolute coordinates run from 0 to 65535 over the virtual screen.
    const LONG dx = static_cast<LONG>(((screenPoint.x - left) * 65535LL + width / 2) / (width - 1));
    // Rounds to the nearest unit and divides by size minus one, so the last pixel lands on 65535.
    // With a virtual screen starting at 0 and 1080 high, y 1079 gives (1079*65535+540)/1079 =
    // 65535, and y 0 gives 540/1079 = 0.
    const LONG dy = static_cast<LONG>(((screenPoint.y - top) * 65535LL + height / 2) / (height - 1));
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK, dx, dy);
    PumpMessages(50);
}

void PressLeftButton() {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    PumpMessages(50);
}

void ReleaseLeftButton() {
    SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(50);
}

void ClickAt(POINT screenPoint) {
    MovePointerTo(screenPoint);
    PressLeftButton();
    ReleaseLeftButton();
}

void PressKey(WORD virtualKey) {
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = virtualKey;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    PumpMessages(50);
}

// The window rectangle includes the frame, so this is the centre of the whole window in screen
// coordinates, not of its client area.
POINT CentreOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT ClientToScreenPoint(HWND window, int x, int y) {
    POINT point{x, y};
    ::ClientToScreen(window, &point);
    return point;
}

COLORREF ScreenPixel(int x, int y) {
    HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, x, y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

namespace {

struct WindowSearch {
    DWORD processId;
    const char* title;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first match. A zero processId or a null title leaves
// that test out, and hidden windows never match.
BOOL CALLBACK MatchTopLevel(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (!::IsWindowVisible(window)) return TRUE;
    if (search->processId && owner != search->processId) return TRUE;
    if (search->title && WindowText(window) != search->title) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND FindTopLevelWindow(DWORD processId, const char* title) {
    WindowSearch search{processId, title, nullptr};
    ::EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForTopLevelWindow(DWORD processId, const char* title, DWORD timeoutMs) {
    HWND found = nullptr;
    // The lambda assigns `found` as it checks, so the caller gets the window the last check saw,
    // or null on timeout.
    WaitUntil([&] { return (found = FindTopLevelWindow(processId, title)) != nullptr; }, timeoutMs);
    return found;
}

std::string WindowText(HWND window) {
    char text[4096] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string MessageBoxText(HWND box) {
    // A message box shows its message in the static control with id 0xFFFF.
    HWND message = ::GetDlgItem(box, 0xFFFF);
    return message ? WindowText(message) : std::string();
}

// Only direct children are searched, in Z order. A null className matches any class, and a null
// text takes the first child found.
HWND FindChild(HWND parent, const char* className, const char* text) {
    for (HWND child = ::FindWindowExA(parent, nullptr, className, nullptr); child;
         child = ::FindWindowExA(parent, child, className, nullptr)) {
        if (!text || WindowText(child) == text) return child;
    }
    return nullptr;
}

ChildProcess::ChildProcess(const std::string& commandLine) {
    // CreateProcessA may write into the command line, so it gets a writable, null-terminated copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Only the process handle is kept. The thread handle is closed at once.
    if (::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        process_ = info.hProcess;
        id_ = info.dwProcessId;
        ::CloseHandle(info.hThread);
    }
}

ChildProcess::~ChildProcess() {
    if (!process_) return;
    // Terminates only a process that is still running, with exit code 99.
    if (::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) ::TerminateProcess(process_, 99);
    ::CloseHandle(process_);
}

bool ChildProcess::WaitForExit(DWORD timeoutMs) {
    if (!process_) return false;
    return WaitUntil([&] { return ::WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, timeoutMs);
}

int ChildProcess::exitCode() const {
    DWORD code = 0;
    // 99 when there is no process or the query fails. While the process is still running,
    // GetExitCodeProcess reports STILL_ACTIVE.
    if (!process_ || !::GetExitCodeProcess(process_, &code)) return 99;
    return static_cast<int>(code);
}

// GetTempFileNameA with 0 creates an empty file to reserve a unique name. Deleting that file
// leaves the path free for the caller.
std::string TemporaryPath(const char* prefix) {
    char folder[MAX_PATH] = {};
    char path[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    ::GetTempFileNameA(folder, prefix, 0, path);
    ::DeleteFileA(path);
    return path;
}

bool FileExists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

}  // namespace setup::test
