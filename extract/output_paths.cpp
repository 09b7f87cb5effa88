#include "extract/output_paths.h"

#include <windows.h>

namespace setup::extract {

namespace {
constexpr char kBackslash[] = "\\";
}

bool PathExists(const char* path) noexcept {
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool AppendBackslash(TextBuffer& path) noexcept {
    if (path.Text() == nullptr) return path.Append(kBackslash) == 1;
    TextBuffer tail;
    if (path.Right(tail, 1) == 0) return false;
    return tail.Equals(kBackslash, 1) == 1 || path.Append(kBackslash) == 1;
}

bool BuildOutputPath(const TextBuffer& target, const char* entryName, TextBuffer& outputPath) noexcept {
    // A path cut short by a failed step must not be used: it would lead to
    // the drive's root or beside the target.
    const auto fail = [&outputPath] {
        outputPath.Clear();
        return false;
    };
    if (outputPath.Assign(target) == 0 || !AppendBackslash(outputPath)) return fail();
    // An empty name names the target folder itself.
    if (entryName == nullptr || entryName[0] == '\0') return true;
    TextBuffer name;
    if (name.Set(entryName) == 0) return fail();
    name.ReplaceByte('/', '\\');
    if (outputPath.Append(name.Text()) == 0) return fail();
    return true;
}

bool CreateFolderPath(const char* path, bool withParents) noexcept {
    if (!withParents) return ::CreateDirectoryA(path, nullptr) != FALSE;
    TextBuffer folder;
    if (folder.Set(path) == 0 || !AppendBackslash(folder)) return false;
    TextBuffer character;
    TextBuffer prefix;
    const uint32_t characters = folder.CharCount();
    for (uint32_t p = 1; p <= characters; ++p) {
        // Each position holds a character, so an empty one means no memory.
        if (folder.Substring(character, static_cast<int>(p), 1) == 0) return false;
        if (character.Equals(kBackslash, 1) == 0) continue;
        if (folder.Substring(prefix, 1, p) == 0) return false;
        if (!PathExists(prefix.Text()) && !::CreateDirectoryA(prefix.Text(), nullptr)) return false;
    }
    return true;
}

}  // namespace setup::extract
