// A child process for the tests of the program's end: runs the tests'
// program one way, chosen by the first argument, and records in the file
// named by the second what its exit callbacks saw.
//   end          a page change, then the last page goes: the loop ends and
//                the exit callbacks run
//   fatal-read   reads a property of a page that is not loaded
//   fatal-find   looks up a component whose page is not loaded
//   fatal-after-quit   in the loop, the last page is unloaded inside the
//                pause, which keeps the quit message for the loop; then a
//                page that is not loaded is read
//   fatal-unloading    in the loop, a page that is not loaded is read while
//                the last page's unload is still queued
//   bad-pages    starts with descriptions that cannot be read
//   no-start     starts with a page that does not exist
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/fatal_error.h"
#include "runtime/notify.h"
#include "runtime/operations/delay.h"
#include "runtime/pages.h"
#include "runtime/runtime.h"
#include "tests/runtime/test_program.h"

namespace {

using namespace setup;

std::string g_recordPath;
std::string g_mode;

void Record(const std::string& text) {
    if (FILE* file = std::fopen(g_recordPath.c_str(), "ab")) {
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
}

// "A", and "!" when a page is still loaded: the loop ended too early.
void FirstCallback() {
    Record(runtime::FindPageWindow(test::kFramedPage) || runtime::FindPageWindow(test::kPlainPage) ? "A!" : "A");
}

void CALLBACK UnloadLastPage(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    runtime::UnloadWindow(test::kFramedPage);
}

// Inside the loop, as a handler would: the last page goes, then a fatal error.
void CALLBACK UnloadThenFail(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    runtime::UnloadWindow(test::kPlainPage);
    if (g_mode == "fatal-after-quit") runtime::DelayWithEvents(200);
    runtime::ReadControlProperty(test::kFramedPage, test::kFramedControl, 8);
}

void SecondCallback() {
    // Raised after the end routine began: no handler may run.
    runtime::EventRecord record{test::kFramedPage, test::kComponent, test::kBoundComponentEvent, 1, {1}, 0, 0};
    const std::intptr_t ran =
        runtime::NotifyRuntime(runtime::kNotifyRaiseEvent, reinterpret_cast<std::intptr_t>(&record), 0);
    Record("B" + std::to_string(ran) + std::to_string(test::Log().progressCalls));
}

const char kBrokenPages[] = "page Broken 0x52010001 636x387 frame=sideways\nend\n";

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    const std::string mode = __argv[1];
    g_recordPath = __argv[2];
    g_mode = mode;

    if (mode == "bad-pages") {
        runtime::ProgramDefinition broken = test::TestProgram();
        broken.pages.text = kBrokenPages;
        runtime::RuntimeInit(broken);
        return 3;
    }
    runtime::RuntimeInit(test::TestProgram());
    runtime::RegisterExitCallback(&FirstCallback);
    runtime::RegisterExitCallback(&SecondCallback);
    runtime::RegisterExitCallback(&FirstCallback);

    if (mode == "no-start") runtime::LoadStartWindow(0x52019999);
    runtime::LoadStartWindow(test::kPlainPage);
    if (mode == "fatal-read") runtime::ReadControlProperty(test::kFramedPage, test::kFramedControl, 8);
    if (mode == "fatal-find") runtime::NotifyRuntime(runtime::kNotifyFindComponent, test::kFramedPage, test::kComponent);
    if (mode == "fatal-after-quit" || mode == "fatal-unloading") ::SetTimer(nullptr, 0, 100, &UnloadThenFail);
    if (mode == "end") {
        // A page change first: the next page loads before the current goes;
        // the last page goes a while later, so a loop that ended at the page
        // change would leave it loaded.
        runtime::LoadWindow(test::kFramedPage);
        runtime::UnloadWindow(test::kPlainPage);
        ::SetTimer(nullptr, 0, 500, &UnloadLastPage);
    }
    runtime::RunMessageLoop();
    return runtime::EndProgramRoutine();
}
