// EditboxEx: a real EDIT control. One line by default, shown in the middle
// of the box's height; with MultiLine several lines with a vertical scroll
// bar, read-only (the licence and the read-me are shown, not edited).
#include <string>

#include "kit/controls.h"
#include "kit/font_setting.h"
#include "kit/one_line_box.h"
#include "kit/properties.h"

namespace setup::kit {
namespace {

class EditboxExControl : public runtime::Control {
public:
    explicit EditboxExControl(const runtime::ControlSite& site)
        : Control(site), font_(CreateSettingFont(nullptr)) {
        CreateEdit();
    }

protected:
    bool ReadOwnProperty(int number, runtime::PropertyValue& out) const override {
        switch (number) {
            case EditboxEx::Text: out = runtime::PropertyValue::OwnedText(CurrentText()); return true;
            case EditboxEx::MultiLine: out = runtime::PropertyValue::Bool(multiLine_); return true;
            default: return false;
        }
    }

    runtime::ReadBack WriteOwnProperty(int number, const runtime::PropertyValue& value) override {
        switch (number) {
            case EditboxEx::Text:
                ::SetWindowTextA(window(), value.TextOrEmpty());
                RepaintNow();
                return runtime::ReadBack::FromKind;
            case EditboxEx::MultiLine:
                if (multiLine_ != value.AsBool()) {
                    multiLine_ = value.AsBool();
                    CreateEdit();
                }
                RepaintNow();
                return runtime::ReadBack::FromKind;
            case EditboxEx::Font:
                font_ = CreateSettingFont(value.TextOrEmpty());
                ::SendMessageA(window(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
                RepaintNow();
                return runtime::ReadBack::AsWritten;
            default:
                return runtime::ReadBack::AsWritten;
        }
    }

private:
    runtime::RtText CurrentText() const {
        const int length = ::GetWindowTextLengthA(window());
        if (length <= 0) return nullptr;
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        ::GetWindowTextA(window(), text.data(), length + 1);
        return runtime::RtText(runtime::CopyRuntimeText(text.c_str()));
    }

    // (Re)makes the EDIT window with the current style, keeping its text.
    void CreateEdit() {
        runtime::RtText text;
        HWND old = window();
        if (old) text = CurrentText();
        // A one-line box draws its own border (one_line_box.h).
        const DWORD style = WS_CHILD | WS_VISIBLE |
                            (multiLine_ ? (WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | ES_READONLY)
                                        : ES_AUTOHSCROLL);
        const runtime::ControlSite& where = site();
        HWND edit = ::CreateWindowExA(0, kEditWindowClass, text ? text.get() : "", style, where.left, where.top,
                                      where.width, where.height, where.page, nullptr, ::GetModuleHandleA(nullptr),
                                      nullptr);
        ::SendMessageA(edit, EM_LIMITTEXT, 0, 0);
        ::SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        if (!multiLine_) DrawOneLineBox(edit);
        // Above the page's drawn controls, which leave out what lies above
        // them: a label beside the box may overlap its edge (the folder
        // label does, by three pixels), and the box must show whole.
        ::SetWindowPos(edit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        AttachWindow(edit);
        if (old) ::DestroyWindow(old);
    }

    UniqueGdiObject font_;
    bool multiLine_ = false;
};

}  // namespace

std::unique_ptr<runtime::Control> MakeEditboxEx(const runtime::ControlSite& site) {
    return std::make_unique<EditboxExControl>(site);
}

}  // namespace setup::kit
