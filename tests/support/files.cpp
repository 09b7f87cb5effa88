#include "tests/support/files.h"

#include <windows.h>

#include <atomic>

#include "common/unique_resource.h"

namespace setup::test {
namespace {

void ListInto(const std::string& root, const std::string& relative, std::set<std::string>& found,
              bool recurse = true) {
    WIN32_FIND_DATAA data;
    const std::string pattern = root + (relative.empty() ? "" : "\\" + relative) + "\\*";
    const UniqueFindHandle find(::FindFirstFileA(pattern.c_str(), &data));
    if (!find) return;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        const std::string child = relative.empty() ? name : relative + "\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            found.insert(child + "\\");
            if (recurse) ListInto(root, child, found);
        } else {
            found.insert(child);
        }
    } while (::FindNextFileA(find.get(), &data));
}

}  // namespace

std::string TemporaryPath(const char* prefix) {
    // Named after this process and a count of its own, not by
    // GetTempFileNameA: a name it reserved and that was deleted again to leave
    // the path free can be handed to a test running beside this one at once.
    static std::atomic<unsigned> taken{0};
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    for (;;) {
        const std::string path = std::string(folder) + prefix + std::to_string(::GetCurrentProcessId()) + "-" +
                                 std::to_string(++taken) + ".tmp";
        if (!FileExists(path)) return path;
    }
}

bool FileExists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadWholeFile(const std::string& path) {
    // Sharing deletion too: a file that another process has just renamed into
    // place is still open for deletion in that process for a moment, and a
    // reader that does not share it is refused.
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const UniqueFile file(
        ::CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return "<missing>";
    std::string content;
    char buffer[65536];
    DWORD read = 0;
    while (::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) content.append(buffer, read);
    return content;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    const UniqueFile file(
        ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::string WindowsPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::set<std::string> ListTree(const std::string& root) {
    std::set<std::string> found;
    ListInto(root, "", found);
    return found;
}

std::set<std::string> ListFolder(const std::string& folder) {
    std::set<std::string> found;
    ListInto(folder, "", found, false);
    return found;
}

}  // namespace setup::test
