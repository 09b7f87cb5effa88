/*
 * Drives setup.exe from outside, as a user would, and knows its pages only through the wizard
 * program's page descriptions. PageWindow finds the installer's single visible 636 by 387
 * top-level window. WhichPage names the page by matching that window's children's rectangles to
 * described control rectangles. Clicks land at control centres worked out from the same
 * descriptions. A walker whose installer is still running when it is destroyed closes it through
 * the page's close button.
 */
#include "tests/wizard/setup_walker.h"

#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "kit/controls.h"
#include "runtime/page_description.h"
#include "tests/support/desktop.h"
#include "tests/wizard/wizard_kinds.h"
#include "wizard/pages/page_numbers.h"
#include "wizard/program.h"

namespace setup::test {
namespace {

using Rect = std::tuple<int, int, int, int>;  // left, top, width, height

constexpr int kPageWidth = 636;
constexpr int kPageHeight = 387;
// Window titles of the exit question and of the question WalkToProgressPage answers after the
// folder page's Next.
constexpr char kExitTitle[] = "退出";
constexpr char kReinstallTitle[] = "告警 :";

// Read once, on first use, from the wizard program's pages with the kinds WizardKinds gives.
const runtime::PageDescriptions& Descriptions() {
    static const runtime::PageDescriptions pages = [] {
        runtime::PageDescriptions read;
        std::string error;
        runtime::ReadPageDescriptions(wizard::WizardProgram().pages, WizardKinds(), read, error);
        return read;
    }();
    return pages;
}

// Returns the first description with this window number; an unknown number throws instead of
// giving a default.
const runtime::PageDescription& Description(std::uint32_t page) {
    for (const runtime::PageDescription& description : Descriptions().pages)
        if (description.windowNumber == page) return description;
    throw std::runtime_error("no such page");
}

const runtime::ControlDescription& ControlOf(std::uint32_t page, std::uint32_t control) {
    for (const runtime::ControlDescription& c : Description(page).controls)
        if (c.number == control) return c;
    throw std::runtime_error("no such control");
}

// A window and the rectangles of its visible direct children, client-relative as left, top, width,
// height. It is a set, so two children in one place count once.
struct Children {
    HWND parent;
    std::set<Rect> places;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
    auto* found = reinterpret_cast<Children*>(param);
    // EnumChildWindows also visits grandchildren, so only direct children are kept; returning TRUE
    // keeps the enumeration going.
    if (::GetParent(child) != found->parent || !::IsWindowVisible(child)) return TRUE;
    RECT rect{};
    ::GetWindowRect(child, &rect);
    POINT topLeft{rect.left, rect.top};
    ::ScreenToClient(found->parent, &topLeft);
    found->places.insert(Rect{topLeft.x, topLeft.y, rect.right - rect.left, rect.bottom - rect.top});
    return TRUE;
}

std::set<Rect> PlacesOf(const runtime::PageDescription& page) {
    std::set<Rect> places;
    for (const runtime::ControlDescription& control : page.controls)
        places.insert(Rect{control.left, control.top, control.width, control.height});
    return places;
}

}  // namespace

SetupWalker::SetupWalker(const std::string& exePath) : process_("\"" + exePath + "\"") {}

SetupWalker::~SetupWalker() {
    // Nothing to do if the process never started or has already ended.
    if (!process_.started() || process_.WaitForExit(0)) return;
    // A failed walk leaves the installer open: end it as a user would.
    if (HWND page = PageWindow()) {
        ClickAt(PageCloseButtonCentre(page));
    }
    process_.WaitForExit(10000);
}

HWND SetupWalker::PageWindow() {
    HWND page = nullptr;
    int count = 0;
    for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        RECT rect{};
        ::GetWindowRect(window, &rect);
        if (process == process_.id() && ::IsWindowVisible(window) && rect.right - rect.left == kPageWidth &&
            rect.bottom - rect.top == kPageHeight) {
            page = window;
            ++count;
        }
    }
    // Zero or several matching windows give null, so while two page-sized windows show, callers
    // see no page.
    return count == 1 ? page : nullptr;
}

// The page whose controls lie where the window's children lie: every child
// that is some page's control (the skin's close button is none) is one of
// its controls, and it has the fewest controls without such a child.
std::uint32_t SetupWalker::WhichPage(HWND window) {
    Children children{window, {}};
    ::EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
    // Children that lie in no page's places, such as the close button, are dropped before
    // matching.
    std::set<Rect> anyPage;
    for (const runtime::PageDescription& page : Descriptions().pages) {
        const std::set<Rect> places = PlacesOf(page);
        anyPage.insert(places.begin(), places.end());
    }
    std::set<Rect> controls;
    for (const Rect& child : children.places)
        if (anyPage.count(child)) controls.insert(child);

    std::uint32_t best = 0;
    std::size_t bestUnmatched = ~std::size_t{0};
    for (const runtime::PageDescription& page : Descriptions().pages) {
        const std::set<Rect> places = PlacesOf(page);
        // A window with no recognised child matches no page and gives 0.
        bool all = !controls.empty();
        for (const Rect& control : controls) all = all && places.count(control);
        // Strict < keeps the earlier page on a tie. With children A and B, a page of A, B, C (one
        // unmatched) beats a page of A, B, C, D (two unmatched).
        if (all && places.size() - controls.size() < bestUnmatched) {
            best = page.windowNumber;
            bestUnmatched = places.size() - controls.size();
        }
    }
    return best;
}

