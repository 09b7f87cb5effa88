// The program's table of DLL functions: functions the installer calls
// without importing them, looked up by name at their first use and kept for
// later calls. Implemented here. The run time's start-up names the table
// (ProgramDllFunctions) and its end routine calls FreeLoadedLibraries; the
// wizard calls the typed helpers at the bottom.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "common/unique_resource.h"

namespace setup::runtime {

// Where a function lives: a library file name, or null for "the system
// libraries, searched in turn".
struct DllImport {
    const char* library;
    const char* function;
};

// Texts of the fatal error for a function that cannot be found (GBK).
inline constexpr char kSystemLibrariesName[] = "系统库";
inline constexpr char kMissingDllFunctionFormat[] = "找不到动态链接库 %s 中的函数 %s";

class DllFunctionTable {
public:
    explicit DllFunctionTable(std::vector<DllImport> imports);
    ~DllFunctionTable() = default;
    DllFunctionTable(const DllFunctionTable&) = delete;
    DllFunctionTable& operator=(const DllFunctionTable&) = delete;

    // The address of import `index`, looked up at its first use. A function
    // that cannot be found is a fatal run-time error whose message names the
    // library and the function: the call does not return.
    FARPROC Get(std::size_t index);

    // Get, typed as the function's own pointer type.
    template <typename Function>
    Function GetAs(std::size_t index) {
        // Through void*: FARPROC has no parameters, so a direct cast warns.
        return reinterpret_cast<Function>(reinterpret_cast<void*>(Get(index)));
    }

    // Frees every library loaded for the table; a later Get looks up again.
    void FreeLoadedLibraries() noexcept;

    std::size_t LoadedLibraryCount() const noexcept { return loaded_.size(); }

private:
    struct Entry {
        DllImport import;
        FARPROC address = nullptr;
    };
    FARPROC Resolve(const DllImport& import);
    // The function in one library, which stays loaded when it has it; null
    // when the library cannot be loaded or lacks the function.
    FARPROC FindIn(const char* library, const char* function);

    std::vector<Entry> entries_;
    std::vector<UniqueModule> loaded_;
};

// The installer's own imports, the indexes into ProgramDllFunctions().
enum ProgramDllFunction : std::size_t {
    kShellExecute = 0,
};

// The process's table, built at its first use.
DllFunctionTable& ProgramDllFunctions();

// Frees the libraries of the process's table; called by the end routine.
void FreeLoadedLibraries() noexcept;

// ShellExecuteA through the program's table.
HINSTANCE CallShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                           const char* folder, int show);

}  // namespace setup::runtime
