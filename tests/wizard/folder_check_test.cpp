// The folder check on FolderPage, hosted in the test process and clicked for
// real: the drive test against the test prefix's drives (D: fixed, E: CD-ROM,
// R: RAM disk, Q: none), the reinstall question and the clean-up on real
// folders, and the Browse button's folder dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/properties.h"
#include "runtime/memory.h"
#include "runtime/operations/processes.h"
#include "runtime/pages.h"
#include "tests/support/desktop.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/stand_in_record.h"
#include "tests/support/tree_view.h"
#include "tests/support/wine_host.h"
#include "tests/wizard/wizard_host.h"
#include "wizard/install_folder.h"
#include "wizard/pages/page_numbers.h"

namespace setup::test {
namespace {

namespace folder = pages::folder;

constexpr char kWarningTitle[] = "告警 :";
constexpr char kNoSuchDrive[] = "不存在的盘符目录，请重新选择安装目录";
constexpr char kReinstallQuestion[] = "检测到已经安装过抽奖软件，若重新安装将会替换所有的内容，是否重新安装？";
constexpr const char* kProgramFiles[] = {"glyphs32.dll", "lanyou.exe", "tally.exe", "rollcall.exe", "badge.bmp"};

bool MovedToProgressPage(DWORD timeoutMs) {
    return WaitUntil([] { return IsLoaded(pages::ProgressPage) && !IsLoaded(pages::FolderPage); }, timeoutMs);
}

// What the last Next took as the install folder.
std::string TakenInstallDir() { return wizard::InstallDirText(); }

class FolderCheck : public ::testing::Test {
protected:
    void SetUp() override {
        HostWizard();
        ASSERT_TRUE(LoadPage(pages::FolderPage));
    }
    void TearDown() override { UnloadAllPages(); }

    static void TypeFolder(const std::string& text) {
        runtime::WriteControlProperty(pages::FolderPage, folder::FolderBox, kit::EditboxEx::Text,
                                      runtime::PropertyValue::Text(text.c_str()));
    }

    // Clicks Next with `answer` ready for a box titled "告警 :"; the box seen
    // (none when the check asked nothing) and whether ProgressPage followed.
    static BoxSeen ClickNext(BoxAnswer answer, bool* moved) {
        BoxAnswerer answerer(kWarningTitle, answer);
        ClickControl(pages::FolderPage, folder::NextButton);
        *moved = MovedToProgressPage(1500);
        return answerer.StopLooking();
    }
};

TEST_F(FolderCheck, AcceptsExactlyFullPathsOnAListedDrive) {
    struct Case {
        const char* name;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"default folder", "D:\\Program Files\\draw", true},
        {"small letter", "d:\\Program Files\\draw", true},
        {"letter and colon", "d:", true},
        {"drive root", "D:\\", true},
        {"forward slash", "d:/Program Files/draw", true},
        {"drive root with a slash", "D:/", true},
        {"second colon", "D:\\draw:2", true},
        {"CD-ROM", "E:\\draw", true},
        // Not a full path: the folder beside the installer, or under the
        // drive's current folder.
        {"bare letter", "D", false},
        {"small bare letter", "d", false},
        {"drive-relative", "D:games", false},
        {"drive-relative, small letter", "d:games\\draw", false},
        {"leading space", " D:\\draw", false},
        {"two letters", "DD:\\draw", false},
        {"UNC path", "\\\\server\\share\\draw", false},
        {"relative name", "draw", false},
        {"empty", "", false},
        {"colon first", ":D\\draw", false},
        {"RAM disk", "R:\\draw", false},
        {"letter without drive", "Q:\\draw", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnloadAllPages();
        ASSERT_TRUE(LoadPage(pages::FolderPage));
        TypeFolder(c.text);
        bool moved = false;
        const BoxSeen seen = ClickNext(BoxAnswer::Escape(), &moved);
        EXPECT_EQ(moved, c.accepted);
        EXPECT_EQ(seen.found, !c.accepted);
        if (seen.found) {
            EXPECT_EQ(seen.text, kNoSuchDrive);
            EXPECT_EQ(seen.captions, "") << "the warning has no buttons";
            EXPECT_TRUE(IsLoaded(pages::FolderPage));
            EXPECT_EQ(ReadText(pages::FolderPage, folder::FolderBox, kit::EditboxEx::Text), c.text);
        }
        // Taken as it was typed, also when it is rejected.
        EXPECT_EQ(TakenInstallDir(), c.text);
    }
}

// An earlier installation: the data folder with a nested tree, the five
// program files, and what the clean-up must leave alone.
class EarlierInstallation : public FolderCheck {
protected:
    void SetUp() override {
        FolderCheck::SetUp();
        for (const std::string& path : {root_, root_ + "\\lanyou", root_ + "\\lanyou\\imagas", root_ + "\\lanyou2",
                                        outside_}) {
            ASSERT_TRUE(::CreateDirectoryA(path.c_str(), nullptr)) << path;
        }
        for (const char* file : kProgramFiles) ASSERT_TRUE(WriteWholeFile(root_ + "\\" + file, "old"));
        for (const std::string& path : Keepers()) ASSERT_TRUE(WriteWholeFile(path, "kept")) << path;
        ASSERT_TRUE(WriteWholeFile(root_ + "\\lanyou\\config.ini", "old"));
        ASSERT_TRUE(WriteWholeFile(root_ + "\\lanyou\\imagas\\照片.jpg", "old"));
    }
    void TearDown() override {
        FolderCheck::TearDown();
        // The scratch folder's deletion does not go through links.
        if (FileExists(link_)) RemoveSymbolicLink(link_);
    }

