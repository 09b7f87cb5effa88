// The page graph walked with real clicks on the wizard hosted in the test
// process: the licence gate, the Back roads and the fresh pages they reach,
// the exit question, the support badge on ProgressPage and the finish button.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kit/properties.h"
#include "resources/resources.h"
#include "runtime/operations/processes.h"
#include "runtime/pages.h"
#include "tests/support/desktop.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/stand_in_record.h"
#include "tests/wizard/support_link_scheme.h"
#include "tests/wizard/wizard_host.h"
#include "wizard/install_folder.h"
#include "wizard/pages/page_numbers.h"
#include "wizard/support_settings.h"

namespace setup::test {
namespace {

namespace licence = pages::licence;
using kit::ButtonEx::Disabled;
using kit::ChoiceboxEx::Checked;

// Each test hosts the wizard in the test process, and TearDown unloads every page, so the next
// test loads its pages itself.
class Navigation : public ::testing::Test {
protected:
    void SetUp() override { HostWizard(); }
    void TearDown() override { UnloadAllPages(); }

    // Next counts as enabled when its Disabled property reads false; Accepted reads the accept
    // box's Checked property.
    static bool NextEnabled() { return !ReadBool(pages::LicencePage, licence::NextButton, Disabled); }
    static bool Accepted() { return ReadBool(pages::LicencePage, licence::AcceptBox, Checked); }

    // Clicks the accept box and waits for the handler to have answered.
    static void ClickAcceptBox() {
        // The state is taken before the click so the wait can tell when both the box and the Next
        // button have flipped away from it.
        const bool before = Accepted();
        ClickControl(pages::LicencePage, licence::AcceptBox);
        // Both flips are awaited because the box's Checked changes on the click, while Next
        // follows only once the accept handler has run. For example, with before false, the wait
        // ends only when Accepted and NextEnabled are both true. This assumes Next already agreed
        // with the box before the click.
        WaitUntil([&] { return Accepted() != before && NextEnabled() != before; });
    }
};

// This walks from WelcomePage to LicencePage with real clicks and checks that Next follows the
// accept box, starting unticked.
TEST_F(Navigation, TheLicenceGateOpensExactlyWhileTheBoxIsTicked) {
    ASSERT_TRUE(LoadPage(pages::WelcomePage));
    ClickControl(pages::WelcomePage, pages::welcome::StartButton);
    ASSERT_TRUE(WaitForOnlyPage(pages::LicencePage));
    EXPECT_FALSE(Accepted());
    EXPECT_FALSE(NextEnabled());

    // A disabled Next takes no click.
    ClickControl(pages::LicencePage, licence::NextButton);
    // Time for a click handler to run, so the page checks below would catch a Next that moved on
    // anyway.
    PumpMessages(500);
    EXPECT_TRUE(IsLoaded(pages::LicencePage));
    EXPECT_FALSE(IsLoaded(pages::FolderPage));

    // Three clicks from unticked give ticked, unticked, ticked. Each time the box and Next must
    // agree with the expected value, and ending ticked lets the Next click below advance.
    for (const bool ticked : {true, false, true}) {
        ClickAcceptBox();
        EXPECT_EQ(Accepted(), ticked);
        EXPECT_EQ(NextEnabled(), ticked) << "after ticking " << ticked;
    }
    ClickControl(pages::LicencePage, licence::NextButton);
    EXPECT_TRUE(WaitForOnlyPage(pages::FolderPage));
}

// Going forward and back again must keep the accepted state, unlike a new start from WelcomePage.
TEST_F(Navigation, BackFromTheFolderPageFindsTheLicenceAcceptedAndNextWorks) {
    ASSERT_TRUE(LoadPage(pages::LicencePage));
    ClickAcceptBox();
    ClickControl(pages::LicencePage, licence::NextButton);
    ASSERT_TRUE(WaitForOnlyPage(pages::FolderPage));

    ClickControl(pages::FolderPage, pages::folder::BackButton);
    ASSERT_TRUE(WaitForOnlyPage(pages::LicencePage));
    EXPECT_TRUE(Accepted());
    EXPECT_TRUE(NextEnabled());
    ClickControl(pages::LicencePage, licence::NextButton);
    EXPECT_TRUE(WaitForOnlyPage(pages::FolderPage));
}

// Leaving by Back to WelcomePage and pressing Start again gives a licence page with no tick and
// Next disabled, even though it was ticked before.
TEST_F(Navigation, TheStartButtonAfterBackShowsAFreshLicencePage) {
    ASSERT_TRUE(LoadPage(pages::LicencePage));
    ClickAcceptBox();
    ASSERT_TRUE(NextEnabled());
    ClickControl(pages::LicencePage, licence::BackButton);
    ASSERT_TRUE(WaitForOnlyPage(pages::WelcomePage));
    ClickControl(pages::WelcomePage, pages::welcome::StartButton);
    ASSERT_TRUE(WaitForOnlyPage(pages::LicencePage));
    EXPECT_FALSE(Accepted());
    EXPECT_FALSE(NextEnabled());
}

// The three exit buttons ask the same question; every answer but "确定"
// leaves the page as the user left it.
TEST_F(Navigation, TheExitQuestionUnloadsThePageOnlyWhenConfirmed) {
    // Each page with an exit button, named for SCOPED_TRACE.
    struct Case {
        const char* name;
        std::uint32_t page;
        std::uint32_t exitButton;
    };
    const Case pagesWithExit[] = {
        {"LicencePage", pages::LicencePage, licence::CancelButton},
        {"FolderPage", pages::FolderPage, pages::folder::CancelButton},
        {"ProgressPage", pages::ProgressPage, pages::progress::CancelButton},
    };
    for (const Case& c : pagesWithExit) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadPage(c.page));
        // Each page gets a visible change before it is asked to exit: a ticked box or an edited
        // folder. The checks after the declined answers can then see that the page kept it.
        if (c.page == pages::LicencePage) ClickAcceptBox();
        if (c.page == pages::FolderPage) {
            runtime::WriteControlProperty(pages::FolderPage, pages::folder::FolderBox, kit::EditboxEx::Text,
                                          runtime::PropertyValue::Text("D:\\edited"));
        }
        // Two declining answers per page: a click on 取消 and the Escape key. Each opens its own
        // box.
        for (const BoxAnswer answer : {BoxAnswer::Click("取消"), BoxAnswer::Escape()}) {
            // The answerer is set up before the click, so it is waiting for a box titled 退出 when
            // the exit button opens one.
            BoxAnswerer answerer("退出", answer);
            ClickControl(c.page, c.exitButton);
            const BoxSeen& seen = answerer.Wait();
            ASSERT_TRUE(seen.found);
            EXPECT_EQ(seen.text, "确定退出软件安装吗？");
            EXPECT_EQ(seen.captions, "确定|取消");
            // Time for an unload that might follow the answer, before IsLoaded is read.
            PumpMessages(300);
            // Escape has no caption, so the failure message falls back to "Esc".
            EXPECT_TRUE(IsLoaded(c.page)) << (answer.caption ? answer.caption : "Esc");
        }
        if (c.page == pages::LicencePage) {
            EXPECT_TRUE(Accepted());
            EXPECT_TRUE(NextEnabled());
        }
        if (c.page == pages::FolderPage) {
            EXPECT_EQ(ReadText(pages::FolderPage, pages::folder::FolderBox, kit::EditboxEx::Text), "D:\\edited");
        }

