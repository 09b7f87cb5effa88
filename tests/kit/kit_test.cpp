// The kit's controls on a real page, driven with real input and read back
// from the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kit/colours.h"
#include "kit/font_setting.h"
#include "kit/graphics.h"
#include "kit/kit_library.h"
#include "kit/properties.h"
#include "kit/skin_images.h"
#include "kit/skinned_control.h"
#include "kit/text_placement.h"
#include "resources/resources.h"
#include "runtime/byte_set_list.h"
#include "runtime/pages.h"
#include "runtime/runtime.h"
#include "tests/support/desktop.h"
#include "wizard/pages/page_resources.h"

namespace setup::test {
namespace {

using runtime::EventArgs;
using runtime::EventReply;
using runtime::PropertyValue;

// Each id must equal the one written for its control in kKitPage; the runtime finds the page, its
// controls' windows and their properties by these numbers.
constexpr std::uint32_t kPage = 0x52010068;
constexpr std::uint32_t kButton = 0x1601006F;
constexpr std::uint32_t kTickBox = 0x1601000D;
constexpr std::uint32_t kBar = 0x16010072;
constexpr std::uint32_t kBadge = 0x16010131;
constexpr std::uint32_t kLabel = 0x16010071;
constexpr std::uint32_t kEdit = 0x1601000A;
constexpr std::uint32_t kWindowSkin = 0x16010069;

// Each control line gives a kind, a name, an id, a position and a size in the page; set lines
// write an own property by number, @ names a resource from PageResources, and on binds an event
// number to a handler named in KitProgram. The badge starts hidden, so tests that look at it or
// press it write Visible first.
constexpr char kKitPage[] = R"(
page KitPage 0x52010068 636x387 frame=default
  control 按钮EX "按钮EX1" 0x1601006F 432,327 88x32
    set 9 bytes @NextButton.light - @NextButton.highlighted @NextButton.dimmed
    set 10 text "宋体,12"
    on 0 OnKitButton
  control 选择框EX "选择框EX1" 0x1601000D 136,280 136x24
    set 8 text "同意用户许可协议"
    on 0 OnKitTick
  control 进度条EX "进度条EX1" 0x16010072 16,232 592x25
    set 8 int 0
    set 10 int 100
    set 12 bytes @ProgressFrame @ProgressFill
  control 图片框EX "图片框EX2" 0x16010131 144,335 80x20
    set 12 bytes @SupportBadgePicture
    set 13 bytes @ProgressFrame
    set 14 bool false
    on 3 OnKitPicture
  control 标签EX "标签EX2" 0x16010071 16,300 118x46
    set 12 text "宋体,12"
  control 编辑框EX "编辑框EX1" 0x1601000A 136,56 456x160
    set 9 bool true
    set 8 text @LicenceText
  control 窗口EX "窗口EX1" 0x16010069 8,8 48x48
    set 12 bytes @RedBackground
    set 14 bytes @CloseButtonNormal @CloseButtonHover @CloseButtonPressed
end
)";

// Handlers record into one static KitLog that SetUp resets, so counts start at 0 in each test;
// checkedInHandler stays -1 until the tick box's event runs.
struct KitLog {
    int buttonClicks = 0;
    int tickClicks = 0;
    std::int32_t checkedInHandler = -1;
    int picturePresses = 0;
    EventArgs pictureArgs;
};

KitLog& Log() {
    static KitLog log;
    return log;
}

EventReply OnKitButton(const EventArgs&) {
    ++Log().buttonClicks;
    return EventReply::None();
}

EventReply OnKitTick(const EventArgs&) {
    ++Log().tickClicks;
    // Reading Checked inside the handler shows whether the box had already toggled when its event
    // was raised.
    Log().checkedInHandler = runtime::ReadControlProperty(kPage, kTickBox, kit::ChoiceboxEx::Checked).AsInt();
    return EventReply::None();
}

EventReply OnKitPicture(const EventArgs& args) {
    ++Log().picturePresses;
    Log().pictureArgs = args;
    return EventReply::None();
}

// The handler names here must match the on lines of kKitPage, and the kit library supplies the
// control kinds the page uses; the definition is static so every RuntimeInit gets the same object.
const runtime::ProgramDefinition& KitProgram() {
    static const runtime::ProgramDefinition program{
        runtime::PageSource{kKitPage, pages::PageResources()},
        {{"OnKitButton", &OnKitButton}, {"OnKitTick", &OnKitTick}, {"OnKitPicture", &OnKitPicture}},
        {&kit::KitLibrary()},
        nullptr,
        nullptr};
    return program;
}

POINT ControlCentre(std::uint32_t control) { return CentreOf(runtime::FindControlWindow(kPage, control)); }

// A point of a control, in screen coordinates.
POINT ControlPoint(std::uint32_t control, int x, int y) {
    // Offsets may be negative or past the control's size, which puts the point outside it.
    return ClientToScreenPoint(runtime::FindControlWindow(kPage, control), x, y);
}

std::string WindowClassName(HWND window) {
    // Names longer than 63 characters come back cut short, which does not matter for the "Edit"
    // checked below.
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

bool IsGreenish(COLORREF colour) {
    // Green must pass 120 and beat red by over 40 and blue by over 20: RGB(60, 180, 90) qualifies,
    // a grey such as RGB(200, 200, 200) does not.
    return GetGValue(colour) > 120 && GetGValue(colour) > GetRValue(colour) + 40 && GetGValue(colour) > GetBValue(colour) + 20;
}

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // RuntimeInit precedes LoadWindow, and the pumping lets the page show and paint before any
        // test reads the screen.
        runtime::RuntimeInit(KitProgram());
        Log() = KitLog();
        ASSERT_TRUE(runtime::LoadWindow(kPage));
        PumpMessages(300);
    }
    void TearDown() override {
        // A test may already have closed the page, so it is unloaded only when found; waiting
        // until it is gone keeps the next test's LoadWindow from meeting the old window.
        if (runtime::FindPageWindow(kPage)) runtime::UnloadWindow(kPage);
        WaitUntil([] { return !runtime::FindPageWindow(kPage); });
    }
};

