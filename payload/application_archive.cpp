// The application archive of one program: the bytes of the ZIP file that its
// archive library embeds (setup_application_archive in
// cmake/application_archive.cmake names the generated header).
#include "payload/application_archive.h"

#include APPLICATION_ARCHIVE_HEADER

namespace setup::payload {

const ByteSet ApplicationArchive = embedded::application_archive;

}  // namespace setup::payload
