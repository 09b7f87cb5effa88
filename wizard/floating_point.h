// The floating-point unit's initial state: every exception masked and
// rounding to nearest, for x87 and SSE alike, so no operation of the program
// traps (a percentage may divide by an entry count of 0).
#pragma once

namespace setup::wizard {

void ResetFloatingPoint();

}  // namespace setup::wizard
