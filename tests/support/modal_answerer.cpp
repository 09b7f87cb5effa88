#include "tests/support/modal_answerer.h"

#include <utility>

#include "tests/support/waiting.h"
#include "tests/support/window_search.h"

namespace setup::test {
namespace {

constexpr DWORD kCloseWaitMs = 10000;

// A dialog closes on its Cancel command; any other window on WM_CLOSE.
void CloseLeftOpen(HWND window) {
    wchar_t className[16] = L"";
    ::GetClassNameW(window, className, 16);
    if (::lstrcmpW(className, L"#32770") == 0) {
        ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    } else {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

}  // namespace

ModalAnswerer::ModalAnswerer(Find find, Act act, DWORD appearMs)
    : find_(std::move(find)), act_(std::move(act)), helper_(&ModalAnswerer::Run, this, appearMs) {}

ModalAnswerer::~ModalAnswerer() { Join(); }

void ModalAnswerer::Join() {
    if (helper_.joinable()) helper_.join();
}

void ModalAnswerer::ServeUntilDone(DWORD timeoutMs) {
    WaitUntil([this] { return finished_.load(); }, timeoutMs);
    Join();
}

void ModalAnswerer::Run(DWORD appearMs) {
    HWND window = nullptr;
    PollUntil([&] { return stop_ || (window = find_()) != nullptr; }, appearMs);
    if (window) {
        found_ = true;
        // Real input only reaches the window once it is active and focused;
        // when it never is, `act` still runs and the test's checks tell.
        PollUntil([window] { return TakesInput(window); });
        act_(window);
        if (!PollUntil([window] { return !::IsWindow(window); }, kCloseWaitMs)) {
            leftOpenInputTarget_ = DescribeInputTarget(window);
            rescued_ = true;
            CloseLeftOpen(window);
        }
    }
    finished_ = true;
}

}  // namespace setup::test
