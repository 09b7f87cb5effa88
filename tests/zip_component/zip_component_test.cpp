// The ZIP component hosted in the test process on the wizard's own
// ProgressPage, with the wizard's own support libraries: what UnzipToFolder
// answers and writes, the UnzipProgress events a handler gets (their
// percentages and the path LastExtractedPath gives inside them), stopping by
// a false reply, a page that goes while the run goes on, and the lookup that
// comes before everything else.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "runtime/memory.h"
#include "runtime/pages.h"
#include "runtime/runtime.h"
#include "tests/support/desktop.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_archives.h"
#include "wizard/pages/page_numbers.h"
#include "wizard/program.h"
#include "zip_component/zip_component.h"

namespace setup::test {
namespace {

using runtime::EventArgs;
using runtime::EventReply;

constexpr std::uint32_t kPage = pages::ProgressPage;
constexpr std::uint32_t kComponent = pages::progress::ZipComponent;

// One UnzipProgress event as the handler saw it.
struct SeenEvent {
    std::int32_t percent;
    int argumentCount;
    std::string lastExtractedPath;  // asked inside the handler
    bool operator==(const SeenEvent& other) const {
        return percent == other.percent && argumentCount == other.argumentCount &&
               lastExtractedPath == other.lastExtractedPath;
    }
};

std::ostream& operator<<(std::ostream& out, const SeenEvent& event) {
    return out << "(" << event.percent << ", " << event.argumentCount << ", " << event.lastExtractedPath << ")";
}

// What the test's handler of UnzipProgress does at which event (0-based),
// and what it saw.
struct HandlerScript {
    EventReply reply = EventReply::None();
    int falseAt = -1;   // reply false at this event
    int unloadAt = -1;  // unload the page and let it go at this event
    std::vector<SeenEvent> events;
};

HandlerScript& Script() {
    static HandlerScript script;
    return script;
}

std::string TextOf(const runtime::RtText& text) { return text ? text.get() : ""; }

EventReply OnTestUnzipProgress(const EventArgs& args) {
    HandlerScript& script = Script();
    const int index = static_cast<int>(script.events.size());
    const runtime::RtText path(zip::LastExtractedPath(kPage, kComponent));
    script.events.push_back({args[0], args.count, TextOf(path)});
    if (index == script.unloadAt) {
        // As the install run's pause would: the unload takes effect while
        // the handler serves the queue.
        runtime::UnloadWindow(kPage);
        WaitUntil([] { return runtime::FindPageWindow(kPage) == nullptr; });
    }
    if (index == script.falseAt) return EventReply::Value(0);
    return script.reply;
}

// The wizard's program with the test's handler in place of the wizard's.
void HostWizardPagesWithTestHandler() {
    static const runtime::ProgramDefinition program = [] {
        runtime::ProgramDefinition hosted = wizard::WizardProgram();
        hosted.handlers = {{"OnUnzipProgress", &OnTestUnzipProgress}};
        return hosted;
    }();
    runtime::RuntimeInit(program);
}

// First in this file: no run has reported yet in this process.
TEST(ZipComponentBeforeAnyRun, LastExtractedPathIsTheEmptyTextWithNoPageLoaded) {
    HostWizardPagesWithTestHandler();
    ASSERT_EQ(runtime::FindPageWindow(kPage), nullptr);
    EXPECT_EQ(zip::LastExtractedPath(kPage, kComponent), nullptr);
}

class HostedZipComponent : public ::testing::Test {
protected:
    void SetUp() override {
        HostWizardPagesWithTestHandler();
        Script() = HandlerScript();
        ASSERT_TRUE(LoadProgressPage());
    }
    void TearDown() override {
        if (runtime::FindPageWindow(kPage)) runtime::UnloadWindow(kPage);
        WaitUntil([] { return runtime::FindPageWindow(kPage) == nullptr; });
    }

    static bool LoadProgressPage() {
        if (!runtime::FindPageWindow(kPage) && !runtime::LoadWindow(kPage)) return false;
        PumpMessages(100);
        return runtime::FindPageWindow(kPage) != nullptr;
    }

    std::string Archive(const std::vector<ZipEntry>& entries) {
        EXPECT_TRUE(WriteWholeFile(archive_, BuildZip(entries)));
        return archive_;
    }

