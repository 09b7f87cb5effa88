// A small program of the tests' own for the run time: two pages, a plain
// visible test control and a component, and handlers that record what they
// saw. Used in-process by runtime_tests and by the child-process host.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/runtime.h"

namespace setup::test {

inline constexpr std::uint32_t kFramedPage = 0x52010007;
inline constexpr std::uint32_t kFramedPageUnit = 0x06010006;
inline constexpr std::uint32_t kFramedControl = 0x1601000A;
inline constexpr std::uint32_t kComponent = 0x160100F7;
inline constexpr std::uint32_t kPlainPage = 0x52010001;
inline constexpr std::uint32_t kPlainControl = 0x16010003;

// Property 8 of the test control is its text; property 9 is kept as written.
inline constexpr int kTestTextProperty = 8;

// The component's events: 1 is bound to a handler that replies as told, 2 is unbound.
inline constexpr int kBoundComponentEvent = 1;
inline constexpr int kUnboundComponentEvent = 2;
// The test control's event 0 unloads its own page and reads it back.
inline constexpr int kUnloadingControlEvent = 0;

enum class ReplyMode { None, False, True };

// What the handlers saw; reset by each test.
struct HandlerLog {
    ReplyMode replyMode = ReplyMode::None;
    int progressCalls = 0;
    int lastArgumentCount = -1;
    std::int32_t lastArguments[5] = {};
    bool createdRan = false;
    bool pageVisibleInCreated = true;
    std::string textInCreated;
    std::string textAfterUnload;
};

HandlerLog& Log();

const runtime::ProgramDefinition& TestProgram();

}  // namespace setup::test
