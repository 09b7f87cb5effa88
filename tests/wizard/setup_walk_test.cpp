// setup.exe walked as a user walks it: every edge of the page graph up to
// ProgressPage clicked for real in the installer's own process, and the exit
// question answered until the installer ends with exit code 0. The test tells
// the pages apart by the places of their controls, read from the descriptions.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "resources/pages/page_numbers.h"
#include "runtime/page_description.h"
#include "tests/support/desktop.h"
#include "tests/wizard/wizard_kinds.h"
#include "wizard/program.h"

namespace setup::test {
namespace {

using Rect = std::tuple<int, int, int, int>;  // left, top, width, height

const runtime::PageDescriptions& Descriptions() {
    static const runtime::PageDescriptions pages = [] {
        runtime::PageDescriptions read;
        std::string error;
        runtime::ReadPageDescriptions(wizard::WizardProgram().pages, WizardKinds(), read, error);
        return read;
    }();
    return pages;
}

const runtime::PageDescription& Description(std::uint32_t page) {
    for (const runtime::PageDescription& description : Descriptions().pages)
        if (description.windowNumber == page) return description;
    throw std::runtime_error("no such page");
}

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
    auto* found = reinterpret_cast<std::pair<HWND, std::set<Rect>>*>(param);
    if (::GetParent(child) != found->first || !::IsWindowVisible(child)) return TRUE;
    RECT rect{};
    ::GetWindowRect(child, &rect);
    POINT topLeft{rect.left, rect.top};
    ::ScreenToClient(found->first, &topLeft);
    found->second.insert(Rect{topLeft.x, topLeft.y, rect.right - rect.left, rect.bottom - rect.top});
    return TRUE;
}

std::set<Rect> PlacesOf(const runtime::PageDescription& page) {
    std::set<Rect> places;
    for (const runtime::ControlDescription& control : page.controls)
        places.insert(Rect{control.left, control.top, control.width, control.height});
    return places;
}

// The page whose controls lie where the window's children lie: every child
// that is some page's control (the skin's close button is none) is one of
// its controls, and it has the fewest controls without such a child.
std::uint32_t WhichPage(HWND window) {
    std::pair<HWND, std::set<Rect>> children{window, {}};
    ::EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
    std::set<Rect> anyPage;
    for (const runtime::PageDescription& page : Descriptions().pages) {
        const std::set<Rect> places = PlacesOf(page);
        anyPage.insert(places.begin(), places.end());
    }
    std::set<Rect> controls;
    for (const Rect& child : children.second)
        if (anyPage.count(child)) controls.insert(child);

    std::uint32_t best = 0;
    std::size_t bestUnmatched = ~std::size_t{0};
    for (const runtime::PageDescription& page : Descriptions().pages) {
        const std::set<Rect> places = PlacesOf(page);
        bool all = !controls.empty();
        for (const Rect& control : controls) all = all && places.count(control);
        if (all && places.size() - controls.size() < bestUnmatched) {
            best = page.windowNumber;
            bestUnmatched = places.size() - controls.size();
        }
    }
    return best;
}

// The system's double-click time, for the life of the owner; 0 leaves it.
class DoubleClickTime {
public:
    explicit DoubleClickTime(UINT milliseconds) : saved_(::GetDoubleClickTime()), changed_(milliseconds != 0) {
        if (changed_) ::SetDoubleClickTime(milliseconds);
    }
    ~DoubleClickTime() {
        if (changed_) ::SetDoubleClickTime(saved_);
    }
    DoubleClickTime(const DoubleClickTime&) = delete;
    DoubleClickTime& operator=(const DoubleClickTime&) = delete;

private:
    UINT saved_;
    bool changed_;
};

class SetupWalk : public ::testing::Test {
protected:
    SetupWalk() = default;
    // Starts the installer under this double-click time, which it reads at its start.
    explicit SetupWalk(UINT doubleClickMs) : doubleClickTime_(doubleClickMs) {}

    void SetUp() override {
        ASSERT_TRUE(setup_.started());
        ASSERT_TRUE(WaitForPage(pages::WelcomePage, 20000)) << ShownChildren();
    }
    void TearDown() override {
        if (!setup_.WaitForExit(0)) {
            // A failed walk leaves the installer open: end it through its
            // last page's close button, as a user would.
            RECT rect{};
            ::GetWindowRect(PageWindow(), &rect);
            ClickAt(POINT{rect.right - 29, rect.top + 25});
            setup_.WaitForExit(10000);
        }
    }

    // The one page window of the installer; null while none or two exist.
    HWND PageWindow() {
        HWND page = nullptr;
        int count = 0;
        for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            RECT rect{};
            ::GetWindowRect(window, &rect);
            if (process == setup_.id() && ::IsWindowVisible(window) && rect.right - rect.left == 636 &&
                rect.bottom - rect.top == 387) {
                page = window;
                ++count;
            }
        }
        return count == 1 ? page : nullptr;
    }

