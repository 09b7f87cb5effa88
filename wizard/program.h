// What the wizard hands the run time at start-up: its pages, its handlers
// and the support libraries. Used by SetupEntry and by tools that show the
// pages.
#pragma once

#include "runtime/runtime.h"

namespace setup::wizard {

const runtime::ProgramDefinition& WizardProgram();

}  // namespace setup::wizard
