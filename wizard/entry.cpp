#include "wizard/entry.h"

#include "runtime/memory.h"
#include "runtime/pages.h"
#include "runtime/runtime.h"
#include "wizard/floating_point.h"
#include "wizard/globals.h"
#include "wizard/pages/page_numbers.h"
#include "wizard/program.h"

namespace setup::wizard {

char* InstallDir = nullptr;

void InitGlobals() {}

void ReleaseInstallDir() {
    runtime::RtFree(InstallDir);
    // Cleared as well, so nothing can use or free it a second time.
    InstallDir = nullptr;
}

int SetupEntry() {
    runtime::RuntimeInit(WizardProgram());
    ResetFloatingPoint();
    InitGlobals();
    runtime::RegisterExitCallback(&ReleaseInstallDir);
    runtime::LoadStartWindow(pages::WelcomePage);
    runtime::RunMessageLoop();
    return 0;
}

}  // namespace setup::wizard
