// The run time's folder selection dialog. Implemented here; called by the
// wizard's Browse button on the folder page. COM must be initialised on the
// calling thread (the run time does so at start-up).
#pragma once

#include "runtime/memory.h"

namespace setup::runtime {

// Shows the system's folder dialog (SHBrowseForFolderA) with `title` above
// the tree and an edit field for typing a name, rooted at the desktop, with
// nothing preselected, owned by the active window; files are listed too when
// `showFiles` is set. While it is open every top-level window of the program
// is disabled; afterwards their enabled states, the front window and the
// active window are restored. Result: the chosen folder's full path, ending
// in "\" only for a drive root ("C:\"), or null (the empty text) when the
// dialog is cancelled or the item has no file-system path. The caller owns it.
RtText BrowseForFolder(const char* title, bool showFiles = false);

}  // namespace setup::runtime
