// setup.exe walked as a user walks it: every edge of the page graph up to
// ProgressPage clicked for real in the installer's own process, and the exit
// question answered until the installer ends with exit code 0.
#include <gtest/gtest.h>

#include "tests/support/desktop.h"
#include "tests/wizard/setup_walker.h"
#include "wizard/pages/page_numbers.h"

namespace setup::test {
namespace {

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
        ASSERT_TRUE(walker_.process().started());
        ASSERT_TRUE(walker_.WaitForPage(pages::WelcomePage, 20000)) << walker_.ShownChildren();
    }

    // Set before the installer starts: declared ahead of the walker.
    DoubleClickTime doubleClickTime_{0};
    SetupWalker walker_{SETUP_EXE_PATH};
};

// Double clicks given well inside the double-click time, however long a
// page change takes on a busy machine.
class SetupDoubleClicks : public SetupWalk {
protected:
    SetupDoubleClicks() : SetupWalk(kDoubleClickMs) {}
    static constexpr UINT kDoubleClickMs = 1500;
};

TEST_F(SetupWalk, ToTheProgressPageAndBackThenOutThroughTheExitQuestion) {
    SetupWalker& w = walker_;
    w.Click(pages::WelcomePage, pages::welcome::StartButton);
    ASSERT_TRUE(w.WaitForPage(pages::LicencePage));
    w.Click(pages::LicencePage, pages::licence::NextButton);
    EXPECT_TRUE(w.StaysOn(pages::LicencePage)) << "Next works before the licence is accepted";
    w.Click(pages::LicencePage, pages::licence::AcceptBox);
    PumpMessages(300);
    w.Click(pages::LicencePage, pages::licence::NextButton);
    ASSERT_TRUE(w.WaitForPage(pages::FolderPage));

    // Back finds the licence accepted: Next works without a tick.
    w.Click(pages::FolderPage, pages::folder::BackButton);
    ASSERT_TRUE(w.WaitForPage(pages::LicencePage));
    w.Click(pages::LicencePage, pages::licence::NextButton);
    ASSERT_TRUE(w.WaitForPage(pages::FolderPage));

    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        w.Click(pages::FolderPage, pages::folder::NextButton);
        ASSERT_TRUE(w.WaitForPage(pages::ProgressPage));
        if (visit == 1) {
            w.Click(pages::ProgressPage, pages::progress::BackButton);
            ASSERT_TRUE(w.WaitForPage(pages::FolderPage));
        }
    }

    ASSERT_TRUE(w.AnswerExit(pages::ProgressPage, pages::progress::CancelButton, nullptr));
    EXPECT_TRUE(w.StaysOn(pages::ProgressPage)) << "a closed question ended the installer";
    ASSERT_TRUE(w.AnswerExit(pages::ProgressPage, pages::progress::CancelButton, "取消"));
    EXPECT_TRUE(w.StaysOn(pages::ProgressPage)) << "\"取消\" ended the installer";
    ASSERT_TRUE(w.AnswerExit(pages::ProgressPage, pages::progress::CancelButton, "确定"));
    ASSERT_TRUE(w.process().WaitForExit(10000));
    EXPECT_EQ(w.process().exitCode(), 0);
}

TEST_F(SetupWalk, BackToTheWelcomePageMakesTheLicenceAskAgainAndExitEndsWithZero) {
    SetupWalker& w = walker_;
    ASSERT_TRUE(w.StartAndAccept());
    w.Click(pages::LicencePage, pages::licence::BackButton);
    ASSERT_TRUE(w.WaitForPage(pages::WelcomePage));
    w.Click(pages::WelcomePage, pages::welcome::StartButton);
    ASSERT_TRUE(w.WaitForPage(pages::LicencePage));
    w.Click(pages::LicencePage, pages::licence::NextButton);
    EXPECT_TRUE(w.StaysOn(pages::LicencePage)) << "the fresh licence page came accepted";

    ASSERT_TRUE(w.AnswerExit(pages::LicencePage, pages::licence::CancelButton, "确定"));
    ASSERT_TRUE(w.process().WaitForExit(10000));
    EXPECT_EQ(w.process().exitCode(), 0);
}

TEST_F(SetupWalk, ExitFromTheFolderPageEndsWithZero) {
    SetupWalker& w = walker_;
    ASSERT_TRUE(w.StartAndAccept());
    w.Click(pages::LicencePage, pages::licence::NextButton);
    ASSERT_TRUE(w.WaitForPage(pages::FolderPage));
    ASSERT_TRUE(w.AnswerExit(pages::FolderPage, pages::folder::CancelButton, "确定"));
    ASSERT_TRUE(w.process().WaitForExit(10000));
    EXPECT_EQ(w.process().exitCode(), 0);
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
    SetupWalker& w = walker_;
    ASSERT_TRUE(w.StartAndAccept());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(w.WaitForPage(step.page));
        ASSERT_TRUE(w.DoubleClick(step.page, step.button, true)) << "no double click";
        ASSERT_TRUE(w.WaitForPage(step.landsOn));
        ASSERT_TRUE(w.StaysOn(step.landsOn));
    }
    ASSERT_TRUE(w.AnswerExit(pages::LicencePage, pages::licence::CancelButton, "确定"));
    ASSERT_TRUE(w.process().WaitForExit(10000));
    EXPECT_EQ(w.process().exitCode(), 0);
}

// What is no such double click acts as before: a quick click elsewhere on the
// page just shown, and a double click that stays on its page (the accept box
// takes both clicks).
TEST_F(SetupDoubleClicks, OtherQuickClicksStillAct) {
    SetupWalker& w = walker_;
    w.Click(pages::WelcomePage, pages::welcome::StartButton);
    ASSERT_TRUE(w.WaitForPage(pages::LicencePage));
    ASSERT_TRUE(w.DoubleClick(pages::LicencePage, pages::licence::AcceptBox, false));
    w.Click(pages::LicencePage, pages::licence::NextButton);
    EXPECT_TRUE(w.StaysOn(pages::LicencePage)) << "the accept box did not take both clicks";

    w.Click(pages::LicencePage, pages::licence::AcceptBox);
    PumpMessages(300);
    const HWND licence = w.PageWindow();
    ASSERT_TRUE(ClickTwiceQuickly(w.ControlCentre(pages::LicencePage, pages::licence::NextButton),
                                  w.ControlCentre(pages::LicencePage, pages::licence::CancelButton), [&] {
                                      const HWND now = w.PageWindow();
                                      return now && now != licence;
                                  }));
    // The folder page's Cancel lies where the licence page's does.
    const HWND box = WaitForTopLevelWindow(w.process().id(), "退出", 5000);
    ASSERT_NE(box, nullptr) << "the quick click on the folder page's Cancel did not act";
    PumpMessages(300);
    ClickAt(CentreOf(FindChild(box, "Button", "确定")));
    ASSERT_TRUE(w.process().WaitForExit(10000));
    EXPECT_EQ(w.process().exitCode(), 0);
}

}  // namespace
}  // namespace setup::test
