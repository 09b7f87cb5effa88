// The archive reader over all three kinds of source, its walk through the
// central directory, the item it fills (attributes, times, names) and every
// result code it gives.
#include "common/unique_resource.h"
#include "extract/archive_reader.h"
#include "extract/item_metadata.h"
#include "tests/extract/opened_archive.h"
#include "tests/extract/test_files.h"
#include "tests/support/test_archives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace setup::extract {
namespace {

using test::BuildZip;
using test::FileEntry;
using test::FolderEntry;
using test::ZipEntry;

// The DOS time every built entry carries, as the reader reports it when read as UTC, and the Unix
// epoch, both as FILETIME numbers.
const uint64_t kDosTimeAsUtc = test::UtcFileTime(2017, 3, 5, 8, 15, 30);
const uint64_t kUnixEpoch = test::UtcFileTime(1970, 1, 1, 0, 0, 0);
// FILETIME counts 100-nanosecond ticks, which is ten million a second.
constexpr uint64_t kTicksPerSecond = 10000000;

// A folder and two files. The last file holds 5000 bytes of text, which the size checks compare
// against.
std::vector<ZipEntry> ThreeEntries() {
    return {FolderEntry("lanyou/"), FileEntry("lanyou/config.ini", "[抽奖名单]\r\n"),
            FileEntry("lanyou/readme.txt", test::TextData(5000, 1))};
}

// The same archive reached as a name, a handle and a memory block; with
// `stub` bytes ahead of it, which must do no harm.
class SourceKinds : public ::testing::TestWithParam<int32_t> {
protected:
    // Each call rewrites the archive file and then opens it in the way the test parameter names.
    ArchiveHandle* Open(const std::string& zip) {
        // Closes the previous case's handle first, so that handle no longer holds the file while
        // the file is written again.
        file_.reset();
        // Kept in the fixture because the memory source reads from this block for as long as the
        // archive is open.
        bytes_ = zip;
        path_ = folder_ / "archive.zip";
        EXPECT_TRUE(test::WriteWholeFile(path_, bytes_));
        switch (GetParam()) {
            case ArchiveByName: return OpenArchive(path_.c_str(), 0, ArchiveByName);
            case ArchiveByHandle:
                file_.reset(CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
                return OpenArchive(file_.get(), 0, ArchiveByHandle);
            default: return OpenArchive(bytes_.data(), static_cast<uint32_t>(bytes_.size()), ArchiveByMemory);
        }
    }

    test::ScratchFolder folder_;
    std::string bytes_;
    std::string path_;
    UniqueFile file_;
};

TEST_P(SourceKinds, ReadsEveryEntryWhateverStandsAroundTheArchive) {
    // 4096 bytes of filler followed by bytes that begin like a local header. A reader that
    // searched from the front would go wrong here.
    const std::string stub = std::string(4096, 'M') + "PK\x03\x04";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain", BuildZip(ThreeEntries())},
        {"behind a stub", stub + BuildZip(ThreeEntries())},
        {"ZIP64 end record and locator", test::BuildZip64(ThreeEntries())},
        {"ZIP64 behind a stub that its locator counts", stub + test::BuildZip64(ThreeEntries(), stub.size())},
    };
    for (const Case& c : cases) {
        test::OpenedArchive archive{Open(c.bytes)};
        ASSERT_NE(archive.handle, nullptr) << c.name;
        EXPECT_EQ(LastArchiveResult, ArchiveOk);

        ArchiveItem item;
        // Index -1 asks for the count, which comes back in item.index.
        ASSERT_EQ(GetArchiveItem(archive.handle, -1, item), ArchiveOk);
        EXPECT_EQ(item.index, 3);
        const char* names[] = {"lanyou/", "lanyou/config.ini", "lanyou/readme.txt"};
        // Windows attribute bits: 0x10 for a folder or 0x20 for archive, each with 0x80 added.
        const uint32_t attributes[] = {0x90, 0xA0, 0xA0};
        for (int32_t i = 0; i < 3; ++i) {
            ASSERT_EQ(GetArchiveItem(archive.handle, i, item), ArchiveOk) << c.name << " item " << i;
            EXPECT_EQ(item.index, i);
            EXPECT_STREQ(item.name, names[i]);
            EXPECT_EQ(item.attributes, attributes[i]);
            // Every entry carries the same DOS time, read as UTC.
            EXPECT_EQ(test::AsNumber(item.writeTime), kDosTimeAsUtc);
        }
        // After the loop, item is the last entry, the 5000-byte text. It is stored compressed, so
        // its packed size is smaller.
        EXPECT_EQ(item.unpackedSize, 5000u);
        EXPECT_LT(item.packedSize, 5000u);
        EXPECT_EQ(CloseArchive(archive.handle), ArchiveOk);
        archive.handle = nullptr;
    }
}

TEST_P(SourceKinds, NoCentralDirectoryIsCorrupt) {
    // 3000 bytes of text contain no end record, so the open gives no handle and the result
    // Corrupt.
    test::OpenedArchive archive{Open(test::TextData(3000, 7))};
    EXPECT_EQ(archive.handle, nullptr);
    EXPECT_EQ(LastArchiveResult, ArchiveCorrupt);
}

// The end record is looked for in the file's last 65,535 bytes, the first of
// them included, as the build's archive check looks for it too: a comment of
// 65,513 bytes puts the record on that first byte, one more puts it out of reach.
TEST_P(SourceKinds, TheEndRecordIsFoundOnTheFirstOfTheLast65535BytesAndNoEarlier) {
    // A ZIP end record is 22 bytes long, with its comment length at offset 20.
    constexpr size_t kEndRecordBytes = 22;
    constexpr size_t kCommentLengthAt = 20;
    const struct {
        uint16_t commentLength;
        bool opens;
    } cases[] = {{65513, true}, {65514, false}};
    for (const auto& c : cases) {
        std::string zip = BuildZip(ThreeEntries());
        const size_t endRecord = test::LayoutOf(zip).endRecord;
        // BuildZip writes no comment, so the end record ends the file.
        ASSERT_EQ(zip.size(), endRecord + kEndRecordBytes);
        test::PutLittle16(zip, endRecord + kCommentLengthAt, c.commentLength);
        zip += std::string(c.commentLength, 'c');
        // With a 65513-byte comment there are 22 + 65513 = 65535 bytes from the record to the end,
        // putting the record on the window's first byte. With 65514 the record is one byte before
        // the window.
        ASSERT_EQ(zip.size() - endRecord, 65535u + (c.opens ? 0 : 1));

        test::OpenedArchive archive{Open(zip)};
        EXPECT_EQ(archive.handle != nullptr, c.opens) << c.commentLength;
        if (!c.opens) {
            EXPECT_EQ(LastArchiveResult, ArchiveCorrupt);
            continue;
        }
        ArchiveItem item;
        ASSERT_EQ(GetArchiveItem(archive.handle, -1, item), ArchiveOk);
        EXPECT_EQ(item.index, 3);
        EXPECT_EQ(CloseArchive(archive.handle), ArchiveOk);
        archive.handle = nullptr;
    }
}

// Names the instances ByName, ByHandle and ByMemory after their source kind.
INSTANTIATE_TEST_SUITE_P(Reader, SourceKinds, ::testing::Values(ArchiveByName, ArchiveByHandle, ArchiveByMemory),
                         [](const auto& info) {
                             return info.param == ArchiveByName     ? std::string("ByName")
                                    : info.param == ArchiveByHandle ? std::string("ByHandle")
                                                                    : std::string("ByMemory");
                         });

TEST(ArchiveReader, ClosingReleasesTheFileAndLeavesTheCallersHandleOpen) {
    test::ScratchFolder folder;
    const std::string path = folder / "a.zip";
    EXPECT_TRUE(test::WriteWholeFile(path, BuildZip(ThreeEntries())));

    ArchiveHandle* byName = OpenArchive(path.c_str(), 0, ArchiveByName);
    ASSERT_NE(byName, nullptr);
    // Opened by name, the file cannot be deleted until the archive is closed.
    EXPECT_FALSE(DeleteFileA(path.c_str()));  // held while open
    EXPECT_EQ(CloseArchive(byName), ArchiveOk);

    UniqueFile mine(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ArchiveHandle* byHandle = OpenArchive(mine.get(), 0, ArchiveByHandle);
    ASSERT_NE(byHandle, nullptr);
    EXPECT_EQ(CloseArchive(byHandle), ArchiveOk);
    char head[2] = {};
    DWORD got = 0;
    // Rewound because the reader may have moved the position of the handle it shares with the
    // caller.
    SetFilePointer(mine.get(), 0, nullptr, FILE_BEGIN);
    // The read succeeds only if closing the archive left the caller's handle open; the file begins
    // with "PK".
    EXPECT_TRUE(ReadFile(mine.get(), head, 2, &got, nullptr));  // still the caller's
    EXPECT_EQ(std::string(head, 2), "PK");
    mine.reset();
    // Deleting works once the caller's handle is closed, which shows that nothing else kept the
    // file open.
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}

TEST(ArchiveReader, OpenFailures) {
    test::ScratchFolder folder;
    const std::string junk = folder / "junk.bin";
    EXPECT_TRUE(test::WriteWholeFile(junk, test::TextData(100, 3)));
    const std::string zip = BuildZip(ThreeEntries());

    UniqueHandle readEnd;
    UniqueHandle writeEnd;
    // A pipe handle cannot seek, so opening through it gives ArchiveNotSeekable.
    ASSERT_TRUE(CreatePipe(readEnd.put(), writeEnd.put(), nullptr, 0));

    struct Case {
        const char* name;
        const void* source;
        uint32_t length;
        int32_t location;
        ArchiveResult expected;
    };
    const std::string missing = folder / "missing.zip";
    // A null name counts as a missing file, a null memory block as bad arguments, and locations 0
    // and 4 are no source kind. A block one byte short loses the end record's last byte and is
    // corrupt.
    const Case cases[] = {
        {"missing file", missing.c_str(), 0, ArchiveByName, ArchiveNoFile},
        {"no name", nullptr, 0, ArchiveByName, ArchiveNoFile},
        {"no central directory", junk.c_str(), 0, ArchiveByName, ArchiveCorrupt},
        {"pipe handle", readEnd.get(), 0, ArchiveByHandle, ArchiveNotSeekable},
        {"location 4", zip.data(), static_cast<uint32_t>(zip.size()), 4, ArchiveBadArgs},
        {"location 0", zip.data(), static_cast<uint32_t>(zip.size()), 0, ArchiveBadArgs},
        {"no memory block", nullptr, 100, ArchiveByMemory, ArchiveBadArgs},
        {"block cut before its end record", zip.data(), static_cast<uint32_t>(zip.size() - 1), ArchiveByMemory,
         ArchiveCorrupt},
    };
    for (const Case& c : cases) {
        // Reset so that each case's expected result comes from its own failed open.
        LastArchiveResult = ArchiveOk;
        EXPECT_EQ(OpenArchive(c.source, c.length, c.location), nullptr) << c.name;
        EXPECT_EQ(LastArchiveResult, c.expected) << c.name;
    }
    readEnd.reset();
    writeEnd.reset();
    // Deleting succeeds only if the failed open released the file again.
    EXPECT_TRUE(DeleteFileA(junk.c_str()));  // the failed open closed it again
}

TEST(ArchiveReader, SecondOpenOfAReaderIsRefused) {
    const std::string zip = BuildZip(ThreeEntries());
    ArchiveReader reader;
    ASSERT_EQ(reader.Open(zip.data(), static_cast<uint32_t>(zip.size()), ArchiveByMemory), ArchiveOk);
    // A reader that already holds an archive refuses a second Open.
    EXPECT_EQ(reader.Open(zip.data(), static_cast<uint32_t>(zip.size()), ArchiveByMemory), ArchiveAlreadyOpen);
}

TEST(ArchiveReader, RootFolderIsTheCurrentFolderWithABackslash) {
    const std::string zip = BuildZip(ThreeEntries());
    char saved[MAX_PATH];
    // Saved here and restored after the loop, since the test changes the process's current folder.
    GetCurrentDirectoryA(MAX_PATH, saved);
    test::ScratchFolder folder;
    for (const std::string& current : {folder.path(), std::string("C:\\")}) {
        ASSERT_TRUE(SetCurrentDirectoryA(current.c_str()));
        ArchiveReader reader;
        ASSERT_EQ(reader.Open(zip.data(), static_cast<uint32_t>(zip.size()), ArchiveByMemory), ArchiveOk);
        EXPECT_EQ(std::string(reader.RootFolder()), current + "\\");  // C:\ gives C:\\ .
    }
    SetCurrentDirectoryA(saved);
}

TEST(ArchiveReader, EmptyArchiveOpensWithNoEntries) {
    // The unzip reader does not take an end record at the source's very first
    // byte, so the empty archive stands behind a few bytes here.
    const std::string bare = BuildZip({});
    // An archive without entries is nothing but its 22-byte end record.
    ASSERT_EQ(bare.size(), 22u);
    const std::string zip = "stub" + bare;
    test::OpenedArchive archive{test::OpenInMemory(zip)};
    ASSERT_NE(archive.handle, nullptr);
    ArchiveItem item;
    ASSERT_EQ(GetArchiveItem(archive.handle, -1, item), ArchiveOk);
    // The count is 0, and index 0 is already out of range.
    EXPECT_EQ(item.index, 0);
    EXPECT_EQ(GetArchiveItem(archive.handle, 0, item), ArchiveBadArgs);
}

TEST(ArchiveReader, IndexOutOfRangeLeavesTheRecordAlone) {
    std::string zip = BuildZip(ThreeEntries());
    const test::ZipLayout layout = test::LayoutOf(zip);
    test::OpenedArchive archive{test::OpenInMemory(zip)};
    ASSERT_NE(archive.handle, nullptr);
    ArchiveItem item;
    ASSERT_EQ(GetArchiveItem(archive.handle, 1, item), ArchiveOk);
    // 3 equals the count. -2 and INT32_MIN are negatives other than the count query's -1.
    for (int32_t index : {3, 4, 1000, -2, INT32_MIN}) {
        EXPECT_EQ(GetArchiveItem(archive.handle, index, item), ArchiveBadArgs) << index;
        EXPECT_EQ(LastArchiveResult, ArchiveBadArgs);
        // Each refusal leaves the item just as item 1 filled it.
        EXPECT_STREQ(item.name, "lanyou/config.ini") << index;
    }
    // Item -1 does not move the walk: the next item is read on from where it
    // stood, so the first central record, damaged now, is not read again.
    // (Changing the block of an open archive is the test's tool, not a use.)
    test::PutLittle32(zip, layout.centralRecords[0], 0);
    ASSERT_EQ(GetArchiveItem(archive.handle, -1, item), ArchiveOk);
    EXPECT_EQ(item.index, 3);
    // The count query leaves the name, attributes and write time empty instead of keeping item 1's
    // values.
    EXPECT_STREQ(item.name, "");
    EXPECT_EQ(item.attributes, 0u);
    EXPECT_EQ(test::AsNumber(item.writeTime), 0u);
    // Item 2 is reached by reading on from item 1, past the damaged first record.
    ASSERT_EQ(GetArchiveItem(archive.handle, 2, item), ArchiveOk);
    EXPECT_STREQ(item.name, "lanyou/readme.txt");
}

TEST(ArchiveReader, RepeatedIndexIsAnsweredFromTheLastItemRead) {
    std::string zip = BuildZip(ThreeEntries());
    // A central record's fixed part is 46 bytes and the name follows it. Offset 7 of
    // "lanyou/readme.txt" is the r of readme.
    const size_t nameOfItem2 = test::LayoutOf(zip).centralRecords[2] + 46;
    test::OpenedArchive archive{test::OpenInMemory(zip)};
    ArchiveItem item;
    ASSERT_EQ(GetArchiveItem(archive.handle, 2, item), ArchiveOk);
    // The block changes under the open archive (the test's tool, not a use):
    // asked again at once, item 2 is not read again...
    zip[nameOfItem2 + 7] = 'R';
    ASSERT_EQ(GetArchiveItem(archive.handle, 2, item), ArchiveOk);
    // Still the old name, because a repeated index is answered from the item last read.
    EXPECT_STREQ(item.name, "lanyou/readme.txt");
    // ...while after another item it is.
    ASSERT_EQ(GetArchiveItem(archive.handle, 1, item), ArchiveOk);
    ASSERT_EQ(GetArchiveItem(archive.handle, 2, item), ArchiveOk);
    // Read again after item 1, the changed name now shows.
    EXPECT_STREQ(item.name, "lanyou/Readme.txt");
}

TEST(ArchiveReader, AnyOrderOfIndexes) {
    std::vector<ZipEntry> entries;
    // Entry fi holds i bytes, so each unpacked size equals its index.
    for (int i = 0; i < 8; ++i) entries.push_back(FileEntry("f" + std::to_string(i), std::string(i, 'x')));
    const std::string zip = BuildZip(entries);
    test::OpenedArchive archive{test::OpenInMemory(zip)};
    ASSERT_NE(archive.handle, nullptr);
    ArchiveItem item;
    // Backward jumps and repeated indexes within one walk.
    for (int32_t index : {5, 2, 2, 7, 0, 6, 6, 1}) {
        ASSERT_EQ(GetArchiveItem(archive.handle, index, item), ArchiveOk) << index;
        EXPECT_EQ(item.name, "f" + std::to_string(index));
        EXPECT_EQ(item.unpackedSize, static_cast<uint32_t>(index));
    }
}

TEST(ArchiveReader, HandleChecks) {
    ArchiveItem item;
    // A null handle is refused, and the refusal also sets LastArchiveResult.
    EXPECT_EQ(GetArchiveItem(nullptr, 0, item), ArchiveBadArgs);
    EXPECT_EQ(LastArchiveResult, ArchiveBadArgs);
    EXPECT_EQ(CloseArchive(nullptr), ArchiveBadArgs);

    const std::string zip = BuildZip(ThreeEntries());
    ArchiveHandle* handle = OpenArchive(zip.data(), static_cast<uint32_t>(zip.size()), ArchiveByMemory);
    ASSERT_NE(handle, nullptr);
    // A kind other than the one OpenArchive set makes every call answer WrongMode.
    handle->kind = 2;
    EXPECT_EQ(GetArchiveItem(handle, 0, item), ArchiveWrongMode);
    EXPECT_EQ(LastArchiveResult, ArchiveWrongMode);
    EXPECT_EQ(CloseArchive(handle), ArchiveWrongMode);
    // Once the kind is put back, the handle works and closes normally, so the refused close did
    // not free it.
    handle->kind = 1;  // not destroyed: still usable
    EXPECT_EQ(GetArchiveItem(handle, 0, item), ArchiveOk);
    EXPECT_EQ(CloseArchive(handle), ArchiveOk);
    EXPECT_EQ(LastArchiveResult, ArchiveOk);
}

TEST(ArchiveReader, AttributeMapping) {
    struct Case {
        uint32_t external;
        uint32_t attributes;
    };
    // The low bits are kept and 0x80 is added. A folder comes from 0x10 or from the Unix folder
    // mode in the high half. Read-only 0x01 is added when the high half lacks the owner's write
    // bit: 0x20 alone gives 0xA1, while 0x81800020 gives 0xA0.
    const Case cases[] = {
        {0x81800020, 0xA0}, {0x41C00010, 0x90}, {0x20, 0xA1},       {0x10, 0x91},
        {0, 0x81},          {0x40000000, 0x91}, {0x81800003, 0x83}, {0x81800004, 0x84},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapExternalAttributes(c.external), c.attributes) << std::hex << c.external;
    }
    // Through the archive: a name ending in "/" without a folder bit is a file.
    const std::string zip = BuildZip({[] {
        ZipEntry entry = FolderEntry("looks/like/a/folder/");
        // A Unix regular-file mode with no folder bit, so the trailing "/" does not make the entry
        // a folder.
        entry.external = 0x81A40000;
        return entry;
    }()});
    test::OpenedArchive archive{test::OpenInMemory(zip)};
    ArchiveItem item;
    ASSERT_EQ(GetArchiveItem(archive.handle, 0, item), ArchiveOk);
    // 0x80 alone: the entry is owner-writable and has no low bits.
    EXPECT_EQ(item.attributes, 0x80u);
}

TEST(ArchiveReader, UnixTimes) {
    EXPECT_EQ(test::AsNumber(UnixTimeToFileTime(0)), kUnixEpoch);
    // 86400 seconds is one day.
    EXPECT_EQ(test::AsNumber(UnixTimeToFileTime(86400)), test::UtcFileTime(1970, 1, 2, 0, 0, 0));
    EXPECT_EQ(test::AsNumber(UnixTimeToFileTime(1488701730)), test::UtcFileTime(2017, 3, 5, 8, 15, 30));
    // The largest positive time, checked by arithmetic rather than by a calendar date.
    EXPECT_EQ(test::AsNumber(UnixTimeToFileTime(INT32_MAX)), kUnixEpoch + uint64_t{INT32_MAX} * kTicksPerSecond);
    // A negative time lands before the epoch.
    EXPECT_EQ(test::AsNumber(UnixTimeToFileTime(-86400)), test::UtcFileTime(1969, 12, 31, 0, 0, 0));
}

TEST(ArchiveReader, TimesFromTheLocalExtraField) {
    const int32_t write = 1000000000;  // 2001-09-09 01:46:40 UTC
    const int32_t access = 1100000000;
    const int32_t creation = 1200000000;
    // The expected FILETIME for a Unix time t.
    const auto seconds = [](int32_t t) { return kUnixEpoch + static_cast<uint64_t>(t) * kTicksPerSecond; };
    struct Case {
        const char* name;
        std::string extra;
        uint64_t write, access, creation;
    };
    // Flags 0x01, 0x02 and 0x04 name the write, access and creation times, in that order. A time
    // the block does not hold, or every time when no timestamp block is found, falls back to the
    // DOS time. Only the first timestamp block is read, and blocks with other ids in front of it
    // are skipped.
    const Case cases[] = {
        {"no extra field", "", kDosTimeAsUtc, kDosTimeAsUtc, kDosTimeAsUtc},
        {"four bytes only", test::OtherBlock(0x5455, 0), kDosTimeAsUtc, kDosTimeAsUtc, kDosTimeAsUtc},
        {"write time only", test::TimestampBlock(0x01, {write}), seconds(write), kDosTimeAsUtc, kDosTimeAsUtc},
        {"all three", test::TimestampBlock(0x07, {write, access, creation}), seconds(write), seconds(access),
         seconds(creation)},
        {"behind a 300-byte block", test::OtherBlock(0x000A, 300) + test::TimestampBlock(0x03, {write, access}),
         seconds(write), seconds(access), kDosTimeAsUtc},
        {"flags name three, field holds two", test::TimestampBlock(0x07, {write, access}), seconds(write),
         seconds(access), kDosTimeAsUtc},
        {"only the first block counts", test::TimestampBlock(0x01, {write}) + test::TimestampBlock(0x01, {access}),
         seconds(write), kDosTimeAsUtc, kDosTimeAsUtc},
        {"other block only", test::OtherBlock(0x7875, 11), kDosTimeAsUtc, kDosTimeAsUtc, kDosTimeAsUtc},
    };
    for (const Case& c : cases) {
        ZipEntry entry = FileEntry("timed.txt", "data");
        // The timestamp block goes into the local header's extra field.
        entry.localExtra = c.extra;
        const std::string zip = BuildZip({entry});
        test::OpenedArchive archive{test::OpenInMemory(zip)};
        ArchiveItem item;
        ASSERT_EQ(GetArchiveItem(archive.handle, 0, item), ArchiveOk) << c.name;
        EXPECT_EQ(test::AsNumber(item.writeTime), c.write) << c.name;
        EXPECT_EQ(test::AsNumber(item.accessTime), c.access) << c.name;
        EXPECT_EQ(test::AsNumber(item.creationTime), c.creation) << c.name;
    }
}

TEST(ArchiveReader, DamagedRecords) {
    const std::vector<ZipEntry> entries = {FileEntry("a.txt", "aaaa"), FileEntry("b.txt", "bbbb"),
                                           FileEntry("c.txt", "cccc")};
    const std::string good = BuildZip(entries);
    const test::ZipLayout layout = test::LayoutOf(good);
    struct Case {
        const char* name;
        size_t at;
        bool wide;
        uint32_t value;
        std::vector<ArchiveResult> expected;  // items 0, 1, 2
    };
    // In a local header, offsets 8, 14, 26 and 28 hold the method, CRC, name length and extra
    // length; in a central record, offset 42 holds the local header's offset. A local header that
    // disagrees with its central record makes only that item Corrupt. A damaged central signature
    // also cuts off every item after it.
    const Case cases[] = {
        {"local signature", layout.localHeaders[1], true, 0x04034B51, {ArchiveOk, ArchiveCorrupt, ArchiveOk}},
        {"local method differs", layout.localHeaders[1] + 8, false, 0, {ArchiveOk, ArchiveCorrupt, ArchiveOk}},
        {"local name length differs", layout.localHeaders[1] + 26, false, 4, {ArchiveOk, ArchiveCorrupt, ArchiveOk}},
        {"local CRC differs", layout.localHeaders[1] + 14, true, 0, {ArchiveOk, ArchiveCorrupt, ArchiveOk}},
        {"local header beyond the source", layout.centralRecords[1] + 42, true, 0x7FFFFFFF,
         {ArchiveOk, ArchiveCorrupt, ArchiveOk}},
        {"extra field beyond the source", layout.localHeaders[2] + 28, false, 0xFFFF,
         {ArchiveOk, ArchiveOk, ArchiveReadError}},
        {"central record signature", layout.centralRecords[1], true, 0, {ArchiveOk, ArchiveCorrupt, ArchiveCorrupt}},
    };
    for (const Case& c : cases) {
        std::string zip = good;
        if (c.wide) {
            test::PutLittle32(zip, c.at, c.value);
        } else {
            test::PutLittle16(zip, c.at, static_cast<uint16_t>(c.value));
        }
        test::OpenedArchive archive{test::OpenInMemory(zip)};
        ASSERT_NE(archive.handle, nullptr) << c.name;
        for (int32_t i = 0; i < 3; ++i) {
            ArchiveItem item;
            // 77 marks the item, so a failed call can be seen to leave it unchanged.
            item.index = 77;
            EXPECT_EQ(GetArchiveItem(archive.handle, i, item), c.expected[i]) << c.name << " item " << i;
            if (c.expected[i] != ArchiveOk) {
                EXPECT_EQ(item.index, 77) << c.name;
            }
        }
        // Entries before the damage stay readable after it was met.
        ArchiveItem first;
        // Item 0 can be read again after the damage was met.
        EXPECT_EQ(GetArchiveItem(archive.handle, 0, first), ArchiveOk) << c.name;
        EXPECT_STREQ(first.name, "a.txt");
    }
}

TEST(ArchiveReader, NameLongerThanTheFieldIsCut) {
    const std::string longName = std::string(300, 'n');
    const std::string zip = BuildZip({FileEntry(longName, "x")});
    test::OpenedArchive archive{test::OpenInMemory(zip)};
    ArchiveItem item;
    ASSERT_EQ(GetArchiveItem(archive.handle, 0, item), ArchiveOk);
    // A 300-character name comes back as its first 259 characters.
    EXPECT_EQ(std::string(item.name), longName.substr(0, 259));
}

}  // namespace
}  // namespace setup::extract
