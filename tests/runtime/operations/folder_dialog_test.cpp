// The system's folder dialog, answered with real input from a helper thread
// while the call under test holds the UI thread.
#include "runtime/operations/folder_dialog.h"

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

#include "common/unique_resource.h"
#include "tests/support/desktop.h"
#include "tests/support/tree_view.h"

namespace setup::runtime {
namespace {

constexpr char kTitle[] = "浏览安装目录";

// What the helper thread saw while the dialog was open.
struct DialogSeen {
    bool found = false;
    // The dialog's owner window as seen from the helper thread.
    HWND owner = nullptr;
    // Both flags start true, so they only read false if the helper saw the windows disabled.
    bool ownerEnabled = true;
    bool otherEnabled = true;
    std::string texts;
};

class BrowseForFolderTest : public ::testing::Test {
protected:
    // COM is initialised on the UI thread for the shell dialog, and the test stops if that fails.
    ComInit com;
    UniqueWindow owner;
    UniqueWindow other;
    // Disabled before the call, to check that the program re-enables only the windows it disabled
    // itself.
    UniqueWindow disabledBefore;

    void SetUp() override {
        ASSERT_TRUE(com.ok());
        owner.reset(MakeWindow("岚柚 owner", 100));
        other.reset(MakeWindow("岚柚 other", 200));
        disabledBefore.reset(MakeWindow("岚柚 disabled", 300));
        ASSERT_TRUE(owner && other && disabledBefore);
        ::EnableWindow(disabledBefore.get(), FALSE);
        ::SetForegroundWindow(owner.get());
        ::SetActiveWindow(owner.get());
        // Lets the activation messages be handled before checking that the owner is the active
        // window.
        PumpMessages();
        ASSERT_EQ(::GetActiveWindow(), owner.get());
    }

    static HWND MakeWindow(const char* title, int x) {
        // Uses the system STATIC class, so no window class has to be registered.
        return ::CreateWindowExA(0, "STATIC", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, x, 300, 200, nullptr,
                                 nullptr, ::GetModuleHandleA(nullptr), nullptr);
    }

    static void PumpMessages() {
        MSG message;
        // Twenty rounds of handling every queued message and sleeping 10 ms, about 200 ms in all.
        for (int i = 0; i < 20; ++i) {
            while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
            ::Sleep(10);
        }
    }

    // Runs BrowseForFolder on this thread while `answer` works the dialog
    // from a helper thread.
    RtText Browse(DialogSeen& seen, const std::function<void(HWND dialog)>& answer) {
        // The first function is polled on the helper thread until a dialog of this process
        // appears, for up to 20000 ms. The second records the window states while the dialog is
        // open and only then runs `answer`.
        test::ModalAnswerer answerer(
            [] { return test::FindTopLevelWindowOfClass(::GetCurrentProcessId(), L"#32770"); },
            [&](HWND dialog) {
                seen.found = true;
                seen.owner = ::GetWindow(dialog, GW_OWNER);
                seen.ownerEnabled = ::IsWindowEnabled(owner.get()) != FALSE;
                seen.otherEnabled = ::IsWindowEnabled(other.get()) != FALSE;
                seen.texts = test::ChildTexts(dialog, "Static");
                answer(dialog);
            },
            20000);
        // Blocks this thread in the dialog's modal loop until the helper answers it.
        RtText result = BrowseForFolder(kTitle);
        // Waits for the helper thread, so `seen` is complete before it is read.
        answerer.Join();
        return result;
    }

    void ExpectWindowsRestored(const DialogSeen& seen) {
        EXPECT_TRUE(seen.found) << "no folder dialog appeared";
        EXPECT_EQ(seen.owner, owner.get()) << "the dialog belongs to the active window";
        EXPECT_FALSE(seen.ownerEnabled);
        EXPECT_FALSE(seen.otherEnabled) << "every window of the program is disabled while the dialog is open";
        EXPECT_NE(seen.texts.find(kTitle), std::string::npos) << seen.texts;
        EXPECT_TRUE(::IsWindowEnabled(owner.get()));
        EXPECT_TRUE(::IsWindowEnabled(other.get()));
        EXPECT_FALSE(::IsWindowEnabled(disabledBefore.get())) << "a window disabled before stays disabled";
        EXPECT_EQ(::GetActiveWindow(), owner.get());
        EXPECT_EQ(::GetForegroundWindow(), owner.get());
    }
};

using test::ClickTreeItem;
using test::FindTreeItem;

// Picks the item reached by `path` (each entry a part of an item's text, one
// level deeper each time; levels above the last are opened with the Right
// arrow key) and clicks OK.
void PickAndConfirm(HWND dialog, std::initializer_list<const char*> path) {
    const HWND tree = test::FindChild(dialog, WC_TREEVIEWA);
    if (!tree) return;
    // The search starts from the tree's root item.
    HTREEITEM root = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    HTREEITEM item = root;
    for (const char* part : path) {
        // Every part after the first is looked for under the item clicked just before. That item
        // has the focus, so the Right arrow opens it and its children become visible.
        if (item != root) test::PressKey(VK_RIGHT);
        item = FindTreeItem(tree, item, part);
        // When a part is not found, the function returns without pressing OK.
        if (!item) return;
        ClickTreeItem(tree, item);
    }
    test::ClickAt(test::CentreOf(::GetDlgItem(dialog, IDOK)));
}

std::string FolderPath(int csidl) {
    char path[MAX_PATH] = "";
    ::SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

TEST_F(BrowseForFolderTest, GivesThePathOfTheFolderPicked) {
    DialogSeen seen;
    // Picking the "文档" item must give the current user's documents folder.
    const RtText result = Browse(seen, [&](HWND dialog) { PickAndConfirm(dialog, {"文档"}); });
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(result.get()), FolderPath(CSIDL_PERSONAL));
    ExpectWindowsRestored(seen);
}

TEST_F(BrowseForFolderTest, GivesADriveRootEndingInABackslash) {
    DialogSeen seen;
    // The drive is reached through "我的电脑". Its root comes back with the trailing backslash.
    const RtText result = Browse(seen, [&](HWND dialog) { PickAndConfirm(dialog, {"我的电脑", "C:"}); });
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result.get(), "C:\\");
    ExpectWindowsRestored(seen);
}

TEST_F(BrowseForFolderTest, GivesTheEmptyTextForAnItemWithoutFileSystemPath) {
    DialogSeen seen;
    const RtText result = Browse(seen, [&](HWND dialog) { PickAndConfirm(dialog, {"我的电脑"}); });
    EXPECT_TRUE(seen.found);
    // "我的电脑" has no file-system path, so the result is null. The window states are not checked
    // here.
    EXPECT_EQ(result, nullptr);
}

TEST_F(BrowseForFolderTest, GivesTheEmptyTextWhenCancelled) {
    DialogSeen seen;
    const RtText result =
        Browse(seen, [&](HWND dialog) { test::ClickAt(test::CentreOf(::GetDlgItem(dialog, IDCANCEL))); });
    EXPECT_EQ(result, nullptr);
    ExpectWindowsRestored(seen);
}

}  // namespace
}  // namespace setup::runtime
