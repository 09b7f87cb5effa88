// The extraction driver end to end on real files: what lands in the target
// folder, with the entries' times, the reports the receiver gets, stopping,
// every result, and that a hostile entry name never writes outside the
// target.
#include "common/unique_resource.h"
#include "extract/extraction_driver.h"
#include "extract/output_paths.h"
#include "tests/extract/test_files.h"
#include "tests/extract/test_receiver.h"
#include "tests/support/import_patch.h"
#include "tests/support/test_archives.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace setup::extract {
namespace {

using test::BuildZip;
using test::FileEntry;
using test::FolderEntry;
using test::ZipEntry;

using test::Receiver;
using test::Record;
using test::Report;

// One case folder holding the archive and the target; anything else that
// appears in it was written where it does not belong.
class Extraction : public ::testing::Test {
protected:
    std::string Archive(const std::vector<ZipEntry>& entries) { return ArchiveOf(BuildZip(entries)); }
    std::string ArchiveOf(const std::string& bytes) {
        EXPECT_TRUE(test::WriteWholeFile(archive_, bytes));
        return archive_;
    }

    int Run(const std::string& archivePath, const std::string& target, int32_t stopAt = -1) {
        ExtractionProgress progress;
        receiver_.reports.clear();
        receiver_.stopAt = stopAt;
        progress.component = &receiver_;
        progress.AttachReceiver(Record);
        return ExtractArchive(progress, archivePath.c_str(), target.c_str());
    }

    // Everything in the case folder outside the target.
    std::set<std::string> Outside() const {
        std::set<std::string> found;
        for (const std::string& path : test::ListTree(folder_.path())) {
            if (path.rfind("target\\", 0) != 0 && path != "a.zip") found.insert(path);
        }
        return found;
    }

