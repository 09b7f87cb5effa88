/*
 * Redirects one imported function of the running executable by rewriting its slot in the import
 * address table. FindImportSlot walks the executable's PE headers to that slot. ImportPatch saves
 * the slot's value, writes the replacement, and writes the saved value back on destruction. Only
 * the executable's own table changes, so DLLs keep calling the real function.
 */
#include "tests/support/import_patch.h"

#include <windows.h>

#include <cstdint>

namespace setup::test {

namespace {

// The program's import address table slot through which it calls `function`
// of `dll`, or null.
const void** FindImportSlot(const char* dll, const char* function) {
    // The executable's base address. Every RVA in the headers is added to it.
    auto* const image = reinterpret_cast<const BYTE*>(::GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // No import directory means there is no slot, and the patch reports not installed.
    if (imports.VirtualAddress == 0) return nullptr;

    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image + imports.VirtualAddress);
         library->Name != 0; ++library) {
        // DLL names are compared ignoring case, and function names exactly.
        if (::lstrcmpiA(reinterpret_cast<const char*>(image + library->Name), dll) != 0) continue;
        // The names stand in the lookup table, the addresses in the address
        // table beside it, entry for entry.
        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(image + library->OriginalFirstThunk);
        auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(const_cast<BYTE*>(image) + library->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(image + names->u1.AddressOfData);
            if (::lstrcmpA(reinterpret_cast<const char*>(byName->Name), function) == 0) {
                return reinterpret_cast<const void**>(&addresses->u1.Function);
            }
        }
    }
    return nullptr;
}

// The address table may be read-only. It is made writable for this one pointer, then its previous
// protection is restored.
void WriteSlot(const void** slot, const void* value) {
    DWORD previous = 0;
    ::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous);
    *slot = value;
    ::VirtualProtect(slot, sizeof *slot, previous, &previous);
}

}  // namespace

ImportPatch::ImportPatch(const char* dll, const char* function, const void* replacement)
    : slot_(FindImportSlot(dll, function)) {
    if (slot_ == nullptr) return;
    // Saved before overwriting, so the destructor can put it back.
    original_ = *slot_;
    WriteSlot(slot_, replacement);
}

ImportPatch::~ImportPatch() {
    if (slot_ != nullptr) WriteSlot(slot_, original_);
}

}  // namespace setup::test