    // For failure messages: the child places of the page shown.
    std::string ShownChildren() {
        std::pair<HWND, std::set<Rect>> children{PageWindow(), {}};
        if (!children.first) return "no single page shown";
        ::EnumChildWindows(children.first, CollectChild, reinterpret_cast<LPARAM>(&children));
        std::string text = "children:";
        for (const auto& [left, top, width, height] : children.second)
            text += " " + std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(width) + "x" +
                    std::to_string(height);
        return text;
    }

    bool WaitForPage(std::uint32_t page, DWORD timeoutMs = 5000) {
        const bool shown = WaitUntil([&] {
            const HWND window = PageWindow();
            return window && WhichPage(window) == page;
        }, timeoutMs);
        if (shown) PumpMessages(300);  // painted before the next click
        return shown;
    }

    // The centre of a control of the page shown, on the screen.
    POINT ControlCentre(std::uint32_t page, std::uint32_t control) {
        for (const runtime::ControlDescription& c : Description(page).controls) {
            if (c.number == control) return ClientToScreenPoint(PageWindow(), c.left + c.width / 2, c.top + c.height / 2);
        }
        throw std::runtime_error("no such control");
    }

    void Click(std::uint32_t page, std::uint32_t control) { ClickAt(ControlCentre(page, control)); }

    // A double click on `control` of `page` whose second click comes once
    // the page shown has changed (when `changesPage`), as a person's second
    // click lands on the page that the first one brought up. False when it
    // was no double click.
    bool DoubleClick(std::uint32_t page, std::uint32_t control, bool changesPage) {
        const HWND before = PageWindow();
        const POINT at = ControlCentre(page, control);
        return ClickTwiceQuickly(at, at, [&] {
            const HWND now = PageWindow();
            return !changesPage || (now && now != before);
        });
    }

    // Clicks an exit button and answers the question: a caption, or Esc.
    bool AnswerExit(std::uint32_t page, std::uint32_t exitButton, const char* caption) {
        Click(page, exitButton);
        const HWND box = WaitForTopLevelWindow(setup_.id(), "退出", 5000);
        if (!box) return false;
        PumpMessages(300);
        if (caption) {
            ClickAt(CentreOf(FindChild(box, "Button", caption)));
        } else {
            PressKey(VK_ESCAPE);
        }
        return WaitUntil([&] { return !::IsWindow(box); });
    }

    // From the welcome page to a licence page with the licence accepted.
    void StartAndAccept() {
        Click(pages::WelcomePage, pages::welcome::StartButton);
        ASSERT_TRUE(WaitForPage(pages::LicencePage));
        Click(pages::LicencePage, pages::licence::AcceptBox);
        PumpMessages(300);
    }

    // Still on `page` a while after an action that must not leave it.
    bool StaysOn(std::uint32_t page) {
        PumpMessages(700);
        const HWND window = PageWindow();
        return window && WhichPage(window) == page;
    }

    DoubleClickTime doubleClickTime_{0};
    ChildProcess setup_{std::string("\"") + SETUP_EXE_PATH + "\""};
};

// Double clicks given well inside the double-click time, however long a
// page change takes on a busy machine.
class SetupDoubleClicks : public SetupWalk {
protected:
    SetupDoubleClicks() : SetupWalk(kDoubleClickMs) {}
    static constexpr UINT kDoubleClickMs = 1500;
};

TEST_F(SetupWalk, ToTheProgressPageAndBackThenOutThroughTheExitQuestion) {
    Click(pages::WelcomePage, pages::welcome::StartButton);
    ASSERT_TRUE(WaitForPage(pages::LicencePage));
    Click(pages::LicencePage, pages::licence::NextButton);
    EXPECT_TRUE(StaysOn(pages::LicencePage)) << "Next works before the licence is accepted";
    Click(pages::LicencePage, pages::licence::AcceptBox);
    PumpMessages(300);
    Click(pages::LicencePage, pages::licence::NextButton);
    ASSERT_TRUE(WaitForPage(pages::FolderPage));

    // Back finds the licence accepted: Next works without a tick.
    Click(pages::FolderPage, pages::folder::BackButton);
    ASSERT_TRUE(WaitForPage(pages::LicencePage));
    Click(pages::LicencePage, pages::licence::NextButton);
    ASSERT_TRUE(WaitForPage(pages::FolderPage));

    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        Click(pages::FolderPage, pages::folder::NextButton);
        ASSERT_TRUE(WaitForPage(pages::ProgressPage));
        if (visit == 1) {
            Click(pages::ProgressPage, pages::progress::BackButton);
            ASSERT_TRUE(WaitForPage(pages::FolderPage));
        }
    }

    ASSERT_TRUE(AnswerExit(pages::ProgressPage, pages::progress::CancelButton, nullptr));
    EXPECT_TRUE(StaysOn(pages::ProgressPage)) << "a closed question ended the installer";
    ASSERT_TRUE(AnswerExit(pages::ProgressPage, pages::progress::CancelButton, "取消"));
    EXPECT_TRUE(StaysOn(pages::ProgressPage)) << "\"取消\" ended the installer";
    ASSERT_TRUE(AnswerExit(pages::ProgressPage, pages::progress::CancelButton, "确定"));
    ASSERT_TRUE(setup_.WaitForExit(10000));
    EXPECT_EQ(setup_.exitCode(), 0);
}

