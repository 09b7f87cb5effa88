// Starting the stand-in application directly (not through the operations
// under test) and ending it again, for the process tests.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include "tests/support/stand_in_record.h"

namespace setup::test {

class StandInProcess {
public:
    // Starts `program` with `arguments`, its record going to `recordPath`.
    StandInProcess(const std::string& program, const std::string& arguments, const std::string& recordPath) {
        ::SetEnvironmentVariableA(kStandInRecordVariable, recordPath.c_str());
        std::string commandLine = "\"" + program + "\" " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &started_)) {
            started_ = PROCESS_INFORMATION{};
        }
        ::SetEnvironmentVariableA(kStandInRecordVariable, nullptr);
    }
    ~StandInProcess() {
        if (!started_.hProcess) return;
        if (::WaitForSingleObject(started_.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(started_.hProcess, 1);
            ::WaitForSingleObject(started_.hProcess, 5000);
        }
        ::CloseHandle(started_.hThread);
        ::CloseHandle(started_.hProcess);
    }
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    bool started() const { return started_.hProcess != nullptr; }
    HANDLE process() const { return started_.hProcess; }
    DWORD id() const { return started_.dwProcessId; }
    bool EndsWithin(DWORD ms) const { return ::WaitForSingleObject(started_.hProcess, ms) == WAIT_OBJECT_0; }
    DWORD ExitCode() const {
        DWORD code = 0;
        ::GetExitCodeProcess(started_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION started_{};
};

// Ends every process whose executable is `exeName` (after a test that
// started one through the operation under test, which gives no handle).
inline void EndProcessesNamed(const char* exeName) {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry)) {
        if (::lstrcmpiA(entry.szExeFile, exeName) != 0) continue;
        if (const HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            ::TerminateProcess(process, 1);
            ::WaitForSingleObject(process, 5000);
            ::CloseHandle(process);
        }
    }
    ::CloseHandle(snapshot);
}

}  // namespace setup::test