TEST_F(KitTest, ADisabledButtonIgnoresRealClicksUntilEnabledAgain) {
    struct Step {
        const char* name;
        bool disabled;
        int clicksAfter;
    };
    // The steps run in order on one page, so the count carries over: the click while disabled
    // leaves it at 1 and the next enabled click makes it 2.
    for (const Step& step : {Step{"enabled", false, 1}, Step{"disabled", true, 1}, Step{"enabled again", false, 2}}) {
        SCOPED_TRACE(step.name);
        runtime::WriteControlProperty(kPage, kButton, kit::ButtonEx::Disabled, PropertyValue::Bool(step.disabled));
        EXPECT_EQ(runtime::ReadControlProperty(kPage, kButton, kit::ButtonEx::Disabled).AsInt(), step.disabled ? 1 : 0);
        // A real click at the button's centre goes through the system's input, not through a call
        // on the control.
        ClickAt(ControlCentre(kButton));
        PumpMessages(200);
        EXPECT_EQ(Log().buttonClicks, step.clicksAfter);
    }
}

TEST_F(KitTest, TheButtonIsLightHighlightedUnderThePointerAndDimmedWhileDisabled) {
    // A point of the button's face away from its caption.
    const POINT face = ControlPoint(kButton, 6, 16);
    // 60 pixels above and left of the button puts the pointer off it, for the look with no
    // highlight.
    MovePointerTo(ControlPoint(kButton, -60, -60));
    PumpMessages(200);
    const COLORREF light = ScreenPixel(face.x, face.y);
    MovePointerTo(ControlCentre(kButton));
    PumpMessages(200);
    const COLORREF highlighted = ScreenPixel(face.x, face.y);
    MovePointerTo(ControlPoint(kButton, -60, -60));
    PumpMessages(200);
    // Moving off restores the light look, so the highlight follows the pointer instead of
    // sticking.
    EXPECT_EQ(ScreenPixel(face.x, face.y), light);
    runtime::WriteControlProperty(kPage, kButton, kit::ButtonEx::Disabled, PropertyValue::Bool(true));
    PumpMessages(200);
    const COLORREF dimmed = ScreenPixel(face.x, face.y);
    EXPECT_NE(highlighted, light);
    EXPECT_NE(dimmed, light);
    EXPECT_NE(dimmed, highlighted);
}

TEST_F(KitTest, APressReleasedOutsideTheButtonIsNoClick) {
    MovePointerTo(ControlCentre(kButton));
    PressLeftButton();
    MovePointerTo(ControlPoint(kButton, -40, -40));
    // The press starts on the button but the release lands outside, which must not raise the click
    // event.
    ReleaseLeftButton();
    PumpMessages(200);
    EXPECT_EQ(Log().buttonClicks, 0);
}

TEST_F(KitTest, TheTickBoxTogglesBeforeItsEventAndAWriteRaisesNone) {
    EXPECT_EQ(runtime::ReadControlProperty(kPage, kTickBox, kit::ChoiceboxEx::Checked).AsInt(), 0);
    ClickAt(ControlPoint(kTickBox, 6, 12));
    // The event arrives through the message loop, so the test waits for the handler instead of
    // reading the log at once.
    ASSERT_TRUE(WaitUntil([] { return Log().tickClicks == 1; }, 2000));
    EXPECT_EQ(Log().checkedInHandler, 1);
    ClickAt(ControlPoint(kTickBox, 6, 12));
    ASSERT_TRUE(WaitUntil([] { return Log().tickClicks == 2; }, 2000));
    EXPECT_EQ(Log().checkedInHandler, 0);

    // A program write changes Checked without raising the event: the count stays at 2 while the
    // value reads 1.
    runtime::WriteControlProperty(kPage, kTickBox, kit::ChoiceboxEx::Checked, PropertyValue::Bool(true));
    PumpMessages(200);
    EXPECT_EQ(Log().tickClicks, 2);
    EXPECT_EQ(runtime::ReadControlProperty(kPage, kTickBox, kit::ChoiceboxEx::Checked).AsInt(), 1);
}

