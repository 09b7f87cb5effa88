/*
 * Keeps one NUL-terminated ANSI text in a fixed global block sized to it, with its byte length and
 * character count recomputed by MeasureBytes and CountChars after every change. Set and Append
 * build the new block first and take it only when every step worked, and the positional operations
 * walk the text character by character with IsLeadByte so a trail byte is never read as a
 * character of its own.
 */
#include "extract/text_buffer.h"

#include <windows.h>

namespace setup::extract {

namespace {

// A fixed, zero-filled block of `bytes` bytes; its handle is its address.
HGLOBAL AllocateZeroed(uint32_t bytes) noexcept {
    return ::GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, bytes);
}

char* AddressOf(const UniqueGlobal& block) noexcept {
    // A GMEM_FIXED block's handle is its address, so the handle is only recast, never locked.
    return static_cast<char*>(static_cast<void*>(block.get()));
}

}  // namespace

bool IsLeadByte(unsigned char byte) noexcept {
    return ::IsDBCSLeadByte(byte) != FALSE;
}

int TextBuffer::Clear() noexcept {
    block_.reset();
    text_ = nullptr;
    charCount_ = 0;
    byteLength_ = 0;
    return 1;
}

int TextBuffer::Set(const char* source) noexcept {
    Clear();
    const uint32_t bytes = static_cast<uint32_t>(::lstrlenA(source)) + 1;
    // The empty text is never stored: the buffer stays cleared, as Clear ran first, and the result
    // is 0.
    if (bytes == 1) return 0;
    UniqueGlobal block(AllocateZeroed(bytes));
    if (!block) return 0;
    if (::lstrcpyA(AddressOf(block), source) == nullptr) return 0;
    block_ = std::move(block);
    text_ = AddressOf(block_);
    MeasureBytes();
    CountChars();
    return 1;
}

int TextBuffer::Assign(const TextBuffer& other) noexcept {
    Clear();
    return Set(other.text_);
}

int TextBuffer::Append(const char* addition) noexcept {
    if (!block_) return Set(addition);
    const uint32_t added = static_cast<uint32_t>(::lstrlenA(addition));
    if (added == 0) return 0;
    // byteLength_ already counts the old NUL, so this holds the old text, the addition and one
    // NUL: "ab" (3 bytes) plus "cd" (2) gives a 5-byte block. On failure the old block stays.
    UniqueGlobal block(AllocateZeroed(byteLength_ + added));
    if (!block) return 0;
    if (::lstrcpyA(AddressOf(block), text_) == nullptr) return 0;
    if (::lstrcatA(AddressOf(block), addition) == nullptr) return 0;
    block_ = std::move(block);
    text_ = AddressOf(block_);
    MeasureBytes();
    CountChars();
    return 1;
}

void TextBuffer::ReplaceByte(char from, char to) noexcept {
    for (char* c = text_; c != nullptr && *c != '\0'; ++c) {
        if (*c == from) *c = to;
    }
}

int TextBuffer::Right(TextBuffer& dest, uint32_t n) const noexcept {
    if (n > charCount_) return 0;
    // For 5 characters and n = 2 the start is 4, giving characters 4 and 5; n of 0 starts past the
    // end and gives 0 with dest empty.
    return Substring(dest, static_cast<int>(charCount_ - n + 1), n);
}

int TextBuffer::Substring(TextBuffer& dest, int start, uint32_t len) const noexcept {
    if (!block_ || (start < 1 && len == 0)) return 0;
    // A start below 1 is never reached: the walk runs to the end and the
    // sub-string comes out empty.
    uint32_t pos = start < 1 ? byteLength_ : SkipChars(static_cast<uint32_t>(start - 1));

    // Each character takes at most two bytes, plus one for the NUL; a len too large for a 32-bit
    // block fails with dest cleared.
    const uint64_t scratchBytes = 2ull * len + 1;
    if (scratchBytes > 0xFFFFFFFFull) return dest.Clear(), 0;
    UniqueGlobal scratch(AllocateZeroed(static_cast<uint32_t>(scratchBytes)));
    if (!scratch) return dest.Clear(), 0;
    char* out = AddressOf(scratch);
    uint32_t copied = 0;
    while (copied < len && pos < byteLength_ && text_[pos] != '\0') {
        // A lead byte just before the NUL is copied alone as one character, as CountChars also
        // counts it.
        const bool pair = IsLeadByte(static_cast<unsigned char>(text_[pos])) && text_[pos + 1] != '\0';
        *out++ = text_[pos++];
        if (pair) *out++ = text_[pos++];
        ++copied;
    }
    return dest.Set(AddressOf(scratch));
}

int TextBuffer::Equals(const char* other, int ignoreCase) const noexcept {
    const char* mine = text_ ? text_ : "";
    const char* theirs = other ? other : "";
    // Any ignoreCase other than 1, such as 2, compares case-sensitively; a null on either side
    // compares as "".
    const int order = ignoreCase == 1 ? ::lstrcmpiA(mine, theirs) : ::lstrcmpA(mine, theirs);
    return order == 0 ? 1 : 0;
}

int TextBuffer::EqualsBuffer(const TextBuffer& other, int ignoreCase) const noexcept {
    return Equals(other.text_, ignoreCase);
}

int TextBuffer::SubstringEquals(const TextBuffer& other, int start, uint32_t len, int ignoreCase) const noexcept {
    TextBuffer part;
    // A failed or empty sub-string gives 0 even when other is empty too.
    if (Substring(part, start, len) == 0) return 0;
    return part.EqualsBuffer(other, ignoreCase);
}

int TextBuffer::SubstringEqualsText(const char* other, int start, uint32_t len, int ignoreCase) const noexcept {
    TextBuffer local;
    local.Set(other);
    return SubstringEquals(local, start, len, ignoreCase);
}

void TextBuffer::MeasureBytes() noexcept {
    // Includes the NUL: "ab" gives 3.
    byteLength_ = static_cast<uint32_t>(::lstrlenA(text_)) + 1;
}

void TextBuffer::CountChars() noexcept {
    uint32_t count = 0;
    uint32_t pos = 0;
    while (pos < byteLength_ && text_[pos] != '\0') {
        ++count;
        pos += IsLeadByte(static_cast<unsigned char>(text_[pos])) ? 2 : 1;
    }
    charCount_ = count;
}

uint32_t TextBuffer::SkipChars(uint32_t chars) const noexcept {
    uint32_t pos = 0;
    for (uint32_t passed = 0; passed < chars && pos < byteLength_; ++passed) {
        // For a double-byte character followed by "x", SkipChars(1) is 2, the byte of "x"; the
        // walk stops at byteLength_ however many characters are asked.
        pos += IsLeadByte(static_cast<unsigned char>(text_[pos])) ? 2 : 1;
    }
    return pos;
}

}  // namespace setup::extract
