// The program's embedded images, icons and texts, made from the files in this
// folder at build time. Images are PNG unless stated; sizes are in pixels.
// Defined here as constant data; read by the page descriptions (skins,
// buttons, texts), the window's close button and the wizard (exit box,
// support badge).
#pragma once

#include "common/byte_set.h"

namespace setup::resources {


// State images of a skinned button, each the size of the button's image.
struct ButtonImages {
    ByteSet light;        // semi-transparent white with the caption in white
    ByteSet highlighted;  // orange with the caption
    ByteSet dimmed;       // disabled
};

// Window skins: backgrounds 595 x 330 with rounded corners and a soft shadow.
extern const ByteSet RedBackground;     // logo, product name, subtitle, lighter lower band
extern const ByteSet YellowBackground;  // logo only
extern const ByteSet CloseButtonNormal;   // 30 x 30, white cross
extern const ByteSet CloseButtonHover;    // 30 x 30
extern const ByteSet CloseButtonPressed;  // 30 x 30
extern const ByteSet SkinDefaultIcon;     // JPEG 48 x 48, the window skin's default icon

// Buttons with their captions drawn in.
extern const ButtonImages StartButton;   // 开始安装, 140 x 41
extern const ButtonImages BackButton;    // 上一步, 107 x 40
extern const ButtonImages NextButton;    // 下一步, 107 x 40 (also the Install button)
extern const ButtonImages CancelButton;  // 取消, 108 x 40
extern const ButtonImages BrowseButton;  // 浏览, 106 x 40
extern const ByteSet FinishButton;       // 完成, 107 x 40, subdued; its only state image

// Progress bar and picture-box frame.
extern const ByteSet ProgressFrame;  // 45 x 25, thin grey border (also the picture-box frame)
extern const ByteSet ProgressFill;   // 251 x 19, green

// Pictures of the wizard.
extern const ByteSet SupportBadgePicture;  // PNG 80 x 23, 8-bit RGBA
extern const ByteSet ExitBoxIcon;          // ICO, one 96 x 96 32-bit image
extern const ByteSet ExitBoxPicture;       // ICO, one 16 x 16 32-bit image

// Texts shown on the pages: GBK, CR LF line ends, NUL-terminated.
extern const char* const LicenceText;  // the licence agreement, 18 lines
extern const char* const ReadmeText;   // the read-me, 16 lines

}  // namespace setup::resources
