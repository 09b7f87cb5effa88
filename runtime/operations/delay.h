// The run time's pause that keeps the pages alive. Implemented here; called
// by the wizard's install run before it unpacks the archive.
#pragma once

namespace setup::runtime {

// Returns once more than `milliseconds` have passed since the call, serving
// the thread's window messages meanwhile (other handlers may run inside), and
// sleeping while there are none. A quit message ends the wait early (the
// last page has gone) and is kept for the message loop: it is posted again
// before returning, after the messages already waiting have been served.
// Returns at once for 0 or less.
void DelayWithEvents(int milliseconds);

}  // namespace setup::runtime
