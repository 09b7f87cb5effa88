// A child process for the ZIP component's fatal error: starts the run time
// with the wizard's own program, loads no page and asks the component on
// ProgressPage to unpack with null arguments. The lookup comes first, so the
// program must end there; if the command returns, the file named by the
// first argument records it.
#include <windows.h>

#include <cstdio>

#include "runtime/runtime.h"
#include "wizard/pages/page_numbers.h"
#include "wizard/program.h"
#include "zip_component/zip_component.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 2) return 2;
    setup::runtime::RuntimeInit(setup::wizard::WizardProgram());
    const int result = setup::zip::UnzipToFolder(setup::pages::ProgressPage, setup::pages::progress::ZipComponent,
                                                 nullptr, nullptr);
    if (FILE* record = std::fopen(__argv[1], "wb")) {
        std::fprintf(record, "returned %d", result);
        std::fclose(record);
    }
    return 3;
}
