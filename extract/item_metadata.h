// Turns what a ZIP entry records about a file into what Windows keeps about
// one: attributes from the external attributes, file times from the DOS date
// and time and from an extended-timestamp block ("UT") of the local extra
// field. Used by the archive reader when it fills an ArchiveItem.
#pragma once

#include "extract/archive_types.h"

#include <cstdint>

namespace setup::extract {

// Windows attributes from the entry's external attributes; the host system
// that made the entry is not consulted.
uint32_t MapExternalAttributes(uint32_t external) noexcept;

// The DOS date and time as they stand, taken as UTC. A date that is no date
// gives the zero FILETIME, which leaves a file's time as it is.
FILETIME DosTimeToFileTime(uint32_t dosDateTime) noexcept;

// Seconds since 1970-01-01 00:00:00 UTC, broken down as UTC.
FILETIME UnixTimeToFileTime(int32_t seconds) noexcept;

// Looks for the first "UT" block of the local extra field; the times it holds
// replace the item's.
void ApplyExtendedTimestamp(const unsigned char* extra, uint32_t length, ArchiveItem& item) noexcept;

}  // namespace setup::extract
