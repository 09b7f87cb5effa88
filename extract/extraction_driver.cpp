#include "extract/extraction_driver.h"

#include "common/little_endian.h"
#include "common/unique_resource.h"
#include "extract/entry_names.h"
#include "extract/entry_output.h"
#include "extract/output_paths.h"
#include "extract/zip_records.h"

#include <memory>

namespace setup::extract {

namespace {

constexpr DWORD kZipHeadBytes = 32;
// In a first local header: the upper half of the uncompressed size and the
// name length, read together as one signed number.
constexpr DWORD kSizeAndNameLengthAt = 24;

struct ArchiveCloser {
    void operator()(ArchiveHandle* archive) const noexcept { CloseArchive(archive); }
};
using OpenedArchive = std::unique_ptr<ArchiveHandle, ArchiveCloser>;

bool IsEmptyText(const char* text) noexcept { return text == nullptr || text[0] == '\0'; }

// Takes read-only, hidden and system off a file in the way, so that it can
// be replaced. True when a file with other attributes than normal stood
// there and has normal ones now.
bool ClearProtection(const char* path) noexcept {
    const DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || attributes == FILE_ATTRIBUTE_NORMAL) return false;
    return ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL) != FALSE;
}

// Writes one entry at its output path; false when the run must fail. Every
// written file ends with normal attributes, whatever the entry stored, and
// with the entry's times.
bool ExtractEntry(ArchiveHandle* archive, int32_t index, const ArchiveItem& item, const char* outputPath) {
    if ((item.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // A folder whose parent is there is made at once; only one whose
        // parents are missing too needs the walk down from the drive, which
        // tests every folder on the way.
        return PathExists(outputPath) || ::CreateDirectoryA(outputPath, nullptr) || CreateFolderPath(outputPath, true);
    }
    ArchiveResult result = UnzipArchiveItemAsNormalFile(archive, index, outputPath);
    // A read-only, hidden or system file in the way cannot be replaced. It is
    // dealt with when met rather than looked for before every file, which
    // would cost a lookup for each file of a new folder.
    if (result == ArchiveNoFile && ClearProtection(outputPath)) {
        result = UnzipArchiveItemAsNormalFile(archive, index, outputPath);
    }
    return result == ArchiveOk;
}

}  // namespace

int ExtractArchive(ExtractionProgress& progress, const char* archivePath, const char* targetFolder) {
    TextBuffer target;
    TextBuffer outputPath;
    OpenedArchive archive;
    const auto finish = [&](int result) {
        progress.doneIndex = progress.entryCount;
        progress.ReportProgress();
        progress.Clear();
        archive.reset();
        return result;
    };

    target.Set(targetFolder);
    if (IsEmptyText(archivePath) || IsEmptyText(targetFolder) || !PathExists(archivePath)) {
        return finish(kExtractMissing);
    }
    // Without its copy of the target every output path would start at the
    // drive's root.
    if (target.Text() == nullptr) return finish(kExtractFailed);
    if (!PathExists(target.Text()) && !CreateFolderPath(target.Text(), true)) return finish(kExtractFailed);
    if (!IsZipFile(archivePath)) return finish(kExtractFailed);
    archive.reset(OpenArchive(archivePath, 0, ArchiveByName));
    if (!archive) return finish(kExtractFailed);
    if (progress.receiver != nullptr) progress.entryCount = CountArchiveEntries(archive.get());

    // Every entry the central directory lists is to be written: one that
    // cannot be read fails the run, or a damaged archive would be reported
    // as unpacked.
    ArchiveItem item;
    if (GetArchiveItem(archive.get(), -1, item) != ArchiveOk) return finish(kExtractFailed);
    const int32_t listed = item.index;
    for (int32_t index = 0; index < listed; ++index) {
        if (GetArchiveItem(archive.get(), index, item) != ArchiveOk) return finish(kExtractFailed);
        if (EntryNameLeavesFolder(item.name)) return finish(kExtractFailed);
        if (!BuildOutputPath(target, item.name, outputPath)) return finish(kExtractFailed);
        if (!ExtractEntry(archive.get(), index, item, outputPath.Text())) return finish(kExtractFailed);

        progress.doneIndex = index;
        progress.currentPath.Assign(outputPath);
        progress.ReportProgress();
        if (progress.stopRequested != 0) {
            archive.reset();
            return kExtractDone;
        }
    }
    return finish(kExtractDone);
}

int CountArchiveEntries(ArchiveHandle* archive) noexcept {
    if (archive == nullptr) return 0;
    // The reader reports every failure as a result and never throws, so the
    // probe ends only at the first entry that cannot be read.
    ArchiveItem scratch;
    int count = 0;
    while (GetArchiveItem(archive, count, scratch) == ArchiveOk) ++count;
    return count;
}

bool IsZipFile(const char* path) noexcept {
    UniqueFile file(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    unsigned char head[kZipHeadBytes];
    DWORD got = 0;
    if (!::ReadFile(file.get(), head, kZipHeadBytes, &got, nullptr) || got != kZipHeadBytes) return false;
    return ReadLittle32(head) == kLocalHeaderSignature &&
           static_cast<int32_t>(ReadLittle32(head + kSizeAndNameLengthAt)) >= 1;
}

}  // namespace setup::extract
