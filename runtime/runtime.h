// The run time's start, loop and end, as the program entry uses them.
// Implemented by the run time; called by the wizard's SetupEntry and by the
// process entry (app/main.cpp).
#pragma once

#include <vector>

#include "runtime/control.h"
#include "runtime/events.h"
#include "runtime/notify.h"
#include "runtime/page_description.h"

namespace setup::runtime {

// A support library: control kinds of its own, and the notification routine
// handed to it at start-up. Implemented by the kit and the components'
// libraries; the run time calls attach at start-up and programEnding in the
// end routine.
struct SupportLibrary {
    const char* name;
    std::vector<ControlKind> kinds;
    void (*attach)(NotifyRoutine notify);  // may be null
    void (*programEnding)();               // may be null
};

// Everything the program hands the run time at start-up.
struct ProgramDefinition {
    PageSource pages;
    std::vector<HandlerEntry> handlers;
    std::vector<const SupportLibrary*> libraries;
    // The table of DLL functions: prepared at start-up, its libraries freed
    // in the end routine (the run time's operations own it). May be null.
    void (*prepareDllFunctions)() = nullptr;
    void (*releaseDllFunctions)() = nullptr;
};

// Sets up the run time's services, in this order: the allocator, OLE (once),
// the installer's own folder as the current folder, the DLL function table,
// the support libraries, and the page descriptions with their handlers bound.
// Descriptions that cannot be read are a fatal error. A second call does
// nothing.
void RuntimeInit(const ProgramDefinition& program);

using ExitCallback = void (*)();

// Appends `callback` to the exit callbacks unless it is there already.
void RegisterExitCallback(ExitCallback callback);

// Records that the loop has started; runs the message loop until the quit
// message when a page is alive, else returns at once.
void RunMessageLoop();

// The end routine: records that the program is ending (no event reaches a
// handler afterwards), runs the exit callbacks in order and empties the list,
// tells the support libraries, frees the DLL functions' libraries and ends
// OLE. Returns the quit message's code, the process's exit code.
int EndProgramRoutine();

// Whether the end routine (or a fatal error) has begun.
bool IsProgramEnding();

}  // namespace setup::runtime
