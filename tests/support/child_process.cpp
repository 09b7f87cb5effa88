/*
 * Starts a child process from a command line and owns its process handle. Destroying it ends a
 * child still running with code 99, waiting up to 5 s. exitCode also gives 99 when there is no
 * process or the query fails, so a failed start reads like a child the test ended.
 * EndProcessesNamed ends every process whose file name matches, ignoring case.
 */
#include "tests/support/child_process.h"

#include <tlhelp32.h>

#include <vector>

#include "tests/support/waiting.h"

namespace setup::test {
namespace {

constexpr UINT kEndedByTestCode = 99;
constexpr DWORD kEndWaitMs = 5000;

void End(HANDLE process) {
    // A child that has already ended is left alone, so its own exit code stays readable.
    if (::WaitForSingleObject(process, 0) != WAIT_TIMEOUT) return;
    ::TerminateProcess(process, kEndedByTestCode);
    ::WaitForSingleObject(process, kEndWaitMs);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& commandLine, ChildOutput output) {
    // CreateProcessA may write into the command line, so it gets a writable copy ended by a NUL.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // With the standard handles asked for and none given, the child writes nowhere.
    if (output == ChildOutput::Discarded) startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION info{};
    if (::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        process_.reset(info.hProcess);
        id_ = info.dwProcessId;
        ::CloseHandle(info.hThread);
    }
}

ChildProcess::~ChildProcess() {
    if (process_) End(process_.get());
}

bool ChildProcess::WaitForExit(DWORD timeoutMs) const {
    if (!process_) return false;
    return WaitUntil([&] { return ::WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }, timeoutMs);
}

int ChildProcess::exitCode() const {
    DWORD code = 0;
    if (!process_ || !::GetExitCodeProcess(process_.get(), &code)) return kEndedByTestCode;
    return static_cast<int>(code);
}

void EndProcessesNamed(const char* exeName) {
    const UniqueFile snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot.get(), &entry); more; more = ::Process32Next(snapshot.get(), &entry)) {
        if (::lstrcmpiA(entry.szExeFile, exeName) != 0) continue;
        const UniqueHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID));
        if (process) End(process.get());
    }
}

}  // namespace setup::test
