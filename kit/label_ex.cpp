// LabelEx: a text drawn over the page skin, wrapped at word breaks, its
// first line placed as text_placement.h tells.
#include <string>

#include "kit/colours.h"
#include "kit/controls.h"
#include "kit/font_setting.h"
#include "kit/properties.h"
#include "kit/skinned_control.h"
#include "kit/text_placement.h"

namespace setup::kit {
namespace {

// Keeps its own copy of the text and font and draws them into the skinned control each time it
// repaints; writing either one repaints at once.
class LabelExControl : public SkinnedControl {
public:
    explicit LabelExControl(const runtime::ControlSite& site)
        : SkinnedControl(site, LabelEx::kOwnEvents), font_(CreateSettingFont(nullptr)) {}

protected:
    bool ReadOwnProperty(int number, runtime::PropertyValue& out) const override {
        switch (number) {
            case LabelEx::Text: out = runtime::PropertyValue::Text(text_.c_str()); return true;
            case LabelEx::Visible: out = runtime::PropertyValue::Bool(shown()); return true;
            default: return false;
        }
    }

    // Font has no case in ReadOwnProperty and returns AsWritten, while Text and Visible, which
    // ReadOwnProperty serves, return FromKind.
    runtime::ReadBack WriteOwnProperty(int number, const runtime::PropertyValue& value) override {
        switch (number) {
            case LabelEx::Text: {
                // The same text again is on the screen already.
                const char* text = value.TextOrEmpty();
                if (text_ == text) return runtime::ReadBack::FromKind;
                text_ = text;
                RepaintNow();
                return runtime::ReadBack::FromKind;
            }
            case LabelEx::Font:
                // An empty or unreadable setting gives the default font, so writing an empty text
                // puts the label back in the default.
                font_ = CreateSettingFont(value.TextOrEmpty());
                RepaintNow();
                return runtime::ReadBack::AsWritten;
            case LabelEx::Visible:
                SetShown(value.AsBool());
                return runtime::ReadBack::FromKind;
            default:
                return runtime::ReadBack::AsWritten;
        }
    }

    void Draw(Gdiplus::Graphics& graphics, HDC dc, int width, int height) override {
        // Pending GDI+ drawing is flushed before GDI writes to the same DC, so the text lands over
        // what GDI+ drew.
        graphics.Flush();
        const int top = LabelFirstLineTop(LineHeight(dc, font_.get()), height);
        // DT_WORDBREAK wraps lines at word breaks within the width, and DT_EDITCONTROL leaves out
        // a last line that would only partly show.
        DrawTextIn(dc, text_.c_str(), static_cast<HFONT>(font_.get()), kTextColour, RECT{0, top, width, height},
                   DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL);
    }

private:
    std::string text_;
    UniqueGdiObject font_;
};

}  // namespace

std::unique_ptr<runtime::Control> MakeLabelEx(const runtime::ControlSite& site) {
    return std::make_unique<LabelExControl>(site);
}

}  // namespace setup::kit
