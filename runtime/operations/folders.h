// Folder and drive operations of the run time. Implemented here; called by
// the wizard's folder check (the drive list, the reinstall clean-up) and its
// install run (taking back the folders it made).
#pragma once

#include "runtime/memory.h"

namespace setup::runtime {

// "A:" .. "Z:", in letter order, for each drive that Windows reports as
// removable, fixed, remote or CD-ROM. Other types (a RAM disk) are left out.
TextArray GetDriveList();

// Deletes the folder with everything below it, deepest first, and then the
// folder itself; true when the folder itself was removed. Refuses (false,
// nothing deleted) a path that after leading spaces is empty or names a drive
// root. Links inside the folder (junctions, symbolic links) are removed as
// links: what they point to is never touched. Read-only files and folders
// inside are deleted like any other.
bool DeleteDirectory(const char* path);

// Removes the folder only when it is empty; false when it holds anything,
// is missing or cannot be removed.
bool RemoveEmptyFolder(const char* path);

}  // namespace setup::runtime
