// ImportPatch: for as long as it lives, the calls that this program's own
// code makes to one function it imports from a DLL go to a replacement. Tests
// use it to make a system call fail the way it fails on a machine out of
// memory, with no hook in the product's code for it. The DLLs themselves, and
// the calls they make among themselves, keep the real function.
#pragma once

#include <windows.h>

namespace setup::test {

class ImportPatch {
public:
    // dll as the program imports it ("KERNEL32.dll"; case is ignored).
    ImportPatch(const char* dll, const char* function, const void* replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    // False when the program does not import the function from that DLL.
    bool Installed() const { return slot_ != nullptr; }

private:
    const void** slot_ = nullptr;
    const void* original_ = nullptr;
};

// The DLL's own `function`, for a replacement that watches the calls and
// passes them on: while the patch lives, the program's import leads back to
// the replacement.
template <typename Function>
Function DllFunction(const char* dll, const char* function) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA(dll), function)));
}

}  // namespace setup::test