TEST_F(KitTest, PropertyWritesShowOnTheScreenWithoutMessageProcessing) {
    // Three quarters along the bar, in the middle of its height.
    const POINT bar = ControlPoint(kBar, 592 * 3 / 4, 12);
    const POINT badge = ControlPoint(kBadge, 40, 10);
    const POINT label = ControlPoint(kLabel, 0, 0);
    // A 100 by 14 block from the label's top-left; more than 50 changed pixels count as text
    // shown.
    auto labelPixels = [&] {
        std::vector<COLORREF> pixels;
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 14; ++y) pixels.push_back(ScreenPixel(label.x + x, label.y + y));
        return pixels;
    };
    const COLORREF badgeHidden = ScreenPixel(badge.x, badge.y);
    const std::vector<COLORREF> labelEmpty = labelPixels();
    EXPECT_FALSE(IsGreenish(ScreenPixel(bar.x, bar.y)));

    // Served until just now, then no message until the checks are done:
    // each write must be on the screen when it returns.
    PumpMessages(200);
    runtime::WriteControlProperty(kPage, kBar, kit::ProgressbarEx::Position, PropertyValue::Int(100));
    EXPECT_TRUE(IsGreenish(ScreenPixel(bar.x, bar.y)));
    // Back at 50 the same column must lose its green, so the bar repaints the part the fill left.
    runtime::WriteControlProperty(kPage, kBar, kit::ProgressbarEx::Position, PropertyValue::Int(50));
    EXPECT_FALSE(IsGreenish(ScreenPixel(bar.x, bar.y)));

    runtime::WriteControlProperty(kPage, kBadge, kit::PictureEx::Visible, PropertyValue::Bool(true));
    EXPECT_NE(ScreenPixel(badge.x, badge.y), badgeHidden);
    runtime::WriteControlProperty(kPage, kBadge, kit::PictureEx::Visible, PropertyValue::Bool(false));
    EXPECT_EQ(ScreenPixel(badge.x, badge.y), badgeHidden);
    // The common Visible property, which every kind has, shows as promptly.
    runtime::WriteControlProperty(kPage, kBadge, runtime::kPropertyVisible, PropertyValue::Bool(true));
    EXPECT_NE(ScreenPixel(badge.x, badge.y), badgeHidden);
    runtime::WriteControlProperty(kPage, kBadge, runtime::kPropertyVisible, PropertyValue::Bool(false));
    EXPECT_EQ(ScreenPixel(badge.x, badge.y), badgeHidden);

    // No pumping between the write and the read: the label must draw its text during
    // WriteControlProperty.
    runtime::WriteControlProperty(kPage, kLabel, kit::LabelEx::Text, PropertyValue::Text("正在写入配置文件"));
    const std::vector<COLORREF> labelWritten = labelPixels();
    int changed = 0;
    for (std::size_t i = 0; i < labelEmpty.size(); ++i) changed += labelEmpty[i] != labelWritten[i];
    EXPECT_GT(changed, 50) << "the text did not show";
}

// What the bar and the label should show, drawn the straightforward way: the
// page's skin made from its image, the part beneath the control
// drawn with GDI+ onto a bitmap compatible with the screen, the control drawn
// over it in the same GDI+ session, nothing kept from one drawing to the next.
struct ReferenceLook {
    // The page skin's image; a step that writes a new background replaces it here too.
    ByteSet background;
    // The bar's frame and fill images, swapped here when the test swaps them on the bar.
    ByteSet frame;
    ByteSet fill;
    // The bar's position, drawn as inside * position / 100 columns of fill.
    std::int32_t position = 0;
    std::string text;
};

