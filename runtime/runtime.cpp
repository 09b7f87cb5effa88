/*
 * Starts, runs and ends the run time through the shared RuntimeState. RuntimeInit, guarded to run
 * once, enters the program's folder and prepares the DLL functions. It then attaches the support
 * libraries while collecting their control kinds. Finally it reads the page descriptions against
 * those kinds and binds each event to its handler by name. RunMessageLoop dispatches messages
 * until the quit message and frees retired pages after each one; EndProgramRoutine then tears down
 * in order and returns the quit code.
 */
#include "runtime/runtime.h"

#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "runtime/fatal_error.h"
#include "runtime/runtime_state.h"

namespace setup::runtime {
namespace {

// The folder of the installer's own file: its path up to the last "\". A
// file in a drive's root keeps that "\", since "C:" alone names the drive's
// current folder rather than its root.
void EnterProgramFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    // Zero means failure, and a length of MAX_PATH means the name was cut. In both cases the
    // current folder is left unchanged.
    if (length == 0 || length >= MAX_PATH) return;
    char* lastSeparator = std::strrchr(path, '\\');
    if (!lastSeparator) return;
    // For "C:\setup.exe" the separator is at index 2, so the null goes at index 3 and "C:\"
    // remains. For "C:\tools\setup.exe" the null replaces the separator, leaving "C:\tools".
    lastSeparator[lastSeparator == path + 2 && path[1] == ':' ? 1 : 0] = '\0';
    ::SetCurrentDirectoryA(path);
}

void BindHandlers(PageDescriptions& descriptions, const std::vector<HandlerEntry>& handlers) {
    // Every entry is tried, so when two entries share a name the later one's routine is bound. An
    // entry without a routine never binds and leaves any earlier binding in place.
    auto bind = [&](EventBinding& binding) {
        for (const HandlerEntry& entry : handlers)
            if (entry.routine && binding.handlerName == entry.name) binding.routine = entry.routine;
    };
    for (PageDescription& page : descriptions.pages) {
        for (EventBinding& binding : page.pageBindings) bind(binding);
        for (ControlDescription& control : page.controls)
            for (EventBinding& binding : control.bindings) bind(binding);
    }
}

}  // namespace

void RuntimeInit(const ProgramDefinition& program) {
    RuntimeState& state = RuntimeState::Instance();
    if (state.initialised) return;
    state.initialised = true;

    // The allocator works on the process heap and needs no set-up.
    state.oleInitialised = SUCCEEDED(::OleInitialize(nullptr));
    EnterProgramFolder();
    // The DLL functions are prepared before any library attaches.
    if (program.prepareDllFunctions) program.prepareDllFunctions();
    state.releaseDllFunctions = program.releaseDllFunctions;
    for (const SupportLibrary* library : program.libraries) {
        state.libraries.push_back(library);
        // Kinds from every library are gathered before the descriptions are read, because reading
        // resolves each control's kind against this list.
        state.kinds.insert(state.kinds.end(), library->kinds.begin(), library->kinds.end());
        if (library->attach) library->attach(&NotifyRuntime);
    }

    std::string error;
    if (!ReadPageDescriptions(program.pages, state.kinds, state.descriptions, error)) {
        RaiseFatalError(kFatalBadPageData);
    }
    BindHandlers(state.descriptions, program.handlers);
}

void RegisterExitCallback(ExitCallback callback) {
    auto& callbacks = RuntimeState::Instance().exitCallbacks;
    // Null and duplicate callbacks are ignored, so each one runs at most once in the end routine.
    if (!callback || std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end()) return;
    callbacks.push_back(callback);
}

void RunMessageLoop() {
    RuntimeState& state = RuntimeState::Instance();
    // Set before the early return. From now on PageDestroyed posts the quit message when the last
    // page goes.
    state.loopStarted = true;
    if (state.loadedPages.empty()) return;
    MSG message;
    for (;;) {
        const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
        // GetMessageA returns 0 for WM_QUIT, whose wParam carries the code given to
        // PostQuitMessage. A negative result is an error and ends the loop without a code.
        if (got == 0) {
            state.quitCode = static_cast<int>(message.wParam);
            break;
        }
        if (got < 0) break;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
        // Pages are freed only after dispatch has returned. By then no handler of a page destroyed
        // during that message is still running from this loop.
        state.FreeRetiredPages();
    }
}

int EndProgramRoutine() {
    RuntimeState& state = RuntimeState::Instance();
    state.ending = true;
    // Callbacks may register others; each runs once, in order.
    for (std::size_t i = 0; i < state.exitCallbacks.size(); ++i) state.exitCallbacks[i]();
    state.exitCallbacks.clear();
    for (const SupportLibrary* library : state.libraries)
        if (library->programEnding) library->programEnding();
    if (state.releaseDllFunctions) state.releaseDllFunctions();
    // OleUninitialize is called only to pair a successful OleInitialize. The flag is cleared so a
    // second end routine does not repeat it.
    if (state.oleInitialised) {
        state.oleInitialised = false;
        ::OleUninitialize();
    }
    return state.quitCode;
}

bool IsProgramEnding() { return RuntimeState::Instance().ending; }

}  // namespace setup::runtime
