// ButtonEx: a button drawn from its state images. Light normally,
// highlighted under the pointer or while pressed, dimmed and deaf while
// disabled; a left press and release over it is a click.
#include <string>

#include "kit/colours.h"
#include "kit/controls.h"
#include "kit/font_setting.h"
#include "kit/properties.h"
#include "kit/skin_images.h"
#include "kit/skinned_control.h"

namespace setup::kit {
namespace {

// Indices into the decoded skin's pictures; this control draws only these three.
enum SkinSlot : std::size_t { kLight = 0, kHighlighted = 2, kDimmed = 3 };

class ButtonExControl : public SkinnedControl {
public:
    // Starts with the font CreateSettingFont gives for no setting, and hands the base the events
    // ButtonEx raises.
    explicit ButtonExControl(const runtime::ControlSite& site)
        : SkinnedControl(site, ButtonEx::kOwnEvents), font_(CreateSettingFont(nullptr)) {}

protected:
    // Skin and Font are not read back: they give false like any number not listed.
    bool ReadOwnProperty(int number, runtime::PropertyValue& out) const override {
        switch (number) {
            case ButtonEx::Text: out = runtime::PropertyValue::Text(text_.c_str()); return true;
            case ButtonEx::Visible: out = runtime::PropertyValue::Bool(shown()); return true;
            case ButtonEx::Disabled: out = runtime::PropertyValue::Bool(disabled_); return true;
            default: return false;
        }
    }

    // Each write that changes the drawing repaints at once; Visible only calls SetShown, and an
    // unknown number changes nothing.
    runtime::ReadBack WriteOwnProperty(int number, const runtime::PropertyValue& value) override {
        switch (number) {
            case ButtonEx::Text:
                text_ = value.TextOrEmpty();
                RepaintNow();
                return runtime::ReadBack::FromKind;
            case ButtonEx::Skin:
                skin_ = DecodeSkin(value.AsBytes());
                RepaintNow();
                return runtime::ReadBack::AsWritten;
            case ButtonEx::Font:
                font_ = CreateSettingFont(value.TextOrEmpty());
                RepaintNow();
                return runtime::ReadBack::AsWritten;
            case ButtonEx::Visible:
                SetShown(value.AsBool());
                return runtime::ReadBack::FromKind;
            case ButtonEx::Disabled:
                disabled_ = value.AsBool();
                RepaintNow();
                return runtime::ReadBack::FromKind;
            default:
                return runtime::ReadBack::AsWritten;
        }
    }

    void Draw(Gdiplus::Graphics& graphics, HDC dc, int width, int height) override {
        std::size_t slot = kLight;
        // Disabled wins over hot or pressed, so a disabled button stays dimmed under the pointer.
        if (disabled_) slot = kDimmed;
        else if (hot() || pressed()) slot = kHighlighted;
        DrawStretched(graphics, SkinImage(skin_, slot), 0, 0, width, height);
        // GDI+ drawing is flushed before GDI puts the text on the same device context, so the text
        // lands on top of the image.
        graphics.Flush();
        // One line, centred both ways over the whole control.
        DrawTextIn(dc, text_.c_str(), static_cast<HFONT>(font_.get()), kTextColour, RECT{0, 0, width, height},
                   DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    // While disabled the pointer is ignored, so the button neither highlights nor clicks.
    bool IgnoresPointer() const override { return disabled_; }
    void OnClick() override { RaiseEvent(ButtonEx::Clicked); }

private:
    std::string text_;
    std::vector<Picture> skin_;
    UniqueGdiObject font_;
    bool disabled_ = false;
};

}  // namespace

// The factory the run time calls for each ButtonEx it makes.
std::unique_ptr<runtime::Control> MakeButtonEx(const runtime::ControlSite& site) {
    return std::make_unique<ButtonExControl>(site);
}

}  // namespace setup::kit
