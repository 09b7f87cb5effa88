#include "kit/double_click_guard.h"

#include <windowsx.h>

#include <cstdlib>

namespace setup::kit {
namespace {

// The last left press a kit control took. Like the system's own record of
// the first click of a double click, it belongs to the one UI thread's input.
struct TakenPress {
    HWND page = nullptr;
    DWORD time = 0;
    POINT point{};
};

TakenPress& LastTakenPress() {
    static TakenPress last;
    return last;
}

bool WithinDoubleClick(const TakenPress& first, DWORD time, POINT point) {
    // Unsigned difference: right across the wrap of the tick count too.
    if (time - first.time > ::GetDoubleClickTime()) return false;
    return std::abs(point.x - first.point.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(point.y - first.point.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

}  // namespace

bool TakesLeftPress(HWND page) {
    const DWORD time = static_cast<DWORD>(::GetMessageTime());
    const DWORD position = ::GetMessagePos();
    const POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    TakenPress& last = LastTakenPress();
    if (last.page && last.page != page && WithinDoubleClick(last, time, point)) return false;
    last = TakenPress{page, time, point};
    return true;
}

}  // namespace setup::kit