// Draws the control's reference look into a bitmap the size of the control and returns its pixels,
// top row first, as 0x00RRGGBB; bar selects the bar's drawing over the label's.
std::vector<std::uint32_t> DrawReference(HWND control, const ReferenceLook& look, bool bar) {
    HWND page = ::GetAncestor(control, GA_ROOT);
    RECT client{}, place{};
    ::GetClientRect(page, &client);
    ::GetClientRect(control, &place);
    ::MapWindowPoints(control, page, reinterpret_cast<POINT*>(&place), 2);
    // place now holds the control's client rectangle in the page's client coordinates, which says
    // which part of the skin lies beneath it and gives its width and height.
    const int width = place.right - place.left, height = place.bottom - place.top;
    // Decoded anew on every call, so nothing carries over from one reference drawing to the next.
    const kit::Picture background = kit::DecodePicture(look.background);
    // The skin: the image stretched on its own, then laid over black (the
    // colour beneath the card's soft edge).
    Gdiplus::Bitmap stretched(client.right, client.bottom, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&stretched);
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        graphics.DrawImage(background.get(), Gdiplus::Rect(0, 0, client.right, client.bottom));
    }
    Gdiplus::Bitmap skin(client.right, client.bottom, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&skin);
        // Opaque black under the stretched image fills whatever the image leaves transparent.
        graphics.Clear(Gdiplus::Color(255, 0, 0, 0));
        graphics.DrawImage(&stretched, 0, 0, client.right, client.bottom);
    }
    HDC screen = ::GetDC(nullptr);
    const ScopeExit releaseScreen([screen] { ::ReleaseDC(nullptr, screen); });
    // A bitmap compatible with the screen has the screen's pixel format, so the reference goes
    // through the same colour depth as what the screen shows.
    const UniqueGdiObject bitmap(::CreateCompatibleBitmap(screen, width, height));
    const UniqueMemoryDc dc(::CreateCompatibleDC(screen));
    const HGDIOBJ old = ::SelectObject(dc.get(), bitmap.get());
    {
        Gdiplus::Graphics graphics(dc.get());
        // Only the part of the skin beneath the control is copied, from place.left and place.top,
        // at one to one size.
        graphics.DrawImage(&skin, Gdiplus::Rect(0, 0, width, height), place.left, place.top, width, height,
                           Gdiplus::UnitPixel);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        if (bar) {
            const kit::Picture frame = kit::DecodePicture(look.frame);
            const kit::Picture fill = kit::DecodePicture(look.fill);
            kit::DrawFrame(graphics, frame.get(), width, height, kit::kFrameBorder);
            const int inside = width - 2 * kit::kFrameBorder;
            // The fill covers inside * position / 100 columns; with a border of 4 on a 592-pixel
            // bar, 37 percent gives 584 * 37 / 100 = 216.
            kit::DrawStretched(graphics, fill.get(), kit::kFrameBorder, kit::kFrameBorder, inside * look.position / 100,
                               height - 2 * kit::kFrameBorder);
        } else {
            // Pending GDI+ drawing is flushed onto the DC before GDI draws the text on it, so the
            // text lands on top of the skin.
            graphics.Flush();
            const UniqueGdiObject font = kit::CreateSettingFont("宋体,12");
            // The first line's top follows from the font's line height and the control's height,
            // as the label places it.
            const int top = kit::LabelFirstLineTop(kit::LineHeight(dc.get(), font.get()), height);
            kit::DrawTextIn(dc.get(), look.text.c_str(), static_cast<HFONT>(font.get()), kit::kTextColour,
                            RECT{0, top, width, height}, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL);
        }
    }
    ::SelectObject(dc.get(), old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for rows from the top down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    ::GetDIBits(dc.get(), static_cast<HBITMAP>(bitmap.get()), 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    // Only colour is compared, so the alpha byte is cleared.
    for (std::uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
    return pixels;
}

// How many of the control's pixels on the screen differ from the reference.
int PixelsUnlikeReference(std::uint32_t control, const ReferenceLook& look) {
    HWND window = runtime::FindControlWindow(kPage, control);
    RECT place{};
    ::GetWindowRect(window, &place);
    const std::vector<std::uint32_t> shown = ScreenPixels(place);
    const std::vector<std::uint32_t> reference = DrawReference(window, look, control == kBar);
    // A size mismatch answers -1, so it never reads as no differences.
    if (shown.size() != reference.size()) return -1;
    int unlike = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) unlike += shown[i] != reference[i];
    return unlike;
}

TEST_F(KitTest, TheBarAndTheLabelShowWhatTheStraightforwardDrawingShows) {
    // The controls keep what stays the same between paints and paint on
    // their own DC at once; the screen must show the very same pixels as a
    // drawing from nothing, also after the page and the bar got new skins.
    ReferenceLook look{resources::RedBackground, resources::ProgressFrame, resources::ProgressFill, 0, ""};
    // The page wrote the frame first and the fill second; this packing reverses them, so the bar
    // takes the fill image as its frame and look swaps its two to match.
    const std::vector<unsigned char> swappedSkin = runtime::PackByteSets({resources::ProgressFill, resources::ProgressFrame});
    struct Step {
        const char* name;
        std::int32_t position;
        const char* text;
        const ByteSet* newPageBackground;
        bool swapBarImages;
    };
    const Step steps[] = {
        {"empty", 0, "", nullptr, false},
        {"one percent and a path", 1, "D:\\Program Files\\draw\\lanyou.exe", nullptr, false},
        {"half and a path that wraps", 50, "D:\\Program Files\\draw\\lanyou\\imagas\\照片素材_12.jpg", nullptr, false},
        {"full", 100, "安装成功！", nullptr, false},
        {"over a new page skin", 37, "正在写入配置文件", &resources::YellowBackground, false},
        {"with the bar's images swapped", 63, "x", nullptr, true},
    };
    // Each step builds on the last: the yellow background of step five stays for step six, and
    // swapped images stay swapped.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.newPageBackground) {
            runtime::WriteControlProperty(kPage, kWindowSkin, kit::WindowEx::Background,
                                          PropertyValue::Bytes(*step.newPageBackground));
            look.background = *step.newPageBackground;
        }
        if (step.swapBarImages) {
            runtime::WriteControlProperty(
                kPage, kBar, kit::ProgressbarEx::Skin,
                PropertyValue::Bytes(ByteSet{swappedSkin.data(), static_cast<std::uint32_t>(swappedSkin.size())}));
            std::swap(look.frame, look.fill);
        }
        // No message served from here to the comparison.
        runtime::WriteControlProperty(kPage, kBar, kit::ProgressbarEx::Position, PropertyValue::Int(step.position));
        runtime::WriteControlProperty(kPage, kLabel, kit::LabelEx::Text, PropertyValue::Text(step.text));
        // look follows every write so the reference shows the same state as the controls.
        look.position = step.position;
        look.text = step.text;
        EXPECT_EQ(PixelsUnlikeReference(kBar, look), 0) << "progress bar";
        EXPECT_EQ(PixelsUnlikeReference(kLabel, look), 0) << "label";
    }
}

