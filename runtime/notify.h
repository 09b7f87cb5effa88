// The notification routine the run time hands each support library at
// start-up, through which a library's components find their run-time
// instance, raise events and allocate texts. Implemented by the run time;
// called by the support libraries (the ZIP component).
#pragma once

#include <cstddef>
#include <cstdint>

namespace setup::runtime {

using NotifyRoutine = std::intptr_t (*)(int code, std::intptr_t a, std::intptr_t b);

// a = window number, b = control number. Answers the component's Control*
// (runtime/control.h). A page that is not loaded, a control that is not on
// it, or a control whose window is gone is a fatal error.
inline constexpr int kNotifyFindComponent = 2007;
// a = EventRecord*, b = 0. Answers 1 when a handler ran (its reply in the
// record), 0 when none ran: no handler bound, or the program is ending.
inline constexpr int kNotifyRaiseEvent = 2008;
// a = byte count, b = 0. Answers a block of the run time's allocator
// (released with RtFree); running out of memory is a fatal error.
inline constexpr int kNotifyAllocate = 2024;

// The record of an event raised through kNotifyRaiseEvent; its layout is
// fixed, 32-bit little-endian fields.
struct EventRecord {
    std::uint32_t windowNumber;   // 0
    std::uint32_t controlNumber;  // 4
    std::int32_t eventNumber;     // 8
    std::int32_t argumentCount;   // 12: how many of the slots the handler gets
    std::int32_t arguments[5];    // 16..35
    std::int32_t valueReturned;   // 36: set to 1 when the handler replied with a value
    std::int32_t returnedValue;   // 40: the reply
};
static_assert(offsetof(EventRecord, windowNumber) == 0);
static_assert(offsetof(EventRecord, controlNumber) == 4);
static_assert(offsetof(EventRecord, eventNumber) == 8);
static_assert(offsetof(EventRecord, argumentCount) == 12);
static_assert(offsetof(EventRecord, arguments) == 16);
static_assert(offsetof(EventRecord, valueReturned) == 36);
static_assert(offsetof(EventRecord, returnedValue) == 40);
static_assert(sizeof(EventRecord) == 44);

std::intptr_t NotifyRuntime(int code, std::intptr_t a, std::intptr_t b);

}  // namespace setup::runtime