TEST_F(SetupWalk, BackToTheWelcomePageMakesTheLicenceAskAgainAndExitEndsWithZero) {
    ASSERT_NO_FATAL_FAILURE(StartAndAccept());
    Click(pages::LicencePage, pages::licence::BackButton);
    ASSERT_TRUE(WaitForPage(pages::WelcomePage));
    Click(pages::WelcomePage, pages::welcome::StartButton);
    ASSERT_TRUE(WaitForPage(pages::LicencePage));
    Click(pages::LicencePage, pages::licence::NextButton);
    EXPECT_TRUE(StaysOn(pages::LicencePage)) << "the fresh licence page came accepted";

    ASSERT_TRUE(AnswerExit(pages::LicencePage, pages::licence::CancelButton, "确定"));
    ASSERT_TRUE(setup_.WaitForExit(10000));
    EXPECT_EQ(setup_.exitCode(), 0);
}

TEST_F(SetupWalk, ExitFromTheFolderPageEndsWithZero) {
    ASSERT_NO_FATAL_FAILURE(StartAndAccept());
    Click(pages::LicencePage, pages::licence::NextButton);
    ASSERT_TRUE(WaitForPage(pages::FolderPage));
    ASSERT_TRUE(AnswerExit(pages::FolderPage, pages::folder::CancelButton, "确定"));
    ASSERT_TRUE(setup_.WaitForExit(10000));
    EXPECT_EQ(setup_.exitCode(), 0);
}

// A double click whose first click changes the page: its second click lands
// on the page just shown, on whatever control lies there, and must not act.
// The steps run one after another, each from the page the last one left.
TEST_F(SetupDoubleClicks, TheSecondClickDoesNotActOnThePageTheFirstBroughtUp) {
    struct Step {
        const char* name;
        std::uint32_t page;
        std::uint32_t button;
        std::uint32_t landsOn;
    };
    const Step steps[] = {
        // It lies over the folder page's Next.
        {"licence Next", pages::LicencePage, pages::licence::NextButton, pages::FolderPage},
        // It lies over the progress page's Install: no install into a folder
        // the user never confirmed (the next step finds Back still working).
        {"folder Next", pages::FolderPage, pages::folder::NextButton, pages::ProgressPage},
        // Over the folder page's Back.
        {"progress Back", pages::ProgressPage, pages::progress::BackButton, pages::FolderPage},
        // Over the licence page's Back.
        {"folder Back", pages::FolderPage, pages::folder::BackButton, pages::LicencePage},
    };
    ASSERT_NO_FATAL_FAILURE(StartAndAccept());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(WaitForPage(step.page));
        ASSERT_TRUE(DoubleClick(step.page, step.button, true)) << "no double click";
        ASSERT_TRUE(WaitForPage(step.landsOn));
        ASSERT_TRUE(StaysOn(step.landsOn));
    }
    ASSERT_TRUE(AnswerExit(pages::LicencePage, pages::licence::CancelButton, "确定"));
    ASSERT_TRUE(setup_.WaitForExit(10000));
    EXPECT_EQ(setup_.exitCode(), 0);
}

// What is no such double click acts as before: a quick click elsewhere on the
// page just shown, and a double click that stays on its page (the accept box
// takes both clicks).
TEST_F(SetupDoubleClicks, OtherQuickClicksStillAct) {
    Click(pages::WelcomePage, pages::welcome::StartButton);
    ASSERT_TRUE(WaitForPage(pages::LicencePage));
    ASSERT_TRUE(DoubleClick(pages::LicencePage, pages::licence::AcceptBox, false));
    Click(pages::LicencePage, pages::licence::NextButton);
    EXPECT_TRUE(StaysOn(pages::LicencePage)) << "the accept box did not take both clicks";

    Click(pages::LicencePage, pages::licence::AcceptBox);
    PumpMessages(300);
    const HWND licence = PageWindow();
    ASSERT_TRUE(ClickTwiceQuickly(ControlCentre(pages::LicencePage, pages::licence::NextButton),
                                  ControlCentre(pages::LicencePage, pages::licence::CancelButton), [&] {
                                      const HWND now = PageWindow();
                                      return now && now != licence;
                                  }));
    // The folder page's Cancel lies where the licence page's does.
    const HWND box = WaitForTopLevelWindow(setup_.id(), "退出", 5000);
    ASSERT_NE(box, nullptr) << "the quick click on the folder page's Cancel did not act";
    PumpMessages(300);
    ClickAt(CentreOf(FindChild(box, "Button", "确定")));
    ASSERT_TRUE(setup_.WaitForExit(10000));
    EXPECT_EQ(setup_.exitCode(), 0);
}

}  // namespace
}  // namespace setup::test
