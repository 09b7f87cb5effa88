// Answering a modal window (a message box, the folder dialog) with real
// input. The thread that shows a modal window stays in the window's own loop
// until it closes, so the test's thread cannot answer it itself: a helper
// thread waits for the window to show and take input, lets `act` work it,
// and, when `act` leaves it open, closes it so that the test fails instead of
// hanging.
//
// The test's thread shows the window one of two ways, and finishes to match:
//   by a direct call (MessageBoxEx, BrowseForFolder): make the answerer,
//       make the call, then Join();
//   by input its queue handles (a click on a page's button): make the
//       answerer, click, then ServeUntilDone(), which serves the queue so the
//       click is handled and the window shown.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace setup::test {

class ModalAnswerer {
public:
    // The window when it is up, else null; asked from the helper thread.
    using Find = std::function<HWND()>;
    // Works the window, from the helper thread.
    using Act = std::function<void(HWND window)>;

    // Starts the helper, which looks for the window for up to `appearMs`.
    ModalAnswerer(Find find, Act act, DWORD appearMs = 10000);
    // Joins the helper if the test has not.
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    // Waits for the helper without serving this thread's queue.
    void Join();
    // Serves this thread's queue (WaitUntil) until the helper is done, at
    // most `timeoutMs`, then joins it.
    void ServeUntilDone(DWORD timeoutMs = 20000);
    // For input that may show no window: the helper stops looking for one
    // that has not shown yet. Finish with Join or ServeUntilDone.
    void StopLooking() { stop_ = true; }

    bool found() const { return found_; }      // the window showed
    bool rescued() const { return rescued_; }  // `act` left it open and it was closed for it
    // When rescued: where input went while the window stayed open
    // (DescribeInputTarget). Read it after joining.
    const std::string& leftOpenInputTarget() const { return leftOpenInputTarget_; }
    bool joined() const { return !helper_.joinable(); }

private:
    void Run(DWORD appearMs);

    Find find_;
    Act act_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> found_{false};
    std::atomic<bool> rescued_{false};
    std::atomic<bool> finished_{false};
    std::string leftOpenInputTarget_;
    std::thread helper_;  // last: it starts once everything above is set
};

}  // namespace setup::test