std::string SetupWalker::ShownChildren() {
    Children children{PageWindow(), {}};
    if (!children.parent) return "no single page shown";
    ::EnumChildWindows(children.parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    std::string text = "children:";
    for (const auto& [left, top, width, height] : children.places)
        text += " " + std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(width) + "x" +
                std::to_string(height);
    return text;
}

bool SetupWalker::WaitForPage(std::uint32_t page, DWORD timeoutMs) {
    const bool shown = WaitUntil([&] {
        const HWND window = PageWindow();
        // The page counts as shown only when there is a single page window and its children match
        // this page.
        return window && WhichPage(window) == page;
    }, timeoutMs);
    if (shown) PumpMessages(300);  // painted before the next click
    return shown;
}

bool SetupWalker::StaysOn(std::uint32_t page) {
    // Waits first, so a page change the last click set off has time to happen; the page is then
    // checked once.
    PumpMessages(700);
    const HWND window = PageWindow();
    return window && WhichPage(window) == page;
}

RECT SetupWalker::ControlRect(std::uint32_t page, std::uint32_t control) {
    // Positions come from the description of page, not from the window; the page actually shown is
    // not checked against it.
    const runtime::ControlDescription& c = ControlOf(page, control);
    const POINT topLeft = ClientToScreenPoint(PageWindow(), c.left, c.top);
    return RECT{topLeft.x, topLeft.y, topLeft.x + c.width, topLeft.y + c.height};
}

HWND SetupWalker::ControlWindow(std::uint32_t page, std::uint32_t control) {
    const HWND window = PageWindow();
    if (!window) return nullptr;
    const runtime::ControlDescription& c = ControlOf(page, control);
    // Looks at direct children only, hidden ones included, and returns the first whose rectangle
    // is exactly the described one.
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        POINT topLeft{rect.left, rect.top};
        ::ScreenToClient(window, &topLeft);
        if (Rect{topLeft.x, topLeft.y, rect.right - rect.left, rect.bottom - rect.top} ==
            Rect{c.left, c.top, c.width, c.height})
            return child;
    }
    return nullptr;
}

POINT SetupWalker::ControlCentre(std::uint32_t page, std::uint32_t control) {
    const RECT rect = ControlRect(page, control);
    // Integer halves: a rectangle from x 10 to x 91 has its centre at x 50.
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void SetupWalker::Click(std::uint32_t page, std::uint32_t control) { ClickAt(ControlCentre(page, control)); }

bool SetupWalker::DoubleClick(std::uint32_t page, std::uint32_t control, bool changesPage) {
    const HWND before = PageWindow();
    const POINT at = ControlCentre(page, control);
    // With changesPage false the condition holds at once; otherwise it holds only once a page
    // window other than the one before is shown.
    return ClickTwiceQuickly(at, at, [&] {
        const HWND now = PageWindow();
        return !changesPage || (now && now != before);
    });
}

void SetupWalker::ClickCloseButton() {
    ClickAt(PageCloseButtonCentre(PageWindow()));
}

bool SetupWalker::AnswerExit(std::uint32_t page, std::uint32_t exitButton, const char* caption) {
    Click(page, exitButton);
    const HWND box = WaitForTopLevelWindow(process_.id(), kExitTitle, 5000);
    if (!box) return false;
    PumpMessages(300);
    // A null caption closes the question with Escape instead of a button.
    if (caption) {
        ClickAt(CentreOf(FindChild(box, "Button", caption)));
    } else {
        PressKeysToClose(box, {VK_ESCAPE});
    }
    // True once the question's window is gone, whatever the installer does next.
    return WaitUntil([&] { return !::IsWindow(box); });
}

bool SetupWalker::StartAndAccept() {
    Click(pages::WelcomePage, pages::welcome::StartButton);
    if (!WaitForPage(pages::LicencePage)) return false;
    Click(pages::LicencePage, pages::licence::AcceptBox);
    PumpMessages(300);
    return true;
}

bool SetupWalker::WalkToProgressPage(const char* folder) {
    if (!WaitForPage(pages::WelcomePage, 20000) || !StartAndAccept()) return false;
    Click(pages::LicencePage, pages::licence::NextButton);
    if (!WaitForPage(pages::FolderPage)) return false;
    // A null folder leaves the folder page's own value.
    if (folder) {
        // Typed as a user pastes it: the box's own EDIT window takes the text.
        Click(pages::FolderPage, pages::folder::FolderBox);
        const HWND box = ControlWindow(pages::FolderPage, pages::folder::FolderBox);
        if (!box) return false;
        ::SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder));
    }
    Click(pages::FolderPage, pages::folder::NextButton);
    // The question may not come. When it does within 1.5 seconds, its leftmost button is clicked
    // and the walk goes on to ProgressPage.
    if (const HWND question = WaitForTopLevelWindow(process_.id(), kReinstallTitle, 1500)) {
        PumpMessages(300);
        const std::vector<HWND> buttons = ChildrenLeftToRight(question, L"Button");
        if (buttons.empty()) return false;
        ClickAt(CentreOf(buttons.front()));
    }
    return WaitForPage(pages::ProgressPage);
}

}  // namespace setup::test
