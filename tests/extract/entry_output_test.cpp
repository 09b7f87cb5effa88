// Entry output to a file name, a caller's handle and a memory block piece by
// piece: data, times, folders below the root, and every result code.
#include "common/unique_resource.h"
#include "extract/entry_output.h"
#include "tests/extract/opened_archive.h"
#include "tests/extract/test_files.h"
#include "tests/support/test_archives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <algorithm>
#include <functional>
#include <set>

namespace setup::extract {
namespace {

using test::BuildZip;
using test::FileEntry;
using test::FolderEntry;
using test::OpenedArchive;
using test::OpenInMemory;
using test::ZipEntry;

// The write and access time expected on a file whose entry carries no timestamp block; the tests
// compare it with what the file system reports.
const uint64_t kDosTimeAsUtc = test::UtcFileTime(2017, 3, 5, 8, 15, 30);

// Passes a string's characters where the target is a void pointer. The pointer is valid only while
// the string lives, so a temporary's name serves only within its own statement.
char* NameOf(const std::string& path) { return const_cast<char*>(path.c_str()); }

// Runs the test body with a folder inside the scratch folder as the current
// folder, where relative names land; a name that climbs out of it lands in
// the scratch folder, where the test can see it.
class InScratchFolder : public ::testing::Test {
protected:
    // Saves the current folder before changing it, then makes root_ and enters it. ASSERT stops
    // the test if either step fails, so no relative name is written into the folder the runner
    // started in.
    void SetUp() override {
        GetCurrentDirectoryA(MAX_PATH, saved_);
        ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
        ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
    }
    // Restores the folder saved in SetUp, so relative names in later tests do not resolve inside
    // this test's scratch folder.
    void TearDown() override { SetCurrentDirectoryA(saved_); }

