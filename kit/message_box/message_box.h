// The kit's modal message box: a title, an optional picture beside the text,
// and one button per caption in a row at the bottom right.
//
// Implemented by the kit (kit/message_box/). Called by the wizard's handlers
// for the exit question, the drive warning and the reinstall question, always
// on the UI thread, e.g.
//     MessageBoxEx(ExitBoxIcon, "退出", ExitBoxPicture, "确定退出软件安装吗？", {}, captions);
//     MessageBoxEx({}, "告警 :", {}, "不存在的盘符目录，请重新选择安装目录");
#pragma once

#include <windows.h>

#include "common/byte_set.h"
#include "runtime/memory.h"

namespace setup::kit {

// Shows the box and returns when it has closed.
//
// Result: the number of the button clicked, counted from 1 in caption order;
// 0 when the box closed any other way (its close control, Alt+F4, Esc, the
// automatic close). A box without captions has no buttons and answers 0.
//
// While the box is open every other visible, enabled top-level window of the
// process is disabled and a local message loop serves the calling thread, so
// work queued on the thread (posted messages, a page's pending unload) still
// happens. Afterwards exactly those windows are enabled again and the window
// that was active before is activated again. A WM_QUIT that arrives while the
// box is open closes it (result 0) and is posted again for the outer loop.
//
// Arguments, by position (texts are GBK, byte sets are file bytes):
//  1 windowIcon     ICO: the box's small and large window icon; none when empty.
//  2 title          the window title.
//  3 picture        ICO, PNG, JPEG or BMP drawn at the left of the text, at its
//                   own size up to 96 x 96 (larger pictures are scaled down).
//  4 text           the message; CR LF breaks lines, long lines wrap.
//  5 furtherImage   not shown: the box has no place for a second image.
//  6 captions       one button per caption, left to right in array order.
//  7 defaultButton  the button (1-based) that has the focus and that Enter
//                   presses; any other number means button 1.
//  8 owner          the box is owned by this window and centred on it; without
//                   an owner (or with one that is no window) it is centred on
//                   the primary screen.
//  9 tickBoxText    when not empty, a tick box with this caption at the bottom left.
// 10 tickBoxState   in: whether the tick box starts ticked; out: its state when
//                   the box closed, however it closed. Ignored without a tick box.
// 11 autoCloseMs    when above 0, the box closes by itself after this many
//                   milliseconds and answers 0.
// 12 skin           ignored: the box always draws the kit's own plain look.
// 13 reserved       ignored.
int MessageBoxEx(const ByteSet& windowIcon = {},
                 const char* title = nullptr,
                 const ByteSet& picture = {},
                 const char* text = nullptr,
                 const ByteSet& furtherImage = {},
                 const runtime::TextArray& captions = {},
                 int defaultButton = 0,
                 HWND owner = nullptr,
                 const char* tickBoxText = nullptr,
                 bool* tickBoxState = nullptr,
                 int autoCloseMs = 0,
                 const ByteSet& skin = {},
                 int reserved = 0);

// Window classes of the box and of its text, for automation and tests: the
// box's window text is the title, the text window's is the message, and each
// button is a "Button" child whose window text is its caption.
inline constexpr wchar_t kMessageBoxWindowClass[] = L"SetupKitMessageBox";
inline constexpr wchar_t kMessageTextWindowClass[] = L"SetupKitMessageText";

}  // namespace setup::kit
