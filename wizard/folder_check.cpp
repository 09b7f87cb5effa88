#include "wizard/folder_check.h"

#include <cstring>

#include "kit/message_box/message_box.h"
#include "kit/properties.h"
#include "runtime/memory.h"
#include "runtime/operations/files.h"
#include "runtime/operations/folder_dialog.h"
#include "runtime/operations/folders.h"
#include "runtime/operations/processes.h"
#include "runtime/operations/texts.h"
#include "runtime/pages.h"
#include "runtime/property_value.h"
#include "wizard/application_file.h"
#include "wizard/install_folder.h"
#include "wizard/page_change.h"
#include "wizard/pages/page_numbers.h"

namespace setup::wizard {
namespace {

using runtime::ConcatText;
using runtime::RtText;
using runtime::TextArray;

constexpr char kBrowseTitle[] = "浏览安装目录";
constexpr char kDriveSeparator[] = ":";
constexpr char kWarningTitle[] = "告警 :";
constexpr char kNoSuchDrive[] = "不存在的盘符目录，请重新选择安装目录";
constexpr char kReinstallQuestion[] = "检测到已经安装过抽奖软件，若重新安装将会替换所有的内容，是否重新安装？";
constexpr char kReinstallCaption[] = "重新安装";

// What a reinstall clears away, as suffixes to InstallDir.
constexpr char kDataFolder[] = "\\lanyou";
constexpr const char* kProgramFiles[] = {"\\glyphs32.dll", ApplicationSuffix, "\\tally.exe", "\\rollcall.exe",
                                         "\\badge.bmp"};

// The folder box's text becomes the install folder.
void TakeFolderAsInstallDir() {
    SetInstallDir(runtime::ReadControlProperty(pages::FolderPage, pages::folder::FolderBox, kit::EditboxEx::Text)
                      .TakeText());
}

// Whether the text before the first ":" (all of it when there is none) is
// the letter of a listed drive, in either case.
bool BeginsWithListedDrive(const char* folder) {
    const TextArray drives = runtime::GetDriveList();
    const TextArray parts = runtime::SplitText(folder, kDriveSeparator);
    if (parts.empty()) return false;
    // Never null: it holds the separator at least.
    const RtText key = ConcatText({runtime::ToLowerCase(parts.front().get()).get(), kDriveSeparator});
    for (const RtText& drive : drives) {
        const RtText listed = runtime::ToLowerCase(drive.get());
        if (listed && std::strcmp(key.get(), listed.get()) == 0) return true;
    }
    return false;
}

// Whether the text starts at its drive's root: the colon right after the
// letter, then the end of the text ("D:", the root itself) or a separator.
// "D" alone would name a folder beside the installer, and "D:games" one under
// the drive's current folder, neither of them where the user looked.
bool StartsAtDriveRoot(const char* folder) {
    return folder[0] != '\0' && folder[1] == ':' && (folder[2] == '\0' || folder[2] == '\\' || folder[2] == '/');
}

// Ends a running copy of the application and deletes its data folder and
// program files. Each step is tried whatever the one before gave: a file the
// ending process still holds, or one that is missing, is simply left.
void RemoveEarlierInstallation() {
    runtime::TerminateProcessByName(ApplicationFileName);
    runtime::DeleteDirectory(InstallPath(kDataFolder).get());
    for (const char* file : kProgramFiles) runtime::RemoveFile(InstallPath(file).get());
}

}  // namespace

void OnFolderBrowse() {
    const RtText chosen = runtime::BrowseForFolder(kBrowseTitle);
    if (!chosen || !*chosen) return;
    runtime::WriteControlProperty(pages::FolderPage, pages::folder::FolderBox, kit::EditboxEx::Text,
                                  runtime::PropertyValue::Text(chosen.get()));
}

void OnFolderNext() {
    TakeFolderAsInstallDir();
    const char* folder = InstallDirText();
    if (!BeginsWithListedDrive(folder) || !StartsAtDriveRoot(folder)) {
        kit::MessageBoxEx({}, kWarningTitle, {}, kNoSuchDrive);
        return;
    }
    // A folder ending in "\" (a drive root among them) never counts as found.
    if (runtime::FileExists(folder)) {
        if (!AskToConfirm({}, kWarningTitle, {}, kReinstallQuestion, kReinstallCaption)) return;
        RemoveEarlierInstallation();
    }
    ChangePage(pages::FolderPage, pages::ProgressPage);
}

}  // namespace setup::wizard
