// Starting and ending real processes: the stand-in application records how
// it was started; it is ended by window title and by executable name.
#include "runtime/operations/processes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/stand_in_record.h"

namespace setup::runtime {
namespace {

using test::EndProcessesNamed;
using test::StandInAppPath;
using test::StartStandIn;
using test::ScratchFolder;
using test::WaitForStandInRecord;

constexpr char kStandInExeName[] = "lanyou.exe";

// Each test gets its own scratch folder and record path. SetUp puts that path into this process's
// environment and TearDown removes it again, along with any change of current folder.
class RunProgramTest : public ::testing::Test {
protected:
    ScratchFolder folder{"rtops_run"};
    std::string record = folder / "record.txt";
    // Filled by SetUp so that TearDown can go back to the folder the test began in, since the
    // first test moves into a folder of its own.
    char previousFolder[MAX_PATH] = "";

    void SetUp() override {
        ::GetCurrentDirectoryA(MAX_PATH, previousFolder);
        ASSERT_TRUE(::SetEnvironmentVariableA(test::kStandInRecordVariable, record.c_str()));
    }
    void TearDown() override {
        ::SetEnvironmentVariableA(test::kStandInRecordVariable, nullptr);
        ::SetCurrentDirectoryA(previousFolder);
        EndProcessesNamed(kStandInExeName);
    }
};

TEST_F(RunProgramTest, StartsTheQuotedPathInTheCallersFolderAndEnvironment) {
    // The folder name has GBK characters and a space, so the check covers a current folder that
    // needs the ANSI code page and could be cut at the space.
    const std::string current = folder / "安装 目录";
    ASSERT_TRUE(::CreateDirectoryA(current.c_str(), nullptr));
    ASSERT_TRUE(::SetCurrentDirectoryA(current.c_str()));
    // The quoted path with no arguments; the record must show exactly this command line.
    const std::string commandLine = "\"" + StandInAppPath() + "\"";

    EXPECT_TRUE(RunProgram(commandLine.c_str()));

    // Without the wait flag RunProgram may return before the child has written anything, so the
    // test waits for the record.
    const auto started = WaitForStandInRecord(record);
    ASSERT_TRUE(started) << "the stand-in did not start (record taken from the caller's environment)";
    EXPECT_EQ(started->commandLine, commandLine);
    EXPECT_EQ(started->currentFolder, current);
}

TEST_F(RunProgramTest, WithWaitReturnsOnlyWhenTheProgramHasEnded) {
    // No waiting follows this call: with the wait flag set, the record must already exist when
    // RunProgram returns.
    const std::string commandLine = "\"" + StandInAppPath() + "\" --exit";
    EXPECT_TRUE(RunProgram(commandLine.c_str(), true));
    EXPECT_TRUE(test::FileExists(record)) << "returned before the program had done its work";
}

TEST_F(RunProgramTest, FailsForAProgramThatCannotBeStarted) {
    // A quoted path to a file that was never created in the scratch folder.
    const std::string missing = "\"" + (folder / "lanyou.exe") + "\"";
    EXPECT_FALSE(RunProgram(missing.c_str()));
    EXPECT_FALSE(RunProgram(""));
    EXPECT_FALSE(RunProgram(nullptr));
}

TEST(TerminateProcessByName, EndsTheProcessOfTheWindowWithThatTitle) {
    const ScratchFolder folder{"rtops_title"};
    // The tick count makes the title unique to this run, so no other window with that title can be
    // found and ended.
    const std::string title = "岚柚抽奖 " + std::to_string(::GetTickCount64());
    // The argument is quoted as a whole because the title contains a space.
    const test::ChildProcess app = StartStandIn(StandInAppPath(), "\"--title=" + title + "\"", folder / "record.txt");
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(WaitForStandInRecord(folder / "record.txt"));

    EXPECT_TRUE(TerminateProcessByName(title.c_str()));
    ASSERT_TRUE(app.WaitForExit(5000));
    EXPECT_EQ(app.exitCode(), 0);
}

TEST(TerminateProcessByName, EndsOneProcessOfThatExecutableNameIgnoringCase) {
    const ScratchFolder folder{"rtops_exe"};
    // A copy under a name of its own, so no other program's process matches.
    const std::string exeName = "StandIn" + std::to_string(::GetTickCount64()) + ".exe";
    ASSERT_TRUE(::CopyFileA(StandInAppPath().c_str(), (folder / exeName).c_str(), FALSE));
    test::ChildProcess first = StartStandIn(folder / exeName, "", folder / "first.txt");
    test::ChildProcess second = StartStandIn(folder / exeName, "", folder / "second.txt");
    ASSERT_TRUE(WaitForStandInRecord(folder / "first.txt"));
    ASSERT_TRUE(WaitForStandInRecord(folder / "second.txt"));

    std::string upperName = exeName;
    // Upper-casing the whole name checks that the name match ignores case.
    for (char& c : upperName) c = static_cast<char>(::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(TerminateProcessByName(upperName.c_str()));
    const HANDLE both[] = {first.handle(), second.handle()};
    // Returns once either of the two ends; WAIT_TIMEOUT would mean neither ended within five
    // seconds.
    ASSERT_NE(::WaitForMultipleObjects(2, both, FALSE, 5000), WAIT_TIMEOUT);
    ::Sleep(500);
    // After the pause, exactly one of the two having exited shows that one call ends a single
    // matching process, not every match.
    EXPECT_NE(first.WaitForExit(0), second.WaitForExit(0)) << "exactly one of the two is ended";

    // The second call ends the remaining process, so the third call finds nothing and must return
    // false.
    EXPECT_TRUE(TerminateProcessByName(upperName.c_str()));
    EXPECT_TRUE(first.WaitForExit(5000) && second.WaitForExit(5000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(TerminateProcessByName(upperName.c_str())) << "none left";
}

TEST(TerminateProcessByName, FailsWhenNoProcessMatches) {
    EXPECT_FALSE(TerminateProcessByName("no_such_program_for_the_test.exe"));
    // The empty name and null both count as no match.
    EXPECT_FALSE(TerminateProcessByName(""));
    EXPECT_FALSE(TerminateProcessByName(nullptr));
}

}  // namespace
}  // namespace setup::runtime
