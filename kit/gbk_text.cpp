/*
 * Converts program text from GBK to UTF-16 through the shared multibyte helper.
 */
#include "kit/gbk_text.h"

namespace setup::kit {

WideText WideFromGbk(const char* text) { return WideFromMultiByte(kGbkCodePage, text); }

}  // namespace setup::kit
