#include "wizard/floating_point.h"

#include <float.h>

namespace setup::wizard {
namespace {

// MXCSR: exception masks in bits 7..12, rounding control in bits 13..14.
constexpr unsigned kSseAllExceptionsMasked = 0x1F80u;
constexpr unsigned kSseRoundingBits = 0x6000u;

void ResetSse() {
    unsigned csr = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(csr));
    csr = (csr | kSseAllExceptionsMasked) & ~kSseRoundingBits;
    __asm__ volatile("ldmxcsr %0" : : "m"(csr));
}

}  // namespace

void ResetFloatingPoint() {
    _fpreset();
    _controlfp(_MCW_EM, _MCW_EM);
    _controlfp(_RC_NEAR, _MCW_RC);
    // On i686 _controlfp sets the x87 unit only.
    ResetSse();
}

}  // namespace setup::wizard
