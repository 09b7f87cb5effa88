// Benchmark of ExtractArchive against the floor measured in the same run: the
// same entries read with minizip, inflated and written with WriteFile in a
// plain loop. Prints both times, their ratio and the peak working set; it is
// a program that prints figures, not a test.
//
// Usage: extract_bench [rounds]   (scripts/bench-extract.sh runs it)
#include "extract/extraction_driver.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_archives.h"

#include <windows.h>
#include <psapi.h>
#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using setup::test::DeleteTree;
using setup::test::NoiseData;
using setup::test::TextData;

constexpr size_t kChunkBytes = 64 * 1024;
constexpr unsigned kReadBlock = 16 * 1024;

struct PlannedEntry {
    std::string name;
    size_t size = 0;   // 0 with a name ending in "/": a folder
    bool text = false;  // compressible text, else incompressible bytes
};

// Like the embedded payload: 171 entries, folders ahead of their contents,
// programs and libraries that do not compress, pictures and sounds, INI and
// text files that do.
std::vector<PlannedEntry> PayloadPlan() {
    std::vector<PlannedEntry> plan;
    plan.push_back({"lanyou/", 0, false});
    plan.push_back({"lanyou.exe", 3600000, false});
    plan.push_back({"Uninstall.exe", 420000, false});
    for (int i = 0; i < 14; ++i) plan.push_back({"lib" + std::to_string(i) + ".dll", 300000u + 50000u * i, false});
    plan.push_back({"lanyou/config.ini", 2400, true});
    plan.push_back({"lanyou/Restore.ini", 2400, true});
    const char* folders[] = {"lanyou/imagas/", "lanyou/sounds/", "lanyou/skins/", "lanyou/lang/", "lanyou/docs/"};
    size_t remaining = 171 - plan.size() - 5;
    for (int f = 0; f < 5; ++f) {
        plan.push_back({folders[f], 0, false});
        const size_t files = f == 4 ? remaining : remaining / 5 + 1;
        for (size_t i = 0; i < files && remaining > 0; ++i, --remaining) {
            const bool text = f >= 3;
            const size_t size = text ? 9000 + 41000 * (i % 7) : 56000 + 21000 * (i % 11);
            plan.push_back({std::string(folders[f]) + "item" + std::to_string(i) + (text ? ".txt" : ".bin"), size,
                            text});
        }
    }
    return plan;
}

// Written chunk by chunk, so building the archive does not raise the peak
// working set that the extraction is measured by.
void WriteArchive(const std::string& path, const std::vector<PlannedEntry>& plan) {
    zipFile writer = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (writer == nullptr) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        std::exit(2);
    }
    unsigned seed = 1;
    for (const PlannedEntry& entry : plan) {
        zip_fileinfo info{};
        info.dosDate = setup::test::DosDateTime(2023, 6, 1, 12, 0, 0);
        const bool folder = entry.name.back() == '/';
        info.external_fa = folder ? setup::test::kPlainFolder : setup::test::kPlainFile;
        zipOpenNewFileInZip(writer, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        for (size_t done = 0; done < entry.size; done += kChunkBytes) {
            const size_t size = std::min(kChunkBytes, entry.size - done);
            const std::string chunk = entry.text ? TextData(size, seed++) : NoiseData(size, seed++);
            zipWriteInFileInZip(writer, chunk.data(), static_cast<unsigned>(chunk.size()));
        }
        zipCloseFileInZip(writer);
    }
    zipClose(writer, nullptr);
}

double Seconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

size_t PeakWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

void NeverStop(int32_t, int32_t, const char*, setup::extract::ExtractionProgress&) {}

double TimeExtractArchive(const std::string& archive, const std::string& target) {
    setup::extract::ExtractionProgress progress;
    progress.AttachReceiver(NeverStop);
    const double start = Seconds();
    const int result = setup::extract::ExtractArchive(progress, archive.c_str(), target.c_str());
    const double elapsed = Seconds() - start;
    if (result != 1) {
        std::fprintf(stderr, "ExtractArchive answered %d\n", result);
        std::exit(1);
    }
    return elapsed;
}

