// Images decoded from a skin property: one picture, or a list of them
// (runtime/byte_set_list.h) with empty slots left null. Used by the kit's
// controls.
#pragma once

#include <memory>
#include <vector>

#include "common/byte_set.h"
#include "kit/graphics.h"

namespace setup::kit {

using Picture = std::unique_ptr<Gdiplus::Bitmap>;

std::vector<Picture> DecodeSkin(ByteSet skin);

// The entry `index` of a decoded skin, or `fallback` when that slot is
// missing or empty.
Gdiplus::Bitmap* SkinImage(const std::vector<Picture>& skin, std::size_t index, std::size_t fallback = 0);

// Draws the part `source` of `image` over `target`, stretched to fit, its
// edge pixels on the target's edges: neither faded into what lies beyond
// the image nor blended with the image's pixels beside the part.
void DrawImagePart(Gdiplus::Graphics& graphics, Gdiplus::Bitmap* image, const Gdiplus::Rect& target,
                   const Gdiplus::Rect& source);

// Draws a frame image over a rectangle: its corners and edges `border`
// pixels wide keep their size, the rest stretches.
void DrawFrame(Gdiplus::Graphics& graphics, Gdiplus::Bitmap* frame, int width, int height, int border);

// The border of the kit's frame images (the picture's and the progress
// bar's): corners and edges this wide keep their size when a frame stretches.
inline constexpr int kFrameBorder = 3;

}  // namespace setup::kit
