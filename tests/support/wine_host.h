// The Linux host under wine, for what wine's Win32 layer cannot make itself:
// symbolic links (CreateSymbolicLinkA is a stub that creates nothing, and
// FSCTL_SET_REPARSE_POINT is not supported) and extra drive letters
// (DefineDosDeviceA has no effect). Wine lists a Unix symbolic link as a
// folder or file with FILE_ATTRIBUTE_REPARSE_POINT, and maps a link in the
// prefix's "dosdevices" folder to a drive letter. On Windows these helpers
// report failure and the tests that need them use Windows' own means.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "common/unique_resource.h"
#include "tests/support/files.h"
#include "tests/support/waiting.h"

namespace setup::test {

inline std::optional<std::string> UnixPathOf(const std::string& windowsPath) {
    using UnixNameFn = char*(CDECL*)(LPCWSTR);
    const HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
    const auto unixName = reinterpret_cast<UnixNameFn>(
        reinterpret_cast<void*>(::GetProcAddress(kernel, "wine_get_unix_file_name")));
    if (!unixName) return std::nullopt;
    wchar_t wide[MAX_PATH];
    if (!::MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH)) return std::nullopt;
    char* name = unixName(wide);
    if (!name) return std::nullopt;
    std::string result = name;
    ::HeapFree(::GetProcessHeap(), 0, name);
    return result;
}

// Starts a host program (wine starts Linux executables too). Wine does not
// let the caller wait for a Linux process, so callers poll for its effect.
inline bool RunHostProgram(std::string commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &started)) {
        return false;
    }
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    return true;
}

// Removes a link made by MakeSymbolicLink. Under wine through the host:
// wine's DeleteFileA on a link to a file deletes the file it points to.
inline void RemoveSymbolicLink(const std::string& linkPath) {
    if (const auto unixLink = UnixPathOf(linkPath)) {
        RunHostProgram("/bin/rm -f \"" + *unixLink + "\"");
        PollUntil([&] { return !FileExists(linkPath); });
        return;
    }
    if (!::RemoveDirectoryA(linkPath.c_str())) ::DeleteFileA(linkPath.c_str());
}

// A symbolic link at `linkPath` to `targetPath`; true when the link exists
// afterwards and is listed as a link (a reparse point). Wine lists a Unix
// link to a folder that way, but a link to a file as a plain file: such a
// link is removed again and the call answers false.
inline bool MakeSymbolicLink(const std::string& linkPath, const std::string& targetPath, bool folder) {
    const DWORD flags = (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | 0x2 /* unprivileged create */;
    ::CreateSymbolicLinkA(linkPath.c_str(), targetPath.c_str(), flags);
    if (!FileExists(linkPath)) {
        const auto unixLink = UnixPathOf(linkPath);
        const auto unixTarget = UnixPathOf(targetPath);
        if (!unixLink || !unixTarget) return false;
        RunHostProgram("/bin/ln -s \"" + *unixTarget + "\" \"" + *unixLink + "\"");
        PollUntil([&] { return FileExists(linkPath); });
    }
    const DWORD attributes = ::GetFileAttributesA(linkPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
    RemoveSymbolicLink(linkPath);
    return false;
}

}  // namespace setup::test
