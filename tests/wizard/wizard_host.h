// The wizard hosted in a test process: the test's thread is the UI thread
// (the run time set up with the wizard's own program, pages loaded directly),
// real clicks go through SendInput, and a helper thread answers the modal
// boxes that a click opens while the handler holds the UI thread.
// Used by the wizard's navigation and folder-check tests.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "tests/support/modal_answerer.h"

namespace setup::runtime {
struct ProgramDefinition;
}

namespace setup::test {

// Sets the run time up with WizardProgram(), or with `program` built on it,
// once per process; the current folder becomes the test program's own
// folder, as for the installer.
void HostWizard();
void HostWizard(const runtime::ProgramDefinition& program);

bool IsLoaded(std::uint32_t page);
// Clicks the middle of a control of a loaded page, for real.
void ClickControl(std::uint32_t page, std::uint32_t control);
// Loads `page` and waits until it is on the screen.
bool LoadPage(std::uint32_t page);
// Unloads every loaded page and waits until they are gone.
void UnloadAllPages();
// Serves the queue until exactly `page` is loaded (an earlier page gone).
bool WaitForOnlyPage(std::uint32_t page, DWORD timeoutMs = 5000);

// Takes `folder` as the install folder, as the Next click on FolderPage does,
// for a test that loads ProgressPage or FinishPage directly.
void UseInstallDir(const std::string& folder);

bool ReadBool(std::uint32_t page, std::uint32_t control, int property);
std::string ReadText(std::uint32_t page, std::uint32_t control, int property);

// How a helper answers a kit message box.
struct BoxAnswer {
    const char* caption = nullptr;  // click the button with this caption; null: press Esc
    static BoxAnswer Click(const char* caption) { return {caption}; }
    static BoxAnswer Escape() { return {}; }
};

// What the helper saw of the box it answered.
struct BoxSeen {
    bool found = false;
    std::string title;
    std::string text;
    std::string captions;  // the buttons' captions, left to right, joined by "|"
};

// A helper thread that waits for a kit message box of this process titled
// `title`, notes what it shows and answers it. Wait() serves the UI thread's
// queue (the click that opens the box is handled inside) until the helper
// has finished; a box left open is closed so a test fails instead of hanging.
class BoxAnswerer {
public:
    BoxAnswerer(const char* title, BoxAnswer answer);
    // Waits for the helper if the test has not.
    ~BoxAnswerer() { Wait(); }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    // Waits for the helper; the box seen (found false when none appeared).
    const BoxSeen& Wait(DWORD timeoutMs = 15000);
    // For a click that may open no box: once the click has been handled, the
    // helper stops looking; the box seen, if one was answered.
    const BoxSeen& StopLooking();

private:
    void NoteAndAnswer(HWND box, BoxAnswer answer);

    BoxSeen seen_;
    ModalAnswerer answerer_;  // after seen_, which its helper fills in
};

}  // namespace setup::test
