// The licence and read-me texts as the pages show them: valid GBK, CR LF line
// ends only, and the lines the pages are laid out for.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "resources/resources.h"

namespace setup::resources {
namespace {

constexpr UINT kGbkCodePage = 936;

// The text split at CR LF, and how many CR or LF bytes stand outside a CR LF pair.
struct CrLfLines {
    // Starts with one empty line so that text before the first CR LF has somewhere to go. An empty
    // text therefore gives one empty line, and a text ending in CR LF ends with an empty line that
    // the empty-line check reports.
    std::vector<std::string> lines = std::vector<std::string>(1);
    std::size_t strayLineEnds = 0;
};

CrLfLines SplitAtCrLf(const std::string& text) {
    CrLfLines split;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly followed by LF ends a line. The bounds check keeps a final CR from
        // reading past the end, so that CR counts as stray.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            split.lines.emplace_back();
            // Skips the LF of the pair so it is not counted as stray.
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            ++split.strayLineEnds;
        } else {
            split.lines.back() += text[i];
        }
    }
    return split;
}

struct TextCase {
    const char* name;
    // The address of the text's pointer variable; the test reads through it and first checks that
    // the text pointer is not null.
    const char* const* text;
    // The exact number of CR LF separated lines the text must have.
    std::size_t lines;
};

const TextCase kTexts[] = {
    {"LicenceText", &LicenceText, 18},
    {"ReadmeText", &ReadmeText, 16},
};

TEST(EmbeddedTexts, AreGbkWithCrLfLines) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(*c.text, nullptr);
        const std::string text = *c.text;
        ASSERT_FALSE(text.empty());

        // A length of -1 includes the terminating NUL, and a null output buffer only asks for the
        // needed size. MB_ERR_INVALID_CHARS makes any invalid GBK sequence return 0.
        const int wide = ::MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, text.c_str(), -1, nullptr, 0);
        EXPECT_GT(wide, 0) << "not valid GBK, error " << ::GetLastError();

        const CrLfLines split = SplitAtCrLf(text);
        EXPECT_EQ(split.strayLineEnds, 0u) << "CR or LF outside a CR LF pair";
        const std::vector<std::string>& lines = split.lines;
        EXPECT_EQ(lines.size(), c.lines);
        // Every line must have text, the last one too, so a trailing CR LF or a blank line between
        // parts fails here.
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_FALSE(lines[i].empty()) << "empty line " << i + 1;
    }
}

TEST(EmbeddedTexts, LicenceIsTheProductsAgreement) {
    const std::string licence = LicenceText;
    EXPECT_NE(licence.find("岚柚抽奖软件"), std::string::npos);
}

TEST(EmbeddedTexts, ReadmeHasItsTitleAndBothParts) {
    const std::vector<std::string> lines = SplitAtCrLf(ReadmeText).lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "自述文件");

    // Gives the index of the first line beginning with `heading`, or lines.size() when there is
    // none. A line shorter than the heading compares only its own length and so never matches.
    auto lineStartingWith = [&](const std::string& heading) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].compare(0, heading.size(), heading) == 0) return i;
        return lines.size();
    };
    const std::size_t introduction = lineStartingWith("软件介绍：");
    const std::size_t functions = lineStartingWith("软件功能：");
    ASSERT_LT(introduction, lines.size()) << "no part headed 软件介绍：";
    ASSERT_LT(functions, lines.size()) << "no part headed 软件功能：";
    EXPECT_LT(introduction, functions);
    // At least one line must follow the functions heading.
    EXPECT_LT(functions + 1, lines.size()) << "the functions part lists nothing";
}

}  // namespace
}  // namespace setup::resources
