/*
 * GBK-aware text helpers: every scan steps a whole character at a time through CharacterLength, so
 * a trail byte is never taken for "\", "." or a letter. New texts come from RtAlloc inside an
 * RtText, and an empty result is returned as null rather than as an allocated empty text.
 */
#include "runtime/operations/texts.h"

#include <cstring>

namespace setup::runtime {

namespace {

// Length in bytes of the character that starts at `p`: two for a lead byte
// that has a follower, one otherwise (a lone lead byte at the end stays one).
std::size_t CharacterLength(const char* p) {
    // Checking p[1] keeps a lead byte just before the terminator from stepping the scan past it.
    return (static_cast<unsigned char>(p[0]) >= 0x80 && p[1] != '\0') ? 2 : 1;
}

RtText CopyPiece(const char* begin, std::size_t length) {
    // Empty pieces are null, so "a;;b" split at ";" gives "a", null, "b".
    if (length == 0) return nullptr;
    char* piece = static_cast<char*>(RtAlloc(length + 1));
    std::memcpy(piece, begin, length);
    return RtText(piece);
}

}  // namespace

TextArray SplitText(const char* text, const char* separator) {
    TextArray pieces;
    if (!text || !*text) return pieces;
    const std::size_t separatorLength = separator ? std::strlen(separator) : 0;

    const char* pieceStart = text;
    const char* p = text;
    while (*p) {
        // A separator can only start at a single-byte character; a lead byte is stepped over
        // together with its trail byte.
        const bool atSingleByte = static_cast<unsigned char>(*p) < 0x80;
        if (separatorLength && atSingleByte && std::strncmp(p, separator, separatorLength) == 0) {
            pieces.push_back(CopyPiece(pieceStart, static_cast<std::size_t>(p - pieceStart)));
            p += separatorLength;
            pieceStart = p;
        } else {
            p += CharacterLength(p);
        }
    }
    // Only a non-empty tail is added: "a;" gives the single entry "a".
    if (p != pieceStart) pieces.push_back(CopyPiece(pieceStart, static_cast<std::size_t>(p - pieceStart)));
    return pieces;
}

RtText ToLowerCase(const char* text) {
    RtText copy(CopyRuntimeText(text));
    if (!copy) return copy;
    for (char* p = copy.get(); *p;) {
        const std::size_t length = CharacterLength(p);
        if (length == 1 && *p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
        p += length;
    }
    return copy;
}

RtText ConcatText(std::initializer_list<const char*> pieces) {
    // Sizing all pieces first lets one allocation hold the whole result.
    std::size_t length = 0;
    for (const char* piece : pieces)
        if (piece) length += std::strlen(piece);
    if (length == 0) return nullptr;
    char* joined = static_cast<char*>(RtAlloc(length + 1));
    char* end = joined;
    for (const char* piece : pieces) {
        if (!piece) continue;
        const std::size_t pieceLength = std::strlen(piece);
        std::memcpy(end, piece, pieceLength);
        end += pieceLength;
    }
    return RtText(joined);
}

long FindLastCharacter(const char* text, char c) {
    long found = -1;
    if (!text) return found;
    for (const char* p = text; *p; p += CharacterLength(p)) {
        // Keeps overwriting, so the offset of the last match remains: "a\b\c" gives 3.
        if (*p == c) found = static_cast<long>(p - text);
    }
    return found;
}

bool EndsWithBackslash(const char* text) {
    const long last = FindLastCharacter(text, '\\');
    // The found "\" must be followed directly by the terminator.
    return last >= 0 && text[last + 1] == '\0';
}

std::string WithTrailingBackslash(std::string folder) {
    if (!EndsWithBackslash(folder.c_str())) folder += '\\';
    return folder;
}

}  // namespace setup::runtime
