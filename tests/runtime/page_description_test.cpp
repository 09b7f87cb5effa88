// Reading and checking page descriptions.
#include <gtest/gtest.h>

#include "runtime/byte_set_list.h"
#include "runtime/page_description.h"

namespace setup::runtime {
namespace {

// Every kind in these tests uses this factory, which returns no control, so reading is tested
// without building anything.
std::unique_ptr<Control> MakeNothing(const ControlSite&) { return nullptr; }

// Only these two kind names are known, so "标签EX" in the refusal cases is an unknown kind.
const std::vector<ControlKind> kKinds{{"按钮EX", 18, &MakeNothing}, {"窗口EX", 43, &MakeNothing}};

const unsigned char kImageA[] = {1, 2, 3};
const unsigned char kImageB[] = {4, 5};
// These ByteSets point into the static arrays. The test later checks that a control's value still
// points at kImageA itself.
const ByteSet kByteSetA{kImageA, sizeof kImageA};
const ByteSet kByteSetB{kImageB, sizeof kImageB};
// This text has a line break inside, so it can only reach a control through the @Long resource,
// not as a quoted text on one line.
const char* const kLongText = "第一行\r\n第二行";

PageSource Source(const char* text) {
    // A and B give bytes and Long gives text. Each entry fills only one of the two, which is how
    // "text resource as bytes" gets refused.
    return PageSource{text, {{"A", &kByteSetA, nullptr}, {"B", &kByteSetB, nullptr}, {"Long", nullptr, &kLongText}}};
}

TEST(PageDescriptionReader, ReadsPagesControlsValuesAndBindings) {
    const char* text = R"(
# comment
page WelcomePage 0x52010001 636x387 frame=none
  on 0 OnCreated
  control 按钮EX "按钮EX1" 0x16010003 240,296 152x40
    set 9 bytes @A - @B
    set 10 text "宋体,12"
    set 12 bool false
    set 15 int -3
    on 0 OnWelcomeNext
  control 窗口EX "窗口EX1" 0x16010002 0,0 48x48
    set 12 bytes @A
    set 8 text @Long
end
page FolderPage 0x5201001D 636x387 frame=default
  control 按钮EX "按钮EX1" 0x16010022 424,328 88x32
    set 8 text "D:\Program Files\draw"
end
)";
    PageDescriptions pages;
    std::string error;
    // On failure error is filled, and streaming it makes the reader's message show in the test
    // output.
    ASSERT_TRUE(ReadPageDescriptions(Source(text), kKinds, pages, error)) << error;
    ASSERT_EQ(pages.pages.size(), 2u);

    const PageDescription& welcome = pages.pages[0];
    EXPECT_EQ(welcome.name, "WelcomePage");
    EXPECT_EQ(welcome.windowNumber, 0x52010001u);
    // No "own unit number" appears in the text, so the reader works this value out itself.
    EXPECT_EQ(welcome.ownUnitNumber, 0x06010000u);
    EXPECT_EQ(welcome.width, 636);
    EXPECT_EQ(welcome.height, 387);
    // frame=none reads as not framed; frame=default on the second page reads as framed.
    EXPECT_FALSE(welcome.framed);
    ASSERT_EQ(welcome.pageBindings.size(), 1u);
    EXPECT_EQ(welcome.pageBindings[0].handlerName, "OnCreated");

    ASSERT_EQ(welcome.controls.size(), 2u);
    const ControlDescription& button = welcome.controls[0];
    EXPECT_STREQ(button.kind->name, "按钮EX");
    EXPECT_EQ(button.name, "按钮EX1");
    EXPECT_EQ(button.number, 0x16010003u);
    EXPECT_EQ(button.left, 240);
    EXPECT_EQ(button.top, 296);
    EXPECT_EQ(button.width, 152);
    EXPECT_EQ(button.height, 40);
    ASSERT_EQ(button.initialValues.size(), 4u);
    // "bytes @A - @B" packs a list of three: A, an empty slot for "-", and B. Unpacked: entry 0
    // has 3 bytes ending in 3, entry 1 is empty, entry 2's second byte is 5.
    const std::vector<ByteSet> skin = UnpackByteSets(button.initialValues[0].value.AsBytes());
    ASSERT_EQ(skin.size(), 3u);
    EXPECT_EQ(skin[0].size, 3u);
    EXPECT_EQ(skin[0].bytes[2], 3);
    EXPECT_TRUE(skin[1].empty());
    EXPECT_EQ(skin[2].bytes[1], 5);
    EXPECT_STREQ(button.initialValues[1].value.TextOrEmpty(), "宋体,12");
    EXPECT_EQ(button.initialValues[2].value.type(), PropertyValue::Type::Bool);
    // "bool false" keeps the Bool type and reads as int 0.
    EXPECT_EQ(button.initialValues[2].value.AsInt(), 0);
    EXPECT_EQ(button.initialValues[3].value.AsInt(), -3);
    ASSERT_EQ(button.bindings.size(), 1u);
    EXPECT_EQ(button.bindings[0].event, 0);
    EXPECT_EQ(button.bindings[0].handlerName, "OnWelcomeNext");
    // Handlers are kept by name only; the routine stays null after reading.
    EXPECT_EQ(button.bindings[0].routine, nullptr);

