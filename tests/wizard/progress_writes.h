// What the install run gives ProgressPage to show, in the order it gives it:
// every text written to the caption and the status line, every position
// written to the progress bar, and, in the same sequence, every INI value the
// run writes. The run time's controls are the kit's own, each label and bar
// wrapped in a control that notes the write once the kit control has taken
// it (and shown it) and passes everything else through; the INI writes are
// seen through a patched import of WritePrivateProfileStringA. The
// product's code has no hook for any of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "tests/support/import_patch.h"

namespace setup::test {

// The wizard's program with the kit's labels and progress bars wrapped as
// above. Hosted with HostWizard(RecordingWizardProgram()); the wrapped
// controls behave as the kit's own whether or not anything is recorded.
const runtime::ProgramDefinition& RecordingWizardProgram();

// Records from its construction to its destruction (one at a time), each
// write as one line:
//   "caption: <text>", "status: <text>", "bar: <position as written>",
//   "ini: <file> [<section>] <key>=<value>".
class ProgressWrites {
public:
    ProgressWrites();
    ~ProgressWrites();
    ProgressWrites(const ProgressWrites&) = delete;
    ProgressWrites& operator=(const ProgressWrites&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Called with each line right after it was recorded, on the thread that
    // wrote it: for a test that acts at a given point of the run.
    void OnEachWrite(std::function<void(const std::string&)> action) { action_ = std::move(action); }

    // Whether WritePrivateProfileStringA could be watched.
    bool WatchesIniWrites() const { return iniWrites_.Installed(); }

    void Note(std::string line);

private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> action_;
    ImportPatch iniWrites_;
};

// The first difference of two write sequences, as a message naming its
// place and both sides; empty when they are the same.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& recorded);

}  // namespace setup::test
