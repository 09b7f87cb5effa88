/*
 * Turns window positions into screen points and reads back what the screen shows.
 * FindNonClientPoint probes a window with WM_NCHITTEST to locate an area, and ScreenPixels copies
 * a screen rectangle into a 32-bit bitmap that ScreenAreaFingerprint hashes.
 */
#include "tests/support/screen.h"

#include <algorithm>
#include <vector>

#include "common/unique_resource.h"

namespace setup::test {

POINT CentreOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT ClientToScreenPoint(HWND window, int x, int y) {
    POINT point{x, y};
    ::ClientToScreen(window, &point);
    return point;
}

bool FindNonClientPoint(HWND window, LRESULT hitTestCode, POINT* point) {
    RECT frame;
    ::GetWindowRect(window, &frame);
    // Every other pixel both ways: the controls looked for are far larger, and
    // each probe is a message to the window's thread.
    constexpr LONG kStep = 2;
    // The rectangle starts inverted, with left beyond right, so the first hit sets all four sides;
    // a window with no hit keeps left greater than right, which the check below reads as not
    // found.
    RECT found{frame.right, frame.bottom, frame.left, frame.top};
    for (LONG y = frame.top; y < frame.bottom; y += kStep) {
        for (LONG x = frame.left; x < frame.right; x += kStep) {
            if (::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != hitTestCode) continue;
            found.left = std::min(found.left, x);
            found.top = std::min(found.top, y);
            found.right = std::max(found.right, x);
            found.bottom = std::max(found.bottom, y);
        }
    }
    // The answer is the centre of the bounding box of all hits: hits from x 100 to 130 give x 115.
    // With a step of 2, each side may fall up to one pixel short.
    if (found.left > found.right) return false;
    *point = POINT{(found.left + found.right) / 2, (found.top + found.bottom) / 2};
    return true;
}

COLORREF ScreenPixel(int x, int y) {
    HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, x, y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

std::vector<std::uint32_t> ScreenPixels(const RECT& rect) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const UniqueGdiObject copy(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    HDC screen = ::GetDC(nullptr);
    const ScopeExit releaseScreen([screen] { ::ReleaseDC(nullptr, screen); });
    HDC memory = ::CreateCompatibleDC(screen);
    const ScopeExit deleteMemory([memory] { ::DeleteDC(memory); });
    // The DIB section is declared first, so it is destroyed last, after the memory DC is deleted
    // and the screen DC released; the old object goes back into the memory DC before any of that.
    if (!copy || !memory) return {};
    const HGDIOBJ old = ::SelectObject(memory, copy.get());
    const bool copied = ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != FALSE;
    ::SelectObject(memory, old);
    if (!copied) return {};
    std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                      static_cast<const std::uint32_t*>(bits) + std::size_t(width) * height);
    // Keeps only the three colour bytes, so the fourth byte plays no part in comparisons or
    // fingerprints.
    for (std::uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
    return pixels;
}

std::uint64_t ScreenAreaFingerprint(const RECT& area) {
    const std::vector<std::uint32_t> pixels = ScreenPixels(area);
    if (pixels.empty()) return 0;
    std::uint64_t fingerprint = 14695981039346656037ull;  // FNV-1a
    // Each 32-bit pixel is xored in whole before the multiply, not one byte at a time.
    for (std::uint32_t pixel : pixels) {
        fingerprint ^= pixel;
        fingerprint *= 1099511628211ull;
    }
    return fingerprint;
}

}  // namespace setup::test
