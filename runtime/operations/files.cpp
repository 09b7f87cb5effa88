#include "runtime/operations/files.h"

#include <windows.h>

#include <algorithm>

#include "common/unique_resource.h"
#include "runtime/operations/texts.h"

namespace setup::runtime {

bool FileExists(const char* path) {
    if (!path || !*path || EndsWithBackslash(path)) return false;
    WIN32_FIND_DATAA found;
    const UniqueFindHandle search(::FindFirstFileA(path, &found));
    return search.is_valid();
}

bool RemoveFile(const char* path) {
    if (!path || !*path) return false;
    return ::DeleteFileA(path) != FALSE;
}

bool WriteBytesToFile(const char* path, const ByteSet& bytes) {
    if (!path || !*path) return false;
    UniqueFile file(::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    // Nothing was written: a file in the way (read-only, held open by
    // another program) is not ours to delete.
    if (!file) return false;

    // From here on the file is this call's: created, or an earlier one cut
    // to nothing. A file cut short by a full disk would pass for a whole
    // one, so it goes again when any byte of it is not written.
    const auto fail = [&file, path] {
        file.reset();
        ::DeleteFileA(path);
        return false;
    };
    // WriteFile may write less than asked (a pipe, a full disk); carry on
    // from where it stopped until every byte is out or a write fails.
    const unsigned char* next = bytes.bytes;
    std::uint32_t left = bytes.bytes ? bytes.size : 0;
    while (left > 0) {
        const DWORD chunk = std::min<std::uint32_t>(left, 1u << 24);
        DWORD written = 0;
        if (!::WriteFile(file.get(), next, chunk, &written, nullptr) || written == 0) return fail();
        next += written;
        left -= written;
    }
    if (::CloseHandle(file.release()) == FALSE) return fail();
    return true;
}

}  // namespace setup::runtime
