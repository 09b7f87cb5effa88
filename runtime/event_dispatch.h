// Delivers a raised event to the handler bound to it. Implemented by the run
// time; called by controls (Control::RaiseEvent), by page loading (the
// created event) and by NotifyRuntime for the support libraries.
#pragma once

#include <cstdint>

#include "runtime/events.h"

namespace setup::runtime {

// Runs the handler bound to `event` of the control (or page's own unit)
// `controlNumber` on page `windowNumber`. No handler runs when none is bound
// or once the program is ending.
EventOutcome DispatchEvent(std::uint32_t windowNumber, std::uint32_t controlNumber, int event,
                           const EventArgs& args);

}  // namespace setup::runtime
