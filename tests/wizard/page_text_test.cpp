// The pages' texts where the user reads and types them, on the wizard hosted
// in the test process and read back from the screen: the folder row (the
// label 安装目录 and the folder box on one line, the box's text in the middle
// of its height), the folder box edited with real input, and the progress
// page's caption and status line on one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/font_setting.h"
#include "kit/properties.h"
#include "runtime/pages.h"
#include "runtime/property_value.h"
#include "tests/support/desktop.h"
#include "tests/wizard/wizard_host.h"
#include "wizard/pages/page_numbers.h"

namespace setup::test {
namespace {

namespace folder = pages::folder;
namespace progress = pages::progress;
using runtime::PropertyValue;

// A colour channel must differ this much to count as ink (the text's edges
// are blended into what lies beneath).
constexpr int kInkContrast = 64;

// The first and last row of a text on the screen.
struct InkRows {
    int top = -1;
    int bottom = -1;
    bool found() const { return top >= 0; }
    double centre() const { return (top + bottom) / 2.0; }
};

bool Differs(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16}) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference >= kInkContrast || difference <= -kInkContrast) return true;
    }
    return false;
}

// The rows of `area` (screen coordinates) where what is shown differs from
// `beneath`, a picture of the same area, or from `background` when it is empty.
InkRows InkIn(const RECT& area, const std::vector<std::uint32_t>& beneath, std::uint32_t background = 0) {
    const std::vector<std::uint32_t> shown = ScreenPixels(area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    InkRows ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            if (!Differs(shown[at], beneath.empty() ? background : beneath[at])) continue;
            if (!ink.found()) ink.top = area.top + y;
            ink.bottom = area.top + y;
            break;
        }
    }
    return ink;
}

RECT ScreenRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

// The rows of a label's text: the label shown against the page without it.
InkRows LabelInk(std::uint32_t page, std::uint32_t label) {
    const RECT area = ScreenRect(runtime::FindControlWindow(page, label));
    runtime::WriteControlProperty(page, label, kit::LabelEx::Visible, PropertyValue::Bool(false));
    const std::vector<std::uint32_t> beneath = ScreenPixels(area);
    runtime::WriteControlProperty(page, label, kit::LabelEx::Visible, PropertyValue::Bool(true));
    return InkIn(area, beneath);
}

// What the box shows inside its border, on its white ground.
InkRows BoxInk(HWND box) {
    RECT inside = ScreenRect(box);
    ::InflateRect(&inside, -2, -2);
    return InkIn(inside, {}, 0xFFFFFF);
}

// The height of a line of the box's font, which the caret has.
int CaretHeight(HWND box) {
    HDC dc = ::GetDC(box);
    const int height = kit::LineHeight(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(box, WM_GETFONT, 0, 0)));
    ::ReleaseDC(box, dc);
    return height;
}

class PageText : public ::testing::Test {
protected:
    void SetUp() override { HostWizard(); }
    void TearDown() override { UnloadAllPages(); }
};

