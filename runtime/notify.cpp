/*
 * Serves the support libraries' notification calls: the code picks a run-time service, and a, b
 * and the answer travel as plain integers. Raising an event copies the fixed-layout record into
 * EventArgs, dispatches it, and writes any reply value back into that same record.
 */
#include "runtime/notify.h"

#include <algorithm>

#include "runtime/event_dispatch.h"
#include "runtime/fatal_error.h"
#include "runtime/memory.h"
#include "runtime/runtime_state.h"

namespace setup::runtime {
namespace {

std::intptr_t RaiseRecordedEvent(EventRecord& record) {
    EventArgs args;
    // argumentCount comes from a library, so it is clamped to 0..5; for example 9 gives five
    // arguments and -1 gives none.
    args.count = std::clamp<std::int32_t>(record.argumentCount, 0, kMaxEventArguments);
    for (int i = 0; i < args.count; ++i) args.values[i] = record.arguments[i];
    const EventOutcome outcome = DispatchEvent(record.windowNumber, record.controlNumber, record.eventNumber, args);
    if (!outcome.handlerRan) return 0;
    if (outcome.reply.hasValue) {
        record.valueReturned = 1;
        record.returnedValue = outcome.reply.value;
    }
    return 1;
}

}  // namespace

std::intptr_t NotifyRuntime(int code, std::intptr_t a, std::intptr_t b) {
    switch (code) {
        case kNotifyFindComponent:
            return reinterpret_cast<std::intptr_t>(&RuntimeState::Instance().RequireControl(
                static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)));
        case kNotifyRaiseEvent:
            if (!a) return 0;
            return RaiseRecordedEvent(*reinterpret_cast<EventRecord*>(a));
        case kNotifyAllocate:
            return reinterpret_cast<std::intptr_t>(RtAlloc(static_cast<std::uint32_t>(a)));
        default:
            return 0;
    }
}

}  // namespace setup::runtime
