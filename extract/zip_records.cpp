#include "extract/zip_records.h"

#include <memory>
#include <new>

namespace setup {

namespace {

constexpr uint32_t kCentralRecordSignature = 0x02014B50;
constexpr uint32_t kEndRecordSignature = 0x06054B50;

constexpr uint32_t kLocalHeaderBytes = 30;
constexpr uint32_t kCentralRecordBytes = 46;
constexpr uint32_t kEndRecordBytes = 22;
// The end record is looked for in the last 65,535 bytes, as the unzip reader
// does: the longest archive comment and the record itself.
constexpr uint32_t kEndRecordSearchBytes = 0xFFFF;

constexpr uint32_t kCentralLocalOffsetAt = 42;
constexpr uint32_t kEndDirectorySizeAt = 12;
constexpr uint32_t kEndDirectoryOffsetAt = 16;

// General-purpose flag 3: sizes and CRC-32 follow the data, the local header
// holds zeros for them.
constexpr uint16_t kDataDescriptorFlag = 0x0008;
constexpr uint32_t kSizeInZip64Record = 0xFFFFFFFF;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kBzip2 = 12;

bool ReadExactly(ArchiveSource& source, uint64_t position, unsigned char* buffer, uint32_t count) noexcept {
    return source.ReadAt(position, buffer, count) == count;
}

bool SizeAgrees(uint32_t local, uint64_t central, uint16_t flags) noexcept {
    return local == kSizeInZip64Record || (flags & kDataDescriptorFlag) != 0 || local == central;
}

}  // namespace

uint16_t ReadLittle16(const unsigned char* bytes) noexcept {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t ReadLittle32(const unsigned char* bytes) noexcept {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

bool FindArchive(ArchiveSource& source, ArchivePlace& place) noexcept {
    const uint64_t size = source.Size();
    const uint32_t tailBytes = static_cast<uint32_t>(size < kEndRecordSearchBytes ? size : kEndRecordSearchBytes);
    if (tailBytes < 4) return false;
    const uint64_t tailStart = size - tailBytes;
    std::unique_ptr<unsigned char[]> tail(new (std::nothrow) unsigned char[tailBytes]);
    if (!tail || !ReadExactly(source, tailStart, tail.get(), tailBytes)) return false;

    // The last signature wins; one at the very first byte of the source is
    // not taken, as the unzip reader does not take it either.
    for (uint32_t i = tailBytes - 4 + 1; i-- > 0;) {
        if (ReadLittle32(tail.get() + i) != kEndRecordSignature) continue;
        const uint64_t endRecord = tailStart + i;
        if (endRecord == 0) return false;
        unsigned char record[kEndRecordBytes];
        if (!ReadExactly(source, endRecord, record, kEndRecordBytes)) return false;
        const uint32_t directoryLength = ReadLittle32(record + kEndDirectorySizeAt);
        const uint64_t directoryEnd = static_cast<uint64_t>(ReadLittle32(record + kEndDirectoryOffsetAt)) +
                                      directoryLength;
        if (endRecord < directoryEnd) return false;
        place.start = endRecord - directoryEnd;
        place.directoryStart = endRecord - directoryLength;
        place.directoryLength = directoryLength;
        return true;
    }
    return false;
}

bool CheckLocalHeader(ArchiveSource& source, uint64_t archiveStart, uint64_t centralRecordOffset,
                      const unz_file_info64& info, LocalExtraField& extra) noexcept {
    unsigned char central[kCentralRecordBytes];
    if (!ReadExactly(source, archiveStart + centralRecordOffset, central, kCentralRecordBytes) ||
        ReadLittle32(central) != kCentralRecordSignature) {
        return false;
    }
    const uint64_t localHeader = archiveStart + ReadLittle32(central + kCentralLocalOffsetAt);

    unsigned char local[kLocalHeaderBytes];
    if (!ReadExactly(source, localHeader, local, kLocalHeaderBytes)) return false;
    const uint16_t flags = ReadLittle16(local + 6);
    const uint16_t method = ReadLittle16(local + 8);
    const uint32_t crc = ReadLittle32(local + 14);
    const uint16_t nameLength = ReadLittle16(local + 26);

    const bool agrees = ReadLittle32(local) == kLocalHeaderSignature && method == info.compression_method &&
                        (method == kStored || method == kDeflated || method == kBzip2) &&
                        ((flags & kDataDescriptorFlag) != 0 || crc == info.crc) &&
                        SizeAgrees(ReadLittle32(local + 18), info.compressed_size, flags) &&
                        SizeAgrees(ReadLittle32(local + 22), info.uncompressed_size, flags) &&
                        nameLength == info.size_filename;
    if (!agrees) return false;

    extra.position = localHeader + kLocalHeaderBytes + nameLength;
    extra.length = ReadLittle16(local + 28);
    return true;
}

}  // namespace setup
