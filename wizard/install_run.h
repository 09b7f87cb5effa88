// ProgressPage's install run: the Install button's handler, the run itself
// (archive written, a pause that keeps the page alive, extraction with
// progress, settings, shortcuts, uninstall entry, then FinishPage, or the
// failure display) and the ZIP component's progress handler. Implemented
// here; the run time calls the two handlers through the handler table
// (wizard/handlers.cpp) on the UI thread.
#pragma once

#include "extract/output_paths.h"

namespace setup::wizard {

// Creates every missing folder of `path`, which is only read, found character
// by character between "\" or "/"; the last component counts as a folder
// whether or not a separator follows it. True when all of them exist
// afterwards. Each folder made is added to `made` when one is given.
bool MakeDirectoryPath(const char* path, extract::MadeFolders* made = nullptr);

// Install clicked: creates InstallDir with its parents, then InstallRun(),
// then drops the clicks and keys still waiting when it returns: those given
// while it unpacked, or while an archive write failed (the pause serves
// those given during a write that succeeded, and its own).
void OnInstallClicked();

// The install run on ProgressPage, in one call: returns when FinishPage has
// taken over, when the failure display is up, or, when the user closed the
// page during the pause, once the archive file written and then the folders
// of `madeForRun` (those the Install click made) are removed again. A failed
// write of the archive file takes back what was written of it and those
// folders too before the failure display; a failed extraction leaves all.
void InstallRun(const extract::MadeFolders& madeForRun);

// The ZIP component's progress: the path of the entry just reported in the
// status line and `percent` in the bar. Never asks the extraction to stop.
void OnUnzipProgress(int percent);

}  // namespace setup::wizard
