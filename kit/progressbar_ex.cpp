// ProgressbarEx: a frame and a fill image; the fill covers the share
// Position / Maximum of the inside. Position is kept within 0..Maximum.
#include <algorithm>

#include "kit/controls.h"
#include "kit/properties.h"
#include "kit/skin_images.h"
#include "kit/skinned_control.h"

namespace setup::kit {
namespace {

// Positions in the decoded skin list, in the order of ProgressbarEx::Skin: frame, then fill.
enum SkinSlot : std::size_t { kFrame = 0, kFill = 1 };
constexpr std::int32_t kDefaultMaximum = 100;

// The frame lives in the kept backdrop and only the fill is drawn in Draw, so a new position costs
// a backdrop copy and the fill.
class ProgressbarExControl : public SkinnedControl {
public:
    explicit ProgressbarExControl(const runtime::ControlSite& site)
        : SkinnedControl(site, ProgressbarEx::kOwnEvents) {}

protected:
    bool ReadOwnProperty(int number, runtime::PropertyValue& out) const override {
        switch (number) {
            case ProgressbarEx::Position: out = runtime::PropertyValue::Int(position_); return true;
            case ProgressbarEx::Maximum: out = runtime::PropertyValue::Int(maximum_); return true;
            default: return false;
        }
    }

    runtime::ReadBack WriteOwnProperty(int number, const runtime::PropertyValue& value) override {
        switch (number) {
            case ProgressbarEx::Position: {
                // The install writes most positions more than once; the same
                // position shows the same bar, which is on the screen already.
                const std::int32_t position = std::clamp(value.AsInt(), 0, maximum_);
                if (position == position_) return runtime::ReadBack::FromKind;
                position_ = position;
                RepaintNow();
                return runtime::ReadBack::FromKind;
            }
            case ProgressbarEx::Maximum:
                // A negative maximum becomes 0, which Draw shows as an empty bar; the position is
                // pulled down with it, e.g. 80 becomes 50 when the maximum is set to 50.
                maximum_ = std::max(value.AsInt(), 0);
                position_ = std::min(position_, maximum_);
                RepaintNow();
                return runtime::ReadBack::FromKind;
            case ProgressbarEx::Skin:
                // The frame is part of the backdrop, so a new skin must drop the kept one before
                // the repaint.
                skin_ = DecodeSkin(value.AsBytes());
                BackdropChanged();
                RepaintNow();
                return runtime::ReadBack::AsWritten;
            default:
                return runtime::ReadBack::AsWritten;
        }
    }

    void DrawBackdrop(Gdiplus::Graphics& graphics, HDC, int width, int height) override {
        DrawFrame(graphics, SkinImage(skin_, kFrame), width, height, kFrameBorder);
    }

    void Draw(Gdiplus::Graphics& graphics, HDC, int width, int height) override {
        // A zero maximum would divide by zero below; a zero position has nothing to fill.
        if (maximum_ <= 0 || position_ <= 0) return;
        const int inside = width - 2 * kFrameBorder;
        // Widened so inside * position cannot overflow int. Example: width 206 gives inside 200;
        // position 30 of 120 fills 200 * 30 / 120 = 50 pixels.
        const int filled = static_cast<int>(static_cast<long long>(inside) * position_ / maximum_);
        // The fill falls back to its own slot, so a missing fill gives null and draws nothing,
        // instead of the frame image that the default fallback 0 would pick.
        Gdiplus::Bitmap* fill = SkinImage(skin_, kFill, kFill);
        DrawStretched(graphics, fill, kFrameBorder, kFrameBorder, filled, height - 2 * kFrameBorder);
    }

private:
    std::vector<Picture> skin_;
    std::int32_t position_ = 0;
    std::int32_t maximum_ = kDefaultMaximum;
};

}  // namespace

std::unique_ptr<runtime::Control> MakeProgressbarEx(const runtime::ControlSite& site) {
    return std::make_unique<ProgressbarExControl>(site);
}

}  // namespace setup::kit
