// The existence test, deleting a file and writing a byte set to a file, on
// real files in a fresh temporary folder.
#include "runtime/operations/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/files.h"
#include "tests/support/filling_disk.h"
#include "tests/support/scratch_folder.h"

namespace setup::runtime {
namespace {

using test::FillingDisk;
using test::ReadWholeFile;
using test::ScratchFolder;
using test::WriteWholeFile;

TEST(FileExists, FindsWhatFindFirstFileFinds) {
    const ScratchFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder / "file.txt", "x"));
    ASSERT_TRUE(WriteWholeFile(folder / "安装.txt", "x"));
    ASSERT_TRUE(::CreateDirectoryA((folder / "sub").c_str(), nullptr));

    struct Case {
        const char* name;
        std::string path;
        bool expected;
    } const cases[] = {
        {"file", folder / "file.txt", true},
        {"folder", folder / "sub", true},
        {"GBK file name", folder / "安装.txt", true},
        {"question mark wildcard", folder / "fil?.txt", true},
        {"star wildcard", folder / "*.txt", true},
        {"wildcard without a match", folder / "*.none", false},
        {"missing file", folder / "missing.txt", false},
        {"folder with trailing backslash", folder / "sub\\", false},
        {"drive root", "C:\\", false},
        {"empty text", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileExists(c.path.c_str()), c.expected) << c.path;
    }
    EXPECT_FALSE(FileExists(nullptr));
}

TEST(RemoveFile, DeletesOneFileAndReportsWhatItCouldNot) {
    const ScratchFolder folder;
    const std::string file = folder / "badge.bmp";
    ASSERT_TRUE(WriteWholeFile(file, "x"));
    EXPECT_TRUE(RemoveFile(file.c_str()));
    EXPECT_FALSE(test::FileExists(file));
    EXPECT_FALSE(RemoveFile(file.c_str())) << "already gone";
    EXPECT_FALSE(RemoveFile(""));
    EXPECT_FALSE(RemoveFile(nullptr));
}

ByteSet BytesOf(const std::string& text) {
    return ByteSet{reinterpret_cast<const unsigned char*>(text.data()), static_cast<std::uint32_t>(text.size())};
}

TEST(WriteBytesToFile, CreatesOrReplacesTheFileWithExactlyTheBytes) {
    const ScratchFolder folder;
    const std::string file = folder / "lanyou.zip";
    std::string content(300000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);

    EXPECT_TRUE(WriteBytesToFile(file.c_str(), BytesOf(content)));
    EXPECT_EQ(ReadWholeFile(file), content);

    // A shorter write over a longer file leaves nothing of the old tail.
    EXPECT_TRUE(WriteBytesToFile(file.c_str(), BytesOf("PK short")));
    EXPECT_EQ(ReadWholeFile(file), "PK short");

    EXPECT_TRUE(WriteBytesToFile(file.c_str(), ByteSet{}));
    EXPECT_EQ(ReadWholeFile(file), "");
}

TEST(WriteBytesToFile, FailsWhereTheFileCannotBeWritten) {
    const ScratchFolder folder;
    const std::string locked = folder / "locked.zip";
    ASSERT_TRUE(WriteWholeFile(locked, "kept"));
    // The other owner lets it be deleted, but not written: a write that
    // could not open the file must leave it alone.
    const HANDLE holder = ::CreateFileA(locked.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    struct Case {
        const char* name;
        std::string path;
    } const cases[] = {
        {"missing folder", folder / "no such folder\\lanyou.zip"},
        {"no such drive", "B:\\draw\\lanyou.zip"},
        {"file held open by another owner", locked},
        {"empty path", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WriteBytesToFile(c.path.c_str(), BytesOf("new")));
    }
    ::CloseHandle(holder);
    EXPECT_EQ(ReadWholeFile(locked), "kept");
}

// A disk that fills up part-way through: what was written, of a new file or
// over an earlier one (cut short by the write), is taken away again, so that
// no partial file passes for a whole one.
TEST(WriteBytesToFile, AWriteThatFailsPartWayLeavesNoFile) {
    const ScratchFolder folder;
    const std::string file = folder / "lanyou.zip";
    const std::string content(300000, 'z');
    const struct {
        const char* name;
        bool fileThere;
    } cases[] = {{"a new file", false}, {"over an earlier file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileThere) {
            ASSERT_TRUE(WriteWholeFile(file, "an earlier archive"));
        }
        {
            const FillingDisk disk(4096);
            ASSERT_TRUE(disk.Installed());
            EXPECT_FALSE(WriteBytesToFile(file.c_str(), BytesOf(content)));
            EXPECT_EQ(disk.BytesWritten(), 4096u);
            EXPECT_EQ(disk.RefusedWrites(), 1);
        }
        EXPECT_FALSE(test::FileExists(file));
    }
}

}  // namespace
}  // namespace setup::runtime
