// FolderPage's Browse and Next: choosing the install folder, checking that it
// lies on an existing drive, and clearing an earlier installation away when
// the user agrees to install over it. Implemented here; the run time calls
// them through the handler table (wizard/handlers.cpp) on the UI thread.
#pragma once

namespace setup::wizard {

// The folder dialog; a chosen folder replaces the folder box's text, a
// cancelled dialog changes nothing.
void OnFolderBrowse();

// Takes the folder box's text as InstallDir (kept whatever the check then
// decides), warns when it does not begin with the letter of a listed drive,
// asks before installing over a folder that exists (and clears the earlier
// installation on "重新安装"), and then moves on to ProgressPage.
void OnFolderNext();

}  // namespace setup::wizard
