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

void DrawImagePart(Gdiplus::Graphics& graphics, Gdiplus::Bitmap* image, const Gdiplus::Rect& target,
                   const Gdiplus::Rect& source) {
    if (!image || target.Width <= 0 || target.Height <= 0 || source.Width <= 0 || source.Height <= 0) return;
    // Scaling samples beyond the image's edges, where GDI+ finds transparent
    // pixels by default: a stretched image would fade at its edges. Mirrored
    // at its edges, the image is its own neighbour there. GDI+ mirrors at the
    // whole image's edges, not at a part's (under wine a stretched part's
    // first column came out empty and its last one blended with the column
    // beside the part), so a part is cut out and drawn as an image of its own.
    Picture part;
    if (source.X != 0 || source.Y != 0 || source.Width != static_cast<INT>(image->GetWidth()) ||
        source.Height != static_cast<INT>(image->GetHeight())) {
        part.reset(image->Clone(source, PixelFormat32bppARGB));
        if (!part || part->GetLastStatus() != Gdiplus::Ok) return;
        image = part.get();
    }
    Gdiplus::ImageAttributes edges;
    edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    graphics.DrawImage(image, target, 0, 0, source.Width, source.Height, Gdiplus::UnitPixel, &edges);
}

void DrawFrame(Gdiplus::Graphics& graphics, Gdiplus::Bitmap* frame, int width, int height, int border) {
    if (!frame || width <= 0 || height <= 0) return;
    const int imageWidth = static_cast<int>(frame->GetWidth());
    const int imageHeight = static_cast<int>(frame->GetHeight());
    if (imageWidth <= 2 * border || imageHeight <= 2 * border || width <= 2 * border || height <= 2 * border) {
        DrawImagePart(graphics, frame, Gdiplus::Rect(0, 0, width, height),
                      Gdiplus::Rect(0, 0, imageWidth, imageHeight));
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
            DrawImagePart(graphics, frame, Gdiplus::Rect(targetX[column], targetY[row], targetW[column], targetH[row]),
                          Gdiplus::Rect(sourceX[column], sourceY[row], sourceW[column], sourceH[row]));
        }
    }
}

}  // namespace setup::kit