    // Files the clean-up does not name.
    std::vector<std::string> Keepers() const {
        return {root_ + "\\Uninstall.exe", root_ + "\\lanyou.exe.bak", root_ + "\\lanyou2\\config.ini",
                outside_ + "\\precious.txt"};
    }

    bool EverythingInPlace() const {
        for (const char* file : kProgramFiles)
            if (!FileExists(root_ + "\\" + file)) return false;
        for (const std::string& path : Keepers())
            if (!FileExists(path)) return false;
        return FileExists(root_ + "\\lanyou\\imagas\\照片.jpg");
    }

    const ScratchFolder scratch_{"reinstall"};
    const std::string root_ = scratch_ / "draw";
    const std::string outside_ = scratch_ / "elsewhere";
    const std::string link_ = root_ + "\\lanyou\\pictures";
};

TEST_F(EarlierInstallation, AnExistingFolderBringsTheQuestionAndOnlyReinstallClearsIt) {
    for (const BoxAnswer answer : {BoxAnswer::Click("取消"), BoxAnswer::Escape()}) {
        SCOPED_TRACE(answer.caption ? answer.caption : "closed");
        TypeFolder(root_);
        bool moved = false;
        const BoxSeen seen = ClickNext(answer, &moved);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.text, kReinstallQuestion);
        EXPECT_EQ(seen.captions, "重新安装|取消");
        EXPECT_FALSE(moved);
        EXPECT_TRUE(IsLoaded(pages::FolderPage));
        EXPECT_TRUE(EverythingInPlace());
        EXPECT_EQ(TakenInstallDir(), root_);
    }
}

TEST_F(EarlierInstallation, AFolderEndingInABackslashNeverCountsAsExisting) {
    TypeFolder(root_ + "\\");
    bool moved = false;
    const BoxSeen seen = ClickNext(BoxAnswer::Click("取消"), &moved);
    EXPECT_FALSE(seen.found) << "asked: " << seen.text;
    EXPECT_TRUE(moved);
    EXPECT_TRUE(EverythingInPlace());
    EXPECT_EQ(TakenInstallDir(), root_ + "\\");
}

TEST_F(EarlierInstallation, ReinstallEndsOneRunningCopyAndDeletesExactlyTheNamedFolderAndFiles) {
    // A link inside the data folder to a folder outside the installation:
    // what it points to must survive.
    const bool linked = MakeSymbolicLink(link_, outside_, true);
    ASSERT_TRUE(linked) << "no folder link could be made";

    // Each copy keeps its record in the scratch folder, not beside the
    // stand-in in the build, where the tests may not write.
    ChildProcess first = StartStandIn(StandInAppPath(), "", scratch_ / "first.txt");
    ChildProcess second = StartStandIn(StandInAppPath(), "", scratch_ / "second.txt");
    ASSERT_TRUE(first.started() && second.started());
    ASSERT_NE(WaitForTopLevelWindow(first.id(), nullptr), nullptr);
    ASSERT_NE(WaitForTopLevelWindow(second.id(), nullptr), nullptr);

    TypeFolder(root_);
    bool moved = false;
    const BoxSeen seen = ClickNext(BoxAnswer::Click("重新安装"), &moved);
    EXPECT_TRUE(seen.found);
    EXPECT_TRUE(moved || MovedToProgressPage(3000));

    for (const char* file : kProgramFiles) EXPECT_FALSE(FileExists(root_ + "\\" + file)) << file;
    EXPECT_FALSE(FileExists(root_ + "\\lanyou\\config.ini"));
    EXPECT_FALSE(FileExists(root_ + "\\lanyou\\imagas"));
    for (const std::string& path : Keepers()) EXPECT_TRUE(FileExists(path)) << path;
    // Wine cannot remove a Unix link through Win32, so there the link, and
    // with it the data folder, stays; on Windows both go.
    if (FileExists(link_)) {
        EXPECT_TRUE(FileExists(root_ + "\\lanyou"));
    } else {
        EXPECT_FALSE(FileExists(root_ + "\\lanyou"));
    }

    // One copy ended, with exit code 0; the other runs on.
    const auto ended = [&](const ChildProcess& copy) { return copy.WaitForExit(0); };
    ASSERT_TRUE(WaitUntil([&] { return ended(first) || ended(second); }, 5000)) << "no copy was ended";
    PumpMessages(1000);
    EXPECT_NE(ended(first), ended(second)) << "exactly one copy ends";
    const ChildProcess& gone = ended(first) ? first : second;
    EXPECT_EQ(gone.exitCode(), 0);
    runtime::TerminateProcessByName("lanyou.exe");
    (ended(first) ? second : first).WaitForExit(5000);
}

TEST_F(EarlierInstallation, ReinstallWithNothingToClearStillMovesOn) {
    DeleteTree(root_);
    ASSERT_TRUE(::CreateDirectoryA(root_.c_str(), nullptr));
    TypeFolder(root_);
    bool moved = false;
    const BoxSeen seen = ClickNext(BoxAnswer::Click("重新安装"), &moved);
    EXPECT_TRUE(seen.found);
    EXPECT_TRUE(moved || MovedToProgressPage(3000));
    EXPECT_TRUE(FileExists(root_)) << "the install folder itself is not deleted";
}

// The folder dialog, worked from a helper thread while the Browse click's
// handler holds the UI thread.
class BrowseButton : public FolderCheck {
protected:
    // Clicks Browse and lets `work` answer the dialog.
    static void Browse(const std::function<void(HWND dialog)>& work) {
        ModalAnswerer answerer(
            [] { return FindTopLevelWindowOfClass(::GetCurrentProcessId(), L"#32770"); }, work);
        ClickControl(pages::FolderPage, folder::BrowseButton);
        answerer.ServeUntilDone(20000);
        PumpMessages(200);
    }
};

TEST_F(BrowseButton, CancellingKeepsTheFolderText) {
    TypeFolder("D:\\mine");
    Browse([](HWND dialog) { ClickAt(CentreOf(::GetDlgItem(dialog, IDCANCEL))); });
    EXPECT_EQ(ReadText(pages::FolderPage, folder::FolderBox, kit::EditboxEx::Text), "D:\\mine");
}

TEST_F(BrowseButton, ADriveRootPickedShowsWithItsBackslashAndLeadsOnWithoutQuestion) {
    Browse([](HWND dialog) {
        const HWND tree = ::FindWindowExA(dialog, nullptr, WC_TREEVIEWA, nullptr);
        // The tree's root is the desktop; the computer is one of its children.
        const HTREEITEM computer = FindTreeItem(tree, TreeRoot(tree), "我的电脑");
        if (!computer) return;
        ClickTreeItem(tree, computer);
        PressKey(VK_RIGHT);
        const HTREEITEM driveC = FindTreeItem(tree, computer, "C:");
        if (!driveC) return;
        ClickTreeItem(tree, driveC);
        ::Sleep(200);
        ClickAt(CentreOf(::GetDlgItem(dialog, IDOK)));
    });
    EXPECT_EQ(ReadText(pages::FolderPage, folder::FolderBox, kit::EditboxEx::Text), "C:\\");
    bool moved = false;
    const BoxSeen seen = ClickNext(BoxAnswer::Click("取消"), &moved);
    EXPECT_FALSE(seen.found) << "asked: " << seen.text;
    EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace setup::test
