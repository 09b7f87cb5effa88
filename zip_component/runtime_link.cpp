#include "zip_component/runtime_link.h"

#include <cstring>

namespace setup::zip {
namespace {

// Handed over once at start-up by the run time, never changed afterwards.
runtime::NotifyRoutine g_notify = nullptr;

}  // namespace

void AttachNotifyRoutine(runtime::NotifyRoutine notify) { g_notify = notify; }

std::intptr_t NotifyRuntime(int code, std::intptr_t a, std::intptr_t b) {
    return g_notify ? g_notify(code, a, b) : 0;
}

char* CopyRuntimeText(const char* text) {
    if (!text || !*text) return nullptr;
    const std::size_t size = std::strlen(text) + 1;
    // Running out of memory is the run time's fatal error: no null answer
    // once the routine has been handed over.
    auto* copy = reinterpret_cast<char*>(NotifyRuntime(runtime::kNotifyAllocate, static_cast<std::intptr_t>(size), 0));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

}  // namespace setup::zip
