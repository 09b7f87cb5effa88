/*
 * Registers a window class from a name, a procedure and a brush by filling a zeroed WNDCLASSEX of
 * the matching character width. The RegisterClassOf overloads pick RegisterClassExA or
 * RegisterClassExW by structure type, so one template serves both kinds of name.
 */
#include "runtime/window_class.h"

namespace setup::runtime {
namespace {

ATOM RegisterClassOf(const WNDCLASSEXA& windowClass) { return ::RegisterClassExA(&windowClass); }
ATOM RegisterClassOf(const WNDCLASSEXW& windowClass) { return ::RegisterClassExW(&windowClass); }

template <typename WindowClass, typename Character>
bool Register(const Character* name, WNDPROC procedure, HBRUSH background) {
    WindowClass windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    // GetLastError is read only when registration failed. A class of that name that is already
    // registered counts as success.
    return RegisterClassOf(windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

bool RegisterWindowClass(const char* name, WNDPROC procedure, HBRUSH background) {
    return Register<WNDCLASSEXA>(name, procedure, background);
}

bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background) {
    return Register<WNDCLASSEXW>(name, procedure, background);
}

}  // namespace setup::runtime
