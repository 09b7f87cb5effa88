// The tests' wine prefix is the machine the installer is tested on, and it
// must look like its users' machines where that decides a test's outcome: the
// drives the folder check knows, the time zone of China, an ordinary user who
// cannot replace a read-only file, and shell folders that belong to the prefix
// (a link put on the desktop must not land in the home folder of whoever runs
// the tests).
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/unique_resource.h"
#include "tests/support/files.h"

namespace {

using setup::test::FileExists;
using setup::test::ReadWholeFile;
using setup::test::TemporaryPath;
using setup::test::WriteWholeFile;

TEST(TestPrefix, ProvidesTheTestDrives) {
    const struct {
        const char* root;
        UINT type;
    } drives[] = {
        {"C:\\", DRIVE_FIXED},   {"D:\\", DRIVE_FIXED},       {"E:\\", DRIVE_CDROM},
        {"R:\\", DRIVE_RAMDISK}, {"Q:\\", DRIVE_NO_ROOT_DIR},
    };
    for (const auto& drive : drives) EXPECT_EQ(GetDriveTypeA(drive.root), drive.type) << drive.root;
}

// China Standard Time: UTC+8 all year, no daylight saving.
TEST(TestPrefix, RunsInTheUsersTimeZone) {
    TIME_ZONE_INFORMATION zone{};
    EXPECT_NE(GetTimeZoneInformation(&zone), TIME_ZONE_ID_INVALID);
    EXPECT_EQ(zone.Bias, -480);

    const SYSTEMTIME utcNoon{2017, 3, 0, 5, 12, 0, 0, 0};
    FILETIME utc{};
    FILETIME local{};
    SYSTEMTIME shown{};
    ASSERT_TRUE(SystemTimeToFileTime(&utcNoon, &utc));
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    ASSERT_TRUE(FileTimeToSystemTime(&local, &shown));
    EXPECT_EQ(shown.wHour, 20);
}

// As on Windows for an administrator: a read-only file in the way is not
// replaced by creating the file anew. As root, wine would replace it.
TEST(TestPrefix, ReadOnlyFileCannotBeReplaced) {
    const std::string path = TemporaryPath("ro");
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));

    {
        const setup::UniqueFile replaced(
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        const DWORD error = GetLastError();
        EXPECT_FALSE(replaced) << "the tests run with rights no Windows user has (as root?)";
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    EXPECT_EQ(ReadWholeFile(path), "old");

    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
}

// The prefix's own folder as wine shows it on drive Z: (the Unix root).
std::string PrefixOnDriveZ() {
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix == nullptr || prefix[0] != '/') return {};
    std::string path = std::string("Z:") + prefix;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    while (path.back() == '\\') path.pop_back();
    return path;
}

// A file put in each shell folder through its Windows path lies in the
// prefix's drive_c, on a path on which no folder is a symbolic link (wine
// shows a linked folder as a reparse point): so it is inside the prefix, not
// in a folder that a link leads to.
TEST(TestPrefix, ShellFoldersLieInsideThePrefix) {
    const std::string driveC = PrefixOnDriveZ() + "\\drive_c";
    ASSERT_NE(driveC, "\\drive_c") << "WINEPREFIX is not set to an absolute path";
    ASSERT_TRUE(FileExists(driveC)) << driveC;

    const struct {
        const char* name;
        int csidl;
    } folders[] = {
        {"desktop", CSIDL_DESKTOPDIRECTORY},
        {"start menu programs", CSIDL_PROGRAMS},
        {"documents", CSIDL_PERSONAL},
    };
    for (const auto& folder : folders) {
        char path[MAX_PATH] = "";
        ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, path, folder.csidl, TRUE)) << folder.name;
        const std::string windowsPath = path;
        ASSERT_EQ(windowsPath.compare(0, 3, "C:\\"), 0) << folder.name << ": " << windowsPath;

        const std::string probeName = "\\prefix-probe-" + std::to_string(GetTickCount64()) + ".txt";
        const std::string content = std::string("probe of the ") + folder.name;
        ASSERT_TRUE(WriteWholeFile(windowsPath + probeName, content)) << folder.name;

        const std::string relative = windowsPath.substr(3);
        EXPECT_EQ(ReadWholeFile(driveC + "\\" + relative + probeName), content) << folder.name;
        std::string walked = driveC;
        for (std::size_t from = 0; from <= relative.size();) {
            std::size_t to = relative.find('\\', from);
            if (to == std::string::npos) to = relative.size();
            walked += "\\" + relative.substr(from, to - from);
            const DWORD attributes = GetFileAttributesA(walked.c_str());
            EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << walked;
            EXPECT_EQ(attributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u)
                << folder.name << ": " << walked << " is a link out of the prefix";
            from = to + 1;
        }
        DeleteFileA((windowsPath + probeName).c_str());
    }
}

}  // namespace
