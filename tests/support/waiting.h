// Waiting, with a timeout, for something a window, another thread or another
// process brings about. Two kinds, because whether this thread serves its
// message queue while it waits changes what the test tests:
//   WaitUntil  serves the queue: for the thread that owns the windows under
//              test, whose messages must keep flowing while it waits.
//   PollUntil  only sleeps between looks: for helper threads, and for waits
//              that must not dispatch this thread's messages early.
#pragma once

#include <windows.h>

#include <functional>

namespace setup::test {

// Serves this thread's message queue until `condition` holds or `timeoutMs`
// has passed; answers the condition's last value.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

// Serves the message queue for `milliseconds`.
void PumpMessages(DWORD milliseconds);

// Looks at `condition` every `pollMs` until it holds (true) or `timeoutMs` has
// passed (false). Does not serve this thread's message queue.
bool PollUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000, DWORD pollMs = 20);

}  // namespace setup::test
