#include "tests/support/page_close_button.h"

namespace setup::test {
namespace {

constexpr int kFromRightEdge = 29;  // 14 px margin, then half of the 30 px button
constexpr int kFromTopEdge = 25;    // 10 px margin, then half of the button

}  // namespace

POINT PageCloseButtonCentre(HWND page) {
    // A page has no frame: its window and its client area are the same.
    RECT client{};
    ::GetClientRect(page, &client);
    POINT centre{client.right - kFromRightEdge, kFromTopEdge};
    ::ClientToScreen(page, &centre);
    return centre;
}

HWND PageCloseButton(HWND page) {
    POINT centre = PageCloseButtonCentre(page);
    ::ScreenToClient(page, &centre);
    const HWND found = ::ChildWindowFromPointEx(page, centre, CWP_SKIPINVISIBLE);
    return found == page ? nullptr : found;
}

}  // namespace setup::test
