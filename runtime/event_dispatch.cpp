/*
 * Runs the handler bound to a raised event: looks up the window's page description, then the
 * bindings of the page's own unit or of the numbered control, and calls the first binding for the
 * event that has a routine.
 */
#include "runtime/event_dispatch.h"

#include "runtime/runtime_state.h"

namespace setup::runtime {

EventOutcome DispatchEvent(std::uint32_t windowNumber, std::uint32_t controlNumber, int event,
                           const EventArgs& args) {
    RuntimeState& state = RuntimeState::Instance();
    if (state.ending) return {};
    const PageDescription* page = state.FindDescription(windowNumber);
    if (!page) return {};
    const std::vector<EventBinding>* bindings = nullptr;
    if (controlNumber == page->ownUnitNumber) {
        bindings = &page->pageBindings;
    } else {
        // The loop does not stop at a match, so with repeated control numbers the last one's
        // bindings are used.
        for (const ControlDescription& control : page->controls)
            if (control.number == controlNumber) bindings = &control.bindings;
    }
    if (!bindings) return {};
    for (const EventBinding& binding : *bindings) {
        if (binding.event != event || !binding.routine) continue;
        EventOutcome outcome;
        outcome.reply = binding.routine(args);
        outcome.handlerRan = true;
        return outcome;
    }
    return {};
}

}  // namespace setup::runtime
