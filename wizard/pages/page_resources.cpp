/*
 * Lists each embedded picture and text under the name the pages use for it, in one table built
 * once; pictures fill the second slot of an entry and the two texts the third, with the other slot
 * null in every entry.
 */
#include "wizard/pages/page_resources.h"

#include "resources/resources.h"

namespace setup::pages {

const std::vector<runtime::NamedResource>& PageResources() {
    using namespace setup::resources;
    // As a function-local static, the table is built on the first call and lives for the whole
    // process; each three-state button gets one entry per state member, while FinishButton is a
    // single picture.
    static const std::vector<runtime::NamedResource> table{
        {"RedBackground", &RedBackground, nullptr},
        {"YellowBackground", &YellowBackground, nullptr},
        {"CloseButtonNormal", &CloseButtonNormal, nullptr},
        {"CloseButtonHover", &CloseButtonHover, nullptr},
        {"CloseButtonPressed", &CloseButtonPressed, nullptr},
        {"SkinDefaultIcon", &SkinDefaultIcon, nullptr},
        {"StartButton.light", &StartButton.light, nullptr},
        {"StartButton.highlighted", &StartButton.highlighted, nullptr},
        {"StartButton.dimmed", &StartButton.dimmed, nullptr},
        {"BackButton.light", &BackButton.light, nullptr},
        {"BackButton.highlighted", &BackButton.highlighted, nullptr},
        {"BackButton.dimmed", &BackButton.dimmed, nullptr},
        {"NextButton.light", &NextButton.light, nullptr},
        {"NextButton.highlighted", &NextButton.highlighted, nullptr},
        {"NextButton.dimmed", &NextButton.dimmed, nullptr},
        {"CancelButton.light", &CancelButton.light, nullptr},
        {"CancelButton.highlighted", &CancelButton.highlighted, nullptr},
        {"CancelButton.dimmed", &CancelButton.dimmed, nullptr},
        {"BrowseButton.light", &BrowseButton.light, nullptr},
        {"BrowseButton.highlighted", &BrowseButton.highlighted, nullptr},
        {"BrowseButton.dimmed", &BrowseButton.dimmed, nullptr},
        {"FinishButton", &FinishButton, nullptr},
        {"ProgressFrame", &ProgressFrame, nullptr},
        {"ProgressFill", &ProgressFill, nullptr},
        {"SupportBadgePicture", &SupportBadgePicture, nullptr},
        {"LicenceText", nullptr, &LicenceText},
        {"ReadmeText", nullptr, &ReadmeText},
    };
    // Every call returns this same table by reference, not a copy.
    return table;
}

}  // namespace setup::pages
