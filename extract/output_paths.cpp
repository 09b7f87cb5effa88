#include "extract/output_paths.h"

#include <windows.h>

namespace setup {

namespace {
constexpr char kBackslash[] = "\\";
}

bool PathExists(const char* path) noexcept {
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool AppendBackslash(TextBuffer& path) noexcept {
    TextBuffer tail;
    path.Right(tail, 1);
    if (path.Text() == nullptr || tail.Equals(kBackslash, 1) == 0) path.Append(kBackslash);
    return true;
}

void BuildOutputPath(const TextBuffer& target, const char* entryName, TextBuffer& outputPath) noexcept {
    outputPath.Assign(target);
    AppendBackslash(outputPath);
    TextBuffer name;
    name.Set(entryName);
    name.ReplaceByte('/', '\\');
    outputPath.Append(name.Text());
}

bool CreateFolderPath(const char* path, bool withParents) noexcept {
    if (!withParents) return ::CreateDirectoryA(path, nullptr) != FALSE;
    TextBuffer folder;
    folder.Set(path);
    AppendBackslash(folder);
    TextBuffer prefix;
    const uint32_t characters = folder.CharCount();
    for (uint32_t p = 1; p <= characters; ++p) {
        if (folder.SubstringEqualsText(kBackslash, static_cast<int>(p), 1, 1) == 0) continue;
        folder.Substring(prefix, 1, p);
        if (!PathExists(prefix.Text()) && !::CreateDirectoryA(prefix.Text(), nullptr)) return false;
    }
    return true;
}

}  // namespace setup
