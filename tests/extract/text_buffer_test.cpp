// TextBuffer: lengths, 1-based character positions, the lead-byte rule and
// which operations answer 0 and leave what behind. Runs under code page 936.
#include "extract/text_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace setup::extract {
namespace {

// An empty buffer's Text is null, so Of maps it to "<empty>" to keep comparisons and failure
// messages working.
std::string Of(const TextBuffer& buffer) { return buffer.Text() ? buffer.Text() : "<empty>"; }

void ExpectEmpty(const TextBuffer& buffer) {
    EXPECT_EQ(buffer.Text(), nullptr);
    EXPECT_EQ(buffer.CharCount(), 0u);
    EXPECT_EQ(buffer.ByteLength(), 0u);
}

TEST(TextBuffer, NewBufferIsEmpty) {
    TextBuffer buffer;
    ExpectEmpty(buffer);
}

TEST(TextBuffer, SetMeasuresBytesAndCharacters) {
    struct Case {
        const char* text;
        uint32_t bytes;
        uint32_t chars;
    };
    // bytes includes the terminating zero, and each character of code page 936 here takes two
    // bytes: "C:\安装\a" is 3 + 4 + 2 = 9 bytes plus one, 10, over 7 characters.
    const Case cases[] = {
        {"abc", 4, 3},
        {"安装", 5, 2},
        {"安装目录", 9, 4},
        {"C:\\安装\\a", 10, 7},
        {"\x95\x5C" "a", 4, 2},  // a double-byte character whose second byte is "\"
        {"ab\x95", 4, 3},        // a lead byte standing last counts once
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        EXPECT_EQ(buffer.Set(c.text), 1) << c.text;
        EXPECT_STREQ(buffer.Text(), c.text);
        EXPECT_EQ(buffer.ByteLength(), c.bytes) << c.text;
        EXPECT_EQ(buffer.CharCount(), c.chars) << c.text;
    }
}

TEST(TextBuffer, SetWithEmptyOrAbsentTextEmptiesTheBuffer) {
    // Both a null and an empty text answer 0 and leave the buffer empty, even after it held text.
    for (const char* nothing : {static_cast<const char*>(nullptr), ""}) {
        TextBuffer buffer;
        buffer.Set("held");
        EXPECT_EQ(buffer.Set(nothing), 0);
        ExpectEmpty(buffer);
    }
}

TEST(TextBuffer, AppendJoinsAndRecounts) {
    TextBuffer buffer;
    EXPECT_EQ(buffer.Append("安装"), 1);  // to an empty buffer: as Set
    EXPECT_EQ(Of(buffer), "安装");
    EXPECT_EQ(buffer.Append("\\dir"), 1);
    EXPECT_EQ(Of(buffer), "安装\\dir");
    // 安装 gives 2 characters in 4 bytes and \dir 4 in 4, so 6 characters and 8 bytes plus the
    // terminating zero.
    EXPECT_EQ(buffer.CharCount(), 6u);
    EXPECT_EQ(buffer.ByteLength(), 9u);

    EXPECT_EQ(buffer.Append(""), 0);
    EXPECT_EQ(buffer.Append(nullptr), 0);
    EXPECT_EQ(Of(buffer), "安装\\dir");
    EXPECT_EQ(buffer.CharCount(), 6u);
}

TEST(TextBuffer, AssignCopiesTheCharacters) {
    TextBuffer source;
    source.Set("C:\\a");
    TextBuffer copy;
    copy.Set("old");
    EXPECT_EQ(copy.Assign(source), 1);
    // Changing the source after Assign leaves the copy as it was, so Assign copies the characters
    // rather than sharing them.
    source.Set("changed");
    EXPECT_EQ(Of(copy), "C:\\a");

    TextBuffer empty;
    // Assigning an empty buffer answers 0 and empties the copy.
    EXPECT_EQ(copy.Assign(empty), 0);
    ExpectEmpty(copy);
}

TEST(TextBuffer, SubstringAndRightCountCharactersNotBytes) {
    struct Case {
        const char* name;
        const char* text;
        bool right;  // Right(n) instead of Substring(start, n)
        int start;
        uint32_t n;
        int answer;
        const char* expected;  // null: dest is empty afterwards
    };
    // Positions are 1-based characters: Substring at 2 for 2 of 安装目录 is 装目, a length past the end
    // is cut ("abc" from 2 for 100 gives "bc"), and a start of 0 or past the last character
    // answers 0.
    const Case cases[] = {
        {"right 1 of GBK", "安装目录", true, 0, 1, 1, "录"},
        {"right 2 of GBK", "安装目录", true, 0, 2, 1, "目录"},
        {"right all of GBK", "安装目录", true, 0, 4, 1, "安装目录"},
        {"right 1 of drive root", "C:\\", true, 0, 1, 1, "\\"},
        {"right 1 ends in 0x5C byte", "a\x95\x5C", true, 0, 1, 1, "\x95\x5C"},
        {"right 0 empties", "abc", true, 0, 0, 0, nullptr},
        {"middle of GBK", "安装目录", false, 2, 2, 1, "装目"},
        {"past the end of GBK", "安装目录", false, 5, 1, 0, nullptr},
        {"rest of the text", "abc", false, 2, 100, 1, "bc"},
        {"prefix", "C:\\", false, 1, 2, 1, "C:"},
        {"start 0", "abc", false, 0, 1, 0, nullptr},
        {"start past the end", "abc", false, 4, 1, 0, nullptr},
        {"length 0", "abc", false, 2, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        buffer.Set(c.text);
        TextBuffer dest;
        // dest starts as "stale" so a case expecting null shows that the refusal cleared it rather
        // than leaving it.
        dest.Set("stale");
        const int answer = c.right ? buffer.Right(dest, c.n) : buffer.Substring(dest, c.start, c.n);
        EXPECT_EQ(answer, c.answer) << c.name;
        if (c.expected) {
            EXPECT_STREQ(dest.Text(), c.expected) << c.name;
        } else {
            EXPECT_EQ(dest.Text(), nullptr) << c.name;
        }
    }
}

// Unlike the table above, where Right for 0 and Substring at 0 for 1 empty dest, these refusals
// answer 0 and keep dest's text: an empty source, Right for more characters than there are, and
// Substring at 0 for 0.
TEST(TextBuffer, RefusalsThatLeaveTheDestinationAlone) {
    TextBuffer empty;
    TextBuffer dest;
    dest.Set("kept");
    EXPECT_EQ(empty.Right(dest, 1), 0);
    EXPECT_EQ(empty.Substring(dest, 1, 1), 0);

    TextBuffer abc;
    abc.Set("abc");
    EXPECT_EQ(abc.Right(dest, 4), 0);      // more characters than there are
    EXPECT_EQ(abc.Substring(dest, 0, 0), 0);  // start below 1 with length 0
    EXPECT_EQ(Of(dest), "kept");
}

TEST(TextBuffer, Comparisons) {
    TextBuffer backslash;
    backslash.Set("\\");
    EXPECT_EQ(backslash.Equals("\\", 1), 1);

    TextBuffer a;
    a.Set("a");
    EXPECT_EQ(a.Equals("A", 1), 1);
    EXPECT_EQ(a.Equals("A", 0), 0);
    EXPECT_EQ(a.Equals("A", 2), 0);  // only 1 ignores case

    TextBuffer gbk;
    gbk.Set("安装目录");
    // Characters 3 and 4 of 安装目录 are 目录, so only that text matches two characters from position 3.
    EXPECT_EQ(gbk.SubstringEqualsText("目录", 3, 2, 1), 1);
    EXPECT_EQ(gbk.SubstringEqualsText("装目", 3, 2, 1), 0);

    // A double-byte character ending in 0x5C is not a backslash.
    TextBuffer trail;
    trail.Set("\x95\x5C");
    EXPECT_EQ(trail.SubstringEqualsText("\\", 1, 1, 1), 0);

    // An empty sub-string is never equal, not even to an empty buffer.
    TextBuffer empty;
    EXPECT_EQ(gbk.SubstringEquals(empty, 5, 1, 1), 0);
    EXPECT_EQ(empty.SubstringEquals(empty, 1, 1, 1), 0);
}

}  // namespace
}  // namespace setup::extract
