// The install run of the real setup.exe, walked with real clicks from the
// welcome page: the stand-in application installed into the default folder
// and then again into a folder with Chinese characters (some ending in the
// byte of "\") and spaces (files, INI values, links, uninstall entry, the
// pause, the status line on the screen, the finish page); setup.exe built
// around an archive made from a folder by scripts/make-archive.py; the user
// leaving during the pause; and setup.exe built around a damaged and a
// hostile archive, which end in the failure display.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/unique_resource.h"
#include "tests/support/desktop.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shell_link_reader.h"
#include "tests/support/stand_in_record.h"
#include "tests/wizard/install_effects.h"
#include "tests/wizard/setup_walker.h"
#include "wizard/pages/page_numbers.h"

namespace setup::test {
namespace {

namespace progress = pages::progress;

constexpr char kDefaultFolder[] = "D:\\Program Files\\draw";
// 乗 淺 嘰 孿 end in the byte of "\" (81 5C, 9C 5C, 87 5C, 8C 5C).
constexpr char kChineseParent[] = "D:\\岚柚 安装";
constexpr char kChineseFolder[] = "D:\\岚柚 安装\\乗淺 嘰孿软件";
constexpr char kTestRoot[] = "D:\\install-run-tests";
constexpr char kDesktopDescription[] =
    "岚柚抽奖软件是一款文字/照片全功能抽奖软件、界面简洁、操作简单、可视化编辑界面，容易上手的抽奖软件，"
    "适用于年会抽奖、晚会抽奖、活动抽奖、婚礼抽奖、庆典抽奖、生日抽奖等各类抽奖活动。";
constexpr DWORD kPauseMs = 5000;
constexpr DWORD kRunTimeoutMs = 90000;

bool IsShown(HWND window) { return window && ::IsWindowVisible(window); }

// Watches a rectangle of the screen from a helper thread and notes each new
// picture with the time it was first seen, from Start on.
class ScreenWatcher {
public:
    struct Picture {
        DWORD atMs;
        std::uint64_t fingerprint;
    };

    void Start(const RECT& area) {
        start_ = ::GetTickCount();
        helper_ = std::thread([this, area] {
            std::uint64_t last = 0;
            while (!stop_) {
                const std::uint64_t now = ScreenAreaFingerprint(area);
                if (now != last) {
                    const std::lock_guard<std::mutex> lock(mutex_);
                    pictures_.push_back({::GetTickCount() - start_, now});
                    last = now;
                }
                ::Sleep(1);
            }
        });
    }
    std::vector<Picture> Stop() {
        stop_ = true;
        if (helper_.joinable()) helper_.join();
        return pictures_;
    }
    ~ScreenWatcher() { Stop(); }

private:
    DWORD start_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<Picture> pictures_;
    std::thread helper_;
};

// What the status line went through: the longest-shown picture (the pause)
// and how many different pictures came after it until the page changed.
struct StatusLineStory {
    DWORD pauseShownAtMs = 0;
    DWORD pauseLastedMs = 0;
    std::size_t picturesAfterPause = 0;
};

StatusLineStory ReadStory(const std::vector<ScreenWatcher::Picture>& pictures, DWORD pageChangedAtMs) {
    StatusLineStory story;
    std::size_t pause = 0;
    for (std::size_t i = 0; i + 1 < pictures.size(); ++i) {
        const DWORD lasted = pictures[i + 1].atMs - pictures[i].atMs;
        if (lasted > story.pauseLastedMs) {
            story.pauseLastedMs = lasted;
            story.pauseShownAtMs = pictures[i].atMs;
            pause = i;
        }
    }
    std::set<std::uint64_t> after;
    for (std::size_t i = pause + 1; i < pictures.size() && pictures[i].atMs < pageChangedAtMs; ++i)
        after.insert(pictures[i].fingerprint);
    story.picturesAfterPause = after.size();
    return story;
}

class InstallRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(com_.ok());
        CleanUp();
    }
    void TearDown() override {
        EndProcessesNamed("lanyou.exe");
        CleanUp();
    }
    static void CleanUp() {
        RemoveInstallEffects();
        for (const char* folder : {kDefaultFolder, kChineseParent, kTestRoot}) DeleteTree(folder);
    }

