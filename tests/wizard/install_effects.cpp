/*
 * Reads back and clears what an install leaves on this machine. The link paths are built on the
 * user's special folders, the INI and registry readers report "<absent>" in place of a missing
 * value, and RemoveInstallEffects deletes the links, the menu folder and the uninstall key.
 * ReadArchive lists a ZIP file's entries with minizip.
 */
#include "tests/wizard/install_effects.h"

#include <windows.h>
#include <shlobj.h>
#include <unzip.h>

#include "common/unique_resource.h"
#include "tests/support/scratch_folder.h"

namespace setup::test {
namespace {

// Gives "" when the folder cannot be resolved, so the link paths then become bare relative names.
std::string SpecialFolder(int csidl) {
    char path[MAX_PATH] = "";
    if (::SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return "";
    return std::string(path) + "\\";
}

}  // namespace

std::string DesktopFolder() { return SpecialFolder(CSIDL_DESKTOPDIRECTORY); }
std::string ProgramsFolder() { return SpecialFolder(CSIDL_PROGRAMS); }

std::string DesktopLinkPath() { return DesktopFolder() + "岚柚抽奖.lnk"; }
std::string ApplicationLinkPath() { return ProgramsFolder() + "岚柚抽奖软件\\岚柚抽奖软件V3.lnk"; }
std::string UninstallLinkPath() { return ProgramsFolder() + "岚柚抽奖软件\\卸载岚柚.lnk"; }

std::string PhotoFolderSetting(const std::string& iniFile) {
    char value[MAX_PATH * 2] = "";
    ::GetPrivateProfileStringA("抽奖名单", "照片目录", "<absent>", value, sizeof value, iniFile.c_str());
    return value;
}

// Gives "<absent>" when the key cannot be opened, the query fails (a value over 1024 bytes among
// them), or the type is not REG_SZ.
std::string UninstallValue(const char* name) {
    UniqueRegKey key;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, key.put()) !=
        ERROR_SUCCESS)
        return "<absent>";
    char value[1024] = "";
    DWORD size = sizeof value;
    DWORD type = 0;
    if (::RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return "<absent>";
    return value;
}

// Return codes are ignored, so this runs the same on a machine that has no installation.
void RemoveInstallEffects() {
    ::DeleteFileA(DesktopLinkPath().c_str());
    DeleteTree(ProgramsFolder() + "岚柚抽奖软件");
    ::RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY, 0);
    ::RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_64KEY, 0);
}

std::vector<ArchiveEntry> ReadArchive(const std::string& path) {
    std::vector<ArchiveEntry> entries;
    unzFile archive = unzOpen64(path.c_str());
    if (!archive) return entries;
    // The loop ends at the end of the list or at any minizip error.
    for (int more = unzGoToFirstFile(archive); more == UNZ_OK; more = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        char name[1024] = "";
        unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        // The buffer is sized from the header's uncompressed size before any bytes are read. An
        // entry that cannot be opened is still listed, holding zero bytes.
        ArchiveEntry entry{name, std::string(static_cast<std::size_t>(info.uncompressed_size), '\0')};
        if (unzOpenCurrentFile(archive) == UNZ_OK) {
            if (!entry.data.empty())
                unzReadCurrentFile(archive, entry.data.data(), static_cast<unsigned>(entry.data.size()));
            unzCloseCurrentFile(archive);
        }
        entries.push_back(std::move(entry));
    }
    unzClose(archive);
    return entries;
}

}  // namespace setup::test