    test::ScratchFolder folder_;
    // Declared after folder_, so folder_ is already built when this initializer joins its path;
    // members initialize in declaration order.
    const std::string root_ = folder_ / "root";
    char saved_[MAX_PATH] = {};
};

using EntryOutput = InScratchFolder;

TEST_F(EntryOutput, FileGetsItsDataAndTimes) {
    ZipEntry timed = FileEntry("timed.txt", test::TextData(70000, 2));
    // The block's seconds since 1970, 1000000000 and 1100000000, become the write and access times
    // checked below in place of the DOS time.
    timed.localExtra = test::TimestampBlock(0x03, {1000000000, 1100000000});
    const std::string zip =
        BuildZip({FileEntry("empty.txt", ""), FileEntry("plain.bin", test::NoiseData(50000, 3)), timed});
    OpenedArchive archive{OpenInMemory(zip)};
    ASSERT_NE(archive.handle, nullptr);

    const std::string empty = folder_ / "empty.txt";
    // A zero-length entry still makes a file, and it gets the same time as any entry without a
    // timestamp block.
    EXPECT_EQ(UnzipArchiveItem(archive.handle, 0, NameOf(empty), 0, ArchiveByName), ArchiveOk);
    EXPECT_EQ(LastArchiveResult, ArchiveOk);
    EXPECT_EQ(test::ReadWholeFile(empty), "");
    EXPECT_EQ(test::WriteTimeOf(empty), kDosTimeAsUtc);

    const std::string plain = folder_ / "plain.bin";
    EXPECT_EQ(UnzipArchiveItem(archive.handle, 1, NameOf(plain), 0, ArchiveByName), ArchiveOk);
    // Times first: reading the file moves its access time.
    EXPECT_EQ(test::WriteTimeOf(plain), kDosTimeAsUtc);
    EXPECT_EQ(test::AccessTimeOf(plain), kDosTimeAsUtc);
    EXPECT_TRUE(test::ReadWholeFile(plain) == test::NoiseData(50000, 3));

    const std::string timedPath = folder_ / "timed.txt";
    EXPECT_EQ(UnzipArchiveItem(archive.handle, 2, NameOf(timedPath), 0, ArchiveByName), ArchiveOk);
    EXPECT_EQ(test::WriteTimeOf(timedPath), test::UtcFileTime(2001, 9, 9, 1, 46, 40));
    EXPECT_EQ(test::AccessTimeOf(timedPath), test::UtcFileTime(2004, 11, 9, 11, 33, 20));
    EXPECT_TRUE(test::ReadWholeFile(timedPath) == timed.data);
}

TEST_F(EntryOutput, ReplacesAFileAndTakesEntriesInAnyOrder) {
    const std::string zip = BuildZip({FileEntry("a", "first"), FileEntry("b", "second"), FileEntry("c", "third")});
    OpenedArchive archive{OpenInMemory(zip)};
    const std::string out = folder_ / "out.txt";
    // The older content is longer than any entry, so an exact match below shows the file is
    // truncated, not overwritten in place.
    EXPECT_TRUE(test::WriteWholeFile(out, "an older and longer content"));
    const char* expected[] = {"first", "second", "third"};
    // Indices come out of order and repeated, including the same index twice in a row, so each
    // call must reach its own entry rather than read on from the last one.
    for (int32_t index : {2, 1, 0, 0, 2}) {
        ASSERT_EQ(UnzipArchiveItem(archive.handle, index, NameOf(out), 0, ArchiveByName), ArchiveOk) << index;
        EXPECT_EQ(test::ReadWholeFile(out), expected[index]) << index;
    }
}

// Called on its own, entry output leaves a file with the attributes its entry
// stored; the extraction driver's call leaves it normal. Both give the file
// the entry's times.
TEST_F(EntryOutput, StoredOrNormalAttributes) {
    ZipEntry readOnly = FileEntry("read-only.txt", "r");
    readOnly.external = 0;  // no owner-write permission: read-only
    ZipEntry hidden = FileEntry("hidden.txt", "h");
    hidden.external = 0x81A40002;
    ZipEntry system = FileEntry("system.txt", "s");
    system.external = 0x81A40004;
    const std::string zip = BuildZip({readOnly, hidden, system});
    OpenedArchive archive{OpenInMemory(zip)};
    ASSERT_NE(archive.handle, nullptr);

    struct Case {
        const char* name;
        int32_t index;
        DWORD stored;
        const char* data;
    };
    const Case cases[] = {
        {"read-only", 0, FILE_ATTRIBUTE_READONLY, "r"},
        {"hidden", 1, FILE_ATTRIBUTE_HIDDEN, "h"},
        {"system", 2, FILE_ATTRIBUTE_SYSTEM, "s"},
    };
    // Wine reports the archive bit on every file, so only the others count.
    const auto significant = [](const std::string& path) {
        return test::AttributesOf(path) & ~static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL);
    };
    for (const Case& c : cases) {
        const std::string asStored = folder_ / (std::string(c.name) + ".stored");
        const std::string asNormal = folder_ / (std::string(c.name) + ".normal");
        EXPECT_EQ(UnzipArchiveItem(archive.handle, c.index, NameOf(asStored), 0, ArchiveByName), ArchiveOk);
        // The same index is written twice, once as stored and once through the driver's call, so
        // the two files differ only in how their attributes are set.
        EXPECT_EQ(UnzipArchiveItemAsNormalFile(archive.handle, c.index, asNormal.c_str()), ArchiveOk);
        EXPECT_EQ(LastArchiveResult, ArchiveOk);
        EXPECT_EQ(significant(asStored), c.stored) << c.name;
        EXPECT_EQ(significant(asNormal), 0u) << c.name;
        for (const std::string& path : {asStored, asNormal}) {
            EXPECT_EQ(test::WriteTimeOf(path), kDosTimeAsUtc) << path;
            EXPECT_EQ(test::AccessTimeOf(path), kDosTimeAsUtc) << path;
            EXPECT_EQ(test::ReadWholeFile(path), c.data) << path;
        }
    }
    // Argument checks of the normal-file call: no archive, index 3 past the three entries, and a
    // folder that does not exist, which gives ArchiveNoFile rather than ArchiveBadArgs.
    EXPECT_EQ(UnzipArchiveItemAsNormalFile(nullptr, 0, "x"), ArchiveBadArgs);
    EXPECT_EQ(UnzipArchiveItemAsNormalFile(archive.handle, 3, (folder_ / "x").c_str()), ArchiveBadArgs);
    EXPECT_EQ(UnzipArchiveItemAsNormalFile(archive.handle, 0, (folder_ / "missing\\x").c_str()), ArchiveNoFile);
}

TEST_F(EntryOutput, RelativeNamesGetTheirFoldersBelowTheRoot) {
    const std::string zip = BuildZip({FileEntry("f.txt", "data")});
    OpenedArchive archive{OpenInMemory(zip)};
    ASSERT_NE(archive.handle, nullptr);

    // The current folder is root_, so this relative name lands in root_\a\b, and both missing
    // folders are made on the way.
    EXPECT_EQ(UnzipArchiveItem(archive.handle, 0, NameOf("a/b/f.txt"), 0, ArchiveByName), ArchiveOk);
    EXPECT_EQ(test::ReadWholeFile(root_ + "\\a\\b\\f.txt"), "data");

    // A double-byte character ending in 0x5C divides like a separator here,
    // and the file still lands in the folder its whole name gives.
    const std::string gbk = "\x95\x5C" "x\\f.txt";
    EXPECT_EQ(UnzipArchiveItem(archive.handle, 0, NameOf(gbk), 0, ArchiveByName), ArchiveOk);
    EXPECT_EQ(test::ReadWholeFile(root_ + "\\" + gbk), "data");

    // Names that climb or start at a drive get no folders.
    test::ScratchFolder elsewhere;
    // One name climbs from root_ into folder_; the other is absolute, into a folder that does not
    // exist. Both are refused, and the checks below confirm that no folder x was made for either.
    for (const std::string& name : {std::string("../x/f.txt"), elsewhere / "x\\f.txt"}) {
        EXPECT_EQ(UnzipArchiveItem(archive.handle, 0, NameOf(name), 0, ArchiveByName), ArchiveNoFile) << name;
    }
    EXPECT_FALSE(test::FileExists(folder_ / "x"));
    EXPECT_FALSE(test::FileExists(elsewhere / "x"));
    // Its folder in place, an absolute name is written.
    EXPECT_EQ(UnzipArchiveItem(archive.handle, 0, NameOf(elsewhere / "f.txt"), 0, ArchiveByName), ArchiveOk);
}

TEST_F(EntryOutput, FolderEntries) {
    const std::string zip = BuildZip({FolderEntry("docs/img/"), FolderEntry("../up/"), FolderEntry("/up/"),
                                      FolderEntry("C:/up/"), FolderEntry("..\\up\\")});
    OpenedArchive archive{OpenInMemory(zip)};
    ASSERT_NE(archive.handle, nullptr);

    // The name passed is not used: the entry's own name is made below the root.
    EXPECT_EQ(UnzipArchiveItem(archive.handle, 0, NameOf("ignored"), 0, ArchiveByName), ArchiveOk);
    EXPECT_TRUE(test::IsFolder(root_ + "\\docs\\img"));
    EXPECT_FALSE(test::FileExists(root_ + "\\ignored"));

    // A folder entry needs no handle or block: with an invalid handle or a 16-byte block it still
    // answers ArchiveOk. A file entry, as Refusals shows, fails on an invalid handle.
    EXPECT_EQ(UnzipArchiveItem(archive.handle, 0, INVALID_HANDLE_VALUE, 0, ArchiveByHandle), ArchiveOk);
    char block[16];
    EXPECT_EQ(UnzipArchiveItem(archive.handle, 0, block, sizeof block, ArchiveByMemory), ArchiveOk);

    // Snapshot of the scratch tree, so the refused folder entries below are shown to create
    // nothing anywhere under it.
    const std::set<std::string> before = test::ListTree(folder_.path());
    // Entries 1 to 4 climb with either separator, start at the root or name a drive. Each gets
    // ArchiveNoFile, whatever target name is passed.
    for (int32_t index = 1; index <= 4; ++index) {
        EXPECT_EQ(UnzipArchiveItem(archive.handle, index, NameOf("x"), 0, ArchiveByName), ArchiveNoFile) << index;
    }
    EXPECT_EQ(test::ListTree(folder_.path()), before);
    // Checked apart from the snapshot, since a drive-rooted name would land outside the scratch
    // folder.
    EXPECT_FALSE(test::FileExists("C:\\up"));
}

TEST_F(EntryOutput, MemoryTargetDeliversPieceByPiece) {
    const std::string data = test::TextData(40000, 9);
    const std::string zip = BuildZip({FileEntry("zero", ""), FileEntry("big", data), FileEntry("other", "xyz")});
    OpenedArchive archive{OpenInMemory(zip)};
    ASSERT_NE(archive.handle, nullptr);

    std::vector<char> block(16384);
    // Fills the block with 0x7F before each call, so holds can tell the bytes the call wrote from
    // the bytes it left alone.
    const auto next = [&](int32_t index) {
        std::fill(block.begin(), block.end(), '\x7F');
        return UnzipArchiveItem(archive.handle, index, block.data(), static_cast<uint32_t>(block.size()),
                                ArchiveByMemory);
    };
    // True when the first count bytes equal data starting at offset from, and the rest of the
    // block still holds the fill byte.
    const auto holds = [&](size_t from, size_t count) {
        return std::string(block.data(), count) == data.substr(from, count) &&
               std::all_of(block.begin() + count, block.end(), [](char c) { return c == '\x7F'; });
    };

    EXPECT_EQ(next(0), ArchiveOk);  // an empty entry ends at once
    for (int round = 0; round < 2; ++round) {  // a further call starts again
        // 40000 bytes through a 16384-byte block take three pieces: 16384, 16384 and 7232, each
        // answered with ArchiveMoreData. The fourth call writes nothing and answers ArchiveOk.
        EXPECT_EQ(next(1), ArchiveMoreData);
        EXPECT_TRUE(holds(0, 16384));
        EXPECT_EQ(LastArchiveResult, ArchiveMoreData);
        EXPECT_EQ(next(1), ArchiveMoreData);
        EXPECT_TRUE(holds(16384, 16384));
        EXPECT_EQ(next(1), ArchiveMoreData);
        EXPECT_TRUE(holds(32768, 7232));
        EXPECT_EQ(next(1), ArchiveOk);
        EXPECT_TRUE(holds(0, 0));
    }

    // Broken off by another entry or by an item query, it starts again.
    ArchiveItem item;
    // Each interruption falls between the first and second piece of entry 1: a memory read of
    // entry 2, an item query for entry 1, and a zero-size memory call for entry 1.
    const std::vector<std::function<void()>> interruptions = {
        [&] { EXPECT_EQ(next(2), ArchiveMoreData); },
        [&] { EXPECT_EQ(GetArchiveItem(archive.handle, 1, item), ArchiveOk); },
        [&] { EXPECT_EQ(UnzipArchiveItem(archive.handle, 1, block.data(), 0, ArchiveByMemory), ArchiveOk); },
    };
    for (const auto& interrupt : interruptions) {
        EXPECT_EQ(next(1), ArchiveMoreData);
        interrupt();
        // After the interruption, the next call hands out the first 16384 bytes again rather than
        // the second piece.
        EXPECT_EQ(next(1), ArchiveMoreData);
        EXPECT_TRUE(holds(0, 16384));
    }
}

// Every kind of source gives the same data, in any order of entries, with
// entries larger than what the reader reads ahead and bytes ahead of the archive.
TEST_F(EntryOutput, SameDataFromEverySource) {
    const std::vector<ZipEntry> entries = {FileEntry("big.bin", test::NoiseData(700000, 1)),
                                           FileEntry("text.txt", test::TextData(300000, 2)),
                                           FileEntry("small.ini", "[a]\r\nb=c\r\n"),
                                           FileEntry("empty", "")};
    // The 5000 bytes placed ahead of the zip data shift every offset, so each source must still
    // find its entries.
    const std::string zip = std::string(5000, 'S') + BuildZip(entries);
    const std::string path = folder_ / "source.zip";
    EXPECT_TRUE(test::WriteWholeFile(path, zip));
    // Opened with FILE_SHARE_READ, the file stays readable by the by-name source, which opens the
    // same path in the next statement.
    UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));

    const std::pair<const char*, ArchiveHandle*> sources[] = {
        {"by name", OpenArchive(path.c_str(), 0, ArchiveByName)},
        {"by handle", OpenArchive(file.get(), 0, ArchiveByHandle)},
        {"by memory", OpenInMemory(zip)},
    };
    for (const auto& [kind, handle] : sources) {
        OpenedArchive archive{handle};
        ASSERT_NE(archive.handle, nullptr) << kind;
        // Each index comes twice and out of order, with entries of 700000 and 300000 bytes between
        // small ones, so each source is read back and forth across the file.
        for (int32_t index : {0, 1, 2, 3, 3, 1, 0, 2}) {
            const std::string out = folder_ / "out.bin";
            ASSERT_EQ(UnzipArchiveItem(archive.handle, index, NameOf(out), 0, ArchiveByName), ArchiveOk) << kind;
            EXPECT_TRUE(test::ReadWholeFile(out) == entries[index].data) << kind << " entry " << index;
        }
    }
}

