/*
 * Records, as text lines in one sequence, what an install run writes to ProgressPage's caption,
 * status line and bar, and each WritePrivateProfileStringA call. RecordingWizardProgram gives a
 * copy of the wizard program whose kit library is swapped for a copy where labels and progress
 * bars are made as RecordingControl around the kit's own control. Each write goes to the kit
 * control first and then, through LineFor, to the recorder. NoteIniWrite, handed to the
 * ImportPatch member, notes an INI write before passing it on. Both reach the recorder only
 * through g_recorder, which a ProgressWrites sets when built and clears when destroyed; with no
 * recorder alive, writes pass through unnoted.
 */
#include "tests/wizard/progress_writes.h"

#include <windows.h>

#include <cstring>
#include <memory>

#include "kit/kit_library.h"
#include "kit/properties.h"
#include "wizard/pages/page_numbers.h"
#include "wizard/program.h"

namespace setup::test {
namespace {

namespace progress = pages::progress;
using runtime::Control;
using runtime::ControlSite;
using runtime::PropertyValue;

// The one recorder alive, if any.
ProgressWrites* g_recorder = nullptr;

// The line for a write the run makes to ProgressPage's caption, status line
// or bar; empty for any other write.
std::string LineFor(std::uint32_t page, std::uint32_t control, int property, const PropertyValue& value) {
    // The page is the control's windowNumber(), so writes on any other page give no line, even to
    // controls with the same numbers.
    if (page != pages::ProgressPage) return {};
    if (control == progress::CaptionLabel && property == kit::LabelEx::Text)
        return std::string("caption: ") + value.TextOrEmpty();
    if (control == progress::StatusLine && property == kit::LabelEx::Text)
        return std::string("status: ") + value.TextOrEmpty();
    if (control == progress::ProgressBar && property == kit::ProgressbarEx::Position)
        return "bar: " + std::to_string(value.AsInt());
    return {};
}

// A kit control as the run time sees it, noting each write of a property of
// its kind once the kit control has taken it. Its window is the kit
// control's, so the common properties act on the same window.
class RecordingControl : public Control {
public:
    RecordingControl(const ControlSite& site, std::unique_ptr<Control> kitControl)
        : Control(site), kitControl_(std::move(kitControl)) {
        AttachWindow(kitControl_->window());
    }

protected:
    bool ReadOwnProperty(int number, PropertyValue& out) const override {
        out = kitControl_->ReadProperty(number);
        return true;
    }
    runtime::ReadBack WriteOwnProperty(int number, const PropertyValue& value) override {
        // The kit control takes the write before it is noted, so a test acting in OnEachWrite
        // finds it already applied.
        kitControl_->WriteProperty(number, value);
        if (g_recorder) {
            std::string line = LineFor(windowNumber(), controlNumber(), number, value);
            if (!line.empty()) g_recorder->Note(std::move(line));
        }
        // The kit control answers every read, of what it keeps as written too.
        return runtime::ReadBack::FromKind;
    }

private:
    std::unique_ptr<Control> kitControl_;
};

using MakeControl = std::unique_ptr<Control> (*)(const ControlSite& site);

// The kit's own create functions, saved by RecordingKit before it replaces them.
// MakeRecordingLabel and MakeRecordingBar call them, so RecordingKit must have run before a
// wrapped control is made.
MakeControl g_makeKitLabel = nullptr;
MakeControl g_makeKitBar = nullptr;

std::unique_ptr<Control> MakeRecordingLabel(const ControlSite& site) {
    return std::make_unique<RecordingControl>(site, g_makeKitLabel(site));
}
std::unique_ptr<Control> MakeRecordingBar(const ControlSite& site) {
    return std::make_unique<RecordingControl>(site, g_makeKitBar(site));
}

runtime::SupportLibrary RecordingKit() {
    runtime::SupportLibrary kit = kit::KitLibrary();
    // Only the kinds named as the kit's label and progress bar are changed; every other kind keeps
    // the kit's create function.
    for (runtime::ControlKind& kind : kit.kinds) {
        if (std::strcmp(kind.name, kit::kLabelExKind) == 0) {
            g_makeKitLabel = kind.create;
            kind.create = &MakeRecordingLabel;
        } else if (std::strcmp(kind.name, kit::kProgressbarExKind) == 0) {
            g_makeKitBar = kind.create;
            kind.create = &MakeRecordingBar;
        }
    }
    return kit;
}

// Null arguments become "<null>", since a std::string cannot be built from a null pointer. A call
// with a null key and value gives "ini: f.ini [s] <null>=<null>".
std::string OrNull(const char* text) { return text ? text : "<null>"; }

BOOL WINAPI NoteIniWrite(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    static const auto real =
        DllFunction<decltype(&::WritePrivateProfileStringA)>("kernel32.dll", "WritePrivateProfileStringA");
    if (g_recorder) {
        // Noted before the call, so the line is there even if the write fails; the call's result
        // is returned unchanged.
        g_recorder->Note("ini: " + OrNull(file) + " [" + OrNull(section) + "] " + OrNull(key) + "=" +
                         OrNull(value));
    }
    return real(section, key, value, file);
}

}  // namespace

const runtime::ProgramDefinition& RecordingWizardProgram() {
    static const runtime::SupportLibrary kit = RecordingKit();
    // Built once, on first use. Only the library pointer equal to the kit's own address is
    // redirected, to the static copy above, which lives as long as the program that points to it.
    static const runtime::ProgramDefinition program = [] {
        runtime::ProgramDefinition recording = wizard::WizardProgram();
        for (const runtime::SupportLibrary*& library : recording.libraries)
            if (library == &kit::KitLibrary()) library = &kit;
        return recording;
    }();
    return program;
}

ProgressWrites::ProgressWrites()
    : iniWrites_("KERNEL32.dll", "WritePrivateProfileStringA", reinterpret_cast<const void*>(&NoteIniWrite)) {
    // From here until destruction, control and INI writes are noted into this object.
    g_recorder = this;
}

ProgressWrites::~ProgressWrites() { g_recorder = nullptr; }

void ProgressWrites::Note(std::string line) {
    lines_.push_back(std::move(line));
    // The action gets the stored line, already in lines_.
    if (action_) action_(lines_.back());
}

std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& recorded) {
    // Runs to the longer length and shows the missing side as "<nothing more>". For example,
    // expected {a, b} and recorded {a} give "write 2 of 1 (expected 2)", with b against <nothing
    // more>.
    for (std::size_t i = 0; i < expected.size() || i < recorded.size(); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "<nothing more>";
        const std::string got = i < recorded.size() ? recorded[i] : "<nothing more>";
        if (want != got) {
            return "write " + std::to_string(i + 1) + " of " + std::to_string(recorded.size()) + " (expected " +
                   std::to_string(expected.size()) + "):\n  expected: " + want + "\n  recorded: " + got;
        }
    }
    return {};
}

}  // namespace setup::test
