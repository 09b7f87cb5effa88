// Finding and reading windows for desktop tests: this process's top-level
// windows by class, children by class or text, and screen points to click.
// Implemented here; called by the desktop tests (from any thread).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace setup::testing {

// The first visible top-level window of this process with class `className`;
// null when there is none.
HWND FindVisibleProcessWindow(const wchar_t* className);

// The direct children of `parent` with class `className` (e.g. L"Button"),
// sorted left to right by their place on the screen.
std::vector<HWND> ChildrenLeftToRight(HWND parent, const wchar_t* className);

// The window text as ANSI (GBK under code page 936) bytes.
std::string WindowTextA(HWND window);

// The centre of the window's rectangle on the screen.
POINT ScreenCentreOf(HWND window);

// A point on the screen where the window answers WM_NCHITTEST with
// `hitTestCode` (e.g. HTCLOSE for its close control, whether the system or the
// window itself draws it): the centre of that area. False when no part of the
// window answers it.
bool FindNonClientPoint(HWND window, LRESULT hitTestCode, POINT* point);

}  // namespace setup::testing