    // Every entry of the archive is in `folder`, byte for byte, but the two
    // INI files, whose photo folder the run rewrote.
    static void ExpectArchiveUnpackedInto(const std::string& folder, const char* archive, std::size_t entryCount) {
        const std::vector<ArchiveEntry> entries = ReadArchive(archive);
        ASSERT_EQ(entries.size(), entryCount);
        int differing = 0;
        for (const ArchiveEntry& entry : entries) {
            const std::string path = folder + "\\" + WindowsPath(entry.name);
            if (entry.name.back() == '/') {
                EXPECT_TRUE(IsFolder(path)) << path;
            } else if (entry.name != "lanyou/config.ini" && entry.name != "lanyou/Restore.ini") {
                if (ReadWholeFile(path) != entry.data && ++differing <= 5) ADD_FAILURE() << "differs: " << path;
            }
        }
        EXPECT_EQ(differing, 0);
    }

    static void ExpectInstalledInto(const std::string& folder, const char* archive = APPLICATION_ARCHIVE_PATH,
                                    std::size_t entryCount = 171) {
        ASSERT_NO_FATAL_FAILURE(ExpectArchiveUnpackedInto(folder, archive, entryCount));
        EXPECT_FALSE(FileExists(folder + "\\lanyou.zip"));
        for (const char* ini : {"\\lanyou\\config.ini", "\\lanyou\\Restore.ini"})
            EXPECT_EQ(PhotoFolderSetting(folder + ini), folder + "\\lanyou\\imagas") << ini;

        const struct {
            std::string link, target, description;
        } links[] = {
            {DesktopLinkPath(), folder + "\\lanyou.exe", kDesktopDescription},
            {ApplicationLinkPath(), folder + "\\lanyou.exe", "岚柚抽奖软件"},
            {UninstallLinkPath(), folder + "\\Uninstall.exe", "卸载岚柚抽奖软件"},
        };
        for (const auto& expected : links) {
            SCOPED_TRACE(expected.link);
            ASSERT_TRUE(FileExists(expected.link));
            const LinkContent link = ReadShellLink(expected.link);
            EXPECT_EQ(link.target, expected.target);
            EXPECT_EQ(link.description, expected.description);
            EXPECT_EQ(link.arguments, "");
            EXPECT_EQ(link.workingFolder, "");
        }

        EXPECT_EQ(UninstallValue("DisplayName"), "岚柚抽奖软件");
        EXPECT_EQ(UninstallValue("UninstallString"), "\"" + folder + "\\Uninstall.exe\"");
        EXPECT_EQ(UninstallValue("DisplayIcon"), folder + "\\lanyou.exe");
        EXPECT_EQ(UninstallValue("DisplayVersion"), "v3.0");
    }

    // Nothing of the run's configuration steps happened.
    static void ExpectNothingConfigured() {
        EXPECT_FALSE(FileExists(DesktopLinkPath()));
        EXPECT_FALSE(FileExists(ProgramsFolder() + "岚柚抽奖软件"));
        EXPECT_EQ(UninstallValue("DisplayName"), "<absent>");
    }

    ComInit com_;
};

