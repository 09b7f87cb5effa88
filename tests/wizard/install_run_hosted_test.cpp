// The install run hosted in the test process, clicked for real: where the
// archive file cannot be written the failure display comes at once, without
// the pause, with its texts, badge and label, and the page lets the user do
// nothing but leave; a folder ending in "\" is used as it is. Also the
// folder creation of MakeDirectoryPath.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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

// The folders of the path, found character by character ("\\" or "/"
// between them): exactly those are made, each missing one once, and none
// beside them, and the caller is told which. 乗 淺 嘰 孿 end in the byte of
// "\\" (81 5C, 9C 5C, 87 5C, 8C 5C), which is no separator inside a character.
TEST(MakeDirectoryPath, MakesExactlyTheFoldersOfThePath) {
    const struct {
        const char* name;
        const char* path;  // below a fresh folder, which holds "existing\\" and "a file"
        std::vector<std::string> made;  // below that folder, as made: parents first
        bool result;
    } cases[] = {
        {"a name with 0x5C inside", "test\\乗X\\app", {"test\\", "test\\乗X\\", "test\\乗X\\app\\"}, true},
        {"names ending in 0x5C", "乗淺\\嘰孿表能功", {"乗淺\\", "乗淺\\嘰孿表能功\\"}, true},
        {"0x5C at the end, with a final separator", "乗\\孿\\", {"乗\\", "乗\\孿\\"}, true},
        {"mixed separators", "a/b\\c/d", {"a/", "a/b\\", "a/b\\c/", "a/b\\c/d\\"}, true},
        {"a final \"/\"", "岚柚 安装/抽奖/", {"岚柚 安装/", "岚柚 安装/抽奖/"}, true},
        {"an existing part", "existing\\淺\\new", {"existing\\淺\\", "existing\\淺\\new\\"}, true},
        {"all there already", "existing", {}, true},
        {"under a file", "a file\\x", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder scratch{"make_dirs"};
        ASSERT_TRUE(::CreateDirectoryA((scratch / "existing").c_str(), nullptr));
        ASSERT_TRUE(WriteWholeFile(scratch / "a file", "not a folder"));
        std::set<std::string> expectedTree = ListTree(scratch.path());
        std::vector<std::string> expectedMade;
        for (const std::string& folder : c.made) {
            expectedMade.push_back(scratch / folder);
            expectedTree.insert(WindowsPath(folder));
        }

        MadeFolders made;
        EXPECT_EQ(wizard::MakeDirectoryPath((scratch / c.path).c_str(), &made), c.result);
        EXPECT_EQ(made, expectedMade);
        EXPECT_EQ(ListTree(scratch.path()), expectedTree);
    }
}

}  // namespace
}  // namespace setup::test
