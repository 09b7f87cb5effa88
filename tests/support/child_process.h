// A child process started from a command line, ended when the test lets go
// of it; and ending every process of an executable name, for programs that
// the code under test starts without handing out a handle.
#pragma once

#include <windows.h>

#include <string>

#include "common/unique_resource.h"

namespace setup::test {

// Where the child's standard output and error go.
enum class ChildOutput {
    Shared,     // to the test's own (the child's report shows in the test's log)
    Discarded,  // nowhere (a child whose report would only clutter the test's)
};

class ChildProcess {
public:
    explicit ChildProcess(const std::string& commandLine, ChildOutput output = ChildOutput::Shared);
    // Ends a child still running and waits for it to be gone, so that the
    // files it holds open can be deleted after it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return process_.is_valid(); }
    DWORD id() const { return id_; }
    HANDLE handle() const { return process_.get(); }
    // Waits, serving the queue (WaitUntil), for the process to end; false on
    // timeout. WaitForExit(0) tells whether it has ended.
    bool WaitForExit(DWORD timeoutMs) const;
    // The exit code as a signed number (-1 for 0xFFFFFFFF).
    int exitCode() const;

private:
    UniqueHandle process_;
    DWORD id_ = 0;
};

// Ends every process whose executable is `exeName` (compared ignoring case)
// and waits for each to be gone.
void EndProcessesNamed(const char* exeName);

}  // namespace setup::test
