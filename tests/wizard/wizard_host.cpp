#include "tests/wizard/wizard_host.h"

#include <vector>

#include "kit/message_box/message_box.h"
#include "runtime/pages.h"
#include "runtime/runtime.h"
#include "tests/support/desktop.h"
#include "wizard/pages/page_numbers.h"
#include "wizard/program.h"

namespace setup::test {
namespace {

constexpr std::uint32_t kAllPages[] = {pages::WelcomePage, pages::LicencePage, pages::FolderPage,
                                       pages::ProgressPage, pages::FinishPage};
constexpr DWORD kBoxWaitMs = 10000;

HWND FindKitBox(const std::string& title) {
    for (HWND box = ::FindWindowW(kit::kMessageBoxWindowClass, nullptr); box;
         box = ::FindWindowExW(nullptr, box, kit::kMessageBoxWindowClass, nullptr)) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(box, &process);
        if (process == ::GetCurrentProcessId() && ::IsWindowVisible(box) && WindowText(box) == title) return box;
    }
    return nullptr;
}

// The box's push buttons, left to right (a tick box is a button too).
std::vector<HWND> PushButtons(HWND box) {
    std::vector<HWND> buttons;
    for (HWND button : ChildrenLeftToRight(box, L"Button")) {
        const LONG type = ::GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK;
        if (type != BS_CHECKBOX && type != BS_AUTOCHECKBOX) buttons.push_back(button);
    }
    return buttons;
}

}  // namespace

void HostWizard() { runtime::RuntimeInit(wizard::WizardProgram()); }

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
            for (std::uint32_t other : kAllPages)
                if (IsLoaded(other) != (other == page)) return false;
            return true;
        },
        timeoutMs);
    if (arrived) PumpMessages(200);
    return arrived;
}

bool ReadBool(std::uint32_t page, std::uint32_t control, int property) {
    return runtime::ReadControlProperty(page, control, property).AsBool();
}

std::string ReadText(std::uint32_t page, std::uint32_t control, int property) {
    return runtime::ReadControlProperty(page, control, property).TextOrEmpty();
}

BoxAnswerer::BoxAnswerer(const char* title, BoxAnswer answer)
    : helper_(&BoxAnswerer::Run, this, std::string(title), answer) {}

BoxAnswerer::~BoxAnswerer() {
    if (helper_.joinable()) Wait();
}

void BoxAnswerer::Run(std::string title, BoxAnswer answer) {
    HWND box = nullptr;
    PollUntil([&] { return stop_ || (box = FindKitBox(title)) != nullptr; }, kBoxWaitMs);
    if (box) {
        seen_.found = true;
        seen_.title = WindowText(box);
        seen_.text = WindowText(FindChild(box, "SetupKitMessageText"));
        for (HWND button : PushButtons(box))
            seen_.captions += (seen_.captions.empty() ? "" : "|") + WindowText(button);
        // Input sent before the box has the focus would go elsewhere.
        PollUntil([box] { return TakesInput(box); });
        if (answer.caption) {
            if (HWND button = FindChild(box, "Button", answer.caption)) ClickAt(CentreOf(button));
        } else {
            PressKey(VK_ESCAPE);
        }
        if (!PollUntil([box] { return !::IsWindow(box); }, kBoxWaitMs)) ::PostMessageW(box, WM_CLOSE, 0, 0);
    }
    finished_ = true;
}

const BoxSeen& BoxAnswerer::Wait(DWORD timeoutMs) {
    WaitUntil([this] { return finished_.load(); }, timeoutMs);
    // The box's call returns once the helper is done; let the handler end.
    PumpMessages(100);
    if (helper_.joinable()) helper_.join();
    return seen_;
}

const BoxSeen& BoxAnswerer::StopLooking() {
    stop_ = true;
    return Wait();
}

}  // namespace setup::test
