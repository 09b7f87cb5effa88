// The application that the installer carries: a ZIP file, in the program's
// read-only data, written out byte for byte by the install run. Defined by
// the archive library that the program links (setup_application_archive,
// cmake/application_archive.cmake): the stand-in archive by default, or the
// file SETUP_PAYLOAD named at build time.
#pragma once

#include "common/byte_set.h"

namespace setup::payload {

extern const ByteSet ApplicationArchive;

}  // namespace setup::payload
