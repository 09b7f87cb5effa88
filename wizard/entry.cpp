/*
 * Hands the process over to the wizard in one fixed sequence and always answers 0.
 */
#include "wizard/entry.h"

#include "runtime/pages.h"
#include "runtime/runtime.h"
#include "wizard/floating_point.h"
#include "wizard/install_folder.h"
#include "wizard/pages/page_numbers.h"
#include "wizard/program.h"

namespace setup::wizard {

int SetupEntry() {
    runtime::RuntimeInit(WizardProgram());
    // Runs after RuntimeInit, so no floating-point setting made there outlives it.
    ResetFloatingPoint();
    runtime::RegisterExitCallback(&ReleaseInstallDir);
    runtime::LoadStartWindow(pages::WelcomePage);
    runtime::RunMessageLoop();
    return 0;
}

}  // namespace setup::wizard
