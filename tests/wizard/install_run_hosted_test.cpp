// The install run hosted in the test process, clicked for real: everything
// it shows on ProgressPage, in order, over a successful run and over a
// damaged archive, with the INI writes in their place among the status
// texts; where the archive file cannot be written the failure display comes
// at once, without the pause, with its texts, badge and label, and the page
// lets the user do nothing but leave, and clicks given while the write
// failed are not served on it; an archive file written only in part (a full
// disk) is taken back with the folders the click made; a folder ending in
// "\" is used as it is.
// Also the folder creation of MakeDirectoryPath.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/unique_resource.h"
#include "kit/properties.h"
#include "runtime/pages.h"
#include "tests/support/desktop.h"
#include "tests/support/filling_disk.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/stand_in_record.h"
#include "tests/wizard/install_effects.h"
#include "tests/wizard/progress_writes.h"
#include "tests/wizard/support_link_scheme.h"
#include "tests/wizard/wizard_host.h"
#include "wizard/install_run.h"
#include "wizard/pages/page_numbers.h"

namespace setup::test {
namespace {

namespace progress = pages::progress;

constexpr char kCaption[] = "安装信息：";
constexpr char kStarting[] = "正在开始安装程序......";
constexpr char kArchiveWritten[] = "程序配置释放成功，正在进行解压....";
constexpr char kWritingSettings[] = "正在写入配置文件";
constexpr char kInstalled[] = "安装成功！";
constexpr char kFailureText[] = "程序安装失败！磁盘空间不足或没有此盘符，或联系技术员解决！";
constexpr DWORD kRunTimeoutMs = 90000;

// The entry of the damaged archive (make_test_archives.py) whose data are no
// deflate stream; the extraction fails on it.
constexpr char kDamagedEntry[] = "lanyou/imagas/broken.jpg";

bool Shown(std::uint32_t control, int visibleProperty) {
    return ReadBool(pages::ProgressPage, control, visibleProperty);
}

std::string Status(const char* text) { return std::string("status: ") + text; }
std::string Bar(int position) { return "bar: " + std::to_string(position); }

// The percentage of a progress event: the share of the entries done, as a
// quotient and then a product in binary floating point, truncated.
int Percent(std::size_t doneIndex, std::size_t entryCount) {
    return static_cast<int>(static_cast<double>(doneIndex) / static_cast<double>(entryCount) * 100.0);
}

// What the run shows up to the extraction.
std::vector<std::string> RunOpening() {
    return {std::string("caption: ") + kCaption, Status(kStarting), Status(kArchiveWritten)};
}

// The progress events of an extraction of `entries` into `folder` that
// reports the first `reported` of them: each entry's path, then its
// percentage; then the closing event, with the last path and 100, since the
// entries were counted.
void AppendProgressEvents(std::vector<std::string>& writes, const std::string& folder,
                          const std::vector<ArchiveEntry>& entries, std::size_t reported) {
    std::string path;
    for (std::size_t i = 0; i < reported; ++i) {
        path = folder + "\\" + entries[i].name;
        for (char& c : path)
            if (c == '/') c = '\\';
        writes.push_back(Status(path.c_str()));
        writes.push_back(Bar(Percent(i, entries.size())));
    }
    writes.push_back(Status(path.c_str()));
    writes.push_back(Bar(100));
}

std::string PhotoFolderWrite(const std::string& folder, const char* iniFile) {
    return "ini: " + folder + iniFile + " [抽奖名单] 照片目录=" + folder + "\\lanyou\\imagas";
}

class HostedInstallRun : public ::testing::Test {
protected:
    void SetUp() override {
        HostWizard(RecordingWizardProgram());
        ASSERT_TRUE(WriteWholeFile(scratch_ / "a file", "not a folder"));
        ASSERT_TRUE(::CreateDirectoryA((scratch_ / "taken").c_str(), nullptr));
        ASSERT_TRUE(::CreateDirectoryA((scratch_ / "taken\\lanyou.zip").c_str(), nullptr));
    }
    void TearDown() override {
        UnloadAllPages();
        UseInstallDir("");
        RemoveInstallEffects();
    }

