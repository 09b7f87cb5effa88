// Pages and their properties, addressed by number. Implemented by the run
// time; called by the wizard's handlers (and by the kit's message box, which
// only needs the page windows).
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/property_value.h"

namespace setup::runtime {

// Creates the page afresh from its description, centred on the primary
// screen, runs its created event and shows it (modeless; `parent` may be
// null; asDialog is taken as false). A page already loaded is only restored
// or activated; one whose unload is pending is destroyed and made anew.
// False when there is no such page or it cannot be created.
bool LoadWindow(std::uint32_t windowNumber, HWND parent = nullptr, bool asDialog = false);

// Flags the page as unloading and queues its destruction: it goes when the
// thread's message queue is next served. Until then it can still be read and
// written. A page that is not loaded is a fatal error.
void UnloadWindow(std::uint32_t windowNumber);

// Whether the page is loaded, its window alive and no unload pending. A
// handler that has served the message queue (a pause) asks before it touches
// its page again: the user may have closed it meanwhile.
bool IsPageLoaded(std::uint32_t windowNumber);

// LoadWindow for the first page; failing is a fatal error.
void LoadStartWindow(std::uint32_t windowNumber);

// A property of a control of a loaded page (the page's own unit is no
// control). Text reads are fresh copies for the caller; writes copy, and show
// on the screen before the call returns. Addressing a page or control that is
// not loaded is a fatal error.
PropertyValue ReadControlProperty(std::uint32_t windowNumber, std::uint32_t controlNumber, int property);
void WriteControlProperty(std::uint32_t windowNumber, std::uint32_t controlNumber, int property,
                          const PropertyValue& value);

// The window of a loaded page, or of one of its controls; null when not
// loaded. For tools and tests that look at the windows.
HWND FindPageWindow(std::uint32_t windowNumber);
HWND FindControlWindow(std::uint32_t windowNumber, std::uint32_t controlNumber);

}  // namespace setup::runtime
