// The window of one message box: made hidden from its content, laid out to
// fit its texts, shown centred, and closed with a result that its owner reads.
// It never destroys itself on a close request: MessageBoxEx ends its loop,
// restores the other windows and only then destroys the box.
// Implemented here; created and driven by MessageBoxEx.
#pragma once

#include "kit/graphics.h"

#include <vector>

#include "common/unique_resource.h"
#include "common/wide_text.h"
#include "kit/message_box/message_box_layout.h"

namespace setup::kit {

// What the box shows. The icons and the picture belong to the caller and must
// outlive the window.
struct MessageBoxContent {
    WideText title;
    WideText text;
    std::vector<WideText> captions;
    WideText tickBoxText;  // empty: no tick box
    bool tickBoxChecked = false;
    int defaultButton = 1;  // 1-based; has the focus and answers Enter
    int autoCloseMs = 0;    // 0: never closes by itself
    HWND owner = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    Gdiplus::Bitmap* picture = nullptr;
};

class MessageBoxWindow {
public:
    explicit MessageBoxWindow(const MessageBoxContent& content);
    ~MessageBoxWindow();
    MessageBoxWindow(const MessageBoxWindow&) = delete;
    MessageBoxWindow& operator=(const MessageBoxWindow&) = delete;

    bool created() const noexcept { return window_.is_valid(); }
    HWND handle() const noexcept { return window_.get(); }

    // Centres the box on its owner (or the screen), shows and activates it.
    void Show();
    // Closes the box with `result` unless it has closed already.
    void Close(int result);
    void Destroy() noexcept;

    bool closed() const noexcept { return closed_; }
    int result() const noexcept { return result_; }
    bool tickBoxChecked() const noexcept { return tickBoxChecked_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateChildren();
    void OnCommand(int id);
    void OnActivate(bool active);
    void Paint();
    void PaintTitleBar(Gdiplus::Graphics& graphics, HDC dc);
    LRESULT HitTest(LPARAM lParam);
    void SetClosePressed(bool pressed);
    void PaintButton(const DRAWITEMSTRUCT& item);
    RECT CentredWindowRect() const;

    const MessageBoxContent& content_;
    UniqueGdiObject font_;
    UniqueGdiObject bandBrush_;
    UniqueGdiObject frameBrush_;
    UniqueGdiObject shape_;  // the window's rounded shape, in client coordinates, for its frame
    MessageBoxLayout layout_;
    HWND tickBox_ = nullptr;
    HWND focus_ = nullptr;  // the child that gets the focus whenever the box is activated
    bool closePressed_ = false;
    bool closed_ = false;
    int result_ = 0;
    bool tickBoxChecked_ = false;
    UniqueWindow window_;  // last: destroyed before the font and brush its children use
};

}  // namespace setup::kit
