#include "wizard/handlers.h"

namespace setup::wizard {

const std::vector<runtime::HandlerEntry>& WizardHandlers() {
    // The page handlers (navigation, folder check, install run) are not
    // written yet; until then every bound event stays unbound.
    static const std::vector<runtime::HandlerEntry> table{};
    return table;
}

}  // namespace setup::wizard
