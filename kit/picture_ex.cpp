// PictureEx: a picture (PNG or JPEG bytes) in a frame. Its left-button
// press is its event 3, with the pointer's x and y.
#include "kit/controls.h"
#include "kit/properties.h"
#include "kit/skin_images.h"
#include "kit/skinned_control.h"

namespace setup::kit {
namespace {

// Draws the frame image with kFrameBorder edges and then the picture stretched over the whole
// control, frame included, so the frame shows only where the picture is transparent or missing.
// Both are drawn in Draw, not in the kept backdrop.
class PictureExControl : public SkinnedControl {
public:
    explicit PictureExControl(const runtime::ControlSite& site) : SkinnedControl(site, PictureEx::kOwnEvents) {}

protected:
    bool ReadOwnProperty(int number, runtime::PropertyValue& out) const override {
        switch (number) {
            case PictureEx::Picture:
                // Reading Picture gives back the bytes as last written, not the decoded image.
                out = runtime::PropertyValue::Bytes(
                    ByteSet{pictureBytes_.data(), static_cast<std::uint32_t>(pictureBytes_.size())});
                return true;
            case PictureEx::Visible: out = runtime::PropertyValue::Bool(shown()); return true;
            default: return false;
        }
    }

    runtime::ReadBack WriteOwnProperty(int number, const runtime::PropertyValue& value) override {
        switch (number) {
            case PictureEx::Picture: {
                const ByteSet bytes = value.AsBytes();
                // The bytes are kept for reads; Draw uses only the decoded picture, and a null
                // decode leaves just the frame to draw.
                pictureBytes_.assign(bytes.bytes, bytes.bytes + bytes.size);
                picture_ = DecodePicture(bytes);
                RepaintNow();
                return runtime::ReadBack::FromKind;
            }
            // Skin has no case in ReadOwnProperty; since the frame is drawn in Draw, a new frame
            // needs only a repaint, not BackdropChanged.
            case PictureEx::Skin:
                frame_ = DecodePicture(value.AsBytes());
                RepaintNow();
                return runtime::ReadBack::AsWritten;
            case PictureEx::Visible:
                SetShown(value.AsBool());
                return runtime::ReadBack::FromKind;
            default:
                return runtime::ReadBack::AsWritten;
        }
    }

    // Frame first, then picture, so the picture lies on top.
    void Draw(Gdiplus::Graphics& graphics, HDC, int width, int height) override {
        DrawFrame(graphics, frame_.get(), width, height, kFrameBorder);
        DrawStretched(graphics, picture_.get(), 0, 0, width, height);
    }

private:
    std::vector<unsigned char> pictureBytes_;
    Picture picture_;
    Picture frame_;
};

}  // namespace

std::unique_ptr<runtime::Control> MakePictureEx(const runtime::ControlSite& site) {
    return std::make_unique<PictureExControl>(site);
}

}  // namespace setup::kit
