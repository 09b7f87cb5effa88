// A fresh folder under the temporary folder for one test, deleted with its
// contents when the test ends, and small file helpers around it.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace setup::testing {

class TempFolder {
public:
    explicit TempFolder(const char* tag = "rtops") {
        char base[MAX_PATH];
        ::GetTempPathA(MAX_PATH, base);
        // Wine reuses process ids from run to run, so the name also takes
        // the time and is tried until it is new.
        static unsigned counter = 0;
        do {
            path_ = std::string(base) + tag + "_" + std::to_string(::GetCurrentProcessId()) + "_" +
                    std::to_string(::GetTickCount64()) + "_" + std::to_string(++counter);
        } while (!::CreateDirectoryA(path_.c_str(), nullptr) && ::GetLastError() == ERROR_ALREADY_EXISTS);
    }
    ~TempFolder() {
        // SHFileOperation wants a list ended by two NULs.
        std::string list = path_ + '\0';
        SHFILEOPSTRUCTA operation{};
        operation.wFunc = FO_DELETE;
        operation.pFrom = list.c_str();
        operation.fFlags = FOF_NO_UI;
        ::SHFileOperationA(&operation);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

inline bool WriteTextFile(const std::string& path, const std::string& content) {
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == content.size();
}

// The whole file, or "<missing>" when it cannot be opened.
inline std::string ReadTextFile(const std::string& path) {
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    std::string content;
    char buffer[65536];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) content.append(buffer, read);
    ::CloseHandle(file);
    return content;
}

inline bool PathExists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace setup::testing