TEST_F(InstallRun, InstallsTheApplicationThenInstallsItAgainIntoAChineseFolder) {
    {
        SCOPED_TRACE("default folder");
        SetupWalker w(SETUP_EXE_PATH);
        ASSERT_TRUE(w.WalkToProgressPage()) << w.ShownChildren();

        // A double click: the second click meets a disabled Install button.
        ScreenWatcher statusLine;
        statusLine.Start(w.ControlRect(pages::ProgressPage, progress::StatusLine));
        const DWORD clicked = ::GetTickCount();
        w.Click(pages::ProgressPage, progress::InstallButton);
        w.Click(pages::ProgressPage, progress::InstallButton);
        ASSERT_TRUE(w.WaitForPage(pages::FinishPage, kRunTimeoutMs)) << w.ShownChildren();
        const DWORD finished = ::GetTickCount() - clicked;
        const StatusLineStory story = ReadStory(statusLine.Stop(), finished);
        std::printf("install run: %lu ms from the Install click to FinishPage, the %lu ms pause included\n",
                    static_cast<unsigned long>(finished), static_cast<unsigned long>(kPauseMs));

        // The pause shows one text for 5 s, during which no entry's path
        // appears; one run only, so one pause. While the run serves no
        // messages the status line still changes on the screen.
        EXPECT_GE(story.pauseLastedMs, kPauseMs - 50);
        EXPECT_LT(story.pauseLastedMs, 2 * kPauseMs - 500) << "a second run paused again";
        EXPECT_LT(story.pauseShownAtMs, 3000u);
        EXPECT_GE(story.picturesAfterPause, 5u) << "the status line did not show the entries as they came";

        ExpectInstalledInto(kDefaultFolder);

        // Finish with the run-now box ticked starts the installed program.
        w.Click(pages::FinishPage, pages::finish::FinishButton);
        ASSERT_TRUE(w.process().WaitForExit(10000));
        EXPECT_EQ(w.process().exitCode(), 0);
        const auto record = WaitForStandInRecord(std::string(kDefaultFolder) + "\\stand_in_record.txt");
        ASSERT_TRUE(record.has_value()) << "the installed lanyou.exe did not start";
        EXPECT_EQ(record->commandLine, std::string("\"") + kDefaultFolder + "\\lanyou.exe\"");
        EndProcessesNamed("lanyou.exe");
    }
    {
        SCOPED_TRACE("Chinese folder over the first installation");
        SetupWalker w(SETUP_EXE_PATH);
        ASSERT_TRUE(w.WalkToProgressPage(kChineseFolder)) << w.ShownChildren();

        // The page answers during the pause: the exit question opens, and
        // "取消" lets the run go on.
        const DWORD clicked = ::GetTickCount();
        w.Click(pages::ProgressPage, progress::InstallButton);
        PumpMessages(1000);
        ASSERT_TRUE(w.AnswerExit(pages::ProgressPage, progress::CancelButton, "取消"));
        EXPECT_LT(::GetTickCount() - clicked, kPauseMs) << "the question waited for the pause to end";
        ASSERT_TRUE(w.WaitForPage(pages::FinishPage, kRunTimeoutMs)) << w.ShownChildren();
        EXPECT_GE(::GetTickCount() - clicked, kPauseMs);

        ExpectInstalledInto(kChineseFolder);
        EXPECT_EQ(ListFolder(kChineseParent), std::set<std::string>{"乗淺 嘰孿软件\\"}) << "a folder beside it";
        EXPECT_EQ(PhotoFolderSetting(std::string(kDefaultFolder) + "\\lanyou\\config.ini"),
                  std::string(kDefaultFolder) + "\\lanyou\\imagas")
            << "the first installation's settings were touched";

        // Untick the run-now box: Finish then starts nothing.
        w.Click(pages::FinishPage, pages::finish::RunNowBox);
        PumpMessages(300);
        w.Click(pages::FinishPage, pages::finish::FinishButton);
        ASSERT_TRUE(w.process().WaitForExit(10000));
        EXPECT_EQ(w.process().exitCode(), 0);
        EXPECT_FALSE(WaitForStandInRecord(std::string(kChineseFolder) + "\\stand_in_record.txt", 1500));
    }
}

