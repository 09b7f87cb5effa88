// The entry's piece that can be seen from inside: the floating-point unit's
// initial state. The exit callback it registers is the install folder's
// (install_folder_test.cpp).
#include <gtest/gtest.h>

#include <float.h>

#include "wizard/floating_point.h"

namespace setup::test {
namespace {

unsigned ReadMxcsr() {
    unsigned csr = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(csr));
    return csr;
}

TEST(FloatingPoint, ResetMasksEveryExceptionAndRoundsToNearest) {
    // Unmask division by zero and round down first, as a stray library might.
    _controlfp(_RC_DOWN, _MCW_RC);
    _controlfp(_MCW_EM & ~_EM_ZERODIVIDE, _MCW_EM);
    unsigned csr = (ReadMxcsr() & ~0x0200u) | 0x2000u;
    __asm__ volatile("ldmxcsr %0" : : "m"(csr));

    wizard::ResetFloatingPoint();

    const unsigned control = _controlfp(0, 0);
    EXPECT_EQ(control & _MCW_EM, static_cast<unsigned>(_MCW_EM));
    EXPECT_EQ(control & _MCW_RC, static_cast<unsigned>(_RC_NEAR));
    EXPECT_EQ(ReadMxcsr() & 0x1F80u, 0x1F80u);
    EXPECT_EQ(ReadMxcsr() & 0x6000u, 0u);
    volatile double zero = 0.0;
    EXPECT_TRUE(1.0 / zero > 1e300);
}

}  // namespace
}  // namespace setup::test
