// The real setup.exe, built around an archive of a few thousand small
// entries, clicked and typed at while its install run unpacks (and serves no
// messages): what the user gave then is not served on the page that the run
// shows afterwards. On FinishPage: a click on the disabled Back (which lies
// under the finish button), the close button, Alt+F4 and a click on Exit
// neither end the installer nor start the application. On the failure
// display of a damaged archive: a click where the badge appears opens no
// link, a click on Exit asks nothing, and Exit pressed in the pause but
// released while unpacking neither asks nor stays held. Each time the page
// then answers what the user does on it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "tests/support/desktop.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/stand_in_record.h"
#include "tests/wizard/install_effects.h"
#include "tests/wizard/setup_walker.h"
#include "tests/wizard/support_link_scheme.h"
#include "wizard/pages/page_numbers.h"

namespace setup::test {
namespace {

namespace progress = pages::progress;

constexpr char kTestRoot[] = "D:\\input-while-busy";
constexpr char kExitTitle[] = "退出";
// The first entry of the archive, and one written near its end.
constexpr char kFirstEntry[] = "\\lanyou.exe";
constexpr char kLateEntry[] = "\\lanyou\\sounds29\\clip099.txt";
constexpr DWORD kStartTimeoutMs = 30000;  // the walk's Install click to the first entry, the pause included
constexpr DWORD kRunTimeoutMs = 120000;
// Long after anything queued would have been served.
constexpr DWORD kStaysMs = 1500;

bool IsShown(HWND window) { return window && ::IsWindowVisible(window); }

// What a person does while the run is busy, and what of it must come before.
struct BusyInput {
    const char* name;
    std::function<void(SetupWalker&)> inThePause;  // may be empty
    std::function<void(SetupWalker&)> whileUnpacking;
};

// Each test starts and ends without an installation and without a
// running application.
class InputWhileBusy : public ::testing::Test {
protected:
    void SetUp() override { CleanUp(); }
    void TearDown() override { CleanUp(); }
    static void CleanUp() {
        EndProcessesNamed("lanyou.exe");
        RemoveInstallEffects();
        DeleteTree(kTestRoot);
    }

