#include "runtime/operations/ini.h"

#include <windows.h>

namespace setup::runtime {

namespace {
bool IsEmpty(const char* text) { return !text || !*text; }
}  // namespace

bool WriteIniValue(const char* file, const char* section, const char* key, const char* value) {
    // WritePrivateProfileStringA deletes the key for a null value and the
    // whole section for a null key; neither is a write of a value.
    if (IsEmpty(file) || IsEmpty(section) || IsEmpty(key)) return false;
    return ::WritePrivateProfileStringA(section, key, value ? value : "", file) != FALSE;
}

}  // namespace setup::runtime