        // Only the confirming answer is expected to unload the page, which the wait below checks.
        BoxAnswerer answerer("退出", BoxAnswer::Click("确定"));
        ClickControl(c.page, c.exitButton);
        ASSERT_TRUE(answerer.Wait().found);
        EXPECT_TRUE(WaitUntil([&] { return !IsLoaded(c.page); }));
    }
}

// Two round trips from FolderPage to ProgressPage and back. Each new load of ProgressPage must
// carry the badge picture, hidden, and each return must show the default folder again.
TEST_F(Navigation, EveryLoadOfTheProgressPageLoadsTheHiddenBadgePicture) {
    ASSERT_TRUE(LoadPage(pages::FolderPage));
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        // The default folder, on D:, which holds no installation.
        ClickControl(pages::FolderPage, pages::folder::NextButton);
        ASSERT_TRUE(WaitForOnlyPage(pages::ProgressPage));
        const runtime::PropertyValue picture = runtime::ReadControlProperty(
            pages::ProgressPage, pages::progress::SupportBadge, kit::PictureEx::Picture);
        const ByteSet bytes = picture.AsBytes();
        // Sizes are asserted first, so memcmp reads only within both buffers.
        ASSERT_EQ(bytes.size, resources::SupportBadgePicture.size);
        EXPECT_EQ(std::memcmp(bytes.bytes, resources::SupportBadgePicture.bytes, bytes.size), 0);
        EXPECT_FALSE(ReadBool(pages::ProgressPage, pages::progress::SupportBadge, kit::PictureEx::Visible));

        ClickControl(pages::ProgressPage, pages::progress::BackButton);
        ASSERT_TRUE(WaitForOnlyPage(pages::FolderPage));
        EXPECT_EQ(ReadText(pages::FolderPage, pages::folder::FolderBox, kit::EditboxEx::Text),
                  "D:\\Program Files\\draw");
    }
}