    ScratchFolder scratch_{"install_run"};
};

// A whole run: every text and position the page is given, with the two INI
// writes between "正在写入配置文件" and "安装成功！", and nothing else.
TEST_F(HostedInstallRun, ShowsEveryStepOfARunInOrder) {
    RemoveInstallEffects();
    const std::vector<ArchiveEntry> entries = ReadArchive(APPLICATION_ARCHIVE_PATH);
    ASSERT_FALSE(entries.empty());
    const std::string folder = scratch_ / "draw";
    UseInstallDir(folder);
    ASSERT_TRUE(LoadPage(pages::ProgressPage));

    ProgressWrites writes;
    ASSERT_TRUE(writes.WatchesIniWrites());
    ClickControl(pages::ProgressPage, progress::InstallButton);
    ASSERT_TRUE(WaitForOnlyPage(pages::FinishPage, kRunTimeoutMs));

    std::vector<std::string> expected = RunOpening();
    AppendProgressEvents(expected, folder, entries, entries.size());
    expected.push_back(Status(kWritingSettings));
    expected.push_back(PhotoFolderWrite(folder, "\\lanyou\\config.ini"));
    expected.push_back(PhotoFolderWrite(folder, "\\lanyou\\Restore.ini"));
    expected.push_back(Status(kInstalled));
    EXPECT_EQ(FirstDifference(expected, writes.lines()), "");
}

// A damaged archive in place of the one written (put there during the
// pause): the entries ahead of the damage are shown, then the closing event,
// whose percentage the bar keeps, and the status line ends on the failure
// text. No INI value is written.
TEST_F(HostedInstallRun, ADamagedArchiveEndsOnTheLastEventAndTheFailureText) {
    const std::vector<ArchiveEntry> entries = ReadArchive(DAMAGED_ARCHIVE_PATH);
    std::size_t damaged = 0;
    while (damaged < entries.size() && entries[damaged].name != kDamagedEntry) ++damaged;
    ASSERT_LT(damaged, entries.size());
    const std::string folder = scratch_ / "damaged";
    UseInstallDir(folder);
    ASSERT_TRUE(LoadPage(pages::ProgressPage));

    ProgressWrites writes;
    ASSERT_TRUE(writes.WatchesIniWrites());
    const std::string archiveFile = folder + "\\lanyou.zip";
    bool replaced = false;
    writes.OnEachWrite([&](const std::string& line) {
        if (line == Status(kArchiveWritten))
            replaced = ::CopyFileA(DAMAGED_ARCHIVE_PATH, archiveFile.c_str(), FALSE) != FALSE;
    });
    ClickControl(pages::ProgressPage, progress::InstallButton);
    ASSERT_TRUE(WaitUntil([] { return Shown(progress::SupportBadge, kit::PictureEx::Visible); }, kRunTimeoutMs));
    ASSERT_TRUE(replaced);

    std::vector<std::string> expected = RunOpening();
    AppendProgressEvents(expected, folder, entries, damaged);
    expected.push_back(Status(kFailureText));
    EXPECT_EQ(FirstDifference(expected, writes.lines()), "");

    EXPECT_EQ(runtime::ReadControlProperty(pages::ProgressPage, progress::ProgressBar,
                                           kit::ProgressbarEx::Position).AsInt(), 100);
    EXPECT_EQ(ReadText(pages::ProgressPage, progress::StatusLine, kit::LabelEx::Text), kFailureText);
    EXPECT_TRUE(Shown(progress::SupportLabel, kit::LabelEx::Visible));
}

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
        UseInstallDir(c.folder);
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

// Clicks given right behind Install, while the run fails to write the
// archive file and serves no messages, are not served on the failure display
// that follows: neither where the badge appears nor on Exit. A click given
// on the display is.
TEST_F(HostedInstallRun, ClicksGivenWhileTheWriteFailsAreNotServedOnTheFailureDisplay) {
    const std::string linkRecord = scratch_ / "link record.txt";
    const SchemeRegisteredToStandIn scheme(linkRecord);
    ASSERT_TRUE(scheme.ok());
    UseInstallDir(scratch_ / "taken");
    ASSERT_TRUE(LoadPage(pages::ProgressPage));
    const auto centre = [](std::uint32_t control) {
        return CentreOf(runtime::FindControlWindow(pages::ProgressPage, control));
    };

    BoxAnswerer question("退出", BoxAnswer::Click("取消"));
    GiveInputWhileThisThreadIsBusy([&] {
        ClickAt(centre(progress::InstallButton));
        ClickAt(centre(progress::SupportBadge));
        ClickAt(centre(progress::CancelButton));
    });
    ASSERT_TRUE(WaitUntil([] { return Shown(progress::SupportBadge, kit::PictureEx::Visible); }, 3000));
    PumpMessages(1000);
    EXPECT_FALSE(question.StopLooking().found) << "the exit question came";
    EXPECT_FALSE(FileExists(linkRecord)) << "the support link was opened";

    ClickControl(pages::ProgressPage, progress::SupportBadge);
    EXPECT_TRUE(WaitForStandInRecord(linkRecord).has_value()) << "the badge did not open the link";
}

// An archive file that cannot be written in full: the run takes back what
// it wrote of lanyou.zip and the folders the Install click made, deepest
// first and each only while empty, and then shows the failure display, so
// that the next run's folder check does not take the folder for an earlier
// installation. A folder that was there before stays, and so does one that
// someone filled meanwhile, with its parents; so does a lanyou.zip that the
// run could not open, though it could be deleted.
TEST_F(HostedInstallRun, AnArchiveWrittenOnlyInPartIsTakenBackWithTheFoldersTheClickMade) {
    const struct {
        const char* name;
        std::vector<std::string> before;  // below the case's folder: folders end in "\", files hold "old"
        const char* installDir;           // below the case's folder
        const char* filledMeanwhile;      // a file someone writes while the archive is written, or null
        bool archiveHeldOpen;             // lanyou.zip held by another program, deletion shared
        int refusedWrites;                // the writes the full disk refused
        std::set<std::string> after;      // the case's folder afterwards
    } cases[] = {
        {"disk full, in new folders", {}, "新乗\\孿\\draw", nullptr, false, 1, {}},
        {"disk full, a file put in a new folder meanwhile",
         {}, "新乗\\孿\\draw", "新乗\\note.txt", false, 1, {"新乗\\", "新乗\\note.txt"}},
        {"disk full, over what a failed extraction left",
         {"draw\\", "draw\\lanyou.zip", "draw\\lanyou.exe"}, "draw", nullptr, false, 1, {"draw\\", "draw\\lanyou.exe"}},
        {"a folder name Windows refuses, after a new folder", {}, "新乗\\a<b\\draw", nullptr, false, 0, {}},
        {"lanyou.zip held open by another program",
         {"draw\\", "draw\\lanyou.zip"}, "draw", nullptr, true, 0, {"draw\\", "draw\\lanyou.zip"}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string caseFolder = scratch_ / ("case " + std::to_string(++number));
        ASSERT_TRUE(::CreateDirectoryA(caseFolder.c_str(), nullptr));
        for (const std::string& path : c.before) {
            const std::string full = caseFolder + "\\" + path;
            ASSERT_TRUE(path.back() == '\\' ? ::CreateDirectoryA(full.c_str(), nullptr) != FALSE
                                            : WriteWholeFile(full, "old"))
                << path;
        }
        const std::string folder = caseFolder + "\\" + c.installDir;
        UniqueFile holder(c.archiveHeldOpen ? ::CreateFileA((folder + "\\lanyou.zip").c_str(), GENERIC_READ,
                                                                  FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                                                  OPEN_EXISTING, 0, nullptr)
                                                  : INVALID_HANDLE_VALUE);
        ASSERT_EQ(static_cast<bool>(holder), c.archiveHeldOpen);
        UseInstallDir(folder);
        ASSERT_TRUE(LoadPage(pages::ProgressPage));

        constexpr DWORD kRoom = 1 << 20;  // less than the archive
        const FillingDisk disk(kRoom, [&] {
            if (c.filledMeanwhile) {
                EXPECT_TRUE(WriteWholeFile(caseFolder + "\\" + c.filledMeanwhile, "mine"));
            }
        });
        ASSERT_TRUE(disk.Installed());
        ClickControl(pages::ProgressPage, progress::InstallButton);
        ASSERT_TRUE(WaitUntil([] { return Shown(progress::SupportBadge, kit::PictureEx::Visible); }, 3000));
        EXPECT_EQ(ReadText(pages::ProgressPage, progress::StatusLine, kit::LabelEx::Text), kFailureText);
        EXPECT_EQ(disk.RefusedWrites(), c.refusedWrites);
        EXPECT_EQ(disk.BytesWritten(), c.refusedWrites > 0 ? kRoom : 0u);
        // Let go first: a file deleted while another program holds it open
        // goes only when that program closes it.
        holder.reset();

        EXPECT_TRUE(IsFolder(caseFolder)) << "a folder that was there before went";
        EXPECT_EQ(ListTree(caseFolder), c.after);
        if (c.archiveHeldOpen) {
            EXPECT_EQ(ReadWholeFile(folder + "\\lanyou.zip"), "old");
        }
        UnloadAllPages();
    }
}

// A drive root chosen in the folder dialog ends in "\": every path is built
// from it as it is, so each holds a doubled separator at the join.
TEST_F(HostedInstallRun, AFolderEndingInASeparatorIsUsedAsItIs) {
    RemoveInstallEffects();
    const std::string folder = scratch_ / "root\\";
    UseInstallDir(folder);
    ASSERT_TRUE(LoadPage(pages::ProgressPage));
    ClickControl(pages::ProgressPage, progress::InstallButton);
    ASSERT_TRUE(WaitForOnlyPage(pages::FinishPage, 90000));

    EXPECT_TRUE(FileExists(folder + "lanyou.exe"));
    EXPECT_FALSE(FileExists(folder + "lanyou.zip"));
    EXPECT_EQ(PhotoFolderSetting(folder + "lanyou\\config.ini"), folder + "\\lanyou\\imagas");
    EXPECT_EQ(UninstallValue("DisplayIcon"), folder + "\\lanyou.exe");
    EXPECT_EQ(UninstallValue("UninstallString"), "\"" + folder + "\\Uninstall.exe\"");
}

// The folders of the path, found character by character ("\" or "/"
// between them): exactly those are made, each missing one once, and none
// beside them, and the caller is told which. 乗 淺 嘰 孿 end in the byte of
// "\" (81 5C, 9C 5C, 87 5C, 8C 5C), which is no separator inside a character.
TEST(MakeDirectoryPath, MakesExactlyTheFoldersOfThePath) {
    const struct {
        const char* name;
        const char* path;  // below a fresh folder, which holds "existing\" and "a file"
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

        extract::MadeFolders made;
        EXPECT_EQ(wizard::MakeDirectoryPath((scratch / c.path).c_str(), &made), c.result);
        EXPECT_EQ(made, expectedMade);
        EXPECT_EQ(ListTree(scratch.path()), expectedTree);
    }
}

}  // namespace
}  // namespace setup::test
