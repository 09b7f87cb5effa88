// Shows one page of the wizard, by its window number, as setup.exe draws it;
// for the screenshots (scripts/screenshots.sh) and for looking at a page.
//   page_viewer.exe <window number> [milliseconds until it closes]
#include <windows.h>

#include <cstdint>
#include <cstdlib>

#include "runtime/pages.h"
#include "runtime/runtime.h"
#include "wizard/program.h"

namespace {

std::uint32_t g_shownPage = 0;

void CALLBACK ClosePage(HWND, UINT, UINT_PTR, DWORD) {
    if (setup::runtime::FindPageWindow(g_shownPage)) setup::runtime::UnloadWindow(g_shownPage);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 2) return 2;
    g_shownPage = static_cast<std::uint32_t>(std::strtoul(__argv[1], nullptr, 0));
    setup::runtime::RuntimeInit(setup::wizard::WizardProgram());
    setup::runtime::LoadStartWindow(g_shownPage);
    if (__argc >= 3) ::SetTimer(nullptr, 0, static_cast<UINT>(std::atoi(__argv[2])), &ClosePage);
    setup::runtime::RunMessageLoop();
    return setup::runtime::EndProgramRoutine();
}
