// Process operations of the run time. Implemented here; called by the
// wizard's finish button (starting the application) and its reinstall
// clean-up (ending a running copy of it).
#pragma once

#include <windows.h>

namespace setup::runtime {

// Starts `commandLine` (no separate program name, so a path with spaces must
// be quoted in it) with no inherited handles, default creation flags, this
// program's environment and current folder, its window shown as `show`
// (an SW_ value). With `wait` the call returns when the process has ended;
// without, once the process is idle waiting for input or after 1000 ms,
// serving no window messages meanwhile. False when the process cannot be
// created or the command line is empty.
bool RunProgram(const char* commandLine, bool wait = false, int show = SW_SHOWNORMAL);

// Ends one process with exit code 0, without waiting for it to go: the
// process of the top-level window titled `name` when there is one, otherwise
// the first process of a process snapshot whose executable file name equals
// `name` ignoring case. False when none is found, the termination fails or
// the name is empty.
bool TerminateProcessByName(const char* name);

}  // namespace setup::runtime