    test::ScratchFolder folder_;
    const std::string archive_ = folder_ / "a.zip";
    const std::string target_ = folder_ / "target";
    Receiver receiver_;
};

TEST_F(Extraction, WritesEveryEntryAndReportsEach) {
    const std::string config = "[抽奖名单]\r\n照片目录=x\r\n";
    const std::string program = test::NoiseData(100000, 1);
    const std::vector<ZipEntry> entries = {FolderEntry("lanyou/"), FileEntry("lanyou/config.ini", config),
                                           FolderEntry("lanyou/imagas/"), FileEntry("lanyou.exe", program)};
    struct Case {
        const char* form;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain", BuildZip(entries)},
        {"with a ZIP64 end record, as zip writes from a pipe", test::BuildZip64(entries)},
    };
    for (const Case& c : cases) {
        test::DeleteTree(target_);
        EXPECT_EQ(Run(ArchiveOf(c.bytes), target_), kExtractDone) << c.form;

        EXPECT_TRUE(test::IsFolder(target_ + "\\lanyou\\imagas")) << c.form;
        EXPECT_EQ(test::WriteTimeOf(target_ + "\\lanyou.exe"), test::UtcFileTime(2017, 3, 5, 8, 15, 30)) << c.form;
        EXPECT_EQ(test::ReadWholeFile(target_ + "\\lanyou\\config.ini"), config) << c.form;
        EXPECT_TRUE(test::ReadWholeFile(target_ + "\\lanyou.exe") == program) << c.form;

        const std::vector<Report> expected = {
            {0, 4, target_ + "\\lanyou\\"},
            {1, 4, target_ + "\\lanyou\\config.ini"},
            {2, 4, target_ + "\\lanyou\\imagas\\"},
            {3, 4, target_ + "\\lanyou.exe"},
            {4, 4, target_ + "\\lanyou.exe"},  // the closing report keeps the last path
        };
        EXPECT_EQ(receiver_.reports, expected) << c.form;
        EXPECT_TRUE(Outside().empty()) << c.form;
    }
}

// The creation times that the program's own code hands the system for an
// open file, through either call that sets a file's times.
struct CreationTimesHanded {
    static inline std::vector<uint64_t> times;
    static BOOL WINAPI SetInformation(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID info, DWORD size) {
        static const auto real = test::DllFunction<decltype(&::SetFileInformationByHandle)>(
            "kernel32.dll", "SetFileInformationByHandle");
        if (kind == FileBasicInfo && size >= sizeof(FILE_BASIC_INFO))
            times.push_back(static_cast<uint64_t>(static_cast<const FILE_BASIC_INFO*>(info)->CreationTime.QuadPart));
        return real(file, kind, info, size);
    }
    static BOOL WINAPI SetTimes(HANDLE file, const FILETIME* creation, const FILETIME* access, const FILETIME* write) {
        static const auto real = test::DllFunction<decltype(&::SetFileTime)>("kernel32.dll", "SetFileTime");
        if (creation) times.push_back(test::AsNumber(*creation));
        return real(file, creation, access, write);
    }
};

// An entry's extended timestamp ("UT", Unix times in UTC) gives the written
// file each of its three times in its own place, with no shift by the local
// time zone (the tests run at UTC+8). Wine keeps no creation time of a file
// (it reports the last-write time and ignores one that is set), so that one
// is checked as the extraction hands it to the system.
TEST_F(Extraction, AWrittenFileTakesTheThreeTimesOfItsEntry) {
    ZipEntry timed = FileEntry("lanyou/config.ini", "[抽奖名单]\r\n照片目录=x\r\n");
    timed.localExtra = test::TimestampBlock(0x07, {1000000000, 1100000000, 900000000});
    const std::string path = Archive({FolderEntry("lanyou/"), timed});
    CreationTimesHanded::times.clear();
    {
        const test::ImportPatch byInformation("KERNEL32.dll", "SetFileInformationByHandle",
                                              reinterpret_cast<const void*>(&CreationTimesHanded::SetInformation));
        const test::ImportPatch byTimes("KERNEL32.dll", "SetFileTime",
                                        reinterpret_cast<const void*>(&CreationTimesHanded::SetTimes));
        ASSERT_TRUE(byInformation.Installed() || byTimes.Installed());
        ASSERT_EQ(Run(path, target_), kExtractDone);
    }

    const test::FileTimes times = test::FileTimesOf(target_ + "\\lanyou\\config.ini");
    EXPECT_EQ(times.write, test::UtcFileTime(2001, 9, 9, 1, 46, 40));
    EXPECT_EQ(times.access, test::UtcFileTime(2004, 11, 9, 11, 33, 20));
    EXPECT_EQ(CreationTimesHanded::times, (std::vector<uint64_t>{test::UtcFileTime(1998, 7, 9, 16, 0, 0)}));
}

TEST_F(Extraction, StopAtEntryKWritesNothingMore) {
    const std::string path = Archive({FileEntry("0.txt", "0"), FileEntry("1.txt", "1"), FileEntry("2.txt", "2")});
    for (int32_t k = 0; k < 3; ++k) {
        test::DeleteTree(target_);
        EXPECT_EQ(Run(path, target_, k), kExtractDone) << k;
        ASSERT_EQ(receiver_.reports.size(), static_cast<size_t>(k + 1)) << "no closing report after a stop";
        EXPECT_EQ(receiver_.reports.back().doneIndex, k);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(test::FileExists(target_ + "\\" + std::to_string(i) + ".txt"), i <= k) << k << " " << i;
        }
    }
}

TEST_F(Extraction, NoReceiverNoCountingEntriesStillWritten) {
    const std::string path = Archive({FileEntry("a.txt", "a"), FileEntry("b.txt", "b")});
    ExtractionProgress progress;
    EXPECT_EQ(ExtractArchive(progress, path.c_str(), target_.c_str()), kExtractDone);
    EXPECT_EQ(progress.entryCount, 0);
    EXPECT_EQ(test::ReadWholeFile(target_ + "\\b.txt"), "b");
}

