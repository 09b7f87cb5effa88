#include "runtime/fatal_error.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/runtime.h"
#include "runtime/runtime_state.h"

namespace setup::runtime {
namespace {

constexpr char kFatalCaption[] = "错误";
constexpr char kFatalHeading[] = "运行时出错!";
constexpr char kCodeLine[] = "\r\n错误代码：";
constexpr char kMessageLine[] = "\r\n错误信息：";
constexpr char kPlaceLine[] = "\r\n出错位置：";

// Where the fatal error was raised, as an offset into the program's image.
std::string DescribePlace(const void* returnAddress) {
    HMODULE module = nullptr;
    char name[MAX_PATH] = "?";
    if (::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             static_cast<const char*>(returnAddress), &module)) {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(module, path, MAX_PATH);
        const char* file = std::strrchr(path, '\\');
        std::snprintf(name, sizeof name, "%s", file ? file + 1 : path);
    }
    char place[MAX_PATH + 32];
    std::snprintf(place, sizeof place, "%s+0x%llx", name,
                  static_cast<unsigned long long>(static_cast<const char*>(returnAddress) -
                                                  reinterpret_cast<const char*>(module)));
    return place;
}

// A quit message in the queue would close the box the moment it opens, so the
// user would never read why the program ends. The exit code is -1 whatever
// the quit message said.
void DropPendingQuit() {
    MSG quit;
    while (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

}  // namespace

void RaiseFatalError(const char* message, int errorCode) {
    RuntimeState& state = RuntimeState::Instance();
    // A fatal error while the box of another is open only ends the process.
    if (state.fatalErrorRaised) ::ExitProcess(static_cast<UINT>(-1));
    state.fatalErrorRaised = true;
    state.ending = true;

    std::string text = kFatalHeading;
    if (errorCode != 0) text += kCodeLine + std::to_string(errorCode);
    if (message && *message) text += std::string(kMessageLine) + message;
    text += kPlaceLine + DescribePlace(__builtin_return_address(0));
    DropPendingQuit();
    ::MessageBoxA(nullptr, text.c_str(), kFatalCaption, MB_OK | MB_ICONERROR);

    state.exitCallbacks.clear();
    EndProgramRoutine();
    ::ExitProcess(static_cast<UINT>(-1));
}

void RaiseAllocationFailure(std::size_t size) {
    char message[64];
    std::snprintf(message, sizeof message, kFatalAllocationFormat, static_cast<int>(size));
    RaiseFatalError(message);
}

}  // namespace setup::runtime
