// The wizard's five pages as data (format: runtime/page_description.h),
// with the resources they name. The wizard hands them to RuntimeInit.
#pragma once

#include "runtime/page_description.h"

namespace setup::pages {

runtime::PageSource WizardPages();

}  // namespace setup::pages
