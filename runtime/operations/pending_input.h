// Dropping the user's input that waited in the queue while the program could
// not answer it. A handler that works for a while without serving messages
// (the install run writing and unpacking the archive) leaves the clicks and
// keys given meanwhile in the thread's queue; served afterwards, they would
// land on whatever the screen shows then. A click on the progress page's
// Back, disabled while the run works, would press the finish page's Finish
// button, which covers the same spot, and so start the application; a close
// request would close the page that replaced the one it was meant for.
// Implemented here; called by the wizard's install run before it hands
// control back to the message loop.
#pragma once

namespace setup::runtime {

// Removes every mouse and keyboard message waiting in the calling thread's
// queue without dispatching it, so that no window acts on it; posted and sent
// messages, timers, paints and the quit message stay. A left button release
// among them ends the press it belongs to: a window that captured the
// pointer for that press loses the capture, so a button pressed before and
// released while the thread was busy does not stay held. Returns the number
// of messages removed.
int DiscardPendingInput();

}  // namespace setup::runtime
