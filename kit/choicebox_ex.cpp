// ChoiceboxEx: a tick box with its caption. A click toggles Checked first
// and then raises Clicked, so the handler reads the new state; writing
// Checked raises nothing.
#include <string>

#include "kit/colours.h"
#include "kit/controls.h"
#include "kit/font_setting.h"
#include "kit/properties.h"
#include "kit/skinned_control.h"

namespace setup::kit {
namespace {

// The tick box is 13 pixels square; with the gap, its caption starts 13 + 5 = 18 pixels from the
// left.
constexpr int kTickBoxSize = 13;
constexpr int kTickBoxGap = 5;  // between the box and the caption

class ChoiceboxExControl : public SkinnedControl {
public:
    explicit ChoiceboxExControl(const runtime::ControlSite& site)
        : SkinnedControl(site, ChoiceboxEx::kOwnEvents), font_(CreateSettingFont(nullptr)) {}

protected:
    // Font is not read back: it gives false like any number not listed.
    bool ReadOwnProperty(int number, runtime::PropertyValue& out) const override {
        switch (number) {
            case ChoiceboxEx::Text: out = runtime::PropertyValue::Text(text_.c_str()); return true;
            case ChoiceboxEx::Checked: out = runtime::PropertyValue::Bool(checked_); return true;
            default: return false;
        }
    }

    // Writing Checked repaints the box but raises no event; an unknown number changes nothing.
    runtime::ReadBack WriteOwnProperty(int number, const runtime::PropertyValue& value) override {
        switch (number) {
            case ChoiceboxEx::Text:
                text_ = value.TextOrEmpty();
                RepaintNow();
                return runtime::ReadBack::FromKind;
            case ChoiceboxEx::Checked:
                checked_ = value.AsBool();
                RepaintNow();
                return runtime::ReadBack::FromKind;
            default:
                return runtime::ReadBack::AsWritten;
        }
    }

    void Draw(Gdiplus::Graphics& graphics, HDC dc, int width, int height) override {
        // Centred vertically: a height of 21 puts the box's top at (21 - 13) / 2 = 4.
        const int boxTop = (height - kTickBoxSize) / 2;
        Gdiplus::SolidBrush face(Gdiplus::Color(255, GetRValue(kTickBoxFace), GetGValue(kTickBoxFace), GetBValue(kTickBoxFace)));
        Gdiplus::Pen border(Gdiplus::Color(255, GetRValue(kTickBoxBorder), GetGValue(kTickBoxBorder), GetBValue(kTickBoxBorder)));
        // GDI+ outlines a w-wide rectangle over w + 1 pixels, so 12 covers pixels 0 to 12, the
        // box's 13.
        graphics.FillRectangle(&face, 0, boxTop, kTickBoxSize - 1, kTickBoxSize - 1);
        graphics.DrawRectangle(&border, 0, boxTop, kTickBoxSize - 1, kTickBoxSize - 1);
        if (checked_) {
            Gdiplus::Pen tick(Gdiplus::Color(255, GetRValue(kTickColour), GetGValue(kTickColour), GetBValue(kTickColour)), 2.0f);
            // Set only when the box is checked, for the tick's diagonal strokes.
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            // Points relative to the box's top-left corner: a short stroke down, then a longer one
            // up, all inside the 13-pixel box.
            const Gdiplus::Point points[3] = {{3, boxTop + 6}, {5, boxTop + 9}, {10, boxTop + 3}};
            graphics.DrawLines(&tick, points, 3);
        }
        // Flushed so the box is on the device context before GDI draws the caption beside it.
        graphics.Flush();
        DrawTextIn(dc, text_.c_str(), static_cast<HFONT>(font_.get()), kTextColour,
                   RECT{kTickBoxSize + kTickBoxGap, 0, width, height}, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }

    void OnClick() override {
        checked_ = !checked_;
        // Repainted before Clicked is raised, so the box already shows the new state while the
        // handler runs.
        RepaintNow();
        RaiseEvent(ChoiceboxEx::Clicked);
    }

private:
    std::string text_;
    UniqueGdiObject font_;
    bool checked_ = false;
};

}  // namespace

// The factory the run time calls for each ChoiceboxEx it makes.
std::unique_ptr<runtime::Control> MakeChoiceboxEx(const runtime::ControlSite& site) {
    return std::make_unique<ChoiceboxExControl>(site);
}

}  // namespace setup::kit
