#include "wizard/install_folder.h"

#include "runtime/operations/texts.h"

namespace setup::wizard {
namespace {

// Absent (null) until the first Next on FolderPage. A plain pointer rather
// than an owner object on purpose: the exit callback releases it, and after a
// fatal run-time error, which skips the callbacks, it is left to the end of
// the process instead of being freed by static teardown.
char* InstallDir = nullptr;

}  // namespace

void SetInstallDir(runtime::RtText folder) {
    runtime::RtFree(InstallDir);
    InstallDir = folder.release();
}

const char* InstallDirText() { return InstallDir ? InstallDir : ""; }

runtime::RtText InstallPath(const char* suffix) { return runtime::ConcatText({InstallDir, suffix}); }

runtime::RtText QuotedInstallPath(const char* suffix) {
    return runtime::ConcatText({"\"", InstallDir, suffix, "\""});
}

void ReleaseInstallDir() {
    runtime::RtFree(InstallDir);
    // Cleared as well, so nothing can use or free it a second time.
    InstallDir = nullptr;
}

}  // namespace setup::wizard
