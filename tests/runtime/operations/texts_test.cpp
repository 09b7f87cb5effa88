// Splitting, lower-casing and joining GBK texts, byte by byte.
#include "runtime/operations/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/runtime/operations/text_array_entries.h"

namespace setup::runtime {
namespace {

using test::Entries;

// One row for SplitText: the input, the separator, and the pieces expected, with an empty piece
// written as "".
struct SplitCase {
    const char* name;
    const char* text;
    const char* separator;
    std::vector<std::string> expected;
};

TEST(SplitText, CutsAtEverySeparatorOutsideDoubleByteCharacters) {
    // Traced: "a::b" gives a, "", b, but "a::" gives only a and "", and ":" gives one "". An empty
    // remainder after the last separator adds no piece, while empty and null text give no pieces
    // at all.
    const SplitCase cases[] = {
        {"default folder", "D:\\Program Files\\draw", ":", {"D", "\\Program Files\\draw"}},
        {"no separator", "draw", ":", {"draw"}},
        {"bare drive letter and colon", "d:", ":", {"d"}},
        {"empty text", "", ":", {}},
        {"absent text", nullptr, ":", {}},
        {"leading separator", ":a", ":", {"", "a"}},
        {"separators in a row", "a::b", ":", {"a", "", "b"}},
        {"two trailing separators", "a::", ":", {"a", ""}},
        {"separator alone", ":", ":", {""}},
        {"second colon further on", "c:\\x:y", ":", {"c", "\\x", "y"}},
        {"separator of two bytes", "a, b, c", ", ", {"a", "b", "c"}},
        {"GBK text around it", "岚柚:抽奖", ":", {"岚柚", "抽奖"}},
        // 0x95 0x5C is one GBK character whose second byte looks like "\".
        {"trail byte equal to the separator", "A\x95\x5C\\B", "\\", {"A\x95\x5C", "B"}},
        {"lone lead byte at the end", "a:\x95", ":", {"a", "\x95"}},
        {"empty separator cuts nothing", "a:b", "", {"a:b"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextArray parts = SplitText(c.text, c.separator);
        EXPECT_EQ(Entries(parts), c.expected);
        // An empty piece must be held as null, never as a pointer to "". Entries maps null to "",
        // so the comparison above cannot see the difference and this loop checks it.
        for (const RtText& part : parts) {
            if (part) {
                EXPECT_NE(part.get()[0], '\0') << "the empty text is held as null";
            }
        }
    }
}

TEST(ToLowerCase, LowersAsciiCapitalsAndKeepsDoubleByteCharacters) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    } const cases[] = {
        {"path", "D:\\Program Files\\DRAW", "d:\\program files\\draw"},
        {"already small", "c:", "c:"},
        // 0x81 0x41 is one GBK character whose second byte is "A".
        {"trail byte that looks like a capital", "AB\x81\x41Z", "ab\x81\x41z"},
        {"GBK text", "岚柚ABC", "岚柚abc"},
    };
    // Lowering byte by byte would also change a second byte in the capital range; the two-byte
    // characters must stay as they are.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtText lower = ToLowerCase(c.text);
        ASSERT_NE(lower, nullptr);
        EXPECT_STREQ(lower.get(), c.expected);
        // The result must be a fresh buffer even when nothing changes, as with "c:".
        EXPECT_NE(lower.get(), c.text) << "a copy, not the text itself";
    }
    // Empty and null text give null, the way the empty text is held.
    EXPECT_EQ(ToLowerCase(""), nullptr);
    EXPECT_EQ(ToLowerCase(nullptr), nullptr);
}

TEST(EndsWithBackslash, SeesOnlySingleByteBackslashes) {
    EXPECT_TRUE(EndsWithBackslash("C:\\"));
    // Here a real backslash follows the two-byte character. In the case two lines down, the last
    // 0x5C is the second byte of that character and does not count.
    EXPECT_TRUE(EndsWithBackslash("a\x95\x5C\\"));
    EXPECT_FALSE(EndsWithBackslash("C:\\a"));
    EXPECT_FALSE(EndsWithBackslash("a\x95\x5C"));
    EXPECT_FALSE(EndsWithBackslash(""));
    EXPECT_FALSE(EndsWithBackslash(nullptr));
}

TEST(ConcatText, JoinsThePiecesWithNothingBetween) {
    const struct {
        const char* name;
        RtText joined;
        const char* expected;  // null: the empty text
    } cases[] = {
        {"folder and suffix", ConcatText({"D:\\岚柚 安装", "\\lanyou.zip"}), "D:\\岚柚 安装\\lanyou.zip"},
        {"folder ending in a separator", ConcatText({"D:\\", "\\lanyou.exe"}), "D:\\\\lanyou.exe"},
        {"quoted", ConcatText({"\"", "D:\\a", "\\Uninstall.exe", "\""}), "\"D:\\a\\Uninstall.exe\""},
        {"null and empty pieces", ConcatText({nullptr, "", "\\lanyou.exe", nullptr}), "\\lanyou.exe"},
        {"nothing at all", ConcatText({nullptr, ""}), nullptr},
    };
    // Null and empty pieces add nothing, and pieces are joined exactly as given. A folder ending
    // in a backslash joined to a piece starting with one keeps both backslashes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected) {
            ASSERT_NE(c.joined, nullptr);
            EXPECT_EQ(std::string(c.joined.get()), c.expected);
        } else {
            // A null expectation means the empty text, which ConcatText returns as null.
            EXPECT_EQ(c.joined, nullptr);
        }
    }
}

}  // namespace
}  // namespace setup::runtime
