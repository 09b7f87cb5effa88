// The control kinds of the wizard's support libraries, for tests that read
// the page descriptions themselves (the descriptions point at their kinds,
// which therefore outlive them).
#pragma once

#include <vector>

#include "runtime/control.h"
#include "wizard/program.h"

namespace setup::test {

inline const std::vector<runtime::ControlKind>& WizardKinds() {
    static const std::vector<runtime::ControlKind> kinds = [] {
        std::vector<runtime::ControlKind> all;
        for (const runtime::SupportLibrary* library : wizard::WizardProgram().libraries)
            all.insert(all.end(), library->kinds.begin(), library->kinds.end());
        return all;
    }();
    return kinds;
}

}  // namespace setup::test
