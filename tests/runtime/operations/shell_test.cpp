// Special folders and shell links: real .lnk files read back through
// IShellLinkA.
#include "runtime/operations/shell.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "common/unique_resource.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shell_link_reader.h"

namespace setup::runtime {
namespace {

using test::ScratchFolder;
using test::WriteWholeFile;

// Each kind constant is checked against SHGetFolderPathA with its matching CSIDL. The expected
// path gets a backslash appended because GetSpecialFolder ends its result in one and
// SHGetFolderPathA does not.
TEST(GetSpecialFolder, GivesTheDesktopAndProgramsFoldersEndingInABackslash) {
    const struct {
        int kind;
        int csidl;
    } cases[] = {{kSpecialFolderDesktop, CSIDL_DESKTOPDIRECTORY}, {kSpecialFolderPrograms, CSIDL_PROGRAMS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        char expected[MAX_PATH];
        ASSERT_EQ(::SHGetFolderPathA(nullptr, c.csidl, nullptr, SHGFP_TYPE_CURRENT, expected), S_OK);
        const RtText folder = GetSpecialFolder(c.kind);
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(std::string(folder.get()), std::string(expected) + "\\");
        // The folder must also exist on disk, not just be named.
        EXPECT_TRUE(test::FileExists(folder.get()));
    }
    // Kinds 0 and 99 have no folder and give null.
    EXPECT_EQ(GetSpecialFolder(0), nullptr);
    EXPECT_EQ(GetSpecialFolder(99), nullptr);
}

using test::LinkContent;

// com is declared first, so COM is set up before the scratch folder and the link helpers are used,
// and is torn down last.
class ShellLinks : public ::testing::Test {
protected:
    ComInit com;
    ScratchFolder folder{"rtops_links"};
    std::string application;
    std::string uninstaller;

    void SetUp() override {
        ASSERT_TRUE(com.ok());
        // The subfolder with a GBK name receives the links that do not sit directly in the scratch
        // folder.
        ASSERT_TRUE(::CreateDirectoryA((folder / "岚柚抽奖软件").c_str(), nullptr));
        application = folder / "lanyou.exe";
        uninstaller = folder / "Uninstall.exe";
        // The target files only need to exist at known paths for the links to point to them.
        ASSERT_TRUE(WriteWholeFile(application, "MZ"));
        ASSERT_TRUE(WriteWholeFile(uninstaller, "MZ"));
    }
};

TEST_F(ShellLinks, CreatesLinksWithTargetAndDescriptionAndAddsTheExtension) {
    const std::string description =
        "岚柚抽奖软件是一款文字/照片全功能抽奖软件、界面简洁、操作简单、可视化编辑界面，容易上手的抽奖软件，"
        "适用于年会抽奖、晚会抽奖、活动抽奖、婚礼抽奖、庆典抽奖、生日抽奖等各类抽奖活动。";
    const struct {
        const char* name;
        std::string linkPath;
        std::string expectedFile;
        std::string target;
        std::string description;
    } cases[] = {
        {"desktop link with extension", folder / "岚柚抽奖.lnk", folder / "岚柚抽奖.lnk", application, description},
        {"programs link without extension", folder / "岚柚抽奖软件\\岚柚抽奖软件V3",
         folder / "岚柚抽奖软件\\岚柚抽奖软件V3.lnk", application, "岚柚抽奖软件"},
        {"uninstall link", folder / "岚柚抽奖软件\\卸载岚柚", folder / "岚柚抽奖软件\\卸载岚柚.lnk", uninstaller,
         "卸载岚柚抽奖软件"},
        {"dot in a folder name only", folder / "岚柚抽奖软件\\..\\v3.0\\..\\岚柚", folder / "岚柚.lnk", application,
         ""},
    };
    // The last case walks through "v3.0" with "..", so that folder must exist. There the only dots
    // are in folder names, so ".lnk" must still be added, giving 岚柚.lnk in the scratch folder.
    ASSERT_TRUE(::CreateDirectoryA((folder / "v3.0").c_str(), nullptr));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(CreateShortcut(c.linkPath.c_str(), c.target.c_str(), c.description.c_str()));
        // This is an ASSERT because reading a link that was never saved would tell nothing.
        ASSERT_TRUE(test::FileExists(c.expectedFile));
        const LinkContent link = test::ReadShellLink(c.expectedFile);
        EXPECT_EQ(link.target, c.target);
        EXPECT_EQ(link.description, c.description);
        // When no arguments or working folder are given, the link holds empty strings for both.
        EXPECT_EQ(link.arguments, "");
        EXPECT_EQ(link.workingFolder, "");
    }
}

TEST_F(ShellLinks, StoresArgumentsAndWorkingFolderAndReplacesAnEarlierLink) {
    const std::string linkPath = folder / "岚柚抽奖.lnk";
    // The first link points at the uninstaller; the second call on the same path must replace it,
    // not fail or keep the old target.
    ASSERT_TRUE(CreateShortcut(linkPath.c_str(), uninstaller.c_str()));
    EXPECT_TRUE(CreateShortcut(linkPath.c_str(), application.c_str(), "岚柚", "--名单 a.txt", folder.path().c_str()));
    const LinkContent link = test::ReadShellLink(linkPath);
    EXPECT_EQ(link.target, application);
    EXPECT_EQ(link.description, "岚柚");
    EXPECT_EQ(link.arguments, "--名单 a.txt");
    EXPECT_EQ(link.workingFolder, folder.path());
}

TEST_F(ShellLinks, FailsWithoutTargetOrWhereTheLinkCannotBeSaved) {
    EXPECT_FALSE(CreateShortcut((folder / "a.lnk").c_str(), ""));
    EXPECT_FALSE(CreateShortcut("", application.c_str()));
    // Saving into a folder that does not exist must fail.
    EXPECT_FALSE(CreateShortcut((folder / "no such folder\\a.lnk").c_str(), application.c_str()));
    // The call with the empty target must not have left a.lnk behind either.
    EXPECT_FALSE(test::FileExists(folder / "a.lnk"));
}

}  // namespace
}  // namespace setup::runtime