TEST_F(EntryOutput, HandleTargets) {
    const std::string data = test::TextData(30000, 4);
    const std::string zip = BuildZip({FileEntry("a", data)});
    OpenedArchive archive{OpenInMemory(zip)};

    // A pipe: the data go through, no times, and the handle stays open.
    UniqueHandle readEnd;
    UniqueHandle writeEnd;
    // A 1 MiB pipe buffer takes all 30000 bytes plus the extra byte, so writing does not block
    // while nothing reads yet.
    ASSERT_TRUE(CreatePipe(readEnd.put(), writeEnd.put(), nullptr, 1 << 20));
    EXPECT_EQ(UnzipArchiveItem(archive.handle, 0, writeEnd.get(), 0, ArchiveByHandle), ArchiveOk);
    DWORD written = 0;
    // Writing one more byte after the call succeeds only if the handle is still open.
    EXPECT_TRUE(WriteFile(writeEnd.get(), "!", 1, &written, nullptr));
    writeEnd.reset();  // the reader sees the end of the pipe
    std::string piped(data.size() + 10, '\0');
    DWORD got = 0;
    DWORD total = 0;
    while (ReadFile(readEnd.get(), piped.data() + total, static_cast<DWORD>(piped.size() - total), &got, nullptr) &&
           got) {
        total += got;
    }
    readEnd.reset();
    piped.resize(total);
    EXPECT_EQ(piped, data + "!");

    // A handle that cannot be written to.
    const std::string path = folder_ / "readonly-handle.txt";
    EXPECT_TRUE(test::WriteWholeFile(path, "x"));
    const UniqueFile reading(
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    // A handle opened for reading only makes the write fail, and the call answers
    // ArchiveWriteError.
    EXPECT_EQ(UnzipArchiveItem(archive.handle, 0, reading.get(), 0, ArchiveByHandle), ArchiveWriteError);
}

TEST_F(EntryOutput, Refusals) {
    const std::string zip = BuildZip({FileEntry("a", "data"), FileEntry("b", "more")});
    OpenedArchive archive{OpenInMemory(zip)};
    const std::string tooLong = folder_ / std::string(260, 'n');
    char block[8];

    struct Case {
        const char* name;
        int32_t index;
        void* target;
        int32_t location;
        ArchiveResult expected;
    };
    // Arguments that are wrong in themselves give ArchiveBadArgs; a name or handle that cannot be
    // opened gives ArchiveNoFile. Every case passes the same size, sizeof block.
    const Case cases[] = {
        {"index -1", -1, NameOf(folder_ / "x"), ArchiveByName, ArchiveBadArgs},
        {"index past the end", 2, NameOf(folder_ / "x"), ArchiveByName, ArchiveBadArgs},
        {"memory index past the end", 2, block, ArchiveByMemory, ArchiveBadArgs},
        {"location 4", 0, NameOf(folder_ / "x"), 4, ArchiveBadArgs},
        {"no file name", 0, nullptr, ArchiveByName, ArchiveBadArgs},
        {"no block", 0, nullptr, ArchiveByMemory, ArchiveBadArgs},
        {"empty name", 0, NameOf(""), ArchiveByName, ArchiveNoFile},
        {"name of 260 bytes or more", 0, NameOf(tooLong), ArchiveByName, ArchiveNoFile},
        {"folder missing", 0, NameOf(folder_ / "missing\\x"), ArchiveByName, ArchiveNoFile},
        {"a folder in the way", 0, NameOf(folder_.path()), ArchiveByName, ArchiveNoFile},
        {"invalid handle", 0, INVALID_HANDLE_VALUE, ArchiveByHandle, ArchiveNoFile},
    };
    for (const Case& c : cases) {
        // Reset before each call, so the next check shows that the call itself stored its result
        // in LastArchiveResult.
        LastArchiveResult = ArchiveOk;
        EXPECT_EQ(UnzipArchiveItem(archive.handle, c.index, c.target, sizeof block, c.location), c.expected) << c.name;
        EXPECT_EQ(LastArchiveResult, c.expected) << c.name;
    }
    EXPECT_FALSE(test::FileExists(folder_ / "x"));

    EXPECT_EQ(UnzipArchiveItem(nullptr, 0, NameOf(folder_ / "x"), 0, ArchiveByName), ArchiveBadArgs);
    EXPECT_EQ(LastArchiveResult, ArchiveBadArgs);
    // With the handle's kind changed to 2, the call answers ArchiveWrongMode; kind is set back to
    // 1 before the archive is released.
    archive.handle->kind = 2;
    EXPECT_EQ(UnzipArchiveItem(archive.handle, 0, NameOf(folder_ / "x"), 0, ArchiveByName), ArchiveWrongMode);
    EXPECT_EQ(LastArchiveResult, ArchiveWrongMode);
    archive.handle->kind = 1;
}

// Damaged data never pass for a finished entry: data that do not inflate, and
// data that inflate but do not match their CRC-32, fail on every target.
TEST_F(EntryOutput, DamagedDataFail) {
    const std::string data = test::TextData(200000, 5);
    const std::string good = BuildZip({FileEntry("a.txt", data)});
    const test::ZipLayout layout = test::LayoutOf(good);
    // The local header has 30 fixed bytes plus the 5-byte name a.txt and no local extra field, so
    // the compressed data start here and are taken to run up to the first central record.
    const size_t dataStart = layout.localHeaders[0] + 30 + 5;
    const size_t dataLength = layout.centralRecords[0] - dataStart;

    std::string broken = good;
    // Flips 64 bytes three quarters of the way into the compressed data, so earlier output
    // inflates correctly and the damage shows only later.
    for (size_t i = dataLength * 3 / 4; i < dataLength * 3 / 4 + 64; ++i) broken[dataStart + i] ^= 0x55;
    std::string wrongCrc = good;
    // Byte 14 of the local header and byte 16 of the central record are the first CRC-32 byte.
    // Flipping its low bit in both keeps the two headers in agreement, so only the check against
    // the inflated data fails.
    const uint32_t crc = static_cast<uint32_t>(static_cast<unsigned char>(good[layout.localHeaders[0] + 14])) ^ 1;
    wrongCrc[layout.localHeaders[0] + 14] = static_cast<char>(crc);
    wrongCrc[layout.centralRecords[0] + 16] = static_cast<char>(crc);

    for (const std::string* zip : {&broken, &wrongCrc}) {
        const char* what = zip == &broken ? "damaged deflate data" : "wrong CRC-32";
        OpenedArchive archive{OpenInMemory(*zip)};
        ASSERT_NE(archive.handle, nullptr) << what;
        const std::string out = folder_ / "out.txt";
        EXPECT_EQ(UnzipArchiveItem(archive.handle, 0, NameOf(out), 0, ArchiveByName), ArchiveWriteError) << what;
        const std::string kept = test::ReadWholeFile(out);
        // What came out before the damage stays.
        ASSERT_GE(kept.size(), kCopyBlockBytes) << what;
        EXPECT_TRUE(kept.compare(0, kCopyBlockBytes, data, 0, kCopyBlockBytes) == 0) << what;
        EXPECT_NE(test::WriteTimeOf(out), kDosTimeAsUtc) << what;  // and gets no entry times

        std::vector<char> block(65536);
        ArchiveResult result = ArchiveMoreData;
        // Reads in 65536-byte pieces until the answer is no longer ArchiveMoreData; the 100-call
        // cap keeps an entry that never ends from hanging the test.
        for (int calls = 0; result == ArchiveMoreData && calls < 100; ++calls) {
            result = UnzipArchiveItem(archive.handle, 0, block.data(), static_cast<uint32_t>(block.size()),
                                      ArchiveByMemory);
        }
        EXPECT_EQ(result, ArchiveInflateError) << what;
    }
}

}  // namespace
}  // namespace setup::extract
