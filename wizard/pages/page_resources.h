// The embedded images and texts by the names the page descriptions use
// ("@RedBackground", "@NextButton.light", "@LicenceText"): the names of
// resources/resources.h.
#pragma once

#include <vector>

#include "runtime/page_description.h"

namespace setup::pages {

const std::vector<runtime::NamedResource>& PageResources();

}  // namespace setup::pages
