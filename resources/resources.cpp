/*
 * Binds each named resource to the bytes that the build embedded in the generated header, so the
 * rest of the program reads the images, icons and texts only through these constants.
 */
#include "resources/resources.h"

#include "setup_resources_embedded.h"

namespace setup::resources {

const ByteSet RedBackground = embedded::red_background;
const ByteSet YellowBackground = embedded::yellow_background;
const ByteSet CloseButtonNormal = embedded::close_normal;
const ByteSet CloseButtonHover = embedded::close_hover;
const ByteSet CloseButtonPressed = embedded::close_pressed;
const ByteSet SkinDefaultIcon = embedded::skin_icon;

// Each button's three images are listed in the order of ButtonImages' fields (light, highlighted,
// dimmed), because the aggregate initialisation fills the fields in that order.
const ButtonImages StartButton = {embedded::start_button_light, embedded::start_button_highlighted,
                                  embedded::start_button_dimmed};
const ButtonImages BackButton = {embedded::back_button_light, embedded::back_button_highlighted,
                                 embedded::back_button_dimmed};
const ButtonImages NextButton = {embedded::next_button_light, embedded::next_button_highlighted,
                                 embedded::next_button_dimmed};
const ButtonImages CancelButton = {embedded::cancel_button_light, embedded::cancel_button_highlighted,
                                   embedded::cancel_button_dimmed};
const ButtonImages BrowseButton = {embedded::browse_button_light, embedded::browse_button_highlighted,
                                   embedded::browse_button_dimmed};
// The finish button has a single image, so it is a plain byte set and not a ButtonImages.
const ByteSet FinishButton = embedded::finish_button;

const ByteSet ProgressFrame = embedded::progress_frame;
const ByteSet ProgressFill = embedded::progress_fill;

const ByteSet SupportBadgePicture = embedded::support_badge;
const ByteSet ExitBoxIcon = embedded::exit_box_icon;
const ByteSet ExitBoxPicture = embedded::exit_box_picture;

// The texts are pointers to the embedded NUL-terminated strings, not byte sets with a size.
const char* const LicenceText = embedded::licence_text;
const char* const ReadmeText = embedded::readme_text;

}  // namespace setup::resources
