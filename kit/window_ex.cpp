// WindowEx: the page's window skin. It paints the background image over the
// whole page, in place of any frame (the frame's styles stay, its look goes,
// and dragging the skin moves the page), lends the background to the other
// controls (page_skin.h) and owns the close button at the skin's top right,
// which closes the page at once. Its own rectangle in the description shows
// nothing.
#include <windows.h>
#include <commctrl.h>

#include "kit/controls.h"
#include "kit/page_skin.h"
#include "kit/properties.h"
#include "kit/skin_images.h"
#include "kit/skinned_control.h"

namespace setup::kit {
namespace {

constexpr int kCloseButtonSize = 30;
// From the page's top-right corner to the close button's, inside the skin's
// rounded corner and shadow.
constexpr int kCloseButtonRightMargin = 14;
constexpr int kCloseButtonTopMargin = 10;
constexpr UINT_PTR kSkinSubclassId = 0x534B494E;

enum CloseSlot : std::size_t { kNormal = 0, kHover = 1, kPressed = 2 };

class CloseButton : public SkinnedControl {
public:
    // Not a control of the description: number 0, its events bound to nothing.
    CloseButton(HWND page, std::uint32_t windowNumber, int left, int top)
        : SkinnedControl(runtime::ControlSite{page, windowNumber, 0, left, top, kCloseButtonSize, kCloseButtonSize},
                         0) {}

    void SetSkin(std::vector<Picture> skin) {
        skin_ = std::move(skin);
        RepaintNow();
    }

protected:
    void Draw(Gdiplus::Graphics& graphics, HDC, int width, int height) override {
        // The images come from the page (its close-button skin): until it
        // writes them the button draws nothing, but still closes the page.
        const std::size_t slot = pressed() ? kPressed : hot() ? kHover : kNormal;
        DrawStretched(graphics, SkinImage(skin_, slot), 0, 0, width, height);
    }
    // Posted, so the page goes after this button's own message has finished.
    void OnClick() override { ::PostMessageA(page(), WM_CLOSE, 0, 0); }

private:
    std::vector<Picture> skin_;
};

bool IsEditWindow(HWND window) {
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof className);
    return ::lstrcmpiA(className, kEditWindowClass) == 0;
}

class WindowExControl : public runtime::Control {
public:
    explicit WindowExControl(const runtime::ControlSite& site) : Control(site) {
        AttachWindow(::CreateWindowExA(0, "STATIC", "", WS_CHILD, site.left, site.top, site.width, site.height,
                                       site.page, nullptr, ::GetModuleHandleA(nullptr), nullptr));
        ::SetWindowSubclass(site.page, &WindowExControl::PageProc, kSkinSubclassId, reinterpret_cast<DWORD_PTR>(this));
        // The skin takes the place of the frame: the whole window becomes the
        // page's client area.
        ::SetWindowPos(site.page, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        skin_ = std::make_unique<PageSkin>(site.page, nullptr, ++skinVersion_);
        RECT client{};
        ::GetClientRect(site.page, &client);
        closeButton_ = std::make_unique<CloseButton>(site.page, site.windowNumber,
                                                     client.right - kCloseButtonSize - kCloseButtonRightMargin,
                                                     kCloseButtonTopMargin);
    }

    ~WindowExControl() override {
        if (::IsWindow(page())) ::RemoveWindowSubclass(page(), &WindowExControl::PageProc, kSkinSubclassId);
    }

protected:
    runtime::ReadBack WriteOwnProperty(int number, const runtime::PropertyValue& value) override {
        switch (number) {
            case WindowEx::Background:
                background_ = DecodePicture(value.AsBytes());
                skin_ = std::make_unique<PageSkin>(page(), background_.get(), ++skinVersion_);
                ::RedrawWindow(page(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                runtime::PresentDrawing();
                return runtime::ReadBack::AsWritten;
            case WindowEx::CloseButtonSkin:
                closeButton_->SetSkin(DecodeSkin(value.AsBytes()));
                return runtime::ReadBack::AsWritten;
            default:
                return runtime::ReadBack::AsWritten;
        }
    }

private:
    static LRESULT CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
        auto* self = reinterpret_cast<WindowExControl*>(data);
        switch (message) {
            case WM_NCCALCSIZE:
                if (wParam) return 0;
                break;
            case WM_NCPAINT:
                return 0;
            case WM_NCACTIVATE:
                return TRUE;
            case WM_NCHITTEST: {
                // Dragging the skin moves the page, as the frame's caption would.
                const LRESULT hit = ::DefSubclassProc(page, message, wParam, lParam);
                return hit == HTCLIENT ? HTCAPTION : hit;
            }
            case WM_ERASEBKGND: {
                RECT client{};
                ::GetClientRect(page, &client);
                self->skin_->CopyTo(reinterpret_cast<HDC>(wParam), 0, 0, client);
                return 1;
            }
            case WM_CTLCOLORSTATIC:
                // Read-only edit boxes stay white like the others.
                if (IsEditWindow(reinterpret_cast<HWND>(lParam))) {
                    ::SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
                    return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
                }
                break;
            case WM_NCDESTROY:
                ::RemoveWindowSubclass(page, &WindowExControl::PageProc, kSkinSubclassId);
                break;
            default:
                break;
        }
        return ::DefSubclassProc(page, message, wParam, lParam);
    }

    Picture background_;
    // Counts the page's skin renderings, so its controls can tell when the
    // backdrops they keep were made over an earlier one.
    std::uint32_t skinVersion_ = 0;
    std::unique_ptr<PageSkin> skin_;
    std::unique_ptr<CloseButton> closeButton_;
};

}  // namespace

std::unique_ptr<runtime::Control> MakeWindowEx(const runtime::ControlSite& site) {
    return std::make_unique<WindowExControl>(site);
}

}  // namespace setup::kit