TEST_F(PageText, TheFolderTextIsInTheMiddleOfItsBoxOnTheLineOfTheLabelBesideIt) {
    ASSERT_TRUE(LoadPage(pages::FolderPage));
    HWND page = runtime::FindPageWindow(pages::FolderPage);
    HWND box = runtime::FindControlWindow(pages::FolderPage, folder::FolderBox);
    // No caret in the box while its text is looked at.
    ::SetFocus(page);
    PumpMessages(200);
    const RECT place = ScreenRect(box);
    const double boxCentre = (place.top + place.bottom - 1) / 2.0;
    const InkRows label = LabelInk(pages::FolderPage, folder::FolderLabel);
    ASSERT_TRUE(label.found());

    struct Case {
        const char* name;
        const char* text;
        bool labelsOwnText;  // the same glyphs as the label's: on its line, the same rows
    };
    const Case cases[] = {
        {"the default folder", "D:\\Program Files\\draw", false},
        {"the label's own text", "安装目录", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime::WriteControlProperty(pages::FolderPage, folder::FolderBox, kit::EditboxEx::Text,
                                      PropertyValue::Text(c.text));
        const InkRows text = BoxInk(box);
        ASSERT_TRUE(text.found());
        EXPECT_NEAR(text.centre(), boxCentre, 1.0) << "rows " << text.top << " to " << text.bottom << " in a box from "
                                                   << place.top << " to " << place.bottom - 1;
        if (c.labelsOwnText) {
            SCOPED_TRACE("the label's text: rows " + std::to_string(label.top) + " to " + std::to_string(label.bottom));
            EXPECT_NEAR(text.top, label.top, 1);
            EXPECT_NEAR(text.bottom, label.bottom, 1);
        }
    }
}

TEST_F(PageText, TheFolderBoxEditsWithRealInputAnywhereInItsHeight) {
    ASSERT_TRUE(LoadPage(pages::FolderPage));
    HWND box = runtime::FindControlWindow(pages::FolderPage, folder::FolderBox);
    const RECT place = ScreenRect(box);
    const auto selection = [box] {
        DWORD start = 0, end = 0;
        ::SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::make_pair(static_cast<int>(start), static_cast<int>(end));
    };
    const auto text = [] { return ReadText(pages::FolderPage, folder::FolderBox, kit::EditboxEx::Text); };
    const int length = static_cast<int>(text().size());

    // A press above the line, right of the text, puts the caret at the end;
    // one below it, at the box's left, at the start.
    ClickAt(POINT{place.right - 12, place.top + 3});
    PumpMessages(200);
    EXPECT_EQ(::GetFocus(), box);
    EXPECT_EQ(selection(), std::make_pair(length, length));
    ClickAt(POINT{place.left + 4, place.bottom - 4});
    PumpMessages(200);
    EXPECT_EQ(selection(), std::make_pair(0, 0));

    // The caret stands on the line in the middle of the box.
    POINT caret{};
    ASSERT_TRUE(::GetCaretPos(&caret));
    ::ClientToScreen(box, &caret);
    EXPECT_NEAR(caret.y + CaretHeight(box) / 2.0, (place.top + place.bottom) / 2.0, 1.0);

    // Typing replaces the last folder, and the box reads back what was typed.
    PressKey(VK_END);
    for (int i = 0; i < 4; ++i) PressKey(VK_BACK);
    for (WORD key : {'G', 'A', 'M', 'E', 'S'}) PressKey(key);
    PumpMessages(200);
    EXPECT_EQ(text(), "D:\\Program Files\\games");

    // A drag from above the line to below it selects the whole text.
    MovePointerTo(POINT{place.left + 4, place.top + 3});
    PressLeftButton();
    MovePointerTo(POINT{place.right - 12, place.bottom - 4});
    ReleaseLeftButton();
    PumpMessages(200);
    const int typedLength = static_cast<int>(text().size());
    EXPECT_EQ(selection(), std::make_pair(0, typedLength));
    // The keyboard selects too, and typing replaces the selection.
    PressKey(VK_HOME);
    PressKeys({VK_SHIFT, VK_END});
    PumpMessages(100);
    EXPECT_EQ(selection(), std::make_pair(0, typedLength));
    PressKey('E');
    PumpMessages(200);
    EXPECT_EQ(text(), "e");

    // A text longer than the box scrolls to keep the caret in sight.
    std::string longText = "D:";
    while (longText.size() < 300) longText += "\\安装目录";
    runtime::WriteControlProperty(pages::FolderPage, folder::FolderBox, kit::EditboxEx::Text,
                                  PropertyValue::Text(longText.c_str()));
    ClickAt(CentreOf(box));
    PressKey(VK_END);
    PumpMessages(200);
    const auto firstShown = [box] { return ::SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0); };
    EXPECT_GT(firstShown(), 0) << "the end of the text is not in sight";
    PressKey(VK_HOME);
    PumpMessages(200);
    EXPECT_EQ(firstShown(), 0);
    EXPECT_EQ(text(), longText);
}

// Labels of different heights side by side share their first line: the
// caption 安装信息： (one line tall) and the status line beside it (room for
// a path over several lines).
TEST_F(PageText, TheProgressPagesCaptionAndStatusLineShareTheirLine) {
    ASSERT_TRUE(LoadPage(pages::ProgressPage));
    for (std::uint32_t label : {progress::CaptionLabel, progress::StatusLine})
        runtime::WriteControlProperty(pages::ProgressPage, label, kit::LabelEx::Text, PropertyValue::Text("安装信息："));
    const InkRows caption = LabelInk(pages::ProgressPage, progress::CaptionLabel);
    const InkRows status = LabelInk(pages::ProgressPage, progress::StatusLine);
    ASSERT_TRUE(caption.found() && status.found());
    EXPECT_EQ(caption.top, status.top);
    EXPECT_EQ(caption.bottom, status.bottom);
}

}  // namespace
}  // namespace setup::test
