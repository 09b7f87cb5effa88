// ProgressPage's install run: the Install button's handler, the run itself
// (archive written, a pause that keeps the page alive, extraction with
// progress, settings, shortcuts, uninstall entry, then FinishPage, or the
// failure display) and the ZIP component's progress handler. Implemented
// here; the run time calls the two handlers through the handler table
// (wizard/handlers.cpp) on the UI thread.
#pragma once

namespace setup::wizard {

// Creates every missing folder of `path`, which is only read; the last
// component counts as a folder whether or not the path ends in "\". True when
// all of them exist afterwards.
bool MakeDirectoryPath(const char* path);

// Install clicked: creates InstallDir with its parents, then InstallRun(),
// then drops the clicks and keys given while the run served no messages.
void OnInstallClicked();

// The install run on ProgressPage, in one call: returns when FinishPage has
// taken over, when the failure display is up, or, when the user closed the
// page during the pause, once the archive file written is removed again.
void InstallRun();

// The ZIP component's progress: the path of the entry just reported in the
// status line and `percent` in the bar. Never asks the extraction to stop.
void OnUnzipProgress(int percent);

}  // namespace setup::wizard