// An image's pixel (straight alpha) laid over an opaque colour of the screen.
std::uint32_t Over(const Gdiplus::Color& top, std::uint32_t beneath) {
    // Straight-alpha blend per channel with rounding: 200 over 100 at alpha 128 gives (25600 +
    // 12700 + 127) / 255 = 150.
    const int alpha = top.GetA();
    const auto channel = [&](int over, int shift) {
        const int under = static_cast<int>((beneath >> shift) & 0xFF);
        return static_cast<std::uint32_t>((over * alpha + under * (255 - alpha) + 127) / 255) << shift;
    };
    // Red, green and blue go to bits 16, 8 and 0, the same 0x00RRGGBB order that DrawReference
    // returns.
    return channel(top.GetR(), 16) | channel(top.GetG(), 8) | channel(top.GetB(), 0);
}

// The largest difference of one colour channel.
int ColourDistance(std::uint32_t a, std::uint32_t b) {
    // 0x102030 against 0x152A30 differs by 5, 10 and 0 in its channels and gives 10.
    int largest = 0;
    for (int shift : {0, 8, 16}) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        largest = std::max(largest, difference < 0 ? -difference : difference);
    }
    return largest;
}

Gdiplus::Color PixelOf(Gdiplus::Bitmap& image, int x, int y) {
    Gdiplus::Color colour;
    image.GetPixel(x, y, &colour);
    return colour;
}