TEST_F(Extraction, MissingArgumentsOrArchive) {
    const std::string path = Archive({FileEntry("a.txt", "a")});
    struct Case {
        const char* why;
        const char* archive;
        const char* target;
    };
    const std::string missing = folder_ / "missing.zip";
    const Case cases[] = {
        {"archive names nothing", missing.c_str(), target_.c_str()},
        {"empty archive path", "", target_.c_str()},
        {"empty target", path.c_str(), ""},
        {"absent archive path", nullptr, target_.c_str()},
        {"absent target", path.c_str(), nullptr},
    };
    for (const Case& c : cases) {
        ExtractionProgress progress;
        receiver_.reports.clear();
        progress.component = &receiver_;
        progress.AttachReceiver(Record);
        EXPECT_EQ(ExtractArchive(progress, c.archive, c.target), kExtractMissing) << c.why;
        EXPECT_EQ(receiver_.reports, (std::vector<Report>{{0, 0, ""}})) << c.why;
        EXPECT_FALSE(test::FileExists(target_)) << c.why;
        EXPECT_EQ(progress.receiver, nullptr) << "cleared after the closing report";
    }
}

TEST_F(Extraction, FailuresBeforeTheEntries) {
    const std::string good = BuildZip({FileEntry("a.txt", "a")});
    struct Case {
        const char* why;
        std::string bytes;
    };
    const Case cases[] = {
        {"31 bytes", good.substr(0, 31)},
        {"empty ZIP file", BuildZip({})},
        {"no central directory", good.substr(0, good.size() - 22)},
        {"text file", test::TextData(500, 1)},
    };
    for (const Case& c : cases) {
        test::DeleteTree(target_);
        const std::string deep = target_ + "\\b\\c";
        EXPECT_EQ(Run(ArchiveOf(c.bytes), deep), kExtractFailed) << c.why;
        EXPECT_EQ(receiver_.reports, (std::vector<Report>{{0, 0, ""}})) << c.why;
        EXPECT_TRUE(test::IsFolder(deep)) << "the target is made before the archive is tested: " << c.why;
    }
    EXPECT_EQ(Run(folder_.path(), target_), kExtractFailed) << "an archive path that names a folder";
    EXPECT_EQ(Run(ArchiveOf(good), "Q:\\nowhere"), kExtractFailed) << "a drive that does not exist";
    EXPECT_TRUE(Outside().empty());
}

TEST_F(Extraction, ZipHeadCheck) {
    struct Case {
        const char* why;
        uint16_t nameLength;
        uint32_t uncompressedSize;
        bool zip;
        size_t length = 32;
    };
    const Case cases[] = {
        {"name of 10 bytes", 10, 0, true},
        {"no name, size 65,535", 0, 65535, false},
        {"no name, size 65,536", 0, 65536, true},
        {"name of 32,767 bytes", 32767, 0, true},
        {"name of 32,768 bytes", 32768, 0, false},
        {"31 bytes, a good head but for its length", 10, 0, false, 31},
    };
    for (const Case& c : cases) {
        std::string head = BuildZip({FileEntry("a.txt", "a")}).substr(0, c.length);
        test::PutLittle32(head, 22, c.uncompressedSize);
        test::PutLittle16(head, 26, c.nameLength);
        const std::string path = ArchiveOf(head);
        EXPECT_EQ(IsZipFile(path.c_str()), c.zip) << c.why;
    }
    std::string wrongSignature = BuildZip({FileEntry("a.txt", "a")});
    wrongSignature[3] = 0x05;
    EXPECT_FALSE(IsZipFile(ArchiveOf(wrongSignature).c_str()));
}

TEST_F(Extraction, TargetFolderForms) {
    const std::string path = Archive({FileEntry("f.txt", "f")});
    ASSERT_TRUE(CreateDirectoryA(target_.c_str(), nullptr));
    // A trailing "\" gets no second one.
    EXPECT_EQ(Run(path, target_ + "\\"), kExtractDone);
    EXPECT_EQ(receiver_.reports.front().path, target_ + "\\f.txt");

    // A target whose last character is double-byte with 0x5C as its second
    // byte is one folder, and still gets its "\".
    const std::string gbk = target_ + "\\\x95\x5C";
    EXPECT_EQ(Run(path, gbk), kExtractDone);
    EXPECT_EQ(receiver_.reports.front().path, gbk + "\\f.txt");
    EXPECT_EQ(test::ReadWholeFile(gbk + "\\f.txt"), "f");

    // "/" separates folders as "\\" does: the missing ones are made.
    EXPECT_EQ(Run(path, target_ + "\\x/y"), kExtractDone);
    EXPECT_EQ(test::ReadWholeFile(target_ + "\\x\\y\\f.txt"), "f");
    EXPECT_EQ(test::ListTree(target_), (std::set<std::string>{"f.txt", "\x95\x5C\\", "\x95\x5C\\f.txt", "x\\",
                                                               "x\\y\\", "x\\y\\f.txt"}));
}

