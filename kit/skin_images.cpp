#include "kit/skin_images.h"

#include "runtime/byte_set_list.h"

namespace setup::kit {

std::vector<Picture> DecodeSkin(ByteSet skin) {
    std::vector<Picture> images;
    for (const ByteSet& entry : runtime::UnpackByteSets(skin)) images.push_back(DecodePicture(entry));
    return images;
}

Gdiplus::Bitmap* SkinImage(const std::vector<Picture>& skin, std::size_t index, std::size_t fallback) {
    if (index < skin.size() && skin[index]) return skin[index].get();
    return fallback < skin.size() ? skin[fallback].get() : nullptr;
}

void DrawFrame(Gdiplus::Graphics& graphics, Gdiplus::Bitmap* frame, int width, int height, int border) {
    if (!frame || width <= 0 || height <= 0) return;
    const int imageWidth = static_cast<int>(frame->GetWidth());
    const int imageHeight = static_cast<int>(frame->GetHeight());
    if (imageWidth <= 2 * border || imageHeight <= 2 * border || width <= 2 * border || height <= 2 * border) {
        graphics.DrawImage(frame, Gdiplus::Rect(0, 0, width, height));
        return;
    }
    // Columns and rows: the border, the stretched middle, the border.
    const int sourceX[3] = {0, border, imageWidth - border};
    const int sourceW[3] = {border, imageWidth - 2 * border, border};
    const int targetX[3] = {0, border, width - border};
    const int targetW[3] = {border, width - 2 * border, border};
    const int sourceY[3] = {0, border, imageHeight - border};
    const int sourceH[3] = {border, imageHeight - 2 * border, border};
    const int targetY[3] = {0, border, height - border};
    const int targetH[3] = {border, height - 2 * border, border};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            graphics.DrawImage(frame, Gdiplus::Rect(targetX[column], targetY[row], targetW[column], targetH[row]),
                               sourceX[column], sourceY[row], sourceW[column], sourceH[row], Gdiplus::UnitPixel);
        }
    }
}

}  // namespace setup::kit
