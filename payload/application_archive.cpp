// The application archive of one program: the bytes of the ZIP file that its
// archive library embeds (setup_application_archive in CMakeLists.txt names
// the generated header).
#include "resources/application_archive.h"

#include APPLICATION_ARCHIVE_HEADER

namespace setup::resources {

const ByteSet ApplicationArchive = embedded::application_archive;

}  // namespace setup::resources
