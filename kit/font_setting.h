// A font setting of the kit, written as a text "face,pixel size" (for
// example "宋体,12"); an empty or unreadable setting is the kit's default,
// 宋体 regular 12 pixels. Used by the kit's controls that draw text.
#pragma once

#include "common/unique_resource.h"

namespace setup::kit {

inline constexpr char kDefaultFontSetting[] = "宋体,12";

// A regular GDI font for the setting.
UniqueGdiObject CreateSettingFont(const char* setting);

}  // namespace setup::kit
