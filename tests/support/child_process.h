// A child process started from a command line, ended when the test lets go
// of it.
#pragma once

#include <windows.h>

#include <string>

#include "common/unique_resource.h"

namespace setup::test {

class ChildProcess {
public:
    explicit ChildProcess(const std::string& commandLine);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return process_.is_valid(); }
    DWORD id() const { return id_; }
    // Waits, serving the queue (WaitUntil), for the process to end; false on timeout.
    bool WaitForExit(DWORD timeoutMs);
    // The exit code as a signed number (-1 for 0xFFFFFFFF).
    int exitCode() const;

private:
    UniqueHandle process_;
    DWORD id_ = 0;
};

}  // namespace setup::test
