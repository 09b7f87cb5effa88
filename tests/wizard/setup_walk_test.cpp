// setup.exe walked as a user walks it: every edge of the page graph up to
// ProgressPage clicked for real in the installer's own process, and the exit
// question answered until the installer ends with exit code 0.
#include <gtest/gtest.h>

#include "resources/pages/page_numbers.h"
#include "tests/support/desktop.h"
#include "tests/wizard/setup_walker.h"

namespace setup::test {
namespace {

class SetupWalk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(walker_.process().started());
        ASSERT_TRUE(walker_.WaitForPage(pages::WelcomePage, 20000)) << walker_.ShownChildren();
    }

    SetupWalker walker_{SETUP_EXE_PATH};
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

}  // namespace
}  // namespace setup::test