// An archive a maker made from the application's folder with
// scripts/make-archive.py (tests/wizard/make_folder_archive.py): the stand-in's
// files, a folder and a file with Chinese names and an empty folder. It
// installs in full and reaches FinishPage.
TEST_F(InstallRun, InstallsAnArchiveMadeFromAFolder) {
    const std::string folder = std::string(kTestRoot) + "\\made";
    SetupWalker w(MADE_SETUP_EXE_PATH);
    ASSERT_TRUE(w.WalkToProgressPage(folder.c_str())) << w.ShownChildren();
    w.Click(pages::ProgressPage, progress::InstallButton);
    ASSERT_TRUE(w.WaitForPage(pages::FinishPage, kRunTimeoutMs)) << w.ShownChildren();

    ExpectInstalledInto(folder, MADE_ARCHIVE_PATH, 171 + 3);
    EXPECT_EQ(ReadWholeFile(folder + "\\lanyou\\名单\\一等奖.txt"), "张三\r\n李四\r\n");
    EXPECT_TRUE(IsFolder(folder + "\\lanyou\\empty"));

    w.Click(pages::FinishPage, pages::finish::RunNowBox);
    PumpMessages(300);
    w.Click(pages::FinishPage, pages::finish::FinishButton);
    ASSERT_TRUE(w.process().WaitForExit(10000));
    EXPECT_EQ(w.process().exitCode(), 0);
}

// Leaving during the pause: the run stops as soon as the page is gone,
// removes the archive file it wrote and the folders that the Install click
// made (never one that was there before), extracts nothing, and the installer
// ends with 0 at once, not when the pause would have ended.
TEST_F(InstallRun, LeavingDuringThePauseTakesBackWhatTheRunMadeAndEndsAtOnce) {
    enum class Leave { ConfirmedExit, CloseButton, AltF4 };
    const struct {
        const char* name;
        Leave leave;
        bool folderThere;  // the install folder exists before the click (a reinstall)
        bool fileAddedToParent;  // during the pause, someone puts a file beside the install folder
    } cases[] = {
        {"exit confirmed", Leave::ConfirmedExit, false, false},
        {"close button", Leave::CloseButton, false, false},
        {"Alt+F4", Leave::AltF4, false, false},
        {"close button, reinstall", Leave::CloseButton, true, false},
        {"close button, a file added", Leave::CloseButton, false, true},
    };
    // A parent that is there before the click.
    ASSERT_TRUE(::CreateDirectoryA(kTestRoot, nullptr));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The install folder and two parents below the test root, one named
        // with a character that ends in the byte of "\".
        const std::string first = std::string(kTestRoot) + "\\" + c.name;
        const std::string folder = first + "\\新乗\\draw";
        if (c.folderThere) {
            for (const std::string& path : {first, first + "\\新乗", folder})
                ASSERT_TRUE(::CreateDirectoryA(path.c_str(), nullptr)) << path;
        }
        std::set<std::string> expected = ListTree(kTestRoot);

        SetupWalker w(SETUP_EXE_PATH);
        ASSERT_TRUE(w.WalkToProgressPage(folder.c_str())) << w.ShownChildren();
        const DWORD clicked = ::GetTickCount();
        w.Click(pages::ProgressPage, progress::InstallButton);
        ASSERT_TRUE(WaitUntil([&] { return FileExists(folder + "\\lanyou.zip"); }, 3000));
        if (c.fileAddedToParent) {
            // It keeps its folder and that folder's parent; the empty
            // install folder still goes.
            ASSERT_TRUE(WriteWholeFile(first + "\\新乗\\note.txt", "mine"));
            const std::string relative = std::string(c.name) + "\\";
            expected.insert({relative, relative + "新乗\\", relative + "新乗\\note.txt"});
        }
        PumpMessages(500);
        // From the input that leaves: "确定", the close button or the keys.
        DWORD left = 0;
        switch (c.leave) {
            case Leave::ConfirmedExit: {
                w.Click(pages::ProgressPage, progress::CancelButton);
                const HWND question = WaitForTopLevelWindow(w.process().id(), "退出", 5000);
                ASSERT_NE(question, nullptr) << "Exit did not ask";
                PumpMessages(300);
                left = ::GetTickCount();
                ClickAt(CentreOf(FindChild(question, "Button", "确定")));
                break;
            }
            case Leave::CloseButton:
                left = ::GetTickCount();
                w.ClickCloseButton();
                break;
            case Leave::AltF4:
                left = ::GetTickCount();
                ASSERT_TRUE(PressKeysToClose(w.PageWindow(), {VK_MENU, VK_F4}));
                break;
        }
        ASSERT_EQ(::WaitForSingleObject(w.process().handle(), kPauseMs + 10000), WAIT_OBJECT_0)
            << "the installer did not end";
        const DWORD ended = ::GetTickCount();
        std::printf("left during the pause (%s): the installer ended %lu ms after the leave, %lu ms after the "
                    "Install click\n",
                    c.name, static_cast<unsigned long>(ended - left), static_cast<unsigned long>(ended - clicked));
        EXPECT_LT(ended - clicked, kPauseMs) << "the installer waited for the pause to end";
        EXPECT_EQ(w.process().exitCode(), 0) << "ended with an error";

        // No archive file, nothing unpacked, no empty folder of this run;
        // every folder that was there before stays.
        EXPECT_EQ(ListTree(kTestRoot), expected);
        EXPECT_TRUE(IsFolder(kTestRoot));
        ExpectNothingConfigured();
    }
}

