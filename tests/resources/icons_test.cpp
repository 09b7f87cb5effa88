// The exit question's two icons: ICO files holding exactly one 32-bit image of
// their size, which the kit turns into an icon.
#include <gtest/gtest.h>

#include "kit/graphics.h"
#include "resources/resources.h"

namespace setup::resources {
namespace {

struct IconCase {
    const char* name;
    const ByteSet* icon;
    int size;
};

const IconCase kIcons[] = {
    {"ExitBoxIcon", &ExitBoxIcon, 96},
    {"ExitBoxPicture", &ExitBoxPicture, 16},
};

unsigned U16(const ByteSet& file, std::uint32_t at) { return file.bytes[at] | (file.bytes[at + 1] << 8); }
unsigned long U32(const ByteSet& file, std::uint32_t at) {
    return U16(file, at) | (static_cast<unsigned long>(U16(file, at + 2)) << 16);
}
long S32(const ByteSet& file, std::uint32_t at) { return static_cast<LONG>(U32(file, at)); }

TEST(EmbeddedIcons, HoldOneThirtyTwoBitImageOfTheirSize) {
    for (const IconCase& c : kIcons) {
        SCOPED_TRACE(c.name);
        const ByteSet& file = *c.icon;
        // ICONDIR: reserved 0, type 1 (icon), image count; then one
        // ICONDIRENTRY: width, height, colours, reserved, planes, bit count,
        // bytes in the image, offset of the image.
        ASSERT_GE(file.size, 6u + 16u);
        EXPECT_EQ(U16(file, 0), 0u);
        EXPECT_EQ(U16(file, 2), 1u);
        ASSERT_EQ(U16(file, 4), 1u) << "image count";
        EXPECT_EQ(file.bytes[6], c.size);
        EXPECT_EQ(file.bytes[7], c.size);
        EXPECT_EQ(U16(file, 6 + 6), 32u) << "bit count in the directory";
        const unsigned long imageSize = U32(file, 6 + 8);
        const unsigned long imageOffset = U32(file, 6 + 12);
        ASSERT_EQ(imageOffset + imageSize, file.size) << "the one image fills the rest of the file";

        // The image itself: a BITMAPINFOHEADER whose height counts the colour
        // rows and the mask rows.
        ASSERT_GE(imageSize, sizeof(BITMAPINFOHEADER));
        const std::uint32_t header = static_cast<std::uint32_t>(imageOffset);
        EXPECT_EQ(U32(file, header), sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(S32(file, header + 4), c.size);
        EXPECT_EQ(S32(file, header + 8), 2 * c.size);
        EXPECT_EQ(U16(file, header + 14), 32u) << "bit count of the image";

        const UniqueIcon icon = kit::DecodeIcon(file, c.size);
        EXPECT_TRUE(icon);
    }
}

}  // namespace
}  // namespace setup::resources
