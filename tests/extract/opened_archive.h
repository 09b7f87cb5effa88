// Archives opened through the extraction's handle operations for a test.
#pragma once

#include "extract/archive_reader.h"

#include <cstdint>
#include <string>

namespace setup::test {

// Closes an archive handle when the test is done with it.
struct OpenedArchive {
    extract::ArchiveHandle* handle = nullptr;
    OpenedArchive() = default;
    explicit OpenedArchive(extract::ArchiveHandle* opened) : handle(opened) {}
    OpenedArchive(const OpenedArchive&) = delete;
    OpenedArchive& operator=(const OpenedArchive&) = delete;
    ~OpenedArchive() {
        if (handle) extract::CloseArchive(handle);
    }
};

// Opens the archive's bytes in place.
inline extract::ArchiveHandle* OpenInMemory(const std::string& zip) {
    return extract::OpenArchive(zip.data(), static_cast<uint32_t>(zip.size()), extract::ArchiveByMemory);
}

}  // namespace setup::test
