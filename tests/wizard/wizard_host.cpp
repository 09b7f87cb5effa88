/*
 * Drives the wizard inside the test's own process: pages are loaded and unloaded through the run
 * time, and the waits serve the queue until the listed pages are in the wanted state, then pump a
 * little so the screen catches up. BoxAnswerer pairs a ModalAnswerer with a BoxSeen record: its
 * finder looks for this process's kit box by title, its handler fills seen_ and answers, and Wait
 * serves the UI thread while the helper works.
 */
#include "tests/wizard/wizard_host.h"

#include <vector>

#include "kit/message_box/message_box.h"
#include "runtime/memory.h"
#include "runtime/pages.h"
#include "runtime/runtime.h"
#include "tests/support/desktop.h"
#include "wizard/install_folder.h"
#include "wizard/pages/page_numbers.h"
#include "wizard/program.h"

namespace setup::test {
namespace {

// The pages UnloadAllPages and WaitForOnlyPage look at; a page missing here would be neither
// unloaded nor waited for.
constexpr std::uint32_t kAllPages[] = {pages::WelcomePage, pages::LicencePage, pages::FolderPage,
                                       pages::ProgressPage, pages::FinishPage};

// Returns the first visible kit box of this process whose text equals the title, so a box of
// another process or one already hidden is passed over.
HWND FindKitBox(const std::string& title) {
    for (HWND box = ::FindWindowW(kit::kMessageBoxWindowClass, nullptr); box;
         box = ::FindWindowExW(nullptr, box, kit::kMessageBoxWindowClass, nullptr)) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(box, &process);
        if (process == ::GetCurrentProcessId() && ::IsWindowVisible(box) && WindowText(box) == title) return box;
    }
    return nullptr;
}

}  // namespace

void HostWizard() { HostWizard(wizard::WizardProgram()); }

void HostWizard(const runtime::ProgramDefinition& program) { runtime::RuntimeInit(program); }

bool IsLoaded(std::uint32_t page) { return runtime::FindPageWindow(page) != nullptr; }

void ClickControl(std::uint32_t page, std::uint32_t control) {
    ClickAt(CentreOf(runtime::FindControlWindow(page, control)));
}

bool LoadPage(std::uint32_t page) {
    if (!runtime::LoadWindow(page)) return false;
    // Let it paint, so the first click meets a page on the screen.
    PumpMessages(200);
    return IsLoaded(page);
}

void UnloadAllPages() {
    for (std::uint32_t page : kAllPages)
        if (IsLoaded(page)) runtime::UnloadWindow(page);
    WaitUntil([] {
        for (std::uint32_t page : kAllPages)
            if (IsLoaded(page)) return false;
        return true;
    });
}

bool WaitForOnlyPage(std::uint32_t page, DWORD timeoutMs) {
    const bool arrived = WaitUntil(
        [page] {
            // Each listed page must be loaded exactly when it is `page`: with WelcomePage still
            // loaded, a wait for FolderPage goes on.
            for (std::uint32_t other : kAllPages)
                if (IsLoaded(other) != (other == page)) return false;
            return true;
        },
        timeoutMs);
    if (arrived) PumpMessages(200);
    return arrived;
}

void UseInstallDir(const std::string& folder) {
    wizard::SetInstallDir(runtime::RtText(runtime::CopyRuntimeText(folder.c_str())));
}

bool ReadBool(std::uint32_t page, std::uint32_t control, int property) {
    return runtime::ReadControlProperty(page, control, property).AsBool();
}

std::string ReadText(std::uint32_t page, std::uint32_t control, int property) {
    return runtime::ReadControlProperty(page, control, property).TextOrEmpty();
}

BoxAnswerer::BoxAnswerer(const char* title, BoxAnswer answer)
    : answerer_([title = std::string(title)] { return FindKitBox(title); },
                [this, answer](HWND box) { NoteAndAnswer(box, answer); }) {}

void BoxAnswerer::NoteAndAnswer(HWND box, BoxAnswer answer) {
    seen_.found = true;
    seen_.title = WindowText(box);
    seen_.text = WindowText(FindChild(box, "SetupKitMessageText"));
    for (HWND button : PushButtonsLeftToRight(box))
        seen_.captions += (seen_.captions.empty() ? "" : "|") + WindowText(button);
    if (answer.caption) {
        // When no button has that caption, nothing is clicked.
        if (HWND button = FindChild(box, "Button", answer.caption)) ClickAt(CentreOf(button));
    } else {
        PressKeysToClose(box, {VK_ESCAPE});
    }
}

const BoxSeen& BoxAnswerer::Wait(DWORD timeoutMs) {
    // A second call, as from the destructor after the test's own, returns the record without
    // serving the queue again.
    if (answerer_.joined()) return seen_;
    answerer_.ServeUntilDone(timeoutMs);
    // The box's call returns once the helper is done; let the handler end.
    PumpMessages(100);
    return seen_;
}

const BoxSeen& BoxAnswerer::StopLooking() {
    answerer_.StopLooking();
    return Wait();
}

}  // namespace setup::test
