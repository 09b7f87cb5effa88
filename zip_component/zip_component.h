// The ZIP component: the control kind "ZIP压缩" through which the wizard
// unpacks an archive. Its commands run the extraction driver and raise
// UnzipProgress once per entry on the component's own page; the component
// talks to the run time only through the notification routine the run time
// hands its library at start-up.
//
// Implemented here; the wizard registers the library and calls the commands.
#pragma once

#include <cstdint>

#include "runtime/runtime.h"

namespace setup::zip {

// The kind's name as the page descriptions write it.
inline constexpr char kZipComponentKind[] = "ZIP压缩";

// The support library that provides the control kind "ZIP压缩"; its attach
// routine receives the run time's notification routine.
const runtime::SupportLibrary& ZipComponentLibrary();

// Event number of UnzipProgress (one int argument, the percentage).
inline constexpr int UnzipProgress = 1;

// Unpacks the ZIP file `archivePath` into `targetFolder`, raising
// UnzipProgress per entry and once more at the end. The component is
// addressed by its page's window number and its control number and is looked
// up before anything else: a component whose page is not loaded is a fatal
// run-time error. Answers 1 (done, or stopped by a false reply to the event),
// 0 (failed) or -1 (a null argument: nothing else happens; or an empty
// argument or no such archive, after one closing event).
int UnzipToFolder(std::uint32_t windowNumber, std::uint32_t controlNumber,
                  const char* archivePath, const char* targetFolder);

// A fresh copy (run time allocator, caller releases with runtime::RtFree) of
// CurrentEntryPath; null for the empty text. The component is not looked up:
// the answer is the same for every component, loaded or not.
char* LastExtractedPath(std::uint32_t windowNumber, std::uint32_t controlNumber);

}  // namespace setup::zip
