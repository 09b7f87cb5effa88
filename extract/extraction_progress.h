// ExtractionProgress: the record through which one extraction run reports its
// progress after every entry, and through which the receiver of the reports
// asks the run to stop. It knows neither the run time nor the archive.
//
// Built by whoever starts a run (the ZIP component, or a test); it sets
// `component`, attaches its receiver and may call RequestStop from inside the
// receiver. Filled and reported through by the extraction driver.
#pragma once

#include "extract/text_buffer.h"

#include <cstdint>

namespace setup::extract {

struct ExtractionProgress;

// Implemented by the builder of the record, called by ReportProgress with the
// 0-based index of the entry just handled (equal to entryCount in the closing
// report), the number of entries and the entry's output path.
using ProgressReceiver = void (*)(int32_t doneIndex, int32_t entryCount, const char* path,
                                  ExtractionProgress& record);

struct ExtractionProgress {
    ExtractionProgress() noexcept { Clear(); }
    ExtractionProgress(const ExtractionProgress&) = delete;
    ExtractionProgress& operator=(const ExtractionProgress&) = delete;

    // Counters and stop flag to 0, receiver detached; the path and the
    // component stay.
    void Clear() noexcept;
    void AttachReceiver(ProgressReceiver routine) noexcept;
    void RequestStop(int32_t value) noexcept { stopRequested = value; }
    // Calls the receiver, if one is attached; whatever it throws passes on.
    void ReportProgress();

    // Carried for the receiver only: whatever it raises its events on.
    void* component = nullptr;
    int32_t stopRequested = 0;
    ProgressReceiver receiver = nullptr;
    TextBuffer currentPath;
    int32_t entryCount = 0;
    int32_t doneIndex = 0;
};

}  // namespace setup::extract
