#include "runtime/operations/dll_functions.h"

#include <cstdio>
#include <string>

#include "runtime/fatal_error.h"

namespace setup::runtime {

namespace {

// The libraries searched, in this order, for an import without a library.
constexpr const char* kSystemLibraries[] = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll",
    "ole32.dll",    "oleaut32.dll", "comctl32.dll", "comdlg32.dll",
};

// Libraries are loaded from the Windows system folder only: the installer
// runs elevated from wherever it was downloaded, and a DLL of the same name
// lying next to it must never be loaded in place of Windows' own.
UniqueModule LoadSystemLibrary(const char* name) {
    char folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return UniqueModule();
    const std::string path = std::string(folder) + "\\" + name;
    return UniqueModule(::LoadLibraryA(path.c_str()));
}

[[noreturn]] void RaiseMissingFunction(const DllImport& import) {
    char message[512];
    std::snprintf(message, sizeof message, kMissingDllFunctionFormat,
                  import.library ? import.library : kSystemLibrariesName, import.function);
    RaiseFatalError(message);
}

}  // namespace

DllFunctionTable::DllFunctionTable(std::vector<DllImport> imports) {
    entries_.reserve(imports.size());
    for (const DllImport& import : imports) entries_.push_back(Entry{import});
}

FARPROC DllFunctionTable::Get(std::size_t index) {
    Entry& entry = entries_.at(index);
    if (!entry.address) entry.address = Resolve(entry.import);
    return entry.address;
}

FARPROC DllFunctionTable::Resolve(const DllImport& import) {
    if (import.library) {
        if (const FARPROC address = FindIn(import.library, import.function)) return address;
    } else {
        for (const char* library : kSystemLibraries) {
            if (const FARPROC address = FindIn(library, import.function)) return address;
        }
    }
    RaiseMissingFunction(import);
}

FARPROC DllFunctionTable::FindIn(const char* library, const char* function) {
    UniqueModule module = LoadSystemLibrary(library);
    if (!module) return nullptr;
    const FARPROC address = ::GetProcAddress(module.get(), function);
    // A library that does not have the function is freed again at once.
    if (address) loaded_.push_back(std::move(module));
    return address;
}

void DllFunctionTable::FreeLoadedLibraries() noexcept {
    for (Entry& entry : entries_) entry.address = nullptr;
    loaded_.clear();
}

DllFunctionTable& ProgramDllFunctions() {
    static DllFunctionTable table({
        {nullptr, "ShellExecuteA"},  // kShellExecute
    });
    return table;
}

void FreeLoadedLibraries() noexcept { ProgramDllFunctions().FreeLoadedLibraries(); }

HINSTANCE CallShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                           const char* folder, int show) {
    using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
    const auto shellExecute = ProgramDllFunctions().GetAs<ShellExecuteFn>(kShellExecute);
    return shellExecute(owner, verb, file, parameters, folder, show);
}

}  // namespace setup::runtime
