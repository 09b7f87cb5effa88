/*
 * Writes one REG_SZ value under HKEY_LOCAL_MACHINE, the only root RootKey maps, after splitting
 * the caller's text into key path and value name at its last "\".
 */
#include "runtime/operations/registry.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "common/unique_resource.h"
#include "runtime/operations/texts.h"

namespace setup::runtime {

namespace {

HKEY RootKey(int root) {
    switch (root) {
        case kRegistryRootLocalMachine: return HKEY_LOCAL_MACHINE;
        default: return nullptr;
    }
}

}  // namespace

bool WriteRegistryValue(int root, const char* keyPathAndValueName, const char* value) {
    const HKEY rootKey = RootKey(root);
    // For "A\B\Name" split is 3, giving key path "A\B" and value name "Name"; "A\B\" gives an
    // empty value name, while a leading "\" gives 0 and an empty key path, refused like -1.
    const long split = FindLastCharacter(keyPathAndValueName, '\\');
    if (!rootKey || split <= 0) return false;
    const std::string keyPath(keyPathAndValueName, static_cast<std::size_t>(split));
    const char* valueName = keyPathAndValueName + split + 1;

    UniqueRegKey key;
    if (::RegCreateKeyExA(rootKey, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const char* text = value ? value : "";
    // The size counts the terminating NUL, so "abc" is stored as 4 bytes.
    const auto size = static_cast<DWORD>(std::strlen(text) + 1);
    return ::RegSetValueExA(key.get(), valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) ==
           ERROR_SUCCESS;
}

}  // namespace setup::runtime
