#include "runtime/operations/pending_input.h"

#include <windows.h>

namespace setup::runtime {

int DiscardPendingInput() {
    int discarded = 0;
    bool leftReleased = false;
    MSG message;
    // PM_QS_INPUT takes the mouse and keyboard messages only; taking them out
    // through PeekMessage keeps the thread's key state in step with them, as
    // if they had been served (no key stays down that was released).
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
        if (message.message == WM_QUIT) {
            // Not input, but Windows hands it out whatever the filter: keep it.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (message.message == WM_LBUTTONUP) leftReleased = true;
        ++discarded;
    }
    // A window that captured the pointer for a press whose release was taken
    // out would wait for a release that never comes.
    if (leftReleased && ::GetCapture()) ::ReleaseCapture();
    return discarded;
}

}  // namespace setup::runtime