// The floor: minizip over its own file functions, a plain loop, WriteFile.
double TimeFloor(const std::string& archive, const std::string& target) {
    const double start = Seconds();
    CreateDirectoryA(target.c_str(), nullptr);
    unzFile zip = unzOpen64(archive.c_str());
    std::vector<char> block(kReadBlock);
    for (int step = zip ? unzGoToFirstFile(zip) : UNZ_BADZIPFILE; step == UNZ_OK; step = unzGoToNextFile(zip)) {
        char name[260];
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        std::string path = target + "\\" + name;
        std::replace(path.begin(), path.end(), '/', '\\');
        if (path.back() == '\\') {
            CreateDirectoryA(path.c_str(), nullptr);
            continue;
        }
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        unzOpenCurrentFile(zip);
        for (int got; (got = unzReadCurrentFile(zip, block.data(), kReadBlock)) > 0;) {
            DWORD written = 0;
            WriteFile(file, block.data(), static_cast<DWORD>(got), &written, nullptr);
        }
        unzCloseCurrentFile(zip);
        CloseHandle(file);
    }
    if (zip) unzClose(zip);
    return Seconds() - start;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

size_t FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return static_cast<size_t>(data.nFileSizeLow) | (static_cast<size_t>(data.nFileSizeHigh) << 32);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string work = std::string(temp) + "extract_bench_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(work.c_str(), nullptr);
    const std::string payload = work + "\\payload.zip";
    const std::string oneBigEntry = work + "\\big.zip";
    const std::string target = work + "\\target";

    const std::vector<PlannedEntry> plan = PayloadPlan();
    WriteArchive(payload, plan);
    WriteArchive(oneBigEntry, {{"big.bin", 96u * 1024 * 1024, false}});
    size_t unpacked = 0;
    for (const PlannedEntry& entry : plan) unpacked += entry.size;
    std::printf("payload archive: %zu entries, %zu bytes (%zu unpacked)\n", plan.size(), FileSize(payload), unpacked);

    // The peak before any extraction, after one with the payload (largest
    // entry 3.6 MB) and after one with a single 96 MB entry: streaming through
    // the copy block, the last two stay where the first leaves them.
    std::printf("peak working set: %.1f MiB before extraction\n", PeakWorkingSet() / 1048576.0);
    std::vector<double> extractTimes;
    std::vector<double> floorTimes;
    for (int round = 0; round < rounds; ++round) {
        DeleteTree(target);
        extractTimes.push_back(TimeExtractArchive(payload, target));
        DeleteTree(target);
        floorTimes.push_back(TimeFloor(payload, target));
    }
    const size_t peakPayload = PeakWorkingSet();
    DeleteTree(target);
    TimeExtractArchive(oneBigEntry, target);
    const size_t peakBig = PeakWorkingSet();
    DeleteTree(target);

    // Each round runs both back to back, so its ratio sees the same load on
    // the machine; the median of the rounds' ratios is the figure.
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) ratios.push_back(extractTimes[round] / floorTimes[round]);
    std::printf("ExtractArchive: %.3f s (median of %d rounds)\n", Median(extractTimes), rounds);
    std::printf("floor (minizip + WriteFile loop): %.3f s (median of %d rounds)\n", Median(floorTimes), rounds);
    std::printf("ratio: %.3f (median of the rounds' ratios; target at most 1.15)\n", Median(ratios));
    std::printf("peak working set: %.1f MiB after the payload, %.1f MiB after a 96 MiB entry\n",
                peakPayload / 1048576.0, peakBig / 1048576.0);

    DeleteFileA(payload.c_str());
    DeleteFileA(oneBigEntry.c_str());
    RemoveDirectoryA(work.c_str());
    return 0;
}
