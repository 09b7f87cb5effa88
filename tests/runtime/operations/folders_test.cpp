// The drive list and deleting folders, on real folders. The drive-root
// refusals are tried on a drive letter made for the test over a temporary
// folder, never on a real drive.
#include "runtime/operations/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/runtime/operations/text_array_entries.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wine_host.h"

namespace setup::runtime {
namespace {

using test::Entries;
using test::ReadWholeFile;
using test::ScratchFolder;
using test::WriteWholeFile;

TEST(GetDriveList, ListsTheLettersOfRemovableFixedRemoteAndCdRomDrivesInOrder) {
    std::vector<std::string> expected;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char root[] = {letter, ':', '\\', '\0'};
        // The drive types from DRIVE_REMOVABLE through DRIVE_CDROM are removable, fixed, remote
        // and CD-ROM. RAM disks and letters without a root fall outside that range.
        const UINT type = ::GetDriveTypeA(root);
        // The expected entries are the letter and colon, with no backslash.
        if (type >= DRIVE_REMOVABLE && type <= DRIVE_CDROM) expected.push_back(std::string{letter, ':'});
    }
    const std::vector<std::string> drives = Entries(GetDriveList());
    EXPECT_EQ(drives, expected);
    // The test prefix has fixed drives C:, D: and Z: (the Linux root), a
    // CD-ROM E: and a RAM disk R:, which is left out.
    const auto listed = [&](const char* drive) {
        // Tells whether a drive text is in the list returned.
        return std::find(drives.begin(), drives.end(), drive) != drives.end();
    };
    for (const char* drive : {"C:", "D:", "E:", "Z:"}) EXPECT_TRUE(listed(drive)) << drive;
    EXPECT_FALSE(listed("R:"));
}

TEST(DeleteDirectory, DeletesANestedTreeWithReadOnlyEntries) {
    const ScratchFolder folder;
    const std::string root = folder / "lanyou";
    // The empty entry creates the root first, so every parent exists before its child is made.
    for (const char* sub : {"", "\\imagas", "\\imagas\\照片", "\\sounds"}) {
        ASSERT_TRUE(::CreateDirectoryA((root + sub).c_str(), nullptr)) << sub;
    }
    ASSERT_TRUE(WriteWholeFile(root + "\\config.ini", "x"));
    ASSERT_TRUE(WriteWholeFile(root + "\\imagas\\照片\\一.jpg", "x"));
    ASSERT_TRUE(WriteWholeFile(root + "\\sounds\\read-only.wav", "x"));
    ASSERT_TRUE(::SetFileAttributesA((root + "\\sounds\\read-only.wav").c_str(), FILE_ATTRIBUTE_READONLY));
    // A read-only file and a read-only folder must be deleted along with the rest.
    ASSERT_TRUE(::SetFileAttributesA((root + "\\imagas").c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_TRUE(DeleteDirectory(root.c_str()));
    EXPECT_FALSE(test::FileExists(root));
    EXPECT_TRUE(test::FileExists(folder.path())) << "only the folder named goes";
}

TEST(DeleteDirectory, AcceptsATrailingBackslashAndFailsForWhatIsNoFolder) {
    const ScratchFolder folder;
    ASSERT_TRUE(::CreateDirectoryA((folder / "draw").c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(folder / "draw\\a.txt", "x"));
    // The trailing backslash is accepted and the folder goes with its file.
    EXPECT_TRUE(DeleteDirectory((folder / "draw\\").c_str()));
    EXPECT_FALSE(test::FileExists(folder / "draw"));

    EXPECT_FALSE(DeleteDirectory((folder / "missing").c_str()));
    ASSERT_TRUE(WriteWholeFile(folder / "file.txt", "kept"));
    // A file is no folder: the call fails and leaves the file's content intact.
    EXPECT_FALSE(DeleteDirectory((folder / "file.txt").c_str()));
    EXPECT_EQ(ReadWholeFile(folder / "file.txt"), "kept");
}

TEST(DeleteDirectory, NeverFollowsALinkOutOfTheFolder) {
    const ScratchFolder folder;
    const std::string outside = folder / "outside";
    ASSERT_TRUE(::CreateDirectoryA(outside.c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(outside + "\\keep.txt", "kept"));
    const std::string root = folder / "lanyou";
    ASSERT_TRUE(::CreateDirectoryA(root.c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(root + "\\own.txt", "x"));
    std::vector<std::string> links;
    const std::string folderLink = root + "\\folder-link";
    // Without a folder link there is nothing to test, so the test is skipped.
    if (!test::MakeSymbolicLink(folderLink, outside, true)) {
        GTEST_SKIP() << "this system cannot make a symbolic link to a folder for the test";
    }
    links.push_back(folderLink);
    // Wine cannot show a link to a file as a link; Windows can.
    const std::string fileLink = root + "\\file-link.txt";
    // The file link is tried too, but the test goes on without it when it cannot be made.
    if (test::MakeSymbolicLink(fileLink, outside + "\\keep.txt", false)) links.push_back(fileLink);

    const bool deleted = DeleteDirectory(root.c_str());

    // The target outside the folder keeps its content whatever happens to the links.
    EXPECT_EQ(ReadWholeFile(outside + "\\keep.txt"), "kept");
    EXPECT_FALSE(test::FileExists(root + "\\own.txt"));
    // Windows removes a link like an empty folder or a file; wine cannot
    // remove a Unix link through Win32 at all, so there the folder stays.
    bool linkLeft = false;
    // Tells whether any link survived the delete, which decides which outcome is expected.
    for (const std::string& link : links) linkLeft = linkLeft || test::FileExists(link);
    if (linkLeft) {
        EXPECT_FALSE(deleted);
        for (const std::string& link : links) test::RemoveSymbolicLink(link);
    } else {
        EXPECT_TRUE(deleted);
        EXPECT_FALSE(test::FileExists(root));
    }
}

// A drive letter over a temporary folder (a link in wine's "dosdevices"),
// removed again at the end; empty when it cannot be made.
class TestDrive {
public:
    explicit TestDrive(const std::string& folder) {
        // The Unix paths come from the wine host; without either one, the object stays empty.
        const auto driveC = test::UnixPathOf("C:\\");
        const auto unixFolder = test::UnixPathOf(folder);
        if (!driveC || !unixFolder) return;
        // ".../dosdevices/c:/" -> ".../dosdevices/"
        const std::string devices = driveC->substr(0, driveC->find_last_of('/', driveC->size() - 2) + 1);
        // Takes the first letter from Y down to R whose root does not exist yet.
        for (char letter = 'Y'; letter >= 'R'; --letter) {
            const std::string root = std::string{letter, ':', '\\'};
            if (::GetFileAttributesA(root.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
            // The dosdevices entries are named with the lowercase letter and a colon.
            link_ = devices + static_cast<char>(letter - 'A' + 'a') + ":";
            test::RunHostProgram("/bin/ln -s \"" + *unixFolder + "\" \"" + link_ + "\"");
            // Only that one letter is tried. `letter_` is set only once its root appears, while
            // `link_` is kept either way so the destructor removes the link.
            if (test::PollUntil([&] { return test::FileExists(root); })) letter_ = letter;
            return;
        }
    }
    ~TestDrive() {
        if (link_.empty()) return;
        test::RunHostProgram("/bin/rm -f \"" + link_ + "\"");
        // Waits until the root is gone, so the drive letter does not outlive the object.
        if (letter_) test::PollUntil([&] { return !test::FileExists(std::string{letter_, ':', '\\'}); });
    }
    TestDrive(const TestDrive&) = delete;
    TestDrive& operator=(const TestDrive&) = delete;

    char letter() const { return letter_; }

private:
    std::string link_;
    char letter_ = 0;
};

TEST(DeleteDirectory, RefusesEmptyTextsAndDriveRoots) {
    EXPECT_FALSE(DeleteDirectory(nullptr));
    EXPECT_FALSE(DeleteDirectory(""));
    // A text of blanks only is refused like the empty one.
    EXPECT_FALSE(DeleteDirectory("   "));

    const ScratchFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder / "sentinel.txt", "kept"));
    ASSERT_TRUE(::CreateDirectoryA((folder / "sub").c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(folder / "sub\\inside.txt", "kept"));
    const TestDrive drive(folder.path());
    if (!drive.letter()) GTEST_SKIP() << "no drive letter can be made over a test folder here";
    const std::string d(1, drive.letter());
    // The same drive letter in lowercase, for the case-insensitive spelling.
    const std::string lower(1, static_cast<char>(drive.letter() - 'A' + 'a'));

    char previous[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, previous);
    // The current folder is put on the test drive so that "\" and the drive-relative forms are
    // read against it.
    ASSERT_TRUE(::SetCurrentDirectoryA((d + ":\\sub").c_str()));
    // The spellings cover no backslash, lowercase, leading blanks, a forward slash, a doubled
    // backslash, a trailing "." and "sub\..", plus "\" for the root of the current drive.
    const std::string roots[] = {
        d + ":",         d + ":\\",      lower + ":\\", "  " + d + ":\\", d + ":/",
        d + ":\\\\",     d + ":\\.",     d + ":\\sub\\..", "\\",
    };
    for (const std::string& root : roots) {
        EXPECT_FALSE(DeleteDirectory(root.c_str())) << "[" << root << "]";
        // After each refusal both files, including the one in the subfolder, must be untouched.
        EXPECT_EQ(ReadWholeFile(folder / "sentinel.txt"), "kept") << "[" << root << "]";
        EXPECT_EQ(ReadWholeFile(folder / "sub\\inside.txt"), "kept") << "[" << root << "]";
    }
    ::SetCurrentDirectoryA(previous);

    // An ordinary folder on the same drive is deleted.
    EXPECT_TRUE(DeleteDirectory((d + ":\\sub").c_str()));
    // The subfolder itself must be gone.
    EXPECT_FALSE(test::FileExists(folder / "sub"));
}

}  // namespace
}  // namespace setup::runtime
