// Finding windows on the desktop and reading their texts: top-level windows
// by process, title or class, and the children of a window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace setup::test {

// The first visible top-level window of process `processId` (any process
// when 0) whose title is `title` (any title when null).
HWND FindTopLevelWindow(DWORD processId, const char* title);
// Waits, serving the queue (WaitUntil), for such a window.
HWND WaitForTopLevelWindow(DWORD processId, const char* title, DWORD timeoutMs = 10000);

// The first visible top-level window of process `processId` whose class is
// `className` (compared as Windows compares class names, ignoring case).
HWND FindTopLevelWindowOfClass(DWORD processId, const wchar_t* className);

// Whether the window would take a person's input now: it is the foreground
// window and the keyboard focus of its thread is on it or one of its children.
// A window shows before it is activated and focused, and input sent in
// between goes elsewhere.
bool TakesInput(HWND window);
// Where a person's input would go now, for failure messages: the foreground
// window and its thread's focus, each with its class and whether it is
// `window` or inside it.
std::string DescribeInputTarget(HWND window);

// The whole text of a window (GetWindowTextA: GBK under code page 936).
std::string WindowText(HWND window);
// The message of a message box made by Windows' MessageBox.
std::string MessageBoxText(HWND box);

// The first child of `parent` whose class is `className` and, when given,
// whose text is `text`.
HWND FindChild(HWND parent, const char* className, const char* text = nullptr);
// The texts of every child of `parent` of class `className`, each followed by "\n".
std::string ChildTexts(HWND parent, const char* className);
// The direct children of `parent` of class `className` (e.g. L"Button"),
// sorted left to right by their place on the screen.
std::vector<HWND> ChildrenLeftToRight(HWND parent, const wchar_t* className);
// The direct children of `parent` that are push buttons (a tick box is of
// class "Button" too), left to right.
std::vector<HWND> PushButtonsLeftToRight(HWND parent);

}  // namespace setup::test