    // Runs the component with a fresh script whose reply rules are `script`'s.
    int Unzip(const char* archive, const char* target, HandlerScript script = {}) {
        script.events.clear();
        Script() = script;
        return zip::UnzipToFolder(kPage, kComponent, archive, target);
    }
    int Unzip(const std::string& archive, const std::string& target, HandlerScript script = {}) {
        return Unzip(archive.c_str(), target.c_str(), std::move(script));
    }

    static std::string LastPath() { return TextOf(runtime::RtText(zip::LastExtractedPath(kPage, kComponent))); }
    static const std::vector<SeenEvent>& Events() { return Script().events; }

    ScratchFolder folder_{"zipcomp"};
    const std::string archive_ = folder_ / "a.zip";
    const std::string target_ = folder_ / "target";
};

// Six files a.txt .. f.txt.
std::vector<ZipEntry> SixFiles() {
    std::vector<ZipEntry> entries;
    for (char name = 'a'; name <= 'f'; ++name) entries.push_back(FileEntry(std::string(1, name) + ".txt", "data"));
    return entries;
}

TEST_F(HostedZipComponent, OneEventPerEntryAndAClosingOneEachCarryingItsPercentAndPath) {
    // 171 entries like the application's archive: a folder, then its files.
    std::vector<ZipEntry> entries{FolderEntry("lanyou/")};
    std::vector<std::string> paths{target_ + "\\lanyou\\"};
    for (int i = 1; i < 171; ++i) {
        const std::string name = "f" + std::to_string(i) + ".txt";
        entries.push_back(FileEntry("lanyou/" + name, "entry " + std::to_string(i)));
        paths.push_back(target_ + "\\lanyou\\" + name);
    }
    EXPECT_EQ(Unzip(Archive(entries), target_), 1);

    // Entry i carries i * 100 / 171 truncated: 0, 0, 1, 1, 2, 2, 3, 4, ...
    // 99; the closing event 100 with the last entry's path. No step of these
    // is an exact multiple, so any floating-point precision gives them.
    std::vector<SeenEvent> expected;
    for (int i = 0; i < 171; ++i) expected.push_back({i * 100 / 171, 1, paths[i]});
    expected.push_back({100, 1, paths.back()});
    EXPECT_EQ(Events(), expected);
    ASSERT_GE(Events().size(), 8u);
    const std::int32_t firstEight[] = {0, 0, 1, 1, 2, 2, 3, 4};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Events()[i].percent, firstEight[i]) << "event " << i;
    EXPECT_EQ(ReadWholeFile(target_ + "\\lanyou\\f170.txt"), "entry 170");

    // After the run: the last path, as a separate copy for each call, the
    // same whichever component is named.
    const runtime::RtText first(zip::LastExtractedPath(kPage, kComponent));
    const runtime::RtText second(zip::LastExtractedPath(0, 0));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(TextOf(first), paths.back());
    EXPECT_EQ(TextOf(second), paths.back());
}

TEST_F(HostedZipComponent, OnlyAFalseReplyStopsTheRunAfterItsEntryWithNoClosingEvent) {
    struct Case {
        const char* name;
        EventReply reply;
        int falseAt;
        std::size_t entriesWritten;  // a.txt onwards
    };
    const Case cases[] = {
        {"no value never stops", EventReply::None(), -1, 6},
        {"true never stops", EventReply::Value(1), -1, 6},
        {"false at the first entry", EventReply::None(), 0, 1},
        {"false at entry 3", EventReply::None(), 3, 4},
        {"false at the last entry", EventReply::None(), 5, 6},
    };
    const std::string archive = Archive(SixFiles());
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = target_ + std::to_string(row++);
        HandlerScript script;
        script.reply = c.reply;
        script.falseAt = c.falseAt;
        EXPECT_EQ(Unzip(archive, target, script), 1);

        const bool stopped = c.falseAt >= 0;
        const std::size_t events = stopped ? c.entriesWritten : c.entriesWritten + 1;
        ASSERT_EQ(Events().size(), events);
        EXPECT_EQ(Events().back().percent == 100, !stopped);
        for (char name = 'a'; name <= 'f'; ++name) {
            const bool written = static_cast<std::size_t>(name - 'a') < c.entriesWritten;
            EXPECT_EQ(FileExists(target + "\\" + name + ".txt"), written) << name;
        }
        EXPECT_EQ(LastPath(), target + "\\" + static_cast<char>('a' + c.entriesWritten - 1) + ".txt");
    }
}

