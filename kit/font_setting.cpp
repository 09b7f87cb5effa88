#include "kit/font_setting.h"

#include <cstdlib>
#include <string>

namespace setup::kit {

UniqueGdiObject CreateSettingFont(const char* setting) {
    std::string text = (setting && *setting) ? setting : kDefaultFontSetting;
    const std::size_t comma = text.rfind(',');
    int size = comma == std::string::npos ? 0 : std::atoi(text.c_str() + comma + 1);
    std::string face = comma == std::string::npos ? text : text.substr(0, comma);
    if (size <= 0 || face.empty() || face.size() >= LF_FACESIZE) {
        const std::string fallback = kDefaultFontSetting;
        face = fallback.substr(0, fallback.rfind(','));
        size = 12;
    }
    // A negative height asks for the em size in pixels.
    return UniqueGdiObject(::CreateFontA(-size, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                         DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

}  // namespace setup::kit
