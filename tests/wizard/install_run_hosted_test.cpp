// The install run hosted in the test process, clicked for real: where the
// archive file cannot be written the failure display comes at once, without
// the pause, with its texts, badge and label, and the page lets the user do
// nothing but leave; a folder ending in "\" is used as it is. Also the
// folder creation of MakeDirectoryPath.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "kit/properties.h"
#include "runtime/memory.h"
#include "runtime/pages.h"
#include "tests/support/desktop.h"
#include "tests/support/scratch_folder.h"
#include "tests/wizard/install_effects.h"
#include "tests/wizard/wizard_host.h"
#include "wizard/globals.h"
#include "wizard/install_run.h"
#include "wizard/pages/page_numbers.h"

namespace setup::test {
namespace {

namespace progress = pages::progress;

constexpr char kFailureText[] = "程序安装失败！磁盘空间不足或没有此盘符，或联系技术员解决！";

void SetInstallDir(const std::string& folder) {
    runtime::RtFree(wizard::InstallDir);
    wizard::InstallDir = runtime::CopyRuntimeText(folder.c_str());
}

bool Shown(std::uint32_t control, int visibleProperty) {
    return ReadBool(pages::ProgressPage, control, visibleProperty);
}

class HostedInstallRun : public ::testing::Test {
protected:
    void SetUp() override {
        HostWizard();
        ASSERT_TRUE(WriteWholeFile(scratch_ / "a file", "not a folder"));
        ASSERT_TRUE(::CreateDirectoryA((scratch_ / "taken").c_str(), nullptr));
        ASSERT_TRUE(::CreateDirectoryA((scratch_ / "taken\\lanyou.zip").c_str(), nullptr));
    }
    void TearDown() override {
        UnloadAllPages();
        SetInstallDir("");
        RemoveInstallEffects();
    }

    ScratchFolder scratch_{"install_run"};
};

TEST_F(HostedInstallRun, AnArchiveThatCannotBeWrittenShowsTheFailureAtOnce) {
    const struct {
        const char* name;
        std::string folder;
    } cases[] = {
        {"parent is a file", scratch_ / "a file\\draw"},
        {"lanyou.zip is a folder", scratch_ / "taken"},
        {"no such drive", "Q:\\Program Files\\draw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetInstallDir(c.folder);
        ASSERT_TRUE(LoadPage(pages::ProgressPage));
        const DWORD clicked = ::GetTickCount();
        ClickControl(pages::ProgressPage, progress::InstallButton);
        ASSERT_TRUE(WaitUntil([] { return Shown(progress::SupportBadge, kit::PictureEx::Visible); }, 3000));
        EXPECT_LT(::GetTickCount() - clicked, 2000u) << "the failure waited for a pause";

        EXPECT_EQ(ReadText(pages::ProgressPage, progress::CaptionLabel, kit::LabelEx::Text), "安装信息：");
        EXPECT_EQ(ReadText(pages::ProgressPage, progress::StatusLine, kit::LabelEx::Text), kFailureText);
        EXPECT_TRUE(Shown(progress::SupportLabel, kit::LabelEx::Visible));
        EXPECT_EQ(runtime::ReadControlProperty(pages::ProgressPage, progress::ProgressBar,
                                               kit::ProgressbarEx::Position).AsInt(), 0);
        EXPECT_TRUE(ReadBool(pages::ProgressPage, progress::InstallButton, kit::ButtonEx::Disabled));
        EXPECT_TRUE(ReadBool(pages::ProgressPage, progress::BackButton, kit::ButtonEx::Disabled));
        EXPECT_FALSE(ReadBool(pages::ProgressPage, progress::CancelButton, kit::ButtonEx::Disabled));

        // Back does nothing now; Exit still asks.
        ClickControl(pages::ProgressPage, progress::BackButton);
        PumpMessages(300);
        EXPECT_TRUE(IsLoaded(pages::ProgressPage));
        EXPECT_FALSE(IsLoaded(pages::FolderPage));
        BoxAnswerer answerer("退出", BoxAnswer::Click("取消"));
        ClickControl(pages::ProgressPage, progress::CancelButton);
        EXPECT_TRUE(answerer.Wait().found) << "Exit did not ask";
        EXPECT_TRUE(IsLoaded(pages::ProgressPage));
        UnloadAllPages();
    }
}

// A drive root chosen in the folder dialog ends in "\": every path is built
// from it as it is, so each holds a doubled separator at the join.
TEST_F(HostedInstallRun, AFolderEndingInASeparatorIsUsedAsItIs) {
    RemoveInstallEffects();
    const std::string folder = scratch_ / "root\\";
    SetInstallDir(folder);
    ASSERT_TRUE(LoadPage(pages::ProgressPage));
    ClickControl(pages::ProgressPage, progress::InstallButton);
    ASSERT_TRUE(WaitForOnlyPage(pages::FinishPage, 90000));

    EXPECT_TRUE(FileExists(folder + "lanyou.exe"));
    EXPECT_FALSE(FileExists(folder + "lanyou.zip"));
    EXPECT_EQ(PhotoFolderSetting(folder + "lanyou\\config.ini"), folder + "\\lanyou\\imagas");
    EXPECT_EQ(UninstallValue("DisplayIcon"), folder + "\\lanyou.exe");
    EXPECT_EQ(UninstallValue("UninstallString"), "\"" + folder + "\\Uninstall.exe\"");
}

TEST_F(HostedInstallRun, MakeDirectoryPathCreatesTheWholePath) {
    const struct {
        const char* name;
        std::string path;
        std::string made;
        bool result;
    } cases[] = {
        {"without a final separator", scratch_ / "a\\b\\c", scratch_ / "a\\b\\c", true},
        {"with a final separator", scratch_ / "岚柚 安装\\抽奖\\", scratch_ / "岚柚 安装\\抽奖", true},
        {"under a file", scratch_ / "a file\\x", scratch_ / "a file\\x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = c.path;
        EXPECT_EQ(wizard::MakeDirectoryPath(c.path.c_str()), c.result);
        EXPECT_EQ(c.path, before);
        const DWORD attributes = ::GetFileAttributesA(c.made.c_str());
        EXPECT_EQ(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY), c.result);
    }
}

}  // namespace
}  // namespace setup::test
