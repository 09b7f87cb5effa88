// The ZIP component's only way into the run time: the notification routine
// the run time hands the component's library at start-up. Until then every
// call answers 0, so a command used before start-up finds no component and
// gets no memory rather than calling through nothing.
#pragma once

#include <cstdint>

#include "runtime/notify.h"

namespace setup::zip {

// The library's attach routine: keeps the run time's notification routine.
void AttachNotifyRoutine(runtime::NotifyRoutine notify);

// Calls the kept notification routine (codes in runtime/notify.h); 0 before
// the hand-over.
std::intptr_t NotifyRuntime(int code, std::intptr_t a, std::intptr_t b);

// A copy of `text` in a block of the run time's allocator (code 2024), for the
// caller to release with RtFree; null for a null or empty text, and before
// the hand-over.
char* CopyRuntimeText(const char* text);

}  // namespace setup::zip
