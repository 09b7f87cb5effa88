// Shell operations of the run time: special folders and shortcuts.
// Implemented here; called by the wizard's install run. COM must be
// initialised on the calling thread (the run time does so at start-up).
#pragma once

#include "runtime/memory.h"

namespace setup::runtime {

// Kinds of GetSpecialFolder, by the numbers the wizard passes.
inline constexpr int kSpecialFolderDesktop = 3;   // the user's desktop folder
inline constexpr int kSpecialFolderPrograms = 6;  // the user's Start menu programs folder

// The path of a special folder of the user the program runs as, always
// ending in "\", so a file name can follow it directly. Null (the empty
// text) for another kind or when Windows cannot tell the folder.
RtText GetSpecialFolder(int kind);

// Creates the shell link file `linkPath` (".lnk" appended when its file name
// has no extension) pointing to `target`, with the description, arguments
// and working folder when they are given. Replaces an existing link. False
// for an empty link path or target, or when the link cannot be saved.
bool CreateShortcut(const char* linkPath, const char* target, const char* description = nullptr,
                    const char* arguments = nullptr, const char* workingFolder = nullptr);

}  // namespace setup::runtime