    const ControlDescription& skinControl = welcome.controls[1];
    // A single @A is stored as the resource's own pointer, not copied and not packed into a list.
    EXPECT_EQ(skinControl.initialValues[0].value.AsBytes().bytes, kImageA);
    EXPECT_STREQ(skinControl.initialValues[1].value.TextOrEmpty(), kLongText);

    EXPECT_TRUE(pages.pages[1].framed);
    // Backslashes inside a quoted text are kept as written, not read as escapes.
    EXPECT_STREQ(pages.pages[1].controls[0].initialValues[0].value.TextOrEmpty(), "D:\\Program Files\\draw");
}

TEST(PageDescriptionReader, RefusesWhatItCannotRead) {
    struct Case {
        const char* name;
        const char* text;
    };
    // In "number used twice" the control's number 1 repeats the page's number 1. In "property the
    // kind lacks", property 18 is refused for a kind whose entry holds 18, though 15 was accepted
    // above.
    const Case cases[] = {
        {"empty", ""},
        {"unknown statement", "page P 0x52010001 636x387 frame=none\n  button\nend\n"},
        {"page without end", "page P 0x52010001 636x387 frame=none\n"},
        {"statement outside a page", "control 按钮EX \"b\" 1 0,0 1x1\n"},
        {"bad window number", "page P 0xZZ 636x387 frame=none\nend\n"},
        {"bad frame", "page P 0x52010001 636x387 frame=thick\nend\n"},
        {"bad size", "page P 0x52010001 636 frame=none\nend\n"},
        {"unknown kind", "page P 1 636x387 frame=none\n control 标签EX \"l\" 2 0,0 1x1\nend\n"},
        {"unquoted control name", "page P 1 636x387 frame=none\n control 按钮EX b 2 0,0 1x1\nend\n"},
        {"number used twice", "page P 1 636x387 frame=none\n control 按钮EX \"b\" 1 0,0 1x1\nend\n"},
        {"property the kind lacks", "page P 1 636x387 frame=none\n control 按钮EX \"b\" 2 0,0 1x1\n set 18 int 1\nend\n"},
        {"unknown resource", "page P 1 636x387 frame=none\n control 按钮EX \"b\" 2 0,0 1x1\n set 9 bytes @Nope\nend\n"},
        {"text resource as bytes", "page P 1 636x387 frame=none\n control 按钮EX \"b\" 2 0,0 1x1\n set 9 bytes @Long\nend\n"},
        {"bad bool", "page P 1 636x387 frame=none\n control 按钮EX \"b\" 2 0,0 1x1\n set 12 bool yes\nend\n"},
        {"unclosed text", "page P 1 636x387 frame=none\n control 按钮EX \"b 2 0,0 1x1\nend\n"},
        {"set before any control", "page P 1 636x387 frame=none\n set 8 int 1\nend\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageDescriptions pages;
        std::string error;
        EXPECT_FALSE(ReadPageDescriptions(Source(c.text), kKinds, pages, error));
        EXPECT_FALSE(error.empty());
        // A failed read must leave no pages at all, not the ones read before the error.
        EXPECT_TRUE(pages.pages.empty());
    }
}

TEST(PageDescriptionReader, RefusesAControlWhoseKindTwoLibrariesGive) {
    // 按钮EX appears twice in the kinds list, as if two libraries gave it.
    const std::vector<ControlKind> kinds{{"按钮EX", 18, &MakeNothing}, {"窗口EX", 43, &MakeNothing},
                                         {"按钮EX", 18, &MakeNothing}};
    PageDescriptions pages;
    std::string error;
    EXPECT_FALSE(ReadPageDescriptions(Source("page P 1 636x387 frame=none\n control 按钮EX \"b\" 2 0,0 1x1\nend\n"),
                                      kinds, pages, error));
    // The error must name the kind that appears twice.
    EXPECT_NE(error.find("按钮EX"), std::string::npos) << error;
    // A kind given once reads as before.
    EXPECT_TRUE(ReadPageDescriptions(Source("page P 1 636x387 frame=none\n control 窗口EX \"w\" 2 0,0 1x1\nend\n"),
                                     kinds, pages, error))
        << error;
}

TEST(ByteSetList, PacksAndUnpacksWithEmptySlots) {
    // ByteSet{} stands for an empty slot in the packed list.
    const std::vector<unsigned char> packed = PackByteSets({kByteSetA, ByteSet{}, kByteSetB});
    const std::vector<ByteSet> entries = UnpackByteSets(ByteSet{packed.data(), static_cast<std::uint32_t>(packed.size())});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(std::vector<unsigned char>(entries[0].bytes, entries[0].bytes + entries[0].size),
              std::vector<unsigned char>(kImageA, kImageA + 3));
    EXPECT_TRUE(entries[1].empty());
    EXPECT_EQ(entries[2].size, 2u);

    // Plain bytes are one entry; a list whose sizes overrun its end gives none.
    EXPECT_EQ(UnpackByteSets(kByteSetA).size(), 1u);
    // With the last byte dropped, the final entry's recorded size runs past the end.
    // UnpackByteSets then returns no entries at all, not a partial list.
    std::vector<unsigned char> truncated(packed.begin(), packed.end() - 1);
    EXPECT_TRUE(UnpackByteSets(ByteSet{truncated.data(), static_cast<std::uint32_t>(truncated.size())}).empty());
}

}  // namespace
}  // namespace setup::runtime
