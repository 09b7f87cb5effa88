// The kit as a support library of the run time: its control kinds, and the
// GDI+ session it keeps from start-up to the end routine. The program hands
// it to RuntimeInit (wizard); tests of the kit do the same.
#pragma once

#include "runtime/runtime.h"

namespace setup::kit {

const runtime::SupportLibrary& KitLibrary();

}  // namespace setup::kit
