#include "zip_component/entry_progress.h"

#include "zip_component/runtime_link.h"
#include "zip_component/zip_component.h"

namespace setup::zip {
namespace {

// One for the whole process, belonging to no component; built empty with the
// process's static objects.
extract::TextBuffer g_currentEntryPath;

}  // namespace

const extract::TextBuffer& CurrentEntryPath() noexcept { return g_currentEntryPath; }

std::int32_t ProgressPercent(std::uint32_t doneIndex, std::uint32_t entryCount) noexcept {
    if (entryCount == 0) return 0;
    const double quotient = static_cast<double>(doneIndex) / static_cast<double>(entryCount);
    const double percent = quotient * 100.0;
    // The driver never reports an index above the count, so this is 0..100;
    // anything else is capped, since converting an out-of-range double is
    // undefined.
    if (percent >= 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(percent);
}

void ReportEntryProgress(std::int32_t doneIndex, std::int32_t entryCount, const char* path,
                         extract::ExtractionProgress& record) {
    const auto* component = static_cast<const ComponentAddress*>(record.component);
    if (!component) return;
    const std::int32_t percent =
        ProgressPercent(static_cast<std::uint32_t>(doneIndex), static_cast<std::uint32_t>(entryCount));
    // Kept even when no event follows; a path that cannot be stored leaves
    // the text empty and the run goes on.
    g_currentEntryPath.Set(path);
    if (!::IsWindow(component->window)) return;

    runtime::EventRecord event{};
    event.windowNumber = component->windowNumber;
    event.controlNumber = component->controlNumber;
    event.eventNumber = UnzipProgress;
    event.argumentCount = 1;
    event.arguments[0] = percent;
    if (NotifyRuntime(runtime::kNotifyRaiseEvent, reinterpret_cast<std::intptr_t>(&event), 0) == 0) return;
    // A handler that unloaded the page has no one left to stop the run for.
    if (event.valueReturned == 1 && event.returnedValue == 0 && ::IsWindow(component->window))
        record.RequestStop(1);
}

}  // namespace setup::zip
