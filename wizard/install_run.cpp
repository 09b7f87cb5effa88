#include "wizard/install_run.h"

#include "kit/properties.h"
#include "payload/application_archive.h"
#include "runtime/memory.h"
#include "runtime/operations/delay.h"
#include "runtime/operations/files.h"
#include "runtime/operations/folders.h"
#include "runtime/operations/ini.h"
#include "runtime/operations/pending_input.h"
#include "runtime/operations/registry.h"
#include "runtime/operations/shell.h"
#include "runtime/operations/texts.h"
#include "runtime/pages.h"
#include "runtime/property_value.h"
#include "wizard/application_file.h"
#include "wizard/install_folder.h"
#include "wizard/page_change.h"
#include "wizard/pages/page_numbers.h"
#include "zip_component/zip_component.h"

namespace setup::wizard {
namespace {

namespace progress = pages::progress;
using runtime::ConcatText;
using runtime::PropertyValue;
using runtime::RtText;

// Every path of the run is InstallDir followed directly by one of these.
constexpr char kArchiveSuffix[] = "\\lanyou.zip";
constexpr char kTargetFolderSuffix[] = "\\";
constexpr char kConfigFileSuffix[] = "\\lanyou\\config.ini";
constexpr char kRestoreFileSuffix[] = "\\lanyou\\Restore.ini";
constexpr char kPhotoFolderSuffix[] = "\\lanyou\\imagas";
constexpr char kUninstallerSuffix[] = "\\Uninstall.exe";

// What the page shows.
constexpr char kCaption[] = "安装信息：";
constexpr char kStarting[] = "正在开始安装程序......";
constexpr char kArchiveWritten[] = "程序配置释放成功，正在进行解压....";
constexpr char kWritingSettings[] = "正在写入配置文件";
constexpr char kInstalled[] = "安装成功！";
constexpr char kFailed[] = "程序安装失败！磁盘空间不足或没有此盘符，或联系技术员解决！";

// The application's photo folder setting, in both of its INI files.
constexpr char kSettingsSection[] = "抽奖名单";
constexpr char kPhotoFolderKey[] = "照片目录";

// Shortcuts: names follow the special folder's path directly.
constexpr char kDesktopLinkName[] = "岚柚抽奖.lnk";
constexpr char kDesktopLinkDescription[] =
    "岚柚抽奖软件是一款文字/照片全功能抽奖软件、界面简洁、操作简单、可视化编辑界面，容易上手的抽奖软件，"
    "适用于年会抽奖、晚会抽奖、活动抽奖、婚礼抽奖、庆典抽奖、生日抽奖等各类抽奖活动。";
constexpr char kProgramsFolderName[] = "岚柚抽奖软件\\";
constexpr char kApplicationLinkName[] = "岚柚抽奖软件\\岚柚抽奖软件V3";
constexpr char kApplicationLinkDescription[] = "岚柚抽奖软件";
constexpr char kUninstallLinkName[] = "岚柚抽奖软件\\卸载岚柚";
constexpr char kUninstallLinkDescription[] = "卸载岚柚抽奖软件";

// The uninstall entry: value names follow the key's path after its "\".
constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\lanyou\\";
constexpr char kDisplayName[] = "DisplayName";
constexpr char kUninstallString[] = "UninstallString";
constexpr char kDisplayIcon[] = "DisplayIcon";
constexpr char kDisplayVersion[] = "DisplayVersion";
constexpr char kProductName[] = "岚柚抽奖软件";
constexpr char kProductVersion[] = "v3.0";

constexpr int kPauseMs = 5000;
constexpr int kUnzipDone = 1;

void WriteProgressProperty(std::uint32_t control, int property, const PropertyValue& value) {
    runtime::WriteControlProperty(pages::ProgressPage, control, property, value);
}

void ShowStatus(const char* text) {
    WriteProgressProperty(progress::StatusLine, kit::LabelEx::Text, PropertyValue::Text(text));
}

void DisableButton(std::uint32_t button) {
    WriteProgressProperty(button, kit::ButtonEx::Disabled, PropertyValue::Bool(true));
}

// The page stays; only Exit and the support badge lead on from here.
void ShowFailure() {
    ShowStatus(kFailed);
    WriteProgressProperty(progress::SupportBadge, kit::PictureEx::Visible, PropertyValue::Bool(true));
    WriteProgressProperty(progress::SupportLabel, kit::LabelEx::Visible, PropertyValue::Bool(true));
}

bool WriteArchiveFile() {
    const RtText archive = InstallPath(kArchiveSuffix);
    return runtime::WriteBytesToFile(archive.get(), payload::ApplicationArchive);
}

void RemoveArchiveFile() {
    const RtText archive = InstallPath(kArchiveSuffix);
    runtime::RemoveFile(archive.get());
}

int UnpackArchive() {
    const RtText archive = InstallPath(kArchiveSuffix);
    const RtText target = InstallPath(kTargetFolderSuffix);
    return zip::UnzipToFolder(pages::ProgressPage, progress::ZipComponent, archive.get(), target.get());
}

void PointSettingsAtPhotoFolder(const RtText& configFile, const RtText& restoreFile) {
    const RtText photoFolder = InstallPath(kPhotoFolderSuffix);
    runtime::WriteIniValue(configFile.get(), kSettingsSection, kPhotoFolderKey, photoFolder.get());
    runtime::WriteIniValue(restoreFile.get(), kSettingsSection, kPhotoFolderKey, photoFolder.get());
}

// A special folder that Windows cannot tell is skipped: a link path made of
// the name alone would land in the installer's current folder.
void CreateDesktopShortcut() {
    const RtText desktop = runtime::GetSpecialFolder(runtime::kSpecialFolderDesktop);
    if (!desktop) return;
    const RtText link = ConcatText({desktop.get(), kDesktopLinkName});
    const RtText application = InstallPath(ApplicationSuffix);
    runtime::CreateShortcut(link.get(), application.get(), kDesktopLinkDescription);
}

// The link `name` in the programs folder, its path from a fresh look-up.
void CreateProgramsShortcut(const char* name, const char* targetSuffix, const char* description) {
    const RtText programs = runtime::GetSpecialFolder(runtime::kSpecialFolderPrograms);
    if (!programs) return;
    const RtText link = ConcatText({programs.get(), name});
    const RtText target = InstallPath(targetSuffix);
    runtime::CreateShortcut(link.get(), target.get(), description);
}

void CreateProgramsShortcuts() {
    {
        const RtText programs = runtime::GetSpecialFolder(runtime::kSpecialFolderPrograms);
        if (!programs) return;
        const RtText folder = ConcatText({programs.get(), kProgramsFolderName});
        MakeDirectoryPath(folder.get());
    }
    CreateProgramsShortcut(kApplicationLinkName, ApplicationSuffix, kApplicationLinkDescription);
    CreateProgramsShortcut(kUninstallLinkName, kUninstallerSuffix, kUninstallLinkDescription);
}

// Deepest first, each only while it is empty: a folder that someone filled
// meanwhile stays, and with it its parents.
void RemoveEmptyFolders(const extract::MadeFolders& folders) {
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        runtime::RemoveEmptyFolder(folder->c_str());
}

void WriteUninstallValue(const char* name, const char* value) {
    const RtText keyAndName = ConcatText({kUninstallKey, name});
    runtime::WriteRegistryValue(runtime::kRegistryRootLocalMachine, keyAndName.get(), value);
}

void RegisterUninstaller() {
    WriteUninstallValue(kDisplayName, kProductName);
    {
        const RtText quoted = QuotedInstallPath(kUninstallerSuffix);
        WriteUninstallValue(kUninstallString, quoted.get());
    }
    {
        const RtText application = InstallPath(ApplicationSuffix);
        WriteUninstallValue(kDisplayIcon, application.get());
    }
    WriteUninstallValue(kDisplayVersion, kProductVersion);
}

}  // namespace

bool MakeDirectoryPath(const char* path, extract::MadeFolders* made) {
    return extract::CreateFolderPath(path, true, made);
}

void OnInstallClicked() {
    // A folder that cannot be made shows up as a failed archive write.
    extract::MadeFolders made;
    MakeDirectoryPath(InstallDirText(), &made);
    InstallRun(made);
    // The run serves no messages while it writes the archive file and while
    // it unpacks; the pause between the two serves clicks and keys as they
    // come. What the user gave during the write waited in the queue and the
    // pause has served it, on the page it was meant for. What was given
    // during the unpacking, or during a write that failed, is still waiting:
    // meant for the page as it was then, it would land on FinishPage or the
    // failure display instead, so it is dropped.
    runtime::DiscardPendingInput();
}

void InstallRun(const extract::MadeFolders& madeForRun) {
    // Disabled before any message can be served: a second click, even one
    // already queued, finds Install dead. Nothing enables them again.
    DisableButton(progress::InstallButton);
    DisableButton(progress::BackButton);

    const RtText configFile = InstallPath(kConfigFileSuffix);
    const RtText restoreFile = InstallPath(kRestoreFileSuffix);

    WriteProgressProperty(progress::CaptionLabel, kit::LabelEx::Text, PropertyValue::Text(kCaption));
    ShowStatus(kStarting);
    // The write takes back a file it could not finish; the folders go too,
    // so that no empty install folder passes for an earlier installation.
    if (!WriteArchiveFile()) {
        RemoveEmptyFolders(madeForRun);
        ShowFailure();
        return;
    }

    ShowStatus(kArchiveWritten);
    runtime::DelayWithEvents(kPauseMs);
    // The pause served the page's messages: an exit confirmed there, the
    // close button or Alt+F4 has taken the page away, and the pause ended
    // with it. The user asked to leave, so the run stops here and takes back
    // what it made: the archive file, then the folders, so that no empty
    // install folder passes for an earlier installation.
    if (!runtime::IsPageLoaded(pages::ProgressPage)) {
        RemoveArchiveFile();
        RemoveEmptyFolders(madeForRun);
        return;
    }

    if (UnpackArchive() != kUnzipDone) {
        ShowFailure();
        return;
    }

    // From here on no result is looked at: the run goes on to FinishPage
    // whatever a settings, link or registry write gives.
    RemoveArchiveFile();
    ShowStatus(kWritingSettings);
    PointSettingsAtPhotoFolder(configFile, restoreFile);
    ShowStatus(kInstalled);
    CreateDesktopShortcut();
    CreateProgramsShortcuts();
    RegisterUninstaller();
    ChangePage(pages::ProgressPage, pages::FinishPage);
}

void OnUnzipProgress(int percent) {
    const RtText path(zip::LastExtractedPath(pages::ProgressPage, progress::ZipComponent));
    ShowStatus(path.get());
    WriteProgressProperty(progress::ProgressBar, kit::ProgressbarEx::Position, PropertyValue::Int(percent));
}

}  // namespace setup::wizard
