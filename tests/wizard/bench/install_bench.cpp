// Benchmark of what the user watches during the install: the wizard hosted
// in this process with its real pages, ProgressPage loaded on a real window,
// and the status line (LabelEx.Text of 标签EX2) and the progress bar
// (ProgressbarEx.Position of 进度条EX1) written as the extraction's progress
// events write them, with no message served in between. Prints the cost of
// one update (label alone, bar alone, both), the median of several rounds;
// it is a program that prints figures, not a test.
//
// Usage: install_bench [rounds]   (scripts/bench-install.sh runs it)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/properties.h"
#include "resources/pages/page_numbers.h"
#include "runtime/pages.h"
#include "runtime/property_value.h"
#include "tests/support/waiting.h"
#include "tests/wizard/wizard_host.h"

namespace {

namespace progress = setup::pages::progress;
using setup::runtime::PropertyValue;
using setup::runtime::WriteControlProperty;

// One progress event per entry of the payload, and the closing one.
constexpr int kEntries = 171;
constexpr int kUpdates = kEntries + 1;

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
    WriteControlProperty(setup::pages::ProgressPage, progress::StatusLine, setup::kit::LabelEx::Text,
                         PropertyValue::Text(text.c_str()));
}

void WriteBar(int percent) {
    WriteControlProperty(setup::pages::ProgressPage, progress::ProgressBar, setup::kit::ProgressbarEx::Position,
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
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    setup::test::HostWizard();
    if (!setup::test::LoadPage(setup::pages::ProgressPage)) {
        std::fprintf(stderr, "ProgressPage could not be loaded\n");
        return 1;
    }
    const std::vector<std::string> paths = EntryPaths();
    const std::vector<int> percents = Percentages();
    UpdateCosts costs;
    for (int round = 0; round < rounds; ++round) TimeUpdates(costs, paths, percents);
    std::printf("progress page updates: %d per round, median of %d rounds\n", kUpdates, rounds);
    std::printf("  status line alone:   %6.2f ms per update\n", Median(costs.label));
    std::printf("  progress bar alone:  %6.2f ms per update\n", Median(costs.bar));
    std::printf("  status line + bar:   %6.2f ms per update (target: at most 2 ms); %.3f s for %d updates\n",
                Median(costs.both), Median(costs.both) * kUpdates / 1000.0, kUpdates);
    setup::test::UnloadAllPages();
    return 0;
}
