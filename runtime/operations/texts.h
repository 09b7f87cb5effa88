// Text operations of the run time: splitting, lower-casing and joining GBK
// texts. Implemented here; called by the wizard's folder check and install
// run and by the other operations that look at path separators.
//
// Texts are GBK: a byte of 0x80 or more and the byte after it form one
// character, which never matches a single-byte separator and is never
// changed by case mapping (its second byte may look like "\" or a letter).
// This rule is fixed on purpose and differs from the extraction's TextBuffer
// (extract/text_buffer.h), which asks the system (IsDBCSLeadByte): these
// operations work on the program's own texts, GBK whatever the system's code
// page, while TextBuffer holds entry names on their way to the ANSI file
// calls, which read them in the system's code page. Keep both.
#pragma once

#include <initializer_list>
#include <string>

#include "runtime/memory.h"

namespace setup::runtime {

// Cuts `text` at every occurrence of `separator`, scanning from the left.
// Each piece before a separator is an entry (an empty piece an empty entry);
// what follows the last separator is the last entry only when it is not
// empty. The empty text gives an empty array; an empty separator cuts nothing.
TextArray SplitText(const char* text, const char* separator);

// A copy of `text` with the ASCII capitals made small; double-byte characters
// are copied unchanged. Null for the empty text.
RtText ToLowerCase(const char* text);

// A new text of the run time's allocator holding `pieces` one after another,
// nothing put between them (a null piece is the empty text). Null when the
// result is empty. How the wizard builds its paths: a folder and a suffix.
RtText ConcatText(std::initializer_list<const char*> pieces);

// Byte offset of the last character of `text` that is exactly `c` (an ASCII
// byte), or -1. The second byte of a double-byte character never counts.
long FindLastCharacter(const char* text, char c);

// Whether the last character of `text` is a single-byte "\".
bool EndsWithBackslash(const char* text);

// `folder` ending in "\", so that a name can follow it directly: "\" is
// appended unless the last character is one already.
std::string WithTrailingBackslash(std::string folder);

}  // namespace setup::runtime