    // Walks to ProgressPage, clicks Install, gives `input` while the
    // archive is being unpacked, and checks it was given then. Notes when
    // the unpacking was seen to begin.
    static void InstallGiving(SetupWalker& w, const std::string& folder, const BusyInput& input,
                              DWORD& unpackingBegan) {
        ASSERT_TRUE(w.WalkToProgressPage(folder.c_str())) << w.ShownChildren();
        w.Click(pages::ProgressPage, progress::InstallButton);
        if (input.inThePause) {
            ASSERT_TRUE(WaitUntil([&] { return FileExists(folder + "\\lanyou.zip"); }, kStartTimeoutMs));
            PumpMessages(500);
            input.inThePause(w);
        }
        ASSERT_TRUE(WaitUntil([&] { return FileExists(folder + kFirstEntry); }, kStartTimeoutMs))
            << "the unpacking did not start";
        unpackingBegan = ::GetTickCount();
        ASSERT_TRUE(TakesInput(w.PageWindow())) << "the page would not take the keys";
        input.whileUnpacking(w);
        ASSERT_FALSE(FileExists(folder + kLateEntry)) << "the unpacking was over before the input was given";
    }
};

TEST_F(InputWhileBusy, InputGivenWhileUnpackingIsNotServedOnFinishPage) {
    const BusyInput cases[] = {
        {"a click on the disabled Back", {}, [](SetupWalker& w) { w.Click(pages::ProgressPage, progress::BackButton); }},
        {"the close button", {}, [](SetupWalker& w) { w.ClickCloseButton(); }},
        {"Alt+F4", {}, [](SetupWalker&) { PressKeys({VK_MENU, VK_F4}); }},
        {"a click on Exit", {}, [](SetupWalker& w) { w.Click(pages::ProgressPage, progress::CancelButton); }},
    };
    int row = 0;
    for (const BusyInput& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = std::string(kTestRoot) + "\\finish" + std::to_string(++row);
        const std::string record = folder + "\\stand_in_record.txt";
        SetupWalker w(MANY_SETUP_EXE_PATH);
        DWORD unpackingBegan = 0;
        ASSERT_NO_FATAL_FAILURE(InstallGiving(w, folder, c, unpackingBegan));

        const bool finishShown = w.WaitForPage(pages::FinishPage, kRunTimeoutMs);
        std::printf("%s: FinishPage %lu ms after the unpacking began\n", c.name,
                    static_cast<unsigned long>(::GetTickCount() - unpackingBegan));
        PumpMessages(kStaysMs);
        EXPECT_FALSE(ReadStandInRecord(record).has_value()) << "the application was started";
        if (w.process().WaitForExit(0)) {
            ADD_FAILURE() << "the installer ended, exit code " << w.process().exitCode()
                          << (finishShown ? "" : ", FinishPage never shown alone");
            continue;
        }
        ASSERT_TRUE(finishShown) << w.ShownChildren();
        EXPECT_TRUE(w.StaysOn(pages::FinishPage)) << w.ShownChildren();
        EXPECT_EQ(FindTopLevelWindow(w.process().id(), kExitTitle), nullptr) << "the exit question came";

        // FinishPage answers a click given on it: Finish starts the application.
        w.Click(pages::FinishPage, pages::finish::FinishButton);
        ASSERT_TRUE(w.process().WaitForExit(10000));
        EXPECT_EQ(w.process().exitCode(), 0);
        EXPECT_TRUE(WaitForStandInRecord(record).has_value()) << "Finish did not start the application";
        EndProcessesNamed("lanyou.exe");
    }
}

TEST_F(InputWhileBusy, InputGivenWhileAFailingUnpackingRunsIsNotServedOnTheFailureDisplay) {
    const BusyInput cases[] = {
        {"a click where the badge appears", {},
         [](SetupWalker& w) { w.Click(pages::ProgressPage, progress::SupportBadge); }},
        {"a click on Exit", {}, [](SetupWalker& w) { w.Click(pages::ProgressPage, progress::CancelButton); }},
        // The press was served in the pause; its release comes too late to
        // make a click, and Exit does not stay held.
        {"Exit pressed in the pause, released while unpacking",
         [](SetupWalker& w) {
             MovePointerTo(w.ControlCentre(pages::ProgressPage, progress::CancelButton));
             PressLeftButton();
         },
         [](SetupWalker&) { ReleaseLeftButton(); }},
    };
    int row = 0;
    for (const BusyInput& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder scratch("busy-badge");
        const std::string linkRecord = scratch / "record.txt";
        const SchemeRegisteredToStandIn scheme(linkRecord);  // before setup.exe starts: it inherits the record's path
        ASSERT_TRUE(scheme.ok());
        const std::string folder = std::string(kTestRoot) + "\\failure" + std::to_string(++row);
        SetupWalker w(MANY_DAMAGED_SETUP_EXE_PATH);
        DWORD unpackingBegan = 0;
        ASSERT_NO_FATAL_FAILURE(InstallGiving(w, folder, c, unpackingBegan));

        ASSERT_TRUE(WaitUntil([&] { return IsShown(w.ControlWindow(pages::ProgressPage, progress::SupportBadge)); },
                              kRunTimeoutMs))
            << "no failure display";
        PumpMessages(kStaysMs);
        EXPECT_EQ(FindTopLevelWindow(w.process().id(), kExitTitle), nullptr) << "the exit question came";
        EXPECT_FALSE(FileExists(linkRecord)) << "the support link was opened";

        // The failure display answers what is done on it: the badge opens the
        // link, Exit asks.
        w.Click(pages::ProgressPage, progress::SupportBadge);
        EXPECT_TRUE(WaitForStandInRecord(linkRecord).has_value()) << "the badge did not open the link";
        ASSERT_TRUE(w.AnswerExit(pages::ProgressPage, progress::CancelButton, "确定"));
        ASSERT_TRUE(w.process().WaitForExit(10000));
        EXPECT_EQ(w.process().exitCode(), 0);
    }
}

}  // namespace
}  // namespace setup::test
