/*
 * Helpers for the message box tests. RunBox shows a box on the calling thread while a
 * ModalAnswerer runs the test's action on the box and records whether it had to close it. The
 * answerer finds the box as the top-level window of the box's class in this process. IconFileBytes
 * builds a one-image ICO in memory, and the other functions read the open box's children,
 * rectangles and on-screen pixels for the checks.
 */
#include "tests/kit/message_box/message_box_test_support.h"

#include <cstdlib>
#include <cstring>

#include "kit/message_box/message_box.h"
#include "tests/support/desktop.h"

namespace setup::test {
namespace {

// Writes little-endian, the byte order ICO and BITMAPINFOHEADER fields use.
void PutU16(std::vector<unsigned char>& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<unsigned char>(value);
    bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

void PutU32(std::vector<unsigned char>& bytes, std::size_t at, unsigned value) {
    PutU16(bytes, at, value & 0xFFFF);
    PutU16(bytes, at + 2, value >> 16);
}

}  // namespace

BoxRun RunBox(const std::function<int()>& show, const std::function<void(HWND box)>& act) {
    // The answerer is set up before show is called, because show blocks on this thread until the
    // box closes.
    ModalAnswerer answerer(
        [] { return FindTopLevelWindowOfClass(::GetCurrentProcessId(), kit::kMessageBoxWindowClass); }, act);
    BoxRun run;
    run.result = show();
    // Joined only after show returns, so the answerer's findings are final when they are copied
    // out.
    answerer.Join();
    run.boxFound = answerer.found();
    run.rescued = answerer.rescued();
    run.leftOpenInputTarget = answerer.leftOpenInputTarget();
    return run;
}

std::vector<unsigned char> IconFileBytes(int side) {
    // ICONDIR, one ICONDIRENTRY, then the image: BITMAPINFOHEADER (height
    // doubled for the AND mask), BGRA pixels, and the AND mask in 32-bit rows.
    const std::size_t pixelBytes = static_cast<std::size_t>(side) * side * 4;
    // Each AND-mask row is padded to 32 bits: for side 16 that is 4 bytes, so the image is 40 +
    // 1024 + 64 = 1128 bytes and the file 1150.
    const std::size_t maskRow = ((static_cast<std::size_t>(side) + 31) / 32) * 4;
    const std::size_t imageBytes = 40 + pixelBytes + maskRow * side;
    std::vector<unsigned char> bytes(6 + 16 + imageBytes, 0);
    PutU16(bytes, 2, 1);  // type: icon
    PutU16(bytes, 4, 1);  // one image
    // A byte holds at most 255, and the ICO directory writes a side of 256 as 0.
    bytes[6] = static_cast<unsigned char>(side == 256 ? 0 : side);
    bytes[7] = bytes[6];
    PutU16(bytes, 6 + 4, 1);   // planes
    PutU16(bytes, 6 + 6, 32);  // bits per pixel
    PutU32(bytes, 6 + 8, static_cast<unsigned>(imageBytes));
    // The image starts right after the 6-byte ICONDIR and the 16-byte entry.
    PutU32(bytes, 6 + 12, 6 + 16);
    const std::size_t header = 6 + 16;
    PutU32(bytes, header, 40);
    PutU32(bytes, header + 4, static_cast<unsigned>(side));
    // The header's height counts the colour rows and the mask rows together.
    PutU32(bytes, header + 8, static_cast<unsigned>(side * 2));
    PutU16(bytes, header + 12, 1);
    PutU16(bytes, header + 14, 32);
    for (std::size_t pixel = 0; pixel < pixelBytes; pixel += 4) {
        // Fully opaque pixels; the mask stays all zero from the vector's initial fill.
        const unsigned char bgra[4] = {GetBValue(kIconColour), GetGValue(kIconColour), GetRValue(kIconColour), 0xFF};
        std::memcpy(&bytes[header + 40 + pixel], bgra, 4);
    }
    return bytes;
}

std::vector<HWND> BoxButtons(HWND box) { return PushButtonsLeftToRight(box); }

RECT ClientRectOf(HWND box) {
    RECT client{};
    ::GetClientRect(box, &client);
    return client;
}

RECT ChildRectIn(HWND box, HWND child) {
    RECT place{};
    ::GetWindowRect(child, &place);
    ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

bool RowShowsColour(HWND window, int y, int fromX, int toX, COLORREF colour) {
    // Each channel may differ by up to 8 levels. GetPixel returns CLR_INVALID for points outside
    // the clip, and those never match.
    constexpr int kTolerance = 8;
    HDC dc = ::GetDC(window);
    bool shown = false;
    // The scan stops at the first matching pixel.
    for (int x = fromX; x < toX && !shown; ++x) {
        const COLORREF pixel = ::GetPixel(dc, x, y);
        shown = pixel != CLR_INVALID && std::abs(GetRValue(pixel) - GetRValue(colour)) <= kTolerance &&
                std::abs(GetGValue(pixel) - GetGValue(colour)) <= kTolerance &&
                std::abs(GetBValue(pixel) - GetBValue(colour)) <= kTolerance;
    }
    ::ReleaseDC(window, dc);
    return shown;
}

// The first child of the text window class, or null if the box has none.
HWND BoxTextWindow(HWND box) { return ::FindWindowExW(box, nullptr, kit::kMessageTextWindowClass, nullptr); }

}  // namespace setup::test
