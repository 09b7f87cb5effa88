// The program's table of DLL functions: ShellExecuteA and
// MakeSureDirectoryPathExists looked up once and used for real, and a
// function that cannot be found stopping a child process with the fatal box.
#include "runtime/operations/dll_functions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/desktop.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/stand_in_record.h"

namespace setup::runtime {
namespace {

using test::StandInAppPath;
using test::ScratchFolder;
using test::WaitForStandInRecord;

class ProgramDllFunctionsTest : public ::testing::Test {
protected:
    // Freeing before and after every test makes each one start with no library loaded in the
    // shared table, so the library counts start at zero.
    void SetUp() override { FreeLoadedLibraries(); }
    void TearDown() override { FreeLoadedLibraries(); }
};

TEST_F(ProgramDllFunctionsTest, ShellExecuteIsFoundInTheShellLibraryOnceAndStartsAProgram) {
    const ScratchFolder folder{"rtops_shell"};
    const std::string record = folder / "record.txt";
    // Set just before the call so the started program inherits the record path, and cleared right
    // after so later children do not.
    ASSERT_TRUE(::SetEnvironmentVariableA(test::kStandInRecordVariable, record.c_str()));
    const HINSTANCE result = CallShellExecute(nullptr, "open", StandInAppPath().c_str(), "--exit --from-shell",
                                              folder.path().c_str(), SW_SHOWNORMAL);
    ::SetEnvironmentVariableA(test::kStandInRecordVariable, nullptr);

    // ShellExecute reports success with a value greater than 32.
    EXPECT_GT(reinterpret_cast<INT_PTR>(result), 32);
    const auto started = WaitForStandInRecord(record);
    ASSERT_TRUE(started);
    EXPECT_NE(started->commandLine.find("--exit --from-shell"), std::string::npos) << started->commandLine;
    EXPECT_EQ(started->currentFolder, folder.path());

    const HMODULE shell = ::GetModuleHandleA("shell32.dll");
    ASSERT_NE(shell, nullptr);
    // The table's entry must be the very address that GetProcAddress gives from the shell32
    // already loaded in this process.
    EXPECT_EQ(ProgramDllFunctions().Get(kShellExecute), ::GetProcAddress(shell, "ShellExecuteA"));
    EXPECT_EQ(ProgramDllFunctions().LoadedLibraryCount(), 1u) << "looked up once, kept for later calls";
}

TEST_F(ProgramDllFunctionsTest, MakeSureDirectoryPathExistsCreatesParentsFirst) {
    const ScratchFolder folder{"rtops_dirs"};
    // With the final backslash, every component down to the last is created, parents first.
    const std::string withSlash = folder / "岚柚抽奖软件\\一\\二\\";
    EXPECT_TRUE(CallMakeSureDirectoryPathExists(withSlash.c_str()));
    EXPECT_TRUE(test::FileExists(withSlash));

    // Without the final "\" the last component is taken for a file name.
    const std::string withoutSlash = folder / "draw\\lanyou";
    EXPECT_TRUE(CallMakeSureDirectoryPathExists(withoutSlash.c_str()));
    EXPECT_TRUE(test::FileExists(folder / "draw"));
    EXPECT_FALSE(test::FileExists(withoutSlash));
    // Both calls went through the one library the table loaded on the first call.
    EXPECT_EQ(ProgramDllFunctions().LoadedLibraryCount(), 1u);
}

TEST_F(ProgramDllFunctionsTest, FreeingTheLibrariesMakesTheNextCallLookUpAgain) {
    const ScratchFolder folder{"rtops_free"};
    ASSERT_TRUE(CallMakeSureDirectoryPathExists((folder / "a\\").c_str()));
    ASSERT_EQ(ProgramDllFunctions().LoadedLibraryCount(), 1u);
    FreeLoadedLibraries();
    EXPECT_EQ(ProgramDllFunctions().LoadedLibraryCount(), 0u);
    // After freeing, the next call finds the function again and loads its library once more.
    EXPECT_TRUE(CallMakeSureDirectoryPathExists((folder / "b\\").c_str()));
    EXPECT_TRUE(test::FileExists(folder / "b"));
    EXPECT_EQ(ProgramDllFunctions().LoadedLibraryCount(), 1u);
}

// The child side of the next test: run only in a child process that the
// parent starts with the import to look up in this variable.
constexpr char kChildImportVariable[] = "RTOPS_CHILD_DLL_IMPORT";

TEST(DllFunctionTableChild, LooksUpTheImportNamedByTheParent) {
    const char* import = std::getenv(kChildImportVariable);
    // Skipped in a normal run, where the variable is not set.
    if (!import) GTEST_SKIP() << "runs only as the child of MissingFunctionStopsTheProgramWithABox";
    const std::string entry = import;
    // The entry has the form "library|function". An empty library part becomes null, and for that
    // case the parent expects the box to name kSystemLibrariesName.
    const std::string library = entry.substr(0, entry.find('|'));
    const std::string function = entry.substr(entry.find('|') + 1);
    DllFunctionTable table(std::vector<DllImport>{{library.empty() ? nullptr : library.c_str(), function.c_str()}});
    // Looking up a missing function must show the box and end the process, so reaching the next
    // line is a failure in the child.
    table.Get(0);
    ADD_FAILURE() << "the lookup of a missing function returned";
}

TEST(DllFunctionTable, MissingFunctionStopsTheProgramWithABoxNamingLibraryAndFunction) {
    char ownPath[MAX_PATH];
    ASSERT_NE(::GetModuleFileNameA(nullptr, ownPath, MAX_PATH), 0u);
    const struct {
        const char* name;
        const char* import;
        const char* library;
        const char* function;
    } cases[] = {
        {"function missing in a library", "kernel32.dll|NoSuchFunctionOfTheTable", "kernel32.dll",
         "NoSuchFunctionOfTheTable"},
        {"library missing", "no_such_library_of_the_table.dll|Anything", "no_such_library_of_the_table.dll",
         "Anything"},
        {"not in any system library", "|NoSuchSystemFunction", kSystemLibrariesName, "NoSuchSystemFunction"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetEnvironmentVariableA(kChildImportVariable, c.import);
        // The child is this same test program, run with only the child test selected.
        const std::string commandLine = std::string("\"") + ownPath + "\" --gtest_filter=DllFunctionTableChild.*";
        // The child's report would only clutter ours.
        const test::ChildProcess child(commandLine, test::ChildOutput::Discarded);
        ::SetEnvironmentVariableA(kChildImportVariable, nullptr);
        ASSERT_TRUE(child.started());

        HWND box = nullptr;
        test::PollUntil(
            [&] {
                // "#32770" is the window class of a dialog box, which a message box also uses.
                box = test::FindTopLevelWindowOfClass(child.id(), L"#32770");
                return box != nullptr;
            },
            20000);
        ASSERT_NE(box, nullptr) << "no error box appeared";
        // The box's title and its static texts are compared as GBK text.
        EXPECT_EQ(test::WindowText(box), "错误");
        const std::string text = test::ChildTexts(box, "Static");
        EXPECT_NE(text.find("运行时出错!"), std::string::npos) << text;
        EXPECT_NE(text.find(c.library), std::string::npos) << text;
        EXPECT_NE(text.find(c.function), std::string::npos) << text;

        const HWND ok = test::FindChild(box, "Button");
        ASSERT_NE(ok, nullptr);
        // A real mouse click on the box's only button closes it.
        test::ClickAt(test::CentreOf(ok));
        ASSERT_TRUE(child.WaitForExit(20000)) << "the box did not close on OK";
        // The process must end with exit code -1 once OK is pressed.
        EXPECT_EQ(child.exitCode(), -1);
    }
}

}  // namespace
}  // namespace setup::runtime
