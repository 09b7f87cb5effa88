#include "kit/graphics.h"

#include <objidl.h>
#include <shlwapi.h>

#include "common/little_endian.h"

namespace setup::kit {
namespace {

// An ICO file: the directory (ICONDIR), then one entry (ICONDIRENTRY) per
// image, each giving the size and place of its image in the file.
constexpr std::uint32_t kIconDirectoryBytes = 6;
constexpr std::uint32_t kIconReservedAt = 0;  // 0
constexpr std::uint32_t kIconTypeAt = 2;
constexpr std::uint16_t kIconType = 1;        // 1 for icons, 2 for cursors
constexpr std::uint32_t kIconCountAt = 4;
constexpr std::uint32_t kIconEntryBytes = 16;
constexpr std::uint32_t kEntryWidthAt = 0;    // one byte
constexpr std::uint32_t kEntryImageSizeAt = 8;
constexpr std::uint32_t kEntryImageOffsetAt = 12;
// The format of the icon images CreateIconFromResourceEx is handed.
constexpr DWORD kIconImageVersion = 0x00030000;

}  // namespace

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
    if (bytes.size < kIconDirectoryBytes + kIconEntryBytes) return UniqueIcon();
    if (ReadLittle16(bytes.bytes + kIconReservedAt) != 0 || ReadLittle16(bytes.bytes + kIconTypeAt) != kIconType)
        return UniqueIcon();
    const std::uint32_t count = ReadLittle16(bytes.bytes + kIconCountAt);
    if (count == 0 || kIconDirectoryBytes + kIconEntryBytes * count > bytes.size) return UniqueIcon();

    int best = -1;
    int bestDistance = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const unsigned char* entry = bytes.bytes + kIconDirectoryBytes + kIconEntryBytes * i;
        // A width of 0 stands for 256.
        const int width = entry[kEntryWidthAt] ? entry[kEntryWidthAt] : 256;
        const int distance = width > size ? width - size : size - width;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    const unsigned char* entry = bytes.bytes + kIconDirectoryBytes + kIconEntryBytes * static_cast<std::uint32_t>(best);
    const DWORD imageSize = ReadLittle32(entry + kEntryImageSizeAt);
    const DWORD imageOffset = ReadLittle32(entry + kEntryImageOffsetAt);
    if (imageOffset > bytes.size || imageSize > bytes.size - imageOffset) return UniqueIcon();
    return UniqueIcon(::CreateIconFromResourceEx(const_cast<BYTE*>(bytes.bytes + imageOffset), imageSize, TRUE,
                                                 kIconImageVersion, size, size, LR_DEFAULTCOLOR));
}

}  // namespace setup::kit
