// Waiting with a timeout for something another thread or window brings about.
// Implemented here; called by the desktop tests.
#pragma once

#include <windows.h>

#include <functional>

namespace setup::testing {

// Polls `condition` every `pollMs` until it holds (true) or `timeoutMs` has
// passed (false). Does not serve this thread's message queue.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD pollMs = 20);

}  // namespace setup::testing
