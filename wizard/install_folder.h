// The install folder, InstallDir: the one text the wizard keeps for the whole
// process. This file owns it: it holds the text, replaces it when the folder
// check takes the folder box's text, builds every path that is the folder
// followed by a suffix (the install run's files and values, the reinstall
// clean-up's, the finish page's command line) and releases it at the end of
// the process. Everyone else reads it through these routines, on the UI thread.
#pragma once

#include "runtime/memory.h"

namespace setup::wizard {

// Makes `folder` the install folder, taken as it is (nothing trimmed or
// added), and releases the earlier one. The folder check's Next sets it.
void SetInstallDir(runtime::RtText folder);

// The install folder as it stands; the empty text while none has been taken.
const char* InstallDirText();

// A new text: the install folder followed directly by `suffix` ("\lanyou.zip").
// A folder that ends in "\" keeps it, so the join holds two.
runtime::RtText InstallPath(const char* suffix);

// The same path in double quotes, so that a folder with spaces stays one
// program name: the uninstall command and the finish page's command line.
runtime::RtText QuotedInstallPath(const char* suffix);

// Exit callback: releases the install folder when there is one; none is left
// afterwards, so a second call does nothing.
void ReleaseInstallDir();

}  // namespace setup::wizard
