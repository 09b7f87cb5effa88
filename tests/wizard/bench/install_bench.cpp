// Benchmark of the install run and of what the user watches during it. The
// wizard runs in this process with its real pages on a real window, and with
// the build's application archive:
//  - the install run: ProgressPage loaded, its Install click raised as the
//    button raises it, and the run timed by phase: folder and archive write,
//    the pause (reported, not counted), the extraction with its progress
//    events (each updates the status line and the bar on the screen) and the
//    configuration steps up to FinishPage; beside it ExtractArchive alone on
//    the same archive, and the memory the run adds to what the process held
//    before any code of ours;
//  - the status line (LabelEx.Text of 标签EX2) and the bar (ProgressbarEx.
//    Position of 进度条EX1) written as the progress events write them, with
//    no message served in between: the cost of one update (label alone, bar
//    alone, both).
// Medians of several rounds. It is a program that prints figures, not a test.
//
// Usage: install_bench [update rounds] [install rounds]
//        (scripts/bench-install.sh runs it)
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "extract/extraction_driver.h"
#include "kit/properties.h"
#include "payload/application_archive.h"
#include "runtime/event_dispatch.h"
#include "runtime/operations/files.h"
#include "runtime/pages.h"
#include "runtime/property_value.h"
#include "runtime/runtime.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/waiting.h"
#include "tests/wizard/install_effects.h"
#include "tests/wizard/wizard_host.h"
#include "wizard/pages/page_numbers.h"
#include "wizard/program.h"

namespace {

namespace pages = setup::pages;
namespace progress = setup::pages::progress;
using setup::runtime::EventArgs;
using setup::runtime::EventReply;
using setup::runtime::PropertyValue;
using setup::runtime::WriteControlProperty;

// One progress event per entry of the payload, and the closing one.
constexpr int kEntries = 171;
constexpr int kUpdates = kEntries + 1;
constexpr UINT kPauseStarted = WM_APP + 1;
constexpr UINT_PTR kPauseTimer = 1;

double Seconds() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MiB(std::size_t bytes) { return static_cast<double>(bytes) / 1048576.0; }

PROCESS_MEMORY_COUNTERS MemoryCounters() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

// Reads every page of the archive in the image. Wine reads a section into
// memory when the program starts unless its place in the file lets it map the
// section, whose pages then come in only when first read; which of the two
// happens changes with the layout of each build. Read in first, the archive
// counts in the baseline either way, so what the run adds is its own.
void HoldArchiveInMemory() {
    const setup::ByteSet& archive = setup::payload::ApplicationArchive;
    volatile unsigned char sink = 0;
    for (std::uint32_t offset = 0; offset < archive.size; offset += 4096) sink = sink ^ archive.bytes[offset];
    (void)sink;
}

std::size_t ImageSize() {
    MODULEINFO module{};
    ::GetModuleInformation(::GetCurrentProcess(), ::GetModuleHandleA(nullptr), &module, sizeof module);
    return module.SizeOfImage;
}

// --- The install run ---------------------------------------------------------

// What one install run showed of itself, in seconds of Seconds().
struct RunLog {
    setup::runtime::EventHandler unzipProgress = nullptr;  // the wizard's own handler
    HWND clock = nullptr;  // receives the pause marker and the pause's timer
    double pauseStarted = 0;
    double lastTickInPause = 0;
    double lastEvent = 0;
    double inEvents = 0;  // time spent in the progress handler
    int events = 0;
};

RunLog& Log() {
    static RunLog log;
    return log;
}

// Stands in for OnUnzipProgress: times the wizard's own handler.
EventReply TimedUnzipProgress(const EventArgs& args) {
    RunLog& log = Log();
    if (log.events == 0) ::KillTimer(log.clock, kPauseTimer);
    const double start = Seconds();
    const EventReply reply = log.unzipProgress(args);
    log.lastEvent = Seconds();
    log.inEvents += log.lastEvent - start;
    ++log.events;
    return reply;
}

// The wizard's program with its progress handler timed.
const setup::runtime::ProgramDefinition& BenchProgram() {
    static const setup::runtime::ProgramDefinition program = [] {
        setup::runtime::ProgramDefinition timed = setup::wizard::WizardProgram();
        for (setup::runtime::HandlerEntry& entry : timed.handlers) {
            if (std::string(entry.name) != "OnUnzipProgress") continue;
            Log().unzipProgress = entry.routine;
            entry.routine = &TimedUnzipProgress;
        }
        return timed;
    }();
    return program;
}

// The run serves messages only in its pause: a message posted before the
// click arrives when the pause starts, and a timer started then ticks until
// the pause ends (to within one period of the timer).
LRESULT CALLBACK ClockProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kPauseStarted:
            Log().pauseStarted = Log().lastTickInPause = Seconds();
            ::SetTimer(window, kPauseTimer, USER_TIMER_MINIMUM, nullptr);
            return 0;
        case WM_TIMER:
            Log().lastTickInPause = Seconds();
            return 0;
        default:
            return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND MakeClock() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &ClockProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "InstallBenchClock";
    ::RegisterClassA(&windowClass);
    return ::CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             windowClass.hInstance, nullptr);
}

