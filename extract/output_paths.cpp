#include "extract/output_paths.h"

#include <windows.h>

#include <new>

namespace setup::extract {

namespace {

constexpr char kBackslash[] = "\\";
constexpr char kSlash[] = "/";

// "\" and "/" both end a folder's name, as Windows reads a path; a character
// is never one when it only ends in the byte of "\".
bool IsFolderSeparator(const TextBuffer& character) noexcept {
    return character.Equals(kBackslash, 1) == 1 || character.Equals(kSlash, 1) == 1;
}

bool EndsWithSeparator(const TextBuffer& path) noexcept {
    TextBuffer tail;
    return path.Right(tail, 1) == 1 && IsFolderSeparator(tail);
}

bool IsFolder(const char* path) noexcept {
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// One folder, noted in `made` before it is made, so that none goes unnoted
// (there is no memory to note it after); the note goes again when this call
// did not make it. Another process may make the folder between the caller's
// look and this call: a folder there now serves as well, but is not ours to
// take back, so it stays unnoted. A file of that name is a failure.
bool MakeFolder(const char* folder, MadeFolders* made) noexcept {
    if (made) {
        try {
            made->emplace_back(folder);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    if (::CreateDirectoryA(folder, nullptr)) return true;
    if (made) made->pop_back();
    return IsFolder(folder);
}

}  // namespace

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

bool CreateFolderPath(const char* path, bool withParents, MadeFolders* made) noexcept {
    if (!withParents) return MakeFolder(path, made);
    TextBuffer folder;
    if (folder.Set(path) == 0) return false;
    // The last part is a folder too, with or without a separator after it.
    if (!EndsWithSeparator(folder) && !AppendBackslash(folder)) return false;
    TextBuffer character;
    TextBuffer prefix;
    const uint32_t characters = folder.CharCount();
    for (uint32_t p = 1; p <= characters; ++p) {
        // Each position holds a character, so an empty one means no memory.
        if (folder.Substring(character, static_cast<int>(p), 1) == 0) return false;
        if (!IsFolderSeparator(character)) continue;
        if (folder.Substring(prefix, 1, p) == 0) return false;
        if (!PathExists(prefix.Text()) && !MakeFolder(prefix.Text(), made)) return false;
    }
    return true;
}

}  // namespace setup::extract