// setup.exe built around a broken archive: the pause, then the failure
// display; the archive file and what was written before the failure stay,
// nothing is configured, nothing lands outside the install folder, and the
// page lets the user do nothing but leave.
TEST_F(InstallRun, ABrokenArchiveEndsInTheFailureDisplay) {
    const struct {
        const char* name;
        const char* installer;
    } cases[] = {
        {"damaged", DAMAGED_SETUP_EXE_PATH},
        {"hostile", HOSTILE_SETUP_EXE_PATH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = std::string(kTestRoot) + "\\" + c.name + "\\draw";
        SetupWalker w(c.installer);
        ASSERT_TRUE(w.WalkToProgressPage(folder.c_str())) << w.ShownChildren();
        const DWORD clicked = ::GetTickCount();
        w.Click(pages::ProgressPage, progress::InstallButton);
        ASSERT_TRUE(WaitUntil(
            [&] {
                return IsShown(w.ControlWindow(pages::ProgressPage, progress::SupportBadge)) &&
                       IsShown(w.ControlWindow(pages::ProgressPage, progress::SupportLabel));
            },
            kRunTimeoutMs))
            << "no badge and label";
        EXPECT_GE(::GetTickCount() - clicked, kPauseMs) << "failed before the pause";

        EXPECT_TRUE(FileExists(folder + "\\lanyou.zip"));
        EXPECT_TRUE(FileExists(folder + "\\lanyou.exe")) << "the entry ahead of the failure is missing";
        EXPECT_EQ(PhotoFolderSetting(folder + "\\lanyou\\config.ini"), "C:\\old\\imagas");
        EXPECT_FALSE(FileExists(folder + "\\Uninstall.exe")) << "the run went on past the failure";
        for (const char* outside : {"\\escaped.txt", "\\escaped-too.txt"}) {
            EXPECT_FALSE(FileExists(std::string(kTestRoot) + "\\" + c.name + outside)) << outside;
            EXPECT_FALSE(FileExists(std::string(kTestRoot) + outside)) << outside;
        }
        ExpectNothingConfigured();

        w.Click(pages::ProgressPage, progress::BackButton);
        EXPECT_TRUE(w.StaysOn(pages::ProgressPage)) << "Back works after the failure";
        ASSERT_TRUE(w.AnswerExit(pages::ProgressPage, progress::CancelButton, "确定"));
        ASSERT_TRUE(w.process().WaitForExit(10000));
        EXPECT_EQ(w.process().exitCode(), 0);
    }
}

}  // namespace
}  // namespace setup::test
