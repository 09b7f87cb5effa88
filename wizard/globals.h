// The wizard's one global.
#pragma once

namespace setup::wizard {

// The install folder as a text of the run time's allocator, absent (null)
// until the Next click on FolderPage sets it; released by ReleaseInstallDir.
extern char* InstallDir;

}  // namespace setup::wizard