// The bar is drawn in nine parts: the frame image's corners and edges keep
// their size, so its first and last kFrameBorder columns on the screen are the
// image's own over the page, at every position; its inside stretches between
// them, and the fill covers that inside from its first column on.
TEST_F(KitTest, TheBarsFrameEdgesAreTheFrameImagesOwnAndTheFillStartsAndEndsWithItsInside) {
    constexpr int kTolerance = 3;  // GDI+ and this blend round differently
    constexpr int kBorder = kit::kFrameBorder;
    HWND bar = runtime::FindControlWindow(kPage, kBar);
    RECT place{};
    ::GetWindowRect(bar, &place);
    const int width = place.right - place.left, height = place.bottom - place.top;
    // The page beneath the bar.
    ::ShowWindow(bar, SW_HIDE);
    PumpMessages(200);
    // With the bar hidden and the page repainted, beneath holds the pixels the bar's images are
    // laid over.
    const std::vector<std::uint32_t> beneath = ScreenPixels(place);
    ::ShowWindow(bar, SW_SHOW);
    PumpMessages(200);
    // The images as the kit gets them.
    const kit::Picture frame = kit::DecodePicture(resources::ProgressFrame);
    const kit::Picture fill = kit::DecodePicture(resources::ProgressFill);
    ASSERT_TRUE(frame && fill);
    // frameWidth locates the image's right edge columns, which map onto the bar's right edge.
    const int frameWidth = static_cast<int>(frame->GetWidth());
    // The bar is as tall as its frame image and its inside as its fill image,
    // so their rows are the bar's, one to one.
    ASSERT_EQ(static_cast<int>(frame->GetHeight()), height);
    ASSERT_EQ(static_cast<int>(fill->GetHeight()), height - 2 * kBorder);
    const int fillWidth = static_cast<int>(fill->GetWidth());
    ASSERT_EQ(beneath.size(), static_cast<std::size_t>(width) * height);

    // Rows are stored one after another, width pixels each, so pixel (x, y) sits at y * width + x.
    const auto at = [width](const std::vector<std::uint32_t>& pixels, int x, int y) {
        return pixels[static_cast<std::size_t>(y) * width + x];
    };
    // Expects the bar's column `x` to show `expected(y)` in every row from `top` to `bottom`.
    const auto expectColumn = [&](const std::vector<std::uint32_t>& shown, int x, int top, int bottom,
                                  const std::function<std::uint32_t(int)>& expected, const char* what) {
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t want = expected(y);
            if (ColourDistance(at(shown, x, y), want) <= kTolerance) continue;
            ADD_FAILURE() << what << ": column " << x << ", row " << y << " shows " << std::hex << at(shown, x, y)
                          << " for " << want;
            return;  // the first row that differs tells enough
        }
    };

    // Filled at position 0, the loop's first pass; 50 and 100 compare their fill ends against it,
    // so 0 must stay first.
    std::vector<std::uint32_t> empty;
    for (std::int32_t position : {0, 50, 100}) {
        SCOPED_TRACE("position " + std::to_string(position));
        // The screen is read right after the write with no message served, so the change has to
        // show at once.
        runtime::WriteControlProperty(kPage, kBar, kit::ProgressbarEx::Position, PropertyValue::Int(position));
        const std::vector<std::uint32_t> shown = ScreenPixels(place);
        ASSERT_EQ(shown.size(), beneath.size());
        for (int edge = 0; edge < kBorder; ++edge) {
            // Edge column edge of the screen shows the frame image's column edge over the page,
            // and the mirrored column on the right shows the image's column counted from its right
            // end.
            expectColumn(shown, edge, 0, height,
                         [&](int y) { return Over(PixelOf(*frame, edge, y), at(beneath, edge, y)); }, "left edge");
            const int right = width - 1 - edge;
            expectColumn(shown, right, 0, height,
                         [&](int y) { return Over(PixelOf(*frame, frameWidth - 1 - edge, y), at(beneath, right, y)); },
                         "right edge");
        }
        if (position == 0) {
            // The stretched inside reaches the edges: its outer columns are
            // the image's inside columns next to the edges.
            expectColumn(shown, kBorder, 0, height,
                         [&](int y) { return Over(PixelOf(*frame, kBorder, y), at(beneath, kBorder, y)); },
                         "first column of the inside");
            const int last = width - 1 - kBorder;
            expectColumn(shown, last, 0, height,
                         [&](int y) { return Over(PixelOf(*frame, frameWidth - 1 - kBorder, y), at(beneath, last, y)); },
                         "last column of the inside");
            empty = shown;
            continue;
        }
        // The fill's first and last columns over the empty bar, in the rows
        // where the fill image's end columns are straight (below and above
        // its rounded corners).
        const int filled = (width - 2 * kBorder) * position / 100;
        const int first = kBorder, last = kBorder + filled - 1;
        // Skipping 2 * kBorder rows at top and bottom avoids the fill's rounded corners; screen
        // row y is fill image row y - kBorder because the fill starts below the top border.
        const int top = 2 * kBorder, bottom = height - 2 * kBorder;
        expectColumn(shown, first, top, bottom,
                     [&](int y) { return Over(PixelOf(*fill, 0, y - kBorder), at(empty, first, y)); }, "fill's start");
        expectColumn(shown, last, top, bottom,
                     [&](int y) { return Over(PixelOf(*fill, fillWidth - 1, y - kBorder), at(empty, last, y)); },
                     "fill's end");
        // At 100 the fill reaches width - kBorder, so there is no column after it to check; below
        // that the next column must still show the empty bar.
        if (last + 1 < width - kBorder)
            expectColumn(shown, last + 1, 0, height, [&](int y) { return at(empty, last + 1, y); }, "after the fill");
    }
}

TEST_F(KitTest, ValuesReadBackClampedAndCopied) {
    struct Case {
        const char* name;
        std::int32_t written;
        std::int32_t read;
    };
    // Position reads back clamped: 250 reads as 100 and -5 as 0.
    for (const Case& c : {Case{"inside", 37, 37}, Case{"above the maximum", 250, 100}, Case{"below zero", -5, 0}}) {
        SCOPED_TRACE(c.name);
        runtime::WriteControlProperty(kPage, kBar, kit::ProgressbarEx::Position, PropertyValue::Int(c.written));
        EXPECT_EQ(runtime::ReadControlProperty(kPage, kBar, kit::ProgressbarEx::Position).AsInt(), c.read);
    }
    // The licence box: a real EDIT of several lines with a vertical scroll bar.
    HWND edit = runtime::FindControlWindow(kPage, kEdit);
    EXPECT_EQ(WindowClassName(edit), "Edit");
    const LONG_PTR style = ::GetWindowLongPtrA(edit, GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & WS_VSCROLL);
    // The whole licence text reached the edit: its length equals the resource's strlen.
    EXPECT_EQ(static_cast<std::size_t>(::GetWindowTextLengthA(edit)), std::strlen(resources::LicenceText));

    runtime::WriteControlProperty(kPage, kEdit, kit::EditboxEx::Text, PropertyValue::Text("D:\\Program Files\\draw"));
    // TakeText hands over the text read back, here owned by RtText; it must match what was
    // written.
    runtime::RtText text = runtime::ReadControlProperty(kPage, kEdit, kit::EditboxEx::Text).TakeText();
    ASSERT_TRUE(text);
    EXPECT_STREQ(text.get(), "D:\\Program Files\\draw");
    EXPECT_EQ(runtime::ReadControlProperty(kPage, kLabel, kit::LabelEx::Visible).AsInt(), 1);
    runtime::WriteControlProperty(kPage, kLabel, kit::LabelEx::Visible, PropertyValue::Bool(false));
    EXPECT_EQ(runtime::ReadControlProperty(kPage, kLabel, kit::LabelEx::Visible).AsInt(), 0);
    // Visible reads 1 before the write and 0 after, and the label's window itself is hidden, not
    // only the stored value.
    EXPECT_FALSE(::IsWindowVisible(runtime::FindControlWindow(kPage, kLabel)));
}

