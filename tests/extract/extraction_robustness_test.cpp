// The driver over a few thousand deterministic mutations of one valid archive:
// truncations and bytes changed in the local headers, the central directory
// and the end record. Every run must end with 0 or 1, make its closing report,
// and write nothing outside the target folder.
#include "extract/extraction_driver.h"
#include "tests/extract/test_files.h"
#include "tests/support/test_archives.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace setup::extract {
namespace {

using test::FileEntry;
using test::FolderEntry;

struct Mutation {
    std::string what;
    std::string bytes;
};

// A small deterministic generator, so every run of the test sees the same cases.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed) {}
    uint32_t Below(uint32_t bound) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % bound;
    }

private:
    uint32_t state_;
};

std::string ValidArchive() {
    test::ZipEntry timed = FileEntry("lanyou/config.ini", test::TextData(3000, 1));
    timed.localExtra = test::TimestampBlock(0x07, {1000000000, 1000000001, 1000000002});
    test::ZipEntry stored = FileEntry("lanyou/imagas/01.png", test::NoiseData(2000, 2));
    stored.deflate = false;
    return test::BuildZip({FolderEntry("lanyou/"), timed, FolderEntry("lanyou/imagas/"), stored,
                           FileEntry("lanyou.exe", test::NoiseData(5000, 3)), FileEntry("抽奖.txt", "名单")});
}

// A byte range of the archive and how many mutations it gets.
struct Region {
    const char* name;
    size_t start;
    size_t length;
};

std::vector<Mutation> Mutations(const std::string& valid) {
    const test::ZipLayout layout = test::LayoutOf(valid);
    std::vector<Region> regions;
    for (size_t header : layout.localHeaders) regions.push_back({"local header", header, 30 + 20});
    regions.push_back({"central directory", layout.centralRecords[0], layout.endRecord - layout.centralRecords[0]});
    regions.push_back({"end record", layout.endRecord, 22});

    std::vector<Mutation> mutations;
    Dice dice(20261214);
    for (size_t length = 0; length < valid.size(); length += 1 + dice.Below(23)) {
        mutations.push_back({"truncated to " + std::to_string(length), valid.substr(0, length)});
    }
    const uint8_t extremes[] = {0x00, 0xFF, 0x7F, 0x80};
    for (const Region& region : regions) {
        const uint32_t count = region.length > 100 ? 900 : 180;
        for (uint32_t i = 0; i < count; ++i) {
            std::string bytes = valid;
            std::string what = region.name;
            const uint32_t flips = 1 + dice.Below(3);
            for (uint32_t f = 0; f < flips; ++f) {
                const size_t at = region.start + dice.Below(static_cast<uint32_t>(region.length));
                if (at >= bytes.size()) continue;
                const uint8_t value = dice.Below(4) == 0 ? extremes[dice.Below(4)]
                                                         : static_cast<uint8_t>(bytes[at] ^ (1 + dice.Below(255)));
                bytes[at] = static_cast<char>(value);
                what += " @" + std::to_string(at) + "=" + std::to_string(value);
            }
            mutations.push_back({what, bytes});
        }
    }
    return mutations;
}

struct RunLog {
    int reports = 0;
    int32_t lastDone = -1;
    int32_t count = -1;
    bool ordered = true;
};

void Check(int32_t doneIndex, int32_t entryCount, const char*, ExtractionProgress& record) {
    auto* log = static_cast<RunLog*>(record.component);
    if (doneIndex <= log->lastDone || doneIndex > entryCount) log->ordered = false;
    log->lastDone = doneIndex;
    log->count = entryCount;
    ++log->reports;
}

TEST(ExtractionRobustness, MutatedArchivesNeverEscapeOrCrash) {
    const std::string valid = ValidArchive();
    const std::vector<Mutation> mutations = Mutations(valid);
    ASSERT_GT(mutations.size(), 2000u);

    test::ScratchFolder folder;
    const std::string archive = folder / "a.zip";
    // The target stands five folders deep in the scratch folder, so a name
    // that climbs out of it lands where the check below looks; one that
    // starts at a drive's root is caught by the root's listing. (The temp
    // folder itself is shared with tests running beside this one.)
    const std::string target = folder / "a\\b\\c\\d\\target";
    const std::set<std::string> allowedAbove = {"a.zip", "a\\", "a\\b\\", "a\\b\\c\\", "a\\b\\c\\d\\",
                                                "a\\b\\c\\d\\target\\"};
    const std::set<std::string> rootBefore = test::ListFolder("C:\\");

    int done = 0;
    int failed = 0;
    for (const Mutation& mutation : mutations) {
        EXPECT_TRUE(test::WriteWholeFile(archive, mutation.bytes));
        RunLog log;
        ExtractionProgress progress;
        progress.component = &log;
        progress.AttachReceiver(Check);
        const int result = ExtractArchive(progress, archive.c_str(), target.c_str());

        ASSERT_TRUE(result == kExtractDone || result == kExtractFailed) << mutation.what << ": " << result;
        (result == kExtractDone ? done : failed) += 1;
        ASSERT_TRUE(log.ordered) << mutation.what;
        ASSERT_EQ(log.lastDone, log.count) << "no closing report: " << mutation.what;
        if (result == kExtractDone) {
            ASSERT_EQ(log.reports, log.count + 1) << mutation.what;
        }

        for (const std::string& path : test::ListTree(folder.path())) {
            ASSERT_TRUE(allowedAbove.count(path) || path.rfind("a\\b\\c\\d\\target\\", 0) == 0)
                << path << " written outside the target by " << mutation.what;
        }
        test::DeleteTree(target);
    }
    EXPECT_EQ(test::ListFolder("C:\\"), rootBefore);
    // The mutations reach both ends: some archives still unpack, some fail.
    EXPECT_GT(done, 100);
    EXPECT_GT(failed, 100);
    std::printf("%zu mutations: %d done, %d failed\n", mutations.size(), done, failed);
}

}  // namespace
}  // namespace setup::extract