TEST_F(Extraction, ReplacesProtectedFilesAndLeavesNormalAttributes) {
    ZipEntry storedReadOnly = FileEntry("stored-read-only.txt", "new");
    storedReadOnly.external = 0;  // read-only by the mapping
    ZipEntry storedHidden = FileEntry("stored-hidden.txt", "new");
    storedHidden.external = 0x81A40002;
    const std::string path = Archive({FileEntry("read-only.txt", "new"), FileEntry("hidden.txt", "new"),
                                      storedReadOnly, storedHidden});
    ASSERT_TRUE(CreateDirectoryA(target_.c_str(), nullptr));
    EXPECT_TRUE(test::WriteWholeFile(target_ + "\\read-only.txt", "old"));
    SetFileAttributesA((target_ + "\\read-only.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(test::WriteWholeFile(target_ + "\\hidden.txt", "old"));
    SetFileAttributesA((target_ + "\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);

    EXPECT_EQ(Run(path, target_), kExtractDone);
    for (const char* name : {"read-only.txt", "hidden.txt", "stored-read-only.txt", "stored-hidden.txt"}) {
        const std::string file = target_ + "\\" + name;
        EXPECT_EQ(test::ReadWholeFile(file), "new") << name;
        // Wine reports the archive bit on every file, even right after the
        // attributes were set to normal, so only the protective ones can be
        // checked to be gone here.
        EXPECT_EQ(test::AttributesOf(file) & ~static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL), 0u)
            << name;
    }
}

// Hostile names: the run fails with 0 at the refused entry, the entries
// before it stay, and nothing appears outside the target folder.
TEST_F(Extraction, RefusedNamesWriteNothingOutside) {
    const std::string refused[] = {
        "../x",          "a/../../x",     "/x",       "\\x",      "C:/x",   "c:x",
        "..\\x",         "a/..\\..\\x",   ".../x",    ".. /x",    ". ./x",  "a:b",
        "lanyou/nul",    "CON.txt",       "a/\x95",   std::string(300, 'n') + "/x",
        std::string(250, 'n') + "/../../x",
    };
    for (const std::string& name : refused) {
        test::DeleteTree(target_);
        const std::string path = Archive({FileEntry("first.txt", "1"), FolderEntry("d/"), FileEntry(name, "evil"),
                                          FileEntry("last.txt", "3")});
        EXPECT_EQ(Run(path, target_), kExtractFailed) << name;
        EXPECT_EQ(test::ReadWholeFile(target_ + "\\first.txt"), "1") << name;
        EXPECT_TRUE(test::IsFolder(target_ + "\\d")) << name;
        EXPECT_FALSE(test::FileExists(target_ + "\\last.txt")) << name;
        ASSERT_FALSE(receiver_.reports.empty());
        EXPECT_EQ(receiver_.reports.back(), (Report{4, 4, target_ + "\\d\\"})) << name;
        EXPECT_TRUE(Outside().empty()) << name;
        EXPECT_EQ(test::ListTree(target_), (std::set<std::string>{"first.txt", "d\\"})) << name;
    }
    // A folder entry that climbs is refused the same way.
    const std::string path = Archive({FileEntry("first.txt", "1"), FolderEntry("../up/")});
    EXPECT_EQ(Run(path, target_), kExtractFailed);
    EXPECT_TRUE(Outside().empty());
}

TEST_F(Extraction, AcceptedNamesWithDots) {
    const std::string path = Archive({FolderEntry("a..b/"), FileEntry("a..b/c", "c"), FolderEntry("x/"),
                                      FileEntry("x/y..", "y"), FileEntry("..a", "a")});
    EXPECT_EQ(Run(path, target_), kExtractDone);
    EXPECT_EQ(test::ReadWholeFile(target_ + "\\a..b\\c"), "c");
    EXPECT_EQ(test::ReadWholeFile(target_ + "\\..a"), "a");
    EXPECT_TRUE(Outside().empty());
}

TEST_F(Extraction, FailuresAmongTheEntries) {
    const std::string good = BuildZip({FileEntry("a.txt", "aaaa"), FileEntry("b.txt", test::TextData(50000, 1)),
                                       FileEntry("c.txt", "cccc")});
    const test::ZipLayout layout = test::LayoutOf(good);

    // Unwritable data of entry 1: 0, entry 0 stays, closing report (3, 3).
    std::string badData = good;
    badData[layout.localHeaders[1] + 30 + 5] = '\xFF';  // no valid deflate block starts so
    EXPECT_EQ(Run(ArchiveOf(badData), target_), kExtractFailed);
    EXPECT_EQ(test::ReadWholeFile(target_ + "\\a.txt"), "aaaa");
    EXPECT_EQ(receiver_.reports.back(), (Report{3, 3, target_ + "\\a.txt"}));

    // An entry the central directory lists but that cannot be read fails the
    // run: the entries before it stay, and the count ends where it did.
    test::DeleteTree(target_);
    std::string badRecord = good;
    test::PutLittle32(badRecord, layout.centralRecords[2], 0);
    EXPECT_EQ(Run(ArchiveOf(badRecord), target_), kExtractFailed);
    EXPECT_EQ(receiver_.reports.size(), 3u);
    EXPECT_EQ(receiver_.reports.back(), (Report{2, 2, target_ + "\\b.txt"}));
    EXPECT_TRUE(test::FileExists(target_ + "\\b.txt"));
    EXPECT_FALSE(test::FileExists(target_ + "\\c.txt"));

    // A folder entry that cannot be made: a file stands in its way.
    test::DeleteTree(target_);
    EXPECT_EQ(Run(Archive({FileEntry("a", "file"), FolderEntry("a/b/")}), target_), kExtractFailed);
    EXPECT_EQ(receiver_.reports.back(), (Report{2, 2, target_ + "\\a"}));
}

TEST_F(Extraction, ArchiveThatListsNoEntries) {
    // A first local header as a ZIP file starts, then an end record of 0 entries.
    const std::string one = BuildZip({FileEntry("a.txt", "a")});
    const size_t directory = test::LayoutOf(one).centralRecords[0];
    std::string bytes = one.substr(0, directory) + one.substr(one.size() - 22);
    const size_t end = bytes.size() - 22;
    test::PutLittle16(bytes, end + 8, 0);
    test::PutLittle16(bytes, end + 10, 0);
    test::PutLittle32(bytes, end + 12, 0);
    test::PutLittle32(bytes, end + 16, static_cast<uint32_t>(directory));
    EXPECT_EQ(Run(ArchiveOf(bytes), target_), kExtractDone);
    EXPECT_EQ(receiver_.reports, (std::vector<Report>{{0, 0, ""}}));
}

// GlobalAlloc as the program's own code sees it while a test runs out of
// memory at one call: the call numbered failAt (from 1) answers null.
struct FailingGlobalAlloc {
    static inline int calls = 0;
    static inline int failAt = 0;
    static HGLOBAL WINAPI Alloc(UINT flags, SIZE_T bytes) {
        static const auto real = test::DllFunction<decltype(&::GlobalAlloc)>("kernel32.dll", "GlobalAlloc");
        if (++calls == failAt) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        return real(flags, bytes);
    }
};

// Every allocation of a run fails in turn, each in a run of its own: the
// target's copy, the folders' walk, every output path. A run that lacks a
// path fails and writes nothing anywhere else: not at the drive's root (a
// lost copy of the target) nor beside the target (a lost "\").
TEST_F(Extraction, NoMemoryForAPathFailsTheRunAndWritesNothingElsewhere) {
    const std::string path = Archive({FolderEntry("lanyou/"), FileEntry("lanyou/config.ini", "ini"),
                                      FileEntry("lanyou.exe", "exe")});
    const std::string target = target_ + "\\new";
    const std::map<std::string, std::string> complete = {
        {"new\\", ""}, {"new\\lanyou\\", ""}, {"new\\lanyou\\config.ini", "ini"}, {"new\\lanyou.exe", "exe"}};
    // A path that lost its target starts at the root of the current drive.
    char saved[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, saved);
    const ScopeExit restore([&] { SetCurrentDirectoryA(saved); });
    ASSERT_TRUE(SetCurrentDirectoryA(folder_.path().c_str()));
    const std::string root = folder_.path().substr(0, 3);
    const std::set<std::string> rootBefore = test::ListFolder(root);

    const auto runFailingAt = [&](int failAt) {
        FailingGlobalAlloc::calls = 0;
        FailingGlobalAlloc::failAt = failAt;
        test::ImportPatch patch("KERNEL32.dll", "GlobalAlloc", reinterpret_cast<const void*>(&FailingGlobalAlloc::Alloc));
        EXPECT_TRUE(patch.Installed());
        return Run(path, target);
    };
    ASSERT_EQ(runFailingAt(0), kExtractDone);
    const int allocations = FailingGlobalAlloc::calls;
    ASSERT_GT(allocations, 10);

    for (int failAt = 1; failAt <= allocations; ++failAt) {
        test::DeleteTree(target_);
        const int result = runFailingAt(failAt);
        const std::set<std::string> written = test::ListTree(target_);
        for (const std::string& name : written) {
            ASSERT_EQ(complete.count(name), 1u) << name << " written when allocation " << failAt << " failed";
            if (name.back() != '\\') {
                EXPECT_EQ(test::ReadWholeFile(target_ + "\\" + name), complete.at(name)) << failAt;
            }
        }
        if (result == kExtractDone) {
            EXPECT_EQ(written.size(), complete.size()) << "a run that lost entries answered done: " << failAt;
        } else {
            EXPECT_EQ(result, kExtractFailed) << failAt;
        }
        ASSERT_TRUE(Outside().empty()) << "allocation " << failAt;
        const std::set<std::string> rootNow = test::ListFolder(root);
        for (const std::string& name : rootNow) {
            if (rootBefore.count(name) == 0) test::DeleteTree(root + name);
        }
        ASSERT_EQ(rootNow, rootBefore) << "written at the drive's root when allocation " << failAt << " failed";
    }
}

TEST(OutputPaths, AppendBackslashAndBuildOutputPath) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {{"", "\\"}, {"C:", "C:\\"}, {"C:\\", "C:\\"}, {"D:\\安装", "D:\\安装\\"},
                          {"a\x95\x5C", "a\x95\x5C\\"}};
    for (const Case& c : cases) {
        TextBuffer buffer;
        buffer.Set(c.path);
        EXPECT_TRUE(AppendBackslash(buffer));
        EXPECT_STREQ(buffer.Text(), c.expected) << c.path;
    }
    TextBuffer target;
    target.Set("D:\\安装");
    TextBuffer output;
    BuildOutputPath(target, "lanyou/imagas/01.png", output);
    EXPECT_STREQ(output.Text(), "D:\\安装\\lanyou\\imagas\\01.png");
}

TEST(OutputPaths, CreateFolderPathMakesEveryMissingParentAndTellsWhichItMade) {
    test::ScratchFolder folder;
    MadeFolders made;
    EXPECT_TRUE(CreateFolderPath((folder / "a\\b/c").c_str(), true, &made));
    EXPECT_TRUE(test::IsFolder(folder / "a\\b\\c"));
    EXPECT_EQ(made, (MadeFolders{folder / "a\\", folder / "a\\b/", folder / "a\\b/c\\"}));

    made.clear();
    EXPECT_TRUE(CreateFolderPath((folder / "a\\b\\c").c_str(), true, &made));  // all there already
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(CreateFolderPath((folder / "x\\y").c_str(), false, &made));  // no parents without asking
    EXPECT_TRUE(CreateFolderPath((folder / "x").c_str(), false, &made));
    EXPECT_EQ(made, MadeFolders{folder / "x"});

    // A folder that cannot be made (no name can hold "<") ends the walk; the
    // ones made before it stay, and are told.
    made.clear();
    EXPECT_FALSE(CreateFolderPath((folder / "x\\new\\a<b\\c").c_str(), true, &made));
    EXPECT_EQ(made, MadeFolders{folder / "x\\new\\"});
    EXPECT_TRUE(test::IsFolder(folder / "x\\new"));
    EXPECT_FALSE(CreateFolderPath("Q:\\a\\b", true));
}

// CreateDirectoryA as the program's own code sees it while another process
// works in the same folders: just before the call for `contested` (with or
// without a final separator), the other process makes that folder, or puts
// a file of that name there.
struct ContestedFolder {
    enum class Other { MakesTheFolder, PutsAFile };
    static inline std::string path;
    static inline Other other = Other::MakesTheFolder;
    static BOOL WINAPI Create(LPCSTR folder, LPSECURITY_ATTRIBUTES security) {
        static const auto real = test::DllFunction<decltype(&::CreateDirectoryA)>("kernel32.dll", "CreateDirectoryA");
        std::string asked = folder;
        if (!asked.empty() && (asked.back() == '\\' || asked.back() == '/')) asked.pop_back();
        if (asked == path) {
            if (other == Other::MakesTheFolder) {
                real(path.c_str(), nullptr);
            } else {
                test::WriteWholeFile(path, "theirs");
            }
        }
        return real(folder, security);
    }
};

// A folder that another process makes between the look and the making
// serves as well as one made here, but is not noted as made, so that no
// clean-up takes it away; a file of that name still ends the walk.
TEST(OutputPaths, AFolderAnotherProcessMakesMeanwhileIsTakenButNotNotedAsMade) {
    using Other = ContestedFolder::Other;
    const struct {
        const char* name;
        const char* path;  // below a fresh folder
        bool withParents;
        const char* contested;
        Other other;
        bool result;
        std::vector<std::string> made;
    } cases[] = {
        {"the last folder", "a\\b\\c", true, "a\\b\\c", Other::MakesTheFolder, true, {"a\\", "a\\b\\"}},
        {"a parent", "a\\b\\c", true, "a\\b", Other::MakesTheFolder, true, {"a\\", "a\\b\\c\\"}},
        {"without parents", "a", false, "a", Other::MakesTheFolder, true, {}},
        {"a file in the way", "a\\b\\c", true, "a\\b", Other::PutsAFile, false, {"a\\"}},
        {"a file in the way, without parents", "a", false, "a", Other::PutsAFile, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ScratchFolder folder;
        ContestedFolder::path = folder / c.contested;
        ContestedFolder::other = c.other;
        MadeFolders expected;
        for (const std::string& made : c.made) expected.push_back(folder / made);

        MadeFolders made;
        {
            const test::ImportPatch patch("KERNEL32.dll", "CreateDirectoryA",
                                          reinterpret_cast<const void*>(&ContestedFolder::Create));
            ASSERT_TRUE(patch.Installed());
            EXPECT_EQ(CreateFolderPath((folder / c.path).c_str(), c.withParents, &made), c.result);
        }
        EXPECT_EQ(made, expected);
        EXPECT_EQ(test::IsFolder(folder / c.path), c.result);
    }
}

// A folder entry whose missing parent another process makes while the entry
// is written: the run goes on and writes what lies below it; a file put in
// the parent's place fails the run.
TEST_F(Extraction, AFolderEntryWhoseParentAnotherProcessMakesMeanwhileIsWritten) {
    using Other = ContestedFolder::Other;
    const std::string path = Archive({FolderEntry("lanyou/imagas/"), FileEntry("lanyou/imagas/01.png", "png")});
    const struct {
        const char* name;
        Other other;
        int result;
    } cases[] = {
        {"a folder", Other::MakesTheFolder, kExtractDone},
        {"a file", Other::PutsAFile, kExtractFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::DeleteTree(target_);
        ASSERT_TRUE(::CreateDirectoryA(target_.c_str(), nullptr));
        ContestedFolder::path = target_ + "\\lanyou";
        ContestedFolder::other = c.other;
        {
            const test::ImportPatch patch("KERNEL32.dll", "CreateDirectoryA",
                                          reinterpret_cast<const void*>(&ContestedFolder::Create));
            ASSERT_TRUE(patch.Installed());
            EXPECT_EQ(Run(path, target_), c.result);
        }
        EXPECT_EQ(test::ReadWholeFile(target_ + "\\lanyou\\imagas\\01.png"),
                  c.result == kExtractDone ? "png" : "<missing>");
        EXPECT_TRUE(Outside().empty());
    }
}

}  // namespace
}  // namespace setup::extract
