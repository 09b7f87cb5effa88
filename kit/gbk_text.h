// GBK texts of the program turned into UTF-16 for the wide Windows and GDI+
// calls, so a box shows its texts right whatever the system's ANSI code page.
// Implemented here; called by the message box and the kit's fonts.
#pragma once

#include "common/wide_text.h"

namespace setup::kit {

// The program's texts are GBK (code page 936) whatever the system's ANSI code page.
inline constexpr unsigned kGbkCodePage = 936;

// Null and the empty text give the empty text.
WideText WideFromGbk(const char* text);

}  // namespace setup::kit
