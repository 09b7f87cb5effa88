// The install folder's owner: the folder as it is taken, the paths built from
// it (none taken, a drive root, spaces and GBK kept), the earlier folder
// released when a new one is taken, and the exit callback.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "runtime/memory.h"
#include "wizard/install_folder.h"

namespace setup::test {
namespace {

std::string Text(const runtime::RtText& text) { return text ? text.get() : ""; }

void Take(const std::string& folder) {
    wizard::SetInstallDir(runtime::RtText(runtime::CopyRuntimeText(folder.c_str())));
}

// Bytes in use on the process heap, where the run time allocates its texts.
SIZE_T HeapBytesInUse() {
    const HANDLE heap = ::GetProcessHeap();
    SIZE_T inUse = 0;
    ::HeapLock(heap);
    PROCESS_HEAP_ENTRY entry{};
    while (::HeapWalk(heap, &entry)) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) inUse += entry.cbData;
    }
    ::HeapUnlock(heap);
    return inUse;
}

TEST(InstallFolder, PathsAreTheFolderFollowedByTheSuffixUnchanged) {
    struct Case {
        const char* name;
        const char* folder;
        const char* suffix;
        const char* path;
    };
    const Case cases[] = {
        {"default folder", "D:\\Program Files\\draw", "\\lanyou.exe", "D:\\Program Files\\draw\\lanyou.exe"},
        {"drive root: two separators at the join", "D:\\", "\\lanyou.zip", "D:\\\\lanyou.zip"},
        {"spaces kept", " D:\\draw ", "\\lanyou\\imagas", " D:\\draw \\lanyou\\imagas"},
        {"GBK name", "D:\\岚柚", "\\Uninstall.exe", "D:\\岚柚\\Uninstall.exe"},
        {"none taken: the suffix alone", "", "\\Uninstall.exe", "\\Uninstall.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Take(c.folder);
        EXPECT_STREQ(wizard::InstallDirText(), c.folder);
        EXPECT_EQ(Text(wizard::InstallPath(c.suffix)), c.path);
        EXPECT_EQ(Text(wizard::QuotedInstallPath(c.suffix)), std::string("\"") + c.path + "\"");
        // Building a path leaves the folder as it was.
        EXPECT_STREQ(wizard::InstallDirText(), c.folder);
    }
    wizard::ReleaseInstallDir();
}

TEST(InstallFolder, TakingAFolderReleasesTheEarlierOne) {
    // Every Next click takes the box's text anew: a user who clicks Next
    // over and over must not make the installer grow.
    const std::string folder(64 * 1024, 'x');
    Take(folder);
    const SIZE_T before = HeapBytesInUse();
    for (int next = 0; next < 200; ++next) Take(folder);
    const SIZE_T after = HeapBytesInUse();
    EXPECT_LT(after, before + 1024 * 1024) << "kept " << (after - before) / 1024 << " KiB for 200 takes of 64 KiB";
    EXPECT_EQ(wizard::InstallDirText(), folder);
    wizard::ReleaseInstallDir();
}

TEST(ExitCallback, ReleaseInstallDirLeavesNoFolderAndToleratesNone) {
    wizard::ReleaseInstallDir();
    EXPECT_STREQ(wizard::InstallDirText(), "");
    Take("D:\\Program Files\\draw");
    wizard::ReleaseInstallDir();
    EXPECT_STREQ(wizard::InstallDirText(), "");
    EXPECT_EQ(Text(wizard::InstallPath("\\lanyou.exe")), "\\lanyou.exe");
    wizard::ReleaseInstallDir();
    EXPECT_STREQ(wizard::InstallDirText(), "");
}

}  // namespace
}  // namespace setup::test
