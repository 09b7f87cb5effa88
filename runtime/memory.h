// The run time's allocator. Every text handed across the run time, the kit,
// the wizard and the ZIP component comes from here and is released by its
// receiver with RtFree.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace setup::runtime {

// A block of `size` bytes from the process heap, zero-filled. Running out of
// memory is a fatal run-time error ("分配 %d 字节内存失败!"): never returns null.
void* RtAlloc(std::size_t size);

// Releases a block of RtAlloc. Null, and a text that lies in the program's
// constant data (a literal handed over as-is), are ignored.
void RtFree(void* block) noexcept;

// A copy of `text` from RtAlloc, or null for a null or empty text (the empty
// text and the absent text are one value).
char* CopyRuntimeText(const char* text);

struct RtFreeDeleter {
    void operator()(void* block) const noexcept { RtFree(block); }
};

// An owned text of the run time's allocator; null is the empty text.
using RtText = std::unique_ptr<char, RtFreeDeleter>;

// A list of owned texts. The run time's operations number entries from 1;
// here entry k is element k - 1.
using TextArray = std::vector<RtText>;

// Copies of `texts`, in order (CopyRuntimeText for each), e.g. the captions
// handed to a message box.
TextArray CopyRuntimeTexts(std::initializer_list<const char*> texts);

// Whether `address` lies inside this program's own image (its constant data
// among it), where RtFree must not free.
bool IsInProgramImage(const void* address) noexcept;

}  // namespace setup::runtime
