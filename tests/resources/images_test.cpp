// Every embedded image decodes, in the format and at the pixel size its place
// in the skin is drawn for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kit/graphics.h"
#include "resources/resources.h"

namespace setup::resources {
namespace {

enum class Format { Png, Jpeg, Icon };

struct ImageCase {
    const char* name;
    const ByteSet* image;
    Format format;
    UINT width;
    UINT height;
};

const ImageCase kImages[] = {
    {"RedBackground", &RedBackground, Format::Png, 595, 330},
    {"YellowBackground", &YellowBackground, Format::Png, 595, 330},
    {"CloseButtonNormal", &CloseButtonNormal, Format::Png, 30, 30},
    {"CloseButtonHover", &CloseButtonHover, Format::Png, 30, 30},
    {"CloseButtonPressed", &CloseButtonPressed, Format::Png, 30, 30},
    {"SkinDefaultIcon", &SkinDefaultIcon, Format::Jpeg, 48, 48},
    {"StartButton.light", &StartButton.light, Format::Png, 140, 41},
    {"StartButton.highlighted", &StartButton.highlighted, Format::Png, 140, 41},
    {"StartButton.dimmed", &StartButton.dimmed, Format::Png, 140, 41},
    {"BackButton.light", &BackButton.light, Format::Png, 107, 40},
    {"BackButton.highlighted", &BackButton.highlighted, Format::Png, 107, 40},
    {"BackButton.dimmed", &BackButton.dimmed, Format::Png, 107, 40},
    {"NextButton.light", &NextButton.light, Format::Png, 107, 40},
    {"NextButton.highlighted", &NextButton.highlighted, Format::Png, 107, 40},
    {"NextButton.dimmed", &NextButton.dimmed, Format::Png, 107, 40},
    {"CancelButton.light", &CancelButton.light, Format::Png, 108, 40},
    {"CancelButton.highlighted", &CancelButton.highlighted, Format::Png, 108, 40},
    {"CancelButton.dimmed", &CancelButton.dimmed, Format::Png, 108, 40},
    {"BrowseButton.light", &BrowseButton.light, Format::Png, 106, 40},
    {"BrowseButton.highlighted", &BrowseButton.highlighted, Format::Png, 106, 40},
    {"BrowseButton.dimmed", &BrowseButton.dimmed, Format::Png, 106, 40},
    {"FinishButton", &FinishButton, Format::Png, 107, 40},
    {"ProgressFrame", &ProgressFrame, Format::Png, 45, 25},
    {"ProgressFill", &ProgressFill, Format::Png, 251, 19},
    {"SupportBadgePicture", &SupportBadgePicture, Format::Png, 80, 23},
    {"ExitBoxIcon", &ExitBoxIcon, Format::Icon, 96, 96},
    {"ExitBoxPicture", &ExitBoxPicture, Format::Icon, 16, 16},
};

// GDI+ decodes any of these formats wherever it is given one, so the format
// each image is declared with is checked on the file's own signature.
bool HasSignature(const ByteSet& image, Format format) {
    static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const unsigned char kJpeg[] = {0xFF, 0xD8, 0xFF};
    static const unsigned char kIcon[] = {0, 0, 1, 0};
    const unsigned char* expected = format == Format::Png ? kPng : format == Format::Jpeg ? kJpeg : kIcon;
    const std::size_t length = format == Format::Png ? sizeof kPng : format == Format::Jpeg ? sizeof kJpeg : sizeof kIcon;
    return image.size >= length && std::memcmp(image.bytes, expected, length) == 0;
}

TEST(EmbeddedImages, EachDecodesAtItsSize) {
    kit::GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.ok());
    for (const ImageCase& c : kImages) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(HasSignature(*c.image, c.format));
        const auto bitmap = kit::DecodePicture(*c.image);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->GetWidth(), c.width);
        EXPECT_EQ(bitmap->GetHeight(), c.height);
    }
}

// The badge is drawn over the page with its own transparency.
TEST(EmbeddedImages, SupportBadgeIsEightBitRgba) {
    // PNG: the 8-byte signature, then the IHDR chunk (length, "IHDR", width,
    // height, bit depth, colour type).
    ASSERT_GE(SupportBadgePicture.size, 26u);
    const unsigned char* ihdr = SupportBadgePicture.bytes + 8;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ihdr + 4), 4), "IHDR");
    EXPECT_EQ(ihdr[16], 8) << "bit depth";
    EXPECT_EQ(ihdr[17], 6) << "colour type (6 = RGBA)";
}

}  // namespace
}  // namespace setup::resources
