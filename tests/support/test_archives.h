// ZIP archives for the tests, built with minizip's zip writer, and the record
// offsets needed to damage one on purpose. Used by the extraction's and the
// ZIP component's tests and by the extraction benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace setup::test {

// Unix rw-r--r-- regular file with the DOS archive bit: attributes 0xA0.
constexpr uint32_t kPlainFile = 0x81A40020;
// Unix rwxr-xr-x folder with the DOS folder bit: attributes 0x90.
constexpr uint32_t kPlainFolder = 0x41ED0010;

uint32_t DosDateTime(int year, int month, int day, int hour, int minute, int second);

struct ZipEntry {
    std::string name;
    std::string data;
    uint32_t external = kPlainFile;
    uint32_t dosDateTime = DosDateTime(2017, 3, 5, 8, 15, 30);
    std::string localExtra;
    bool deflate = true;
};

ZipEntry FolderEntry(const std::string& name);
ZipEntry FileEntry(const std::string& name, const std::string& data);

// The archive's bytes.
std::string BuildZip(const std::vector<ZipEntry>& entries);
// The archive as Info-ZIP's zip writes it when it reads from a pipe: ZIP64
// extra fields in the local headers, and a ZIP64 end record with its locator
// in front of the end record. The locator's offset counts `bytesAhead` more,
// for an archive that will stand behind that many bytes in its source.
std::string BuildZip64(const std::vector<ZipEntry>& entries, uint64_t bytesAhead = 0);

// An extended-timestamp ("UT") extra block with the times whose flags are set.
std::string TimestampBlock(uint8_t flags, const std::vector<int32_t>& times);
// An extra block of another kind, with `size` data bytes.
std::string OtherBlock(uint16_t id, uint16_t size);

// Offsets in an archive built by BuildZip (no comment, nothing ahead of it).
struct ZipLayout {
    std::vector<size_t> localHeaders;
    std::vector<size_t> centralRecords;
    size_t endRecord = 0;
};
ZipLayout LayoutOf(const std::string& zip);

void PutLittle32(std::string& bytes, size_t at, uint32_t value);
void PutLittle16(std::string& bytes, size_t at, uint16_t value);

// Text of `size` bytes that compresses well; deterministic for a seed.
std::string TextData(size_t size, unsigned seed);
// Bytes of `size` that do not compress; deterministic for a seed.
std::string NoiseData(size_t size, unsigned seed);

}  // namespace setup::test
