// What an install leaves on the machine, read back and cleared by the
// install-run tests: files under the install folder, the INI value, the
// three links, the uninstall entry in the 32-bit registry view.
#pragma once

#include <string>
#include <vector>

namespace setup::test {

inline constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\lanyou";

// The special folders of this user, ending in "\".
std::string DesktopFolder();
std::string ProgramsFolder();

// The three links the installer makes.
std::string DesktopLinkPath();
std::string ApplicationLinkPath();
std::string UninstallLinkPath();

// "照片目录" of section "抽奖名单" in an INI file; "<absent>" when not there.
std::string PhotoFolderSetting(const std::string& iniFile);

// A REG_SZ value under the uninstall key in the 32-bit view; "<absent>".
std::string UninstallValue(const char* name);

// Removes the links, the programs-menu folder and the uninstall key (both
// views), so a test starts from a machine without an installation.
void RemoveInstallEffects();

// An entry of a ZIP file: its name ("/" separated; a folder's ends in "/")
// and its unpacked bytes.
struct ArchiveEntry {
    std::string name;
    std::string data;
};
// Every entry of the ZIP file at `path`, read with minizip; empty when it
// cannot be opened.
std::vector<ArchiveEntry> ReadArchive(const std::string& path);

}  // namespace setup::test
