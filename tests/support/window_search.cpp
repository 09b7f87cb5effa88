/*
 * Finds top-level windows by passing a WindowSearch through EnumWindows, where MatchTopLevel stops
 * at the first visible window that passes every filter that is set. The rest reads window texts,
 * walks direct children with FindWindowEx, and reports the foreground window and focus for failure
 * messages.
 */
#include "tests/support/window_search.h"

#include <algorithm>
#include <string>

#include "tests/support/waiting.h"

namespace setup::test {
namespace {

// Filters for MatchTopLevel: a zero processId, or a null title or className, leaves that filter
// off. found starts null and receives the match.
struct WindowSearch {
    DWORD processId;
    const char* title;
    const wchar_t* className;
    HWND found;
};

bool HasClass(HWND window, const wchar_t* className) {
    wchar_t name[256];
    return ::GetClassNameW(window, name, 256) > 0 && ::lstrcmpiW(name, className) == 0;
}

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (!::IsWindowVisible(window)) return TRUE;
    if (search->processId && owner != search->processId) return TRUE;
    if (search->title && WindowText(window) != search->title) return TRUE;
    if (search->className && !HasClass(window, search->className)) return TRUE;
    search->found = window;
    // Returning FALSE ends the enumeration, so later matches are never looked at.
    return FALSE;
}

// Takes the search by value, so the callback writes into this call's own copy.
HWND FindFirst(WindowSearch search) {
    ::EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Its class and process, and whether it is `window` or inside it.
std::string DescribeWindow(HWND target, HWND window) {
    if (!target) return "none";
    // The class name is cut to 63 characters and converted to UTF-8 for the message.
    wchar_t className[64] = L"";
    ::GetClassNameW(target, className, 64);
    char name[128] = "";
    ::WideCharToMultiByte(CP_UTF8, 0, className, -1, name, sizeof name, nullptr, nullptr);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(target, &processId);
    std::string text = std::string(name) + " of process " + std::to_string(processId);
    if (target == window) text += " (the window itself)";
    else if (::IsChild(window, target)) text += " (inside the window)";
    return text;
}

}  // namespace

HWND FindTopLevelWindow(DWORD processId, const char* title) {
    return FindFirst({processId, title, nullptr, nullptr});
}

HWND WaitForTopLevelWindow(DWORD processId, const char* title, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindTopLevelWindow(processId, title)) != nullptr; }, timeoutMs);
    return found;
}

HWND FindTopLevelWindowOfClass(DWORD processId, const wchar_t* className) {
    return FindFirst({processId, nullptr, className, nullptr});
}

bool TakesInput(HWND window) {
    if (::GetForegroundWindow() != window) return false;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // Asks the thread that owns the window, not the calling thread, where its focus is; a null
    // focus counts as not taking input.
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info)) return false;
    return info.hwndFocus == window || (info.hwndFocus && ::IsChild(window, info.hwndFocus));
}

std::string DescribeInputTarget(HWND window) {
    const HWND foreground = ::GetForegroundWindow();
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // With no foreground window, or when its thread's state cannot be read, the focus is reported
    // as unknown.
    const bool known = foreground && ::GetGUIThreadInfo(::GetWindowThreadProcessId(foreground, nullptr), &info);
    return "foreground: " + DescribeWindow(foreground, window) + "; focus: " + (known ? DescribeWindow(info.hwndFocus, window) : "unknown");
}

std::string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    // One extra byte for the terminator; the string is then cut to the count that GetWindowTextA
    // reports copying, which can be less than the length asked for first.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

std::string MessageBoxText(HWND box) {
    // A message box shows its message in the static control with id 0xFFFF.
    HWND message = ::GetDlgItem(box, 0xFFFF);
    return message ? WindowText(message) : std::string();
}

HWND FindChild(HWND parent, const char* className, const char* text) {
    for (HWND child = ::FindWindowExA(parent, nullptr, className, nullptr); child;
         child = ::FindWindowExA(parent, child, className, nullptr)) {
        if (!text || WindowText(child) == text) return child;
    }
    return nullptr;
}

std::string ChildTexts(HWND parent, const char* className) {
    std::string texts;
    for (HWND child = ::FindWindowExA(parent, nullptr, className, nullptr); child;
         child = ::FindWindowExA(parent, child, className, nullptr)) {
        texts += WindowText(child) + "\n";
    }
    return texts;
}

// FindWindowExW with a parent walks only its direct children, not deeper descendants.
std::vector<HWND> ChildrenLeftToRight(HWND parent, const wchar_t* className) {
    std::vector<HWND> children;
    for (HWND child = ::FindWindowExW(parent, nullptr, className, nullptr); child;
         child = ::FindWindowExW(parent, child, className, nullptr)) {
        children.push_back(child);
    }
    // Sorted by the left edge of each window's screen rectangle; std::sort is not stable, so two
    // children with the same left edge may come in either order.
    std::sort(children.begin(), children.end(), [](HWND a, HWND b) {
        RECT first, second;
        ::GetWindowRect(a, &first);
        ::GetWindowRect(b, &second);
        return first.left < second.left;
    });
    return children;
}

std::vector<HWND> PushButtonsLeftToRight(HWND parent) {
    std::vector<HWND> buttons = ChildrenLeftToRight(parent, L"Button");
    // Only the two tick-box styles are dropped; radio buttons, group boxes and the other button
    // styles stay in the list.
    const auto isTickBox = [](HWND button) {
        const LONG_PTR type = ::GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK;
        return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
    };
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(), isTickBox), buttons.end());
    return buttons;
}

}  // namespace setup::test
