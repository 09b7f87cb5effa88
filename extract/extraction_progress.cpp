/*
 * Resets the progress record, attaches a receiver to it and calls that receiver; attaching a
 * receiver clears the counters and the stop flag first.
 */
#include "extract/extraction_progress.h"

namespace setup::extract {

void ExtractionProgress::Clear() noexcept {
    stopRequested = 0;
    entryCount = 0;
    doneIndex = 0;
    receiver = nullptr;
}

void ExtractionProgress::AttachReceiver(ProgressReceiver routine) noexcept {
    Clear();
    receiver = routine;
}

void ExtractionProgress::ReportProgress() {
    if (receiver != nullptr) receiver(doneIndex, entryCount, currentPath.Text(), *this);
}

}  // namespace setup::extract