// Every own property that properties.h names reads back what was written,
// whether its kind answers it or the run time keeps it as written.
TEST_F(KitTest, EveryOwnPropertyReadsBackWhatWasWritten) {
    // The second image slot is an empty ByteSet; the packed bytes, empty entry included, must read
    // back unchanged.
    const std::vector<unsigned char> buttonSkin = runtime::PackByteSets(
        {resources::BackButton.light, ByteSet{}, resources::BackButton.highlighted, resources::BackButton.dimmed});
    const std::vector<unsigned char> barSkin =
        runtime::PackByteSets({resources::ProgressFill, resources::ProgressFrame});
    const std::vector<unsigned char> closeSkin = runtime::PackByteSets(
        {resources::CloseButtonPressed, resources::CloseButtonHover, resources::CloseButtonNormal});
    const auto bytesOf = [](const std::vector<unsigned char>& packed) {
        return ByteSet{packed.data(), static_cast<std::uint32_t>(packed.size())};
    };
    struct Case {
        const char* name;
        std::uint32_t control;
        int property;
        PropertyValue value;
    };
    Case cases[] = {
        {"button text", kButton, kit::ButtonEx::Text, PropertyValue::Text("上一步")},
        {"button skin", kButton, kit::ButtonEx::Skin, PropertyValue::Bytes(bytesOf(buttonSkin))},
        {"button font", kButton, kit::ButtonEx::Font, PropertyValue::Text("宋体,9")},
        {"button disabled", kButton, kit::ButtonEx::Disabled, PropertyValue::Bool(true)},
        {"button hidden", kButton, kit::ButtonEx::Visible, PropertyValue::Bool(false)},
        {"tick box text", kTickBox, kit::ChoiceboxEx::Text, PropertyValue::Text("我同意")},
        {"tick box checked", kTickBox, kit::ChoiceboxEx::Checked, PropertyValue::Bool(true)},
        {"edit box one line", kEdit, kit::EditboxEx::MultiLine, PropertyValue::Bool(false)},
        {"edit box text", kEdit, kit::EditboxEx::Text, PropertyValue::Text("D:\\岚柚")},
        {"edit box font", kEdit, kit::EditboxEx::Font, PropertyValue::Text("宋体,10")},
        {"label text", kLabel, kit::LabelEx::Text, PropertyValue::Text("正在安装")},
        {"label font", kLabel, kit::LabelEx::Font, PropertyValue::Text("宋体,9")},
        {"label hidden", kLabel, kit::LabelEx::Visible, PropertyValue::Bool(false)},
        {"picture", kBadge, kit::PictureEx::Picture, PropertyValue::Bytes(resources::ExitBoxIcon)},
        {"picture frame", kBadge, kit::PictureEx::Skin, PropertyValue::Bytes(resources::FinishButton)},
        {"picture shown", kBadge, kit::PictureEx::Visible, PropertyValue::Bool(true)},
        {"bar maximum", kBar, kit::ProgressbarEx::Maximum, PropertyValue::Int(200)},
        {"bar position", kBar, kit::ProgressbarEx::Position, PropertyValue::Int(150)},
        {"bar skin", kBar, kit::ProgressbarEx::Skin, PropertyValue::Bytes(bytesOf(barSkin))},
        {"page background", kWindowSkin, kit::WindowEx::Background, PropertyValue::Bytes(resources::YellowBackground)},
        {"close button skin", kWindowSkin, kit::WindowEx::CloseButtonSkin, PropertyValue::Bytes(bytesOf(closeSkin))},
        {"page font", kWindowSkin, kit::WindowEx::Font, PropertyValue::Text("宋体,9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime::WriteControlProperty(kPage, c.control, c.property, c.value);
        const PropertyValue read = runtime::ReadControlProperty(kPage, c.control, c.property);
        // The written value's type chooses the check: text by string, bytes by size and content,
        // the rest by integer after making sure the read is not empty.
        switch (c.value.type()) {
            case PropertyValue::Type::Text: EXPECT_STREQ(read.TextOrEmpty(), c.value.TextOrEmpty()); break;
            case PropertyValue::Type::Bytes: {
                const ByteSet written = c.value.AsBytes();
                const ByteSet got = read.AsBytes();
                ASSERT_EQ(got.size, written.size);
                EXPECT_EQ(std::memcmp(got.bytes, written.bytes, written.size), 0);
                break;
            }
            default:
                EXPECT_NE(read.type(), PropertyValue::Type::Empty);
                // Ints and bools both land here and compare through AsInt; an Empty read fails
                // even if AsInt would match.
                EXPECT_EQ(read.AsInt(), c.value.AsInt());
                break;
        }
    }
}

TEST_F(KitTest, APressOnThePictureRaisesEventThreeWithThePoint) {
    runtime::WriteControlProperty(kPage, kBadge, kit::PictureEx::Visible, PropertyValue::Bool(true));
    ClickAt(ControlPoint(kBadge, 30, 8));
    ASSERT_TRUE(WaitUntil([] { return Log().picturePresses == 1; }, 2000));
    // Event three carries two arguments, the pressed point in the picture's own coordinates, each
    // within 1 pixel of (30, 8).
    ASSERT_EQ(Log().pictureArgs.count, 2);
    EXPECT_NEAR(Log().pictureArgs[0], 30, 1);
    EXPECT_NEAR(Log().pictureArgs[1], 8, 1);
}

TEST_F(KitTest, TheCloseButtonShowsTheImagesThePageWrites) {
    HWND page = runtime::FindPageWindow(kPage);
    HWND closeButton = PageCloseButton(page);
    // The close button must be a window of its own, not the page itself, for hiding and clicking
    // it to test the button.
    ASSERT_NE(closeButton, nullptr);
    ASSERT_NE(closeButton, page);
    RECT place{};
    ::GetWindowRect(closeButton, &place);
    auto pixels = [&] {
        std::vector<COLORREF> shown;
        for (int y = place.top; y < place.bottom; ++y)
            for (int x = place.left; x < place.right; ++x) shown.push_back(ScreenPixel(x, y));
        return shown;
    };
    const std::vector<COLORREF> withButton = pixels();
    ::ShowWindow(closeButton, SW_HIDE);
    PumpMessages(300);
    const std::vector<COLORREF> beneath = pixels();
    int changed = 0;
    for (std::size_t i = 0; i < withButton.size(); ++i) changed += withButton[i] != beneath[i];
    // Hiding the button shows the skin beneath; more than 50 changed pixels mean the button drew
    // its images.
    EXPECT_GT(changed, 50) << "the close button drew nothing over the skin";
}

TEST_F(KitTest, TheSkinsCloseButtonClosesThePageAtOnce) {
    HWND page = runtime::FindPageWindow(kPage);
    HWND closeButton = PageCloseButton(page);
    ASSERT_NE(closeButton, nullptr);
    ASSERT_NE(closeButton, page);
    ClickAt(CentreOf(closeButton));
    // Clicking the close button destroys the page window, and the runtime then no longer finds it,
    // so TearDown skips the unload.
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(page); }, 5000));
    EXPECT_EQ(runtime::FindPageWindow(kPage), nullptr);
}

