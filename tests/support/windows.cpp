/*
 * Helpers that locate and read windows for desktop tests through plain Win32 calls.
 * FindVisibleProcessWindow enumerates top-level windows and hands a ClassSearch record to the
 * enumeration callback as its context. ChildrenLeftToRight walks the direct children of one class
 * and orders them by screen position. FindNonClientPoint probes the window rectangle with hit-test
 * messages and returns the centre of the area that matched.
 */
#include "tests/support/windows.h"

#include <algorithm>

namespace setup::testing {
namespace {

// The state shared with the enumeration callback through its LPARAM. The callback stops at its
// first match, so found holds at most one window.
struct ClassSearch {
    const wchar_t* className;
    DWORD process;
    std::vector<HWND> found;
};

// The comparison ignores case. A failed GetClassNameW returns 0 and counts as no match.
bool HasClass(HWND window, const wchar_t* className) {
    wchar_t name[256];
    return ::GetClassNameW(window, name, 256) > 0 && ::lstrcmpiW(name, className) == 0;
}

BOOL CALLBACK CollectVisibleProcessWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<ClassSearch*>(context);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == search.process && ::IsWindowVisible(window) && HasClass(window, search.className)) {
        search.found.push_back(window);
        // Returning FALSE ends EnumWindows at this window.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindVisibleProcessWindow(const wchar_t* className) {
    ClassSearch search{className, ::GetCurrentProcessId(), {}};
    ::EnumWindows(CollectVisibleProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found.empty() ? nullptr : search.found.front();
}

std::vector<HWND> ChildrenLeftToRight(HWND parent, const wchar_t* className) {
    std::vector<HWND> children;
    for (HWND child = ::FindWindowExW(parent, nullptr, className, nullptr); child;
         child = ::FindWindowExW(parent, child, className, nullptr)) {
        children.push_back(child);
    }
    // The sort uses the left edges on the screen, read afresh in each comparison. std::sort is not
    // stable, so children with equal left edges come out in no set order.
    std::sort(children.begin(), children.end(), [](HWND a, HWND b) {
        RECT first, second;
        ::GetWindowRect(a, &first);
        ::GetWindowRect(b, &second);
        return first.left < second.left;
    });
    return children;
}

std::string WindowTextA(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    // One extra byte holds the terminator. The string is then cut to the count actually copied,
    // which may be less than the length asked for.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

POINT ScreenCentreOf(HWND window) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    // Integer division truncates: left 10 and right 21 give 15.
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool FindNonClientPoint(HWND window, LRESULT hitTestCode, POINT* point) {
    RECT frame;
    ::GetWindowRect(window, &frame);
    // Every other pixel both ways: the controls looked for are far larger, and
    // each probe is a message to the window's thread.
    constexpr LONG kStep = 2;
    // The box starts inverted, with left past right, so the first hit sets every side. If nothing
    // matches it stays inverted, and the check below returns false; an empty frame gives the same
    // result.
    RECT found{frame.right, frame.bottom, frame.left, frame.top};
    for (LONG y = frame.top; y < frame.bottom; y += kStep) {
        for (LONG x = frame.left; x < frame.right; x += kStep) {
            // WM_NCHITTEST takes screen coordinates. SendMessageW waits for the window's thread to
            // answer each probe.
            if (::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != hitTestCode) continue;
            found.left = std::min(found.left, x);
            found.top = std::min(found.top, y);
            found.right = std::max(found.right, x);
            found.bottom = std::max(found.bottom, y);
        }
    }
    if (found.left > found.right) return false;
    *point = POINT{(found.left + found.right) / 2, (found.top + found.bottom) / 2};
    return true;
}

}  // namespace setup::testing
