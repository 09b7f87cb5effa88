// Registration of the program's own window classes (pages, the kit's
// controls, components, the message box and its text), all alike: in this
// module, with the arrow cursor. A wide name registers a Unicode class, whose
// procedure gets wide messages. Registering a class that is registered already
// (an earlier page, control or box) succeeds, so callers need not remember it.
#pragma once

#include <windows.h>

namespace setup::runtime {

// `background` null leaves erasing to the window procedure.
bool RegisterWindowClass(const char* name, WNDPROC procedure, HBRUSH background = nullptr);
bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr);

}  // namespace setup::runtime