// Around the skin's rounded card the page shows what lies beneath it, not a
// fill colour: its corners and the place of the image's soft shadow.
TEST_F(KitTest, AroundTheSkinsCardThePageShowsTheDesktopBeneath) {
    struct Probe {
        const char* name;
        // The four corners and the point just under the card's bottom edge must equal the screen
        // once the page is hidden; the card point must differ and be red.
        int x, y;  // in the page, 636 x 387
        bool desktop;
    };
    const Probe probes[] = {
        {"top-left corner", 1, 1, true},
        {"top-right corner", 634, 1, true},
        {"bottom-left corner", 1, 385, true},
        {"bottom-right corner", 634, 385, true},
        {"under the card's bottom edge", 318, 384, true},
        {"on the card", 40, 150, false},
    };
    HWND page = runtime::FindPageWindow(kPage);
    RECT place{};
    ::GetWindowRect(page, &place);
    std::vector<COLORREF> shown;
    // Pixels are taken with the page shown, then again with it hidden, so each point compares
    // against what lies beneath it.
    for (const Probe& probe : probes) shown.push_back(ScreenPixel(place.left + probe.x, place.top + probe.y));
    ::ShowWindow(page, SW_HIDE);
    PumpMessages(300);
    for (std::size_t i = 0; i < std::size(probes); ++i) {
        const Probe& probe = probes[i];
        SCOPED_TRACE(probe.name);
        const COLORREF beneath = ScreenPixel(place.left + probe.x, place.top + probe.y);
        if (probe.desktop) {
            EXPECT_EQ(shown[i], beneath);
        } else {
            EXPECT_NE(shown[i], beneath);
            // The red skin's card.
            EXPECT_GT(GetRValue(shown[i]), 150);
            EXPECT_LT(GetGValue(shown[i]), 110);
        }
    }
}

}  // namespace
}  // namespace setup::test