struct RunPhases {
    double archive = 0;        // click to the pause: folder, buttons, texts, archive write
    double pause = 0;          // reported, not counted
    double extraction = 0;     // the pause's end to the last progress event
    double configuration = 0;  // the last event to FinishPage
    double withoutPause = 0;   // click to FinishPage, less the pause
    double perUpdate = 0;      // one progress event: path read, status line and bar shown
    int events = 0;
};

bool RunInstall(const std::string& folder, RunPhases& phases) {
    setup::test::DeleteTree(folder);
    setup::test::RemoveInstallEffects();
    setup::test::UseInstallDir(folder);
    if (!setup::test::LoadPage(pages::ProgressPage)) return false;
    RunLog& log = Log();
    log = RunLog{log.unzipProgress, log.clock};
    ::PostMessageA(log.clock, kPauseStarted, 0, 0);
    const double clicked = Seconds();
    setup::runtime::DispatchEvent(pages::ProgressPage, progress::InstallButton, setup::kit::ButtonEx::Clicked,
                                  EventArgs{});
    const double finished = Seconds();
    ::KillTimer(log.clock, kPauseTimer);
    const bool reachedFinish = setup::runtime::FindPageWindow(pages::FinishPage) != nullptr;
    setup::test::UnloadAllPages();
    if (!reachedFinish || log.events == 0) return false;
    phases.archive = log.pauseStarted - clicked;
    phases.pause = log.lastTickInPause - log.pauseStarted;
    phases.extraction = log.lastEvent - log.lastTickInPause;
    phases.configuration = finished - log.lastEvent;
    phases.withoutPause = finished - clicked - phases.pause;
    phases.perUpdate = log.inEvents / log.events;
    phases.events = log.events;
    return true;
}

void NeverStop(int32_t, int32_t, const char*, setup::extract::ExtractionProgress&) {}

// ExtractArchive alone on the archive the run writes, into a fresh folder.
double TimeExtractionAlone(const std::string& archive, const std::string& folder) {
    setup::test::DeleteTree(folder);
    setup::extract::ExtractionProgress progress;
    progress.AttachReceiver(NeverStop);
    const std::string target = folder + "\\";
    const double start = Seconds();
    const int result = setup::extract::ExtractArchive(progress, archive.c_str(), target.c_str());
    const double elapsed = Seconds() - start;
    setup::test::DeleteTree(folder);
    return result == 1 ? elapsed : -1;
}

// --- Updates of the status line and the bar -----------------------------------

// What the status line shows during an install into the default folder: the
// output path of each entry, folders ahead of their contents.
std::vector<std::string> EntryPaths() {
    const std::string folder = "D:\\Program Files\\draw\\";
    std::vector<std::string> paths = {folder + "lanyou\\", folder + "lanyou.exe", folder + "Uninstall.exe",
                                      folder + "lanyou\\config.ini", folder + "lanyou\\Restore.ini"};
    for (int i = 0; paths.size() < 20; ++i) paths.push_back(folder + "lib" + std::to_string(i) + ".dll");
    const char* folders[] = {"lanyou\\imagas\\", "lanyou\\sounds\\", "lanyou\\skins\\", "lanyou\\lang\\"};
    for (int i = 0; paths.size() < static_cast<std::size_t>(kEntries); ++i) {
        const std::string sub = folders[i % 4];
        paths.push_back(folder + sub + "照片素材_" + std::to_string(i) + (i % 4 == 3 ? ".txt" : ".jpg"));
    }
    paths.push_back(paths.back());  // the closing event repeats the last path
    return paths;
}

// The percentages of the events: truncated share of the entries done, 100 at the close.
std::vector<int> Percentages() {
    std::vector<int> percents;
    for (int done = 0; done < kEntries; ++done) percents.push_back(done * 100 / kEntries);
    percents.push_back(100);
    return percents;
}

struct UpdateCosts {
    std::vector<double> label, bar, both;  // milliseconds per update, one figure per round
};

void WriteStatus(const std::string& text) {
    WriteControlProperty(pages::ProgressPage, progress::StatusLine, setup::kit::LabelEx::Text,
                         PropertyValue::Text(text.c_str()));
}

void WriteBar(int percent) {
    WriteControlProperty(pages::ProgressPage, progress::ProgressBar, setup::kit::ProgressbarEx::Position,
                         PropertyValue::Int(percent));
}

// One round: the run's updates three times over, as label, bar and both.
void TimeUpdates(UpdateCosts& costs, const std::vector<std::string>& paths, const std::vector<int>& percents) {
    auto perUpdate = [](double seconds) { return seconds * 1000.0 / kUpdates; };
    // Served until now, then nothing until the round ends, like the install run.
    setup::test::PumpMessages(100);
    double start = Seconds();
    for (const std::string& path : paths) WriteStatus(path);
    costs.label.push_back(perUpdate(Seconds() - start));
    start = Seconds();
    for (int percent : percents) WriteBar(percent);
    costs.bar.push_back(perUpdate(Seconds() - start));
    WriteStatus("");
    WriteBar(0);
    start = Seconds();
    for (int i = 0; i < kUpdates; ++i) {
        WriteStatus(paths[i]);
        WriteBar(percents[i]);
    }
    costs.both.push_back(perUpdate(Seconds() - start));
    WriteStatus("");
    WriteBar(0);
}

}  // namespace

