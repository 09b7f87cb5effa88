// Helpers for tests that drive real windows: waiting while serving the
// message queue, finding windows, real input through SendInput, reading the
// screen, and child processes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace setup::test {

// Serves this thread's message queue until `condition` holds or `timeoutMs`
// has passed; answers the condition's last value.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

// Serves the message queue for `milliseconds`.
void PumpMessages(DWORD milliseconds);

// Real input: the pointer moves to a point of the screen (absolute over the
// virtual screen), presses and releases the left button there.
void MovePointerTo(POINT screenPoint);
void PressLeftButton();
void ReleaseLeftButton();
void ClickAt(POINT screenPoint);
void PressKey(WORD virtualKey);

// The centre of a window, in screen coordinates.
POINT CentreOf(HWND window);
// A point of a window's client area, in screen coordinates.
POINT ClientToScreenPoint(HWND window, int x, int y);

// The colour of one pixel as the screen shows it now.
COLORREF ScreenPixel(int x, int y);

// The first visible top-level window of process `processId` (any process
// when 0) whose title is `title` (any title when null).
HWND FindTopLevelWindow(DWORD processId, const char* title);
// Waits, serving the queue, for such a window.
HWND WaitForTopLevelWindow(DWORD processId, const char* title, DWORD timeoutMs = 10000);

// The text of a window (GetWindowTextA), and of a message box's message.
std::string WindowText(HWND window);
std::string MessageBoxText(HWND box);
// The first child of `parent` whose class is `className` and, when given, whose text is `text`.
HWND FindChild(HWND parent, const char* className, const char* text = nullptr);

// A child process started from a command line.
class ChildProcess {
public:
    explicit ChildProcess(const std::string& commandLine);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return process_ != nullptr; }
    DWORD id() const { return id_; }
    // Waits for the process to end; false on timeout.
    bool WaitForExit(DWORD timeoutMs);
    // The exit code as a signed number (-1 for 0xFFFFFFFF).
    int exitCode() const;

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// A path for a temporary file that does not exist yet.
std::string TemporaryPath(const char* prefix);
bool FileExists(const std::string& path);
std::string ReadWholeFile(const std::string& path);

}  // namespace setup::test
