// The handlers that move the user between the pages: the start button, Back,
// Next and exit buttons, the licence acceptance, the support badge on
// ProgressPage and the finish button. Implemented here; the run time calls
// them through the handler table (wizard/handlers.cpp) on the UI thread.
#pragma once

namespace setup::wizard {

void OnWelcomeNext();
void OnLicenceBack();
void OnLicenceNext();
void OnLicenceExit();
// Next is enabled exactly while the accept box is ticked.
void OnLicenceAccept();
// Back to a fresh LicencePage shown as accepted: the user accepted before.
void OnFolderBack();
void OnFolderExit();
// Loads the support badge's picture at every load of ProgressPage; the badge
// itself stays hidden until an install run fails.
void OnProgressCreated();
void OnProgressBack();
void OnProgressExit();
// A left-button press on the badge (the pointer's position does not matter).
void OnSupportBadge(int x, int y);
// Starts the installed application when the run-now box is ticked, then lets
// the last page go, which ends the installer.
void OnFinishClicked();

// Hands `link` to the shell to open ("open", shown normally); what the shell
// makes of it is not reported. Called by OnSupportBadge.
void OpenUrl(const char* link);

}  // namespace setup::wizard
