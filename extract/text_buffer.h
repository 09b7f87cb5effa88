// TextBuffer: the extraction's own heap text. It holds one NUL-terminated text
// in the ANSI code page (GBK here) in a block of exactly its size, and keeps
// its byte length and its character count, a double-byte character counting
// once. Every operation is character-aware where positions are concerned, so a
// double-byte character whose second byte is 0x5C is never taken for a "\".
//
// Used by the extraction driver for its paths and by the progress record for
// the path of the entry last reported. Results are 1 (done) or 0 (not done);
// a buffer never holds the empty text: storing it leaves the buffer empty.
#pragma once

#include "common/unique_resource.h"

#include <cstdint>

namespace setup::extract {

class TextBuffer {
public:
    TextBuffer() noexcept = default;
    ~TextBuffer() = default;
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    int Clear() noexcept;
    int Set(const char* source) noexcept;
    int Assign(const TextBuffer& other) noexcept;
    int Append(const char* addition) noexcept;

    // The buffer's text, lent until the next change; null when empty.
    const char* Text() const noexcept { return text_; }
    uint32_t CharCount() const noexcept { return charCount_; }
    // Bytes of the text including its NUL; 0 when empty.
    uint32_t ByteLength() const noexcept { return byteLength_; }

    // Replaces every byte `from` with `to`; for bytes that never occur inside
    // a double-byte character (such as "/"), so the counts stay.
    void ReplaceByte(char from, char to) noexcept;

    // The last n characters into dest.
    int Right(TextBuffer& dest, uint32_t n) const noexcept;
    // Up to len characters from the 1-based character start into dest.
    int Substring(TextBuffer& dest, int start, uint32_t len) const noexcept;

    // 1 when equal: lstrcmpiA when ignoreCase is 1, lstrcmpA otherwise.
    int Equals(const char* other, int ignoreCase) const noexcept;
    int EqualsBuffer(const TextBuffer& other, int ignoreCase) const noexcept;
    int SubstringEquals(const TextBuffer& other, int start, uint32_t len, int ignoreCase) const noexcept;
    int SubstringEqualsText(const char* other, int start, uint32_t len, int ignoreCase) const noexcept;

private:
    void MeasureBytes() noexcept;
    void CountChars() noexcept;
    // Byte position of the character after `chars` characters from byte 0.
    uint32_t SkipChars(uint32_t chars) const noexcept;

    UniqueGlobal block_;
    char* text_ = nullptr;
    uint32_t charCount_ = 0;
    uint32_t byteLength_ = 0;
};

// Whether the byte opens a double-byte character in the ANSI code page.
// Asked of the system on purpose, unlike the run time's text operations
// (SplitText, ToLowerCase), which take every byte of 0x80 or more as a lead
// byte: those work on the program's own GBK texts, these names go to the ANSI
// file calls, which read them in the system's code page. Keep both.
bool IsLeadByte(unsigned char byte) noexcept;

}  // namespace setup::extract
