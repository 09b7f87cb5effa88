// A component: a control with no look of its own, only a hidden window that
// tells whether it still exists. Support libraries derive their components
// from it (the ZIP component); the run time makes them like any control.
#pragma once

#include "runtime/control.h"

namespace setup::runtime {

class Component : public Control {
public:
    explicit Component(const ControlSite& site);
    ~Component() override = default;
};

}  // namespace setup::runtime