int main(int argc, char** argv) {
    const int updateRounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int installRounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // What the process holds before any code of ours has run: under wine,
    // wine's own libraries and the Unix ones beneath them, which a Windows
    // process does not carry, and this program's image, archive included. What
    // the installer does is measured against it.
    HoldArchiveInMemory();
    const std::size_t workingSetAtStart = MemoryCounters().WorkingSetSize;
    setup::runtime::RuntimeInit(BenchProgram());
    Log().clock = MakeClock();
    setup::test::ScratchFolder scratch("install_bench");
    const std::string installFolder = scratch / "draw";
    const std::string archiveCopy = scratch / "lanyou.zip";
    const std::string aloneFolder = scratch / "alone";
    std::printf("application archive: %u bytes; image of this program: %.1f MiB\n",
                static_cast<unsigned>(setup::payload::ApplicationArchive.size), MiB(ImageSize()));

    // The install run first, so the peak working set is the run's.
    std::size_t peakRun = 0;
    std::vector<RunPhases> runs;
    std::vector<double> alone, ratios;
    if (!setup::runtime::WriteBytesToFile(archiveCopy.c_str(), setup::payload::ApplicationArchive)) {
        std::fprintf(stderr, "cannot write %s\n", archiveCopy.c_str());
        return 1;
    }
    for (int round = 0; round < installRounds; ++round) {
        RunPhases phases;
        if (!RunInstall(installFolder, phases)) {
            std::fprintf(stderr, "the install run did not reach FinishPage\n");
            return 1;
        }
        if (round == 0) peakRun = MemoryCounters().PeakWorkingSetSize;
        // Each round pairs the run's extraction with one alone, under the
        // same load on the machine.
        const double extraction = TimeExtractionAlone(archiveCopy, aloneFolder);
        if (extraction <= 0) {
            std::fprintf(stderr, "ExtractArchive failed on the archive\n");
            return 1;
        }
        runs.push_back(phases);
        alone.push_back(extraction);
        ratios.push_back(phases.extraction / extraction);
    }
    setup::test::DeleteTree(installFolder);
    setup::test::RemoveInstallEffects();
    auto median = [&runs](double RunPhases::*phase) {
        std::vector<double> values;
        for (const RunPhases& run : runs) values.push_back(run.*phase);
        return Median(values);
    };
    std::printf("install run: median of %d rounds, hosted in this process, Install click raised as the button does\n",
                installRounds);
    std::printf("  folder + archive write:      %7.3f s\n", median(&RunPhases::archive));
    std::printf("  pause (not counted):         %7.3f s (its end seen to within one timer period, which the"
                " extraction counts)\n",
                median(&RunPhases::pause));
    std::printf("  extraction with %3d events:  %7.3f s (%.2f ms per update of status line and bar)\n",
                runs.front().events, median(&RunPhases::extraction), median(&RunPhases::perUpdate) * 1000.0);
    std::printf("  configuration to FinishPage: %7.3f s\n", median(&RunPhases::configuration));
    std::printf("  click to FinishPage less the pause: %.3f s (target: at most 1.0 s)\n",
                median(&RunPhases::withoutPause));
    std::printf("  ExtractArchive alone:        %7.3f s; extraction with events / alone: %.2f (median of the rounds)\n",
                Median(alone), Median(ratios));
    // Unpacking reads the archive file through a small block and writes the
    // archive straight from the image: a copy of it in memory would add its
    // whole size on top.
    std::printf("  memory added by the run: %.1f MiB (target: at most 16 MiB; a copy of the archive would add its"
                " %.2f MiB more), over the %.1f MiB the process held at its start, its image and archive included (peak"
                " working set %.1f MiB)\n",
                MiB(peakRun - workingSetAtStart), MiB(setup::payload::ApplicationArchive.size),
                MiB(workingSetAtStart), MiB(peakRun));

    if (!setup::test::LoadPage(pages::ProgressPage)) {
        std::fprintf(stderr, "ProgressPage could not be loaded\n");
        return 1;
    }
    const std::vector<std::string> paths = EntryPaths();
    const std::vector<int> percents = Percentages();
    UpdateCosts costs;
    for (int round = 0; round < updateRounds; ++round) TimeUpdates(costs, paths, percents);
    std::printf("progress page updates: %d per round, median of %d rounds\n", kUpdates, updateRounds);
    std::printf("  status line alone:   %6.2f ms per update\n", Median(costs.label));
    std::printf("  progress bar alone:  %6.2f ms per update\n", Median(costs.bar));
    std::printf("  status line + bar:   %6.2f ms per update (target: at most 2 ms); %.3f s for %d updates\n",
                Median(costs.both), Median(costs.both) * kUpdates / 1000.0, kUpdates);
    setup::test::UnloadAllPages();
    return 0;
}
