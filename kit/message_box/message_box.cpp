#include "kit/message_box/message_box.h"

#include "kit/gbk_text.h"
#include "kit/graphics.h"
#include "kit/message_box/message_box_window.h"
#include "runtime/process_modal_scope.h"

namespace setup::kit {
namespace {

struct LoopEnd {
    bool quit = false;  // WM_QUIT arrived and must reach the outer loop
    WPARAM quitCode = 0;
};

// Serves the thread's queue until the box closes; the dialog manager gives
// the box Tab, Enter and Esc.
LoopEnd RunModalLoop(MessageBoxWindow& box) {
    LoopEnd end;
    MSG message;
    while (!box.closed()) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            end.quit = got == 0;
            end.quitCode = message.wParam;
            box.Close(0);
            break;
        }
        if (!::IsDialogMessageW(box.handle(), &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return end;
}

}  // namespace

int MessageBoxEx(const ByteSet& windowIcon, const char* title, const ByteSet& picture,
                 const char* text, const ByteSet& /*furtherImage*/, const runtime::TextArray& captions,
                 int defaultButton, HWND owner, const char* tickBoxText, bool* tickBoxState, int autoCloseMs,
                 const ByteSet& /*skin*/, int /*reserved*/) {
    // GDI+ sessions nest, so the box works with or without the run time's own.
    GdiplusSession gdiplus;
    const UniqueIcon bigIcon = DecodeIcon(windowIcon, ::GetSystemMetrics(SM_CXICON));
    const UniqueIcon smallIcon = DecodeIcon(windowIcon, ::GetSystemMetrics(SM_CXSMICON));
    const std::unique_ptr<Gdiplus::Bitmap> pictureBitmap = DecodePicture(picture);

    MessageBoxContent content;
    content.title = WideFromGbk(title);
    content.text = WideFromGbk(text);
    for (const runtime::RtText& caption : captions) content.captions.push_back(WideFromGbk(caption.get()));
    content.defaultButton = defaultButton;
    content.owner = owner;
    content.tickBoxText = WideFromGbk(tickBoxText);
    content.tickBoxChecked = tickBoxState && *tickBoxState;
    content.autoCloseMs = autoCloseMs;
    content.bigIcon = bigIcon.get();
    content.smallIcon = smallIcon.get();
    content.picture = pictureBitmap.get();

    const HWND previouslyActive = ::GetActiveWindow();
    MessageBoxWindow box(content);
    if (!box.created()) return 0;

    LoopEnd end;
    {
        runtime::ProcessModalScope modal(box.handle());
        box.Show();
        end = RunModalLoop(box);
    }
    // The other windows are enabled again; activate the earlier window before
    // the box goes, so Windows does not pick some other window to activate.
    if (previouslyActive && ::IsWindow(previouslyActive)) ::SetActiveWindow(previouslyActive);
    box.Destroy();

    if (tickBoxState && !content.tickBoxText.empty()) *tickBoxState = box.tickBoxChecked();
    if (end.quit) ::PostQuitMessage(static_cast<int>(end.quitCode));
    return box.result();
}

}  // namespace setup::kit
