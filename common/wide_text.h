// Wide (UTF-16) texts for the wide Windows, COM and GDI+ calls. They are kept
// in a std::vector rather than a std::wstring: the program needs no more of a
// wide string than this, and the library's compiled std::wstring members
// would cost the shipped installer some 35 KB.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace setup {

// A NUL-terminated wide text.
class WideText {
public:
    WideText() = default;
    // `length` NUL characters, to be filled through data().
    explicit WideText(std::size_t length) : characters_(length + 1, L'\0') {}

    const wchar_t* c_str() const noexcept { return characters_.empty() ? L"" : characters_.data(); }
    wchar_t* data() noexcept { return characters_.empty() ? nullptr : characters_.data(); }
    // Characters before the closing NUL.
    std::size_t size() const noexcept { return characters_.empty() ? 0 : characters_.size() - 1; }
    bool empty() const noexcept { return size() == 0; }

    // Keeps the first `length` characters (no more than there are) and closes them with a NUL.
    void truncate(std::size_t length) {
        if (length >= size()) return;
        characters_.resize(length + 1);
        characters_[length] = L'\0';
    }

private:
    std::vector<wchar_t> characters_;  // the characters and a NUL, or nothing at all
};

// `text` read in code page `codePage`. Null, the empty text and a text that
// does not convert give the empty text.
inline WideText WideFromMultiByte(UINT codePage, const char* text) {
    if (!text || !*text) return WideText();
    const int length = static_cast<int>(std::strlen(text));
    const int wideLength = ::MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
    if (wideLength <= 0) return WideText();
    WideText wide(static_cast<std::size_t>(wideLength));
    ::MultiByteToWideChar(codePage, 0, text, length, wide.data(), wideLength);
    return wide;
}

// The window's text as its wide text calls give it; empty for a window without one.
inline WideText WideWindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    if (length <= 0) return WideText();
    WideText text(static_cast<std::size_t>(length));
    text.truncate(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

}  // namespace setup
