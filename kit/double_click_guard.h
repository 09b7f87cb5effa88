// The second click of a double click whose first click changed the page. A
// person who double clicks Next means the page in front of them; the second
// press lands on the page that the first one brought up, on whatever control
// lies there (the folder page's Next, say, over the progress page's Install),
// and must not act on it. Implemented here; called by SkinnedControl for every
// left press that a kit control receives, on the UI thread.
#pragma once

#include <windows.h>

namespace setup::kit {

// Whether a control on `page` takes the left press being handled (its time
// and place: GetMessageTime, GetMessagePos). It does not when a control of
// another page took the last press, and this one follows it within the
// system's double-click time and rectangle (GetDoubleClickTime,
// SM_CXDOUBLECLK, SM_CYDOUBLECLK), as the second click of a double click
// does. A press taken is remembered as the last one; a press refused is not,
// so the time runs from the click that changed the page.
bool TakesLeftPress(HWND page);

}  // namespace setup::kit
