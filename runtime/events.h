// Events and their handlers. A control (or a page's own unit) raises a
// numbered event with up to five integer arguments; the run time runs the
// handler that the page description binds to it, on the UI thread.
// Handlers are implemented by the wizard and called only by the run time.
#pragma once

#include <cstdint>

namespace setup::runtime {

inline constexpr int kMaxEventArguments = 5;

struct EventArgs {
    std::int32_t values[kMaxEventArguments] = {};
    int count = 0;

    std::int32_t operator[](int index) const { return values[index]; }
};

// What a handler answers: no value at all, or a value. Only a few raisers
// look at it (a false reply to the ZIP component's progress event stops it).
struct EventReply {
    bool hasValue = false;
    std::int32_t value = 0;

    static EventReply None() { return {}; }
    static EventReply Value(std::int32_t value) { return {true, value}; }
};

using EventHandler = EventReply (*)(const EventArgs& args);

// One entry of the program's handler table: the name a page description
// binds and the routine behind it.
struct HandlerEntry {
    const char* name;
    EventHandler routine;
};

// What raising an event gave: whether a handler ran, and its reply.
struct EventOutcome {
    bool handlerRan = false;
    EventReply reply;
};

}  // namespace setup::runtime
