#include "kit/graphics.h"

#include <objidl.h>
#include <shlwapi.h>

namespace setup::kit {

GdiplusSession::GdiplusSession() noexcept {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

GdiplusSession::~GdiplusSession() {
    if (token_) Gdiplus::GdiplusShutdown(token_);
}

std::unique_ptr<Gdiplus::Bitmap> DecodePicture(const ByteSet& bytes) {
    if (bytes.empty()) return nullptr;
    const UniqueComPtr<IStream> stream(::SHCreateMemStream(bytes.bytes, bytes.size));
    if (!stream) return nullptr;
    std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream.get()));
    if (!decoded || decoded->GetLastStatus() != Gdiplus::Ok) return nullptr;
    // A copy in memory of our own, so the picture outlives the stream it came from.
    std::unique_ptr<Gdiplus::Bitmap> copy(
        decoded->Clone(0, 0, decoded->GetWidth(), decoded->GetHeight(), PixelFormat32bppARGB));
    if (!copy || copy->GetLastStatus() != Gdiplus::Ok) return nullptr;
    return copy;
}

UniqueIcon DecodeIcon(const ByteSet& bytes, int size) {
    // ICO file: ICONDIR (6 bytes), then one 16-byte ICONDIRENTRY per image.
    if (bytes.size < 6 + 16) return UniqueIcon();
    auto u16 = [&](std::uint32_t at) { return static_cast<WORD>(bytes.bytes[at] | (bytes.bytes[at + 1] << 8)); };
    auto u32 = [&](std::uint32_t at) {
        return static_cast<DWORD>(u16(at) | (static_cast<DWORD>(u16(at + 2)) << 16));
    };
    if (u16(0) != 0 || u16(2) != 1) return UniqueIcon();
    const WORD count = u16(4);
    if (count == 0 || 6u + 16u * count > bytes.size) return UniqueIcon();

    int best = -1;
    int bestDistance = 0;
    for (WORD i = 0; i < count; ++i) {
        const std::uint32_t entry = 6 + 16 * i;
        const int width = bytes.bytes[entry] ? bytes.bytes[entry] : 256;
        const int distance = width > size ? width - size : size - width;
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    const std::uint32_t entry = 6 + 16 * static_cast<std::uint32_t>(best);
    const DWORD imageSize = u32(entry + 8);
    const DWORD imageOffset = u32(entry + 12);
    if (imageOffset > bytes.size || imageSize > bytes.size - imageOffset) return UniqueIcon();
    return UniqueIcon(::CreateIconFromResourceEx(const_cast<BYTE*>(bytes.bytes + imageOffset), imageSize, TRUE,
                                                 0x00030000, size, size, LR_DEFAULTCOLOR));
}

}  // namespace setup::kit
