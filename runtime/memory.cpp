/*
 * Wraps the process heap as the run time's allocator: blocks come zero-filled, a failed allocation
 * never returns, freeing skips anything inside the program image, and text copies turn the empty
 * text into null.
 */
#include "runtime/memory.h"

#include <windows.h>

#include <cstring>

#include "runtime/fatal_error.h"

namespace setup::runtime {

void* RtAlloc(std::size_t size) {
    // A request for 0 bytes still gets a 1-byte block, so a null block only ever means failure.
    void* block = ::HeapAlloc(::GetProcessHeap(), HEAP_ZERO_MEMORY, size ? size : 1);
    if (!block) RaiseAllocationFailure(size);
    return block;
}

bool IsInProgramImage(const void* address) noexcept {
    // The image spans from its base to base plus SizeOfImage of the PE optional header; literal
    // texts lie inside it.
    auto* base = reinterpret_cast<const BYTE*>(::GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    auto* p = static_cast<const BYTE*>(address);
    return p >= base && p < base + nt->OptionalHeader.SizeOfImage;
}

void RtFree(void* block) noexcept {
    if (!block || IsInProgramImage(block)) return;
    ::HeapFree(::GetProcessHeap(), 0, block);
}

char* CopyRuntimeText(const char* text) {
    if (!text || !*text) return nullptr;
    const std::size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(RtAlloc(size));
    std::memcpy(copy, text, size);
    return copy;
}

TextArray CopyRuntimeTexts(std::initializer_list<const char*> texts) {
    TextArray copies;
    copies.reserve(texts.size());
    for (const char* text : texts) copies.emplace_back(CopyRuntimeText(text));
    return copies;
}

}  // namespace setup::runtime
