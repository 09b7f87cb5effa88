// Registry values under HKEY_LOCAL_MACHINE in the 32-bit view, and INI
// values, written for real and read back through Windows.
#include "runtime/operations/ini.h"
#include "runtime/operations/registry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace setup::runtime {
namespace {

using test::ReadWholeFile;
using test::ScratchFolder;
using test::WriteWholeFile;

// A key of its own for each test run, deleted from both views at the end.
class TestUninstallKey : public ::testing::Test {
protected:
    // The process id and tick count make the key name unique to each run, so keys from earlier
    // runs or from parallel processes are never touched.
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\lanyou-test-" +
                            std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount64());

    // The key is deleted from both the 32-bit and 64-bit views, so cleanup holds whichever view a
    // write reached. Errors are ignored because the key may exist in neither view.
    ~TestUninstallKey() override {
        ::RegDeleteKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), KEY_WOW64_32KEY, 0);
        ::RegDeleteKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), KEY_WOW64_64KEY, 0);
    }

    // The REG_SZ value as stored (with its NUL), or "<absent>".
    std::string Read(const char* name, REGSAM view = KEY_WOW64_32KEY) const {
        HKEY opened = nullptr;
        // The view flag picks which registry view is opened; one test passes KEY_WOW64_64KEY to
        // show the value is absent there.
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE | view, &opened) != ERROR_SUCCESS) {
            return "<absent>";
        }
        char data[1024];
        // size is in and out: on success it holds the number of bytes stored, which for REG_SZ
        // includes the terminating NUL. A value over 1024 bytes makes the query fail, and it then
        // reads as "<absent>".
        DWORD size = sizeof data;
        DWORD type = 0;
        const LONG status = ::RegQueryValueExA(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        ::RegCloseKey(opened);
        if (status != ERROR_SUCCESS) return "<absent>";
        if (type != REG_SZ) return "<not REG_SZ>";
        // Example: "v3.0" stored with its NUL gives size 5, and the result is five characters
        // long, equal to std::string("v3.0") + '\0'.
        return std::string(data, size);
    }
};

TEST_F(TestUninstallKey, WritesTextValuesIntoThe32BitViewWithTheirNul) {
    const struct {
        const char* name;
        const char* value;
    } values[] = {
        {"DisplayName", "岚柚抽奖软件"},
        {"UninstallString", "\"D:\\Program Files\\draw\\Uninstall.exe\""},
        {"DisplayIcon", "D:\\Program Files\\draw\\lanyou.exe"},
        {"DisplayVersion", "v3.0"},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.name);
        // The last component of the path names the value and the rest names the key, so key +
        // "\\DisplayName" writes DisplayName under key.
        EXPECT_TRUE(WriteRegistryValue(kRegistryRootLocalMachine, (key + "\\" + v.name).c_str(), v.value));
        EXPECT_EQ(Read(v.name), std::string(v.value) + '\0');
    }
    // Where a 32-bit installer writes, and not into the 64-bit view.
    EXPECT_EQ(Read("DisplayName", KEY_WOW64_64KEY), "<absent>");
}

TEST_F(TestUninstallKey, ReplacesAValueAndStoresTheEmptyTextAsAnEmptyString) {
    const std::string name = key + "\\DisplayVersion";
    // This is an ASSERT because the replacement check below means nothing if the first write
    // failed.
    ASSERT_TRUE(WriteRegistryValue(kRegistryRootLocalMachine, name.c_str(), "v2.0"));
    EXPECT_TRUE(WriteRegistryValue(kRegistryRootLocalMachine, name.c_str(), "v3.0"));
    EXPECT_EQ(Read("DisplayVersion"), std::string("v3.0") + '\0');
    // A null value is written as the empty string: one NUL byte, which Read returns as a
    // one-character string.
    EXPECT_TRUE(WriteRegistryValue(kRegistryRootLocalMachine, name.c_str(), nullptr));
    EXPECT_EQ(Read("DisplayVersion"), std::string(1, '\0'));
}

TEST_F(TestUninstallKey, RefusesAnUnknownRootOrATextWithoutKeyPath) {
    // Root 3 must be refused.
    EXPECT_FALSE(WriteRegistryValue(3, (key + "\\DisplayName").c_str(), "x"));
    EXPECT_FALSE(WriteRegistryValue(kRegistryRootLocalMachine, "DisplayName", "x"));
    // A leading backslash leaves an empty key path before the value name, and this is refused just
    // like a path with no key at all.
    EXPECT_FALSE(WriteRegistryValue(kRegistryRootLocalMachine, "\\DisplayName", "x"));
    EXPECT_FALSE(WriteRegistryValue(kRegistryRootLocalMachine, nullptr, "x"));
    // None of the refused writes may have created the value.
    EXPECT_EQ(Read("DisplayName"), "<absent>");
}

// GetPrivateProfileStringA copies the default "<absent>" when the section or key is missing, so a
// value stored as empty reads as "" and can be told apart from a missing one.
std::string ReadIni(const std::string& file, const char* section, const char* key) {
    char value[1024];
    ::GetPrivateProfileStringA(section, key, "<absent>", value, sizeof value, file.c_str());
    return value;
}

TEST(WriteIniValue, SetsTheKeyAndKeepsTheRestOfTheFile) {
    const ScratchFolder folder;
    // The ini file sits in a folder with a GBK name, so its path goes through the ANSI code page.
    ASSERT_TRUE(::CreateDirectoryA((folder / "岚柚").c_str(), nullptr));
    const std::string file = folder / "岚柚\\config.ini";
    // Two sections with CRLF line ends; the other keys are read back after the write to show they
    // were kept.
    ASSERT_TRUE(WriteWholeFile(file, "[抽奖名单]\r\n照片目录=imagas\r\n名单=名单.txt\r\n[其他]\r\n键=值\r\n"));
    const std::string photos = folder / "lanyou\\imagas";

    EXPECT_TRUE(WriteIniValue(file.c_str(), "抽奖名单", "照片目录", photos.c_str()));
    EXPECT_EQ(ReadIni(file, "抽奖名单", "照片目录"), photos);
    EXPECT_EQ(ReadIni(file, "抽奖名单", "名单"), "名单.txt");
    EXPECT_EQ(ReadIni(file, "其他", "键"), "值");

    // A new file, and the empty value written as a value.
    const std::string restore = folder / "Restore.ini";
    // Restore.ini does not exist yet, so this write must create it.
    EXPECT_TRUE(WriteIniValue(restore.c_str(), "抽奖名单", "照片目录", ""));
    EXPECT_EQ(ReadIni(restore, "抽奖名单", "照片目录"), "");
}

TEST(WriteIniValue, RefusesAMissingFileSectionOrKeyWithoutTouchingTheFile) {
    const ScratchFolder folder;
    const std::string file = folder / "config.ini";
    const std::string content = "[抽奖名单]\r\n照片目录=imagas\r\n";
    ASSERT_TRUE(WriteWholeFile(file, content));
    // The three calls refuse an empty section, a null key and an empty file name in turn.
    EXPECT_FALSE(WriteIniValue(file.c_str(), "", "照片目录", "x"));
    EXPECT_FALSE(WriteIniValue(file.c_str(), "抽奖名单", nullptr, "x"));
    EXPECT_FALSE(WriteIniValue("", "抽奖名单", "照片目录", "x"));
    // The file's bytes must match exactly, so no refused call may rewrite or reformat it.
    EXPECT_EQ(ReadWholeFile(file), content);
}

}  // namespace
}  // namespace setup::runtime