TEST_F(HostedZipComponent, OnceThePageIsGoneNoEventIsRaisedNorDoesAFalseReplyStop) {
    struct Case {
        const char* name;
        int falseAt;
    };
    const Case cases[] = {
        {"page unloaded in the handler", -1},
        {"page unloaded, then false replied", 2},
    };
    const std::string archive = Archive(SixFiles());
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadProgressPage());
        const std::string target = target_ + std::to_string(row++);
        HandlerScript script;
        script.unloadAt = 2;
        script.falseAt = c.falseAt;
        EXPECT_EQ(Unzip(archive, target, script), 1);

        // Events for a, b and c only, yet every entry is written and the
        // last path still follows the run to its end.
        EXPECT_EQ(Events().size(), 3u);
        for (char name = 'a'; name <= 'f'; ++name) EXPECT_TRUE(FileExists(target + "\\" + name + ".txt")) << name;
        EXPECT_EQ(LastPath(), target + "\\f.txt");
    }
}

// A row of the argument tables: the two texts UnzipToFolder gets.
struct ArgumentsCase {
    const char* name;
    const char* archive;
    const char* target;
};

TEST_F(HostedZipComponent, NullArgumentsAnswerMinusOneWithNoEventAndKeepTheLastPath) {
    const std::string archive = Archive(SixFiles());
    const ArgumentsCase cases[] = {
        {"no archive", nullptr, target_.c_str()},
        {"no target", archive.c_str(), nullptr},
        {"neither", nullptr, nullptr},
    };
    const std::string earlier = folder_ / "earlier";
    ASSERT_EQ(Unzip(archive, earlier), 1);
    for (const ArgumentsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Unzip(c.archive, c.target), -1);
        EXPECT_TRUE(Events().empty());
        EXPECT_EQ(LastPath(), earlier + "\\f.txt");
        EXPECT_FALSE(FileExists(target_));
    }
}

TEST_F(HostedZipComponent, EmptyArgumentsAnswerMinusOneAfterOneClosingEventThatEmptiesTheLastPath) {
    const std::string archive = Archive(SixFiles());
    const ArgumentsCase cases[] = {
        {"empty archive path", "", target_.c_str()},
        {"empty target", archive.c_str(), ""},
    };
    for (const ArgumentsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Unzip(archive, folder_ / "earlier"), 1);
        ASSERT_FALSE(LastPath().empty());
        EXPECT_EQ(Unzip(c.archive, c.target), -1);
        EXPECT_EQ(Events(), (std::vector<SeenEvent>{{0, 1, ""}}));
        EXPECT_EQ(LastPath(), "");
        EXPECT_FALSE(FileExists(target_));
    }
}

TEST_F(HostedZipComponent, AnEntryLeadingOutOfTheTargetFailsAndNothingLandsOutsideIt) {
    const std::string archive =
        Archive({FileEntry("good.txt", "good"), FileEntry("..\\evil.txt", "evil"), FileEntry("later.txt", "later")});
    EXPECT_EQ(Unzip(archive, target_), 0);
    // The entry before the refused one, then the closing event.
    EXPECT_EQ(Events(), (std::vector<SeenEvent>{{0, 1, target_ + "\\good.txt"}, {100, 1, target_ + "\\good.txt"}}));
    EXPECT_EQ(ListTree(folder_.path()), (std::set<std::string>{"a.zip", "target\\", "target\\good.txt"}));
}

TEST(ZipComponentLookup, AComponentWhosePageIsNotLoadedEndsTheProgramEvenWithNullArguments) {
    const std::string record = TemporaryPath("zip");
    ChildProcess host(std::string("\"") + ZIP_COMPONENT_HOST_PATH + "\" \"" + record + "\"");
    ASSERT_TRUE(host.started());
    HWND box = WaitForTopLevelWindow(host.id(), "错误", 20000);
    ASSERT_NE(box, nullptr);
    const std::string text = MessageBoxText(box);
    EXPECT_EQ(text.rfind("运行时出错!", 0), 0u) << text;
    EXPECT_NE(text.find("错误信息：指定窗口或窗口组件不存在或尚未载入"), std::string::npos) << text;
    HWND ok = FindChild(box, "Button");
    ASSERT_NE(ok, nullptr);
    ClickAt(CentreOf(ok));
    ASSERT_TRUE(host.WaitForExit(20000));
    EXPECT_EQ(host.exitCode(), -1);
    EXPECT_FALSE(FileExists(record)) << ReadWholeFile(record);
}

}  // namespace
}  // namespace setup::test
