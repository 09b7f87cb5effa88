// A child process for the tests of the program's end: runs the tests'
// program one way, chosen by the first argument, and records in the file
// named by the second what its exit callbacks saw.
//   end          the loop ends when the last page goes; exit callbacks run
//   fatal-read   reads a property of a page that is not loaded
//   fatal-find   looks up a component whose page is not loaded
//   bad-pages    starts with descriptions that cannot be read
//   no-start     starts with a page that does not exist
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/fatal_error.h"
#include "runtime/notify.h"
#include "runtime/pages.h"
#include "runtime/runtime.h"
#include "tests/runtime/test_program.h"

namespace {

using namespace setup;

std::string g_recordPath;

void Record(const std::string& text) {
    if (FILE* file = std::fopen(g_recordPath.c_str(), "ab")) {
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
}

void FirstCallback() { Record("A"); }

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
    if (mode == "end") {
        // A page change first: the next page loads before the current goes.
        runtime::LoadWindow(test::kFramedPage);
        runtime::UnloadWindow(test::kPlainPage);
        runtime::UnloadWindow(test::kFramedPage);
    }
    runtime::RunMessageLoop();
    return runtime::EndProgramRoutine();
}
