#include "tests/support/child_process.h"

#include <vector>

#include "tests/support/waiting.h"

namespace setup::test {

ChildProcess::ChildProcess(const std::string& commandLine) {
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        process_.reset(info.hProcess);
        id_ = info.dwProcessId;
        ::CloseHandle(info.hThread);
    }
}

ChildProcess::~ChildProcess() {
    if (process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) ::TerminateProcess(process_.get(), 99);
}

bool ChildProcess::WaitForExit(DWORD timeoutMs) {
    if (!process_) return false;
    return WaitUntil([&] { return ::WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }, timeoutMs);
}

int ChildProcess::exitCode() const {
    DWORD code = 0;
    if (!process_ || !::GetExitCodeProcess(process_.get(), &code)) return 99;
    return static_cast<int>(code);
}

}  // namespace setup::test
