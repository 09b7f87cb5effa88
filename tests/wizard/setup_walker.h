// setup.exe driven from outside as a user drives it: the installer started as
// a child process, its one page window found on the desktop and told apart
// from the others by the places of its controls (read from the page
// descriptions), real clicks on its controls, the exit question answered.
// Used by the tests that walk the real installer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "tests/support/child_process.h"

namespace setup::test {

class SetupWalker {
public:
    // Starts the installer at `exePath` (as wine sees it).
    explicit SetupWalker(const std::string& exePath);
    // An installer still running is ended through its page's close button.
    ~SetupWalker();
    SetupWalker(const SetupWalker&) = delete;
    SetupWalker& operator=(const SetupWalker&) = delete;

    ChildProcess& process() { return process_; }

    // The one page window of the installer; null while none or two are shown.
    HWND PageWindow();
    // Which page a window shows (0 when it is none of them).
    static std::uint32_t WhichPage(HWND window);
    // For failure messages: the places of the shown page's children.
    std::string ShownChildren();

    // Serves the queue until `page` is the one page shown, then lets it paint.
    bool WaitForPage(std::uint32_t page, DWORD timeoutMs = 5000);
    // Still on `page` a while after an action that must not leave it.
    bool StaysOn(std::uint32_t page);

    // A control's rectangle on the screen, from its place in the description.
    RECT ControlRect(std::uint32_t page, std::uint32_t control);
    // The shown page's child window at a control's place; null when none.
    HWND ControlWindow(std::uint32_t page, std::uint32_t control);
    // The middle of a control of the shown page, on the screen.
    POINT ControlCentre(std::uint32_t page, std::uint32_t control);
    // Clicks the middle of a control of the shown page, for real.
    void Click(std::uint32_t page, std::uint32_t control);
    // A double click on a control whose second click comes once the page
    // shown has changed (when `changesPage`), as a person's second click
    // lands on the page that the first one brought up. False when it was no
    // double click.
    bool DoubleClick(std::uint32_t page, std::uint32_t control, bool changesPage);
    // Clicks the skin's close button of the shown page.
    void ClickCloseButton();

    // Clicks an exit button and answers the question: a caption, or Esc
    // (null). False when no question came or it did not close.
    bool AnswerExit(std::uint32_t page, std::uint32_t exitButton, const char* caption);

    // From the welcome page to a licence page with the licence accepted.
    bool StartAndAccept();
    // From the welcome page to ProgressPage with `folder` typed into the
    // folder box (the default folder when null); a reinstall question, when
    // one comes, is answered with its first button.
    bool WalkToProgressPage(const char* folder = nullptr);

private:
    ChildProcess process_;
};

}  // namespace setup::test
