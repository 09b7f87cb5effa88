/*
 * Converts GBK text to UTF-16 by first asking MultiByteToWideChar for the length, then converting
 * into a string of that size.
 */
#include "kit/message_box/gbk_text.h"

#include <windows.h>

#include <cstring>

namespace setup::kit {

std::wstring WideFromGbk(const char* text) {
    if (!text || !*text) return std::wstring();
    const int length = static_cast<int>(std::strlen(text));
    const int wideLength = ::MultiByteToWideChar(kGbkCodePage, 0, text, length, nullptr, 0);
    // A count of 0 means the conversion failed, and the result is then empty.
    if (wideLength <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(kGbkCodePage, 0, text, length, wide.data(), wideLength);
    return wide;
}

}  // namespace setup::kit
