/*
 * Starts programs with CreateProcessA and ends running ones. To find the one to end, it looks for
 * a top-level window with the given title first, then for the executable name in a process
 * snapshot. Each handle taken from the system is held in a UniqueHandle or UniqueFile, so every
 * return path closes it.
 */
#include "runtime/operations/processes.h"

#include <tlhelp32.h>

#include <cstring>
#include <vector>

#include "common/unique_resource.h"

namespace setup::runtime {

namespace {

// Upper bound for WaitForInputIdle, so a started program that never settles into waiting for input
// holds the caller for at most a second.
constexpr DWORD kIdleWaitMilliseconds = 1000;

bool TerminateProcessById(DWORD processId) {
    const UniqueHandle process(::OpenProcess(PROCESS_TERMINATE, FALSE, processId));
    return process && ::TerminateProcess(process.get(), 0) != FALSE;
}

DWORD FindProcessByExeName(const char* name) {
    const UniqueFile snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return 0;
    PROCESSENTRY32 entry{};
    // Process32First refuses an entry whose dwSize is not set to the structure's size.
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot.get(), &entry); more; more = ::Process32Next(snapshot.get(), &entry)) {
        // The first match in snapshot order wins; 0 means none found, which both callers test for.
        if (::lstrcmpiA(entry.szExeFile, name) == 0) return entry.th32ProcessID;
    }
    return 0;
}

}  // namespace

bool RunProgram(const char* commandLine, bool wait, int show) {
    if (!commandLine || !*commandLine) return false;
    // CreateProcessA may write into the command line, so it gets a copy.
    std::vector<char> line(commandLine, commandLine + std::strlen(commandLine) + 1);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        return false;
    }
    // Both handles are owned from here, so they close on return while the started process keeps
    // running; only the process handle is used for waiting.
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    if (wait) {
        ::WaitForSingleObject(process.get(), INFINITE);
    } else {
        ::WaitForInputIdle(process.get(), kIdleWaitMilliseconds);
    }
    return true;
}

bool TerminateProcessByName(const char* name) {
    // An empty title would match some untitled window of another program.
    if (!name || !*name) return false;
    if (const HWND window = ::FindWindowA(nullptr, name)) {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window, &processId);
        // A window that vanished between the two calls leaves processId at 0, which counts as not
        // found.
        return processId != 0 && TerminateProcessById(processId);
    }
    const DWORD processId = FindProcessByExeName(name);
    return processId != 0 && TerminateProcessById(processId);
}

}  // namespace setup::runtime
