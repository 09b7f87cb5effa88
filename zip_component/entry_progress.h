// The ZIP component's side of an extraction run: the receiver that turns each
// report of the extraction driver into an UnzipProgress event (and a false
// reply into a stop request), and the process-wide path of the entry last
// reported, from which LastExtractedPath answers.
//
// Implemented here; UnzipToFolder attaches the receiver to its run's record.
#pragma once

#include <windows.h>

#include <cstdint>

#include "extract/extraction_progress.h"
#include "extract/text_buffer.h"

namespace setup::zip {

// What the receiver needs of the component it raises events on, taken when
// UnzipToFolder looks the component up. The record's `component` points at
// one; the run time's control object may go with its page while the run goes
// on, its window handle is still safe to test.
struct ComponentAddress {
    HWND window = nullptr;
    std::uint32_t windowNumber = 0;
    std::uint32_t controlNumber = 0;
};

// The percentage of doneIndex out of entryCount, both read as unsigned
// 32-bit counts: the quotient and then the product by 100 in floating point,
// truncated; 0 when entryCount is 0.
std::int32_t ProgressPercent(std::uint32_t doneIndex, std::uint32_t entryCount) noexcept;

// The receiver attached by UnzipToFolder. With no component nothing happens.
// Otherwise the path becomes CurrentEntryPath first (so the event's handler
// can ask for it), then, while the component's window exists, UnzipProgress
// is raised with the percentage; a false reply stops the run only when the
// window still exists after the handler.
void ReportEntryProgress(std::int32_t doneIndex, std::int32_t entryCount, const char* path,
                         extract::ExtractionProgress& record);

// The output path of the entry last reported by any run of the process;
// empty until the first report, and emptied by a report without a path.
const extract::TextBuffer& CurrentEntryPath() noexcept;

}  // namespace setup::zip
