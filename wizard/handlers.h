// The wizard's handler table: the handler names that the page descriptions
// bind, with their routines. Read by RuntimeInit through WizardProgram().
// A name the table lacks stays unbound.
#pragma once

#include <vector>

#include "runtime/events.h"

namespace setup::wizard {

const std::vector<runtime::HandlerEntry>& WizardHandlers();

}  // namespace setup::wizard
