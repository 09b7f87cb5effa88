// GDI+ plumbing shared by the kit's controls and its message box: the GDI+
// session, and pictures and icons decoded from byte sets.
#pragma once

#include <windows.h>
#include <objidl.h>
// gdiplus.h expects min/max, which NOMINMAX takes away.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <memory>

#include "common/byte_set.h"
#include "common/unique_resource.h"

namespace setup::kit {

// GDI+ for the owner's lifetime. The run time keeps one for the whole process;
// tests that use the kit without the run time keep their own.
class GdiplusSession {
public:
    GdiplusSession() noexcept;
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    bool ok() const noexcept { return token_ != 0; }

private:
    ULONG_PTR token_ = 0;
};

// A bitmap decoded from PNG, JPEG, BMP or ICO bytes; null when the bytes are
// empty or not a picture. The bitmap keeps no reference to the bytes.
std::unique_ptr<Gdiplus::Bitmap> DecodePicture(const ByteSet& bytes);

// An icon of about `size` x `size` pixels from ICO file bytes (the image of
// the directory that fits best); null when the bytes hold no icon.
UniqueIcon DecodeIcon(const ByteSet& bytes, int size);

}  // namespace setup::kit