TEST_F(Navigation, EachPressOnTheBadgeOpensTheSupportLinkOnce) {
    const ScratchFolder scratch("badge");
    const std::string record = scratch / "record.txt";
    const SchemeRegisteredToStandIn scheme(record);
    ASSERT_TRUE(scheme.ok());
    ASSERT_TRUE(LoadPage(pages::ProgressPage));
    // As after a failed install run, which shows the badge.
    runtime::WriteControlProperty(pages::ProgressPage, pages::progress::SupportBadge, kit::PictureEx::Visible,
                                  runtime::PropertyValue::Bool(true));
    // Gives the page time to handle the change of visibility before the first press.
    PumpMessages(200);

    // The link joins the contact number and site label from the support settings into a fixed
    // query.
    const std::string link = wizard::SupportLink().get();
    EXPECT_EQ(link, std::string("tencent://message/?uin=") + wizard::SupportContactNumber +
                        "&Site=" + wizard::SupportSiteLabel + "&Menu=yes");
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        ::DeleteFileA(record.c_str());
        ClickControl(pages::ProgressPage, pages::progress::SupportBadge);
        // This wait's outcome is not checked. The short WaitForStandInRecord after it decides
        // whether anything started.
        WaitUntil([&] { return FileExists(record); }, 10000);
        const auto started = WaitForStandInRecord(record, 100);
        ASSERT_TRUE(started.has_value()) << "the shell started nothing";
        EXPECT_NE(started->commandLine.find(link), std::string::npos) << started->commandLine;
    }
    // A press opens the link once: no second start follows.
    ::DeleteFileA(record.c_str());
    // Having deleted the record, a second start within 1.5 s would write it again.
    PumpMessages(1500);
    EXPECT_FALSE(FileExists(record));
}

// FinishPage is reached through the install run; here it is loaded directly
// over an install folder that holds the stand-in application.
class FinishButton : public Navigation {
protected:
    void SetUp() override {
        Navigation::SetUp();
        ASSERT_TRUE(::CreateDirectoryA(folder_.c_str(), nullptr));
        ::SetEnvironmentVariableA(kStandInRecordVariable, record_.c_str());
        UseInstallDir(folder_);
    }
    // Pages are unloaded first, then the install folder is released and the variable cleared. The
    // process loop retries while TerminateProcessByName returns true, at most 20 times, 100 ms
    // apart.
    void TearDown() override {
        Navigation::TearDown();
        wizard::ReleaseInstallDir();
        ::SetEnvironmentVariableA(kStandInRecordVariable, nullptr);
        // Ends the stand-in when it was started; it runs until ended.
        for (int i = 0; i < 20 && runtime::TerminateProcessByName("lanyou.exe"); ++i) ::Sleep(100);
    }

    bool InstallStandIn() const {
        return ::CopyFileA(StandInAppPath().c_str(), application_.c_str(), FALSE) != FALSE;
    }

    // Declaration order matters here: folder_ and record_ are built from scratch_, and
    // application_ from folder_, so scratch_ must come first.
    const ScratchFolder scratch_{"finish"};
    // The folder has a space, as "Program Files" has.
    const std::string folder_ = scratch_ / "lanyou draw";
    const std::string application_ = folder_ + "\\lanyou.exe";
    const std::string record_ = scratch_ / "record.txt";
};

// The application must be started with its path in quotes (the folder has a space) and with the
// test process's current folder as its own.
TEST_F(FinishButton, TickedStartsTheApplicationByItsQuotedPathFromTheInstallersFolder) {
    ASSERT_TRUE(InstallStandIn());
    ASSERT_TRUE(LoadPage(pages::FinishPage));
    ASSERT_TRUE(ReadBool(pages::FinishPage, pages::finish::RunNowBox, Checked));
    // The buffer stays empty if GetCurrentDirectoryA fails, which would make the final comparison
    // fail.
    char installerFolder[MAX_PATH] = "";
    ::GetCurrentDirectoryA(MAX_PATH, installerFolder);

    ClickControl(pages::FinishPage, pages::finish::FinishButton);
    EXPECT_TRUE(WaitUntil([] { return !IsLoaded(pages::FinishPage); }));
    const auto started = WaitForStandInRecord(record_);
    ASSERT_TRUE(started.has_value()) << "the application was not started";
    EXPECT_EQ(started->commandLine, "\"" + application_ + "\"");
    EXPECT_EQ(started->currentFolder, installerFolder);
}

// Unticks Run now and waits for that before Finish, so the click cannot land while the box is
// still checked. A record within 2000 ms would mean a start.
TEST_F(FinishButton, UntickedStartsNothing) {
    ASSERT_TRUE(InstallStandIn());
    ASSERT_TRUE(LoadPage(pages::FinishPage));
    ClickControl(pages::FinishPage, pages::finish::RunNowBox);
    ASSERT_TRUE(WaitUntil([] { return !ReadBool(pages::FinishPage, pages::finish::RunNowBox, Checked); }));
    ClickControl(pages::FinishPage, pages::finish::FinishButton);
    EXPECT_TRUE(WaitUntil([] { return !IsLoaded(pages::FinishPage); }));
    EXPECT_FALSE(WaitForStandInRecord(record_, 2000).has_value());
}

TEST_F(FinishButton, AMissingApplicationEndsTheWizardSilently) {
    ASSERT_TRUE(LoadPage(pages::FinishPage));
    ClickControl(pages::FinishPage, pages::finish::FinishButton);
    EXPECT_TRUE(WaitUntil([] { return !IsLoaded(pages::FinishPage); }));
    PumpMessages(300);
    EXPECT_EQ(FindTopLevelWindow(::GetCurrentProcessId(), nullptr), nullptr) << "a window was left or shown";
}

}  // namespace
}  // namespace setup::test
