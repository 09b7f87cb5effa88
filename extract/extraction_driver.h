// The extraction driver: unpacks one ZIP file into one folder, entry by entry
// in the order of the central directory, and reports after every entry through
// the caller's ExtractionProgress, whose receiver can ask it to stop.
//
// Called by the ZIP component's UnzipToFolder (and by the tests with a
// receiver of their own).
#pragma once

#include "extract/archive_reader.h"
#include "extract/extraction_progress.h"

#include <cstdint>

namespace setup::extract {

// Results of ExtractArchive.
constexpr int kExtractDone = 1;     // every entry handled, or stopped on request
constexpr int kExtractFailed = 0;
constexpr int kExtractMissing = -1; // an argument absent or empty, or no such archive

// Reports n times (doneIndex 0..n-1, with each entry's output path in
// currentPath) and then once more with doneIndex == entryCount, the closing
// report, made at the end and after every failure; a stop request skips it.
// The entries are counted only when a receiver is attached.
int ExtractArchive(ExtractionProgress& progress, const char* archivePath, const char* targetFolder);

// The number of entries that can be read in order; 0 for no handle.
int CountArchiveEntries(ArchiveHandle* archive) noexcept;

// Whether the file starts like a ZIP file whose first entry has a name.
bool IsZipFile(const char* path) noexcept;

}  // namespace setup::extract
