#include "extract/zip_records.h"

#include <cstdint>
#include <memory>
#include <new>

#include "common/little_endian.h"

namespace setup::extract {

namespace {

constexpr uint32_t kCentralRecordSignature = 0x02014B50;
constexpr uint32_t kEndRecordSignature = 0x06054B50;
constexpr uint32_t kZip64EndRecordSignature = 0x06064B50;
constexpr uint32_t kZip64LocatorSignature = 0x07064B50;

constexpr uint32_t kLocalHeaderBytes = 30;
constexpr uint32_t kCentralRecordBytes = 46;
constexpr uint32_t kEndRecordBytes = 22;
// The end record is looked for in the last 65,535 bytes, as the unzip reader
// does: the longest archive comment and the record itself.
constexpr uint32_t kEndRecordSearchBytes = 0xFFFF;

// The local header's fields.
constexpr uint32_t kLocalFlagsAt = 6;
constexpr uint32_t kLocalMethodAt = 8;
constexpr uint32_t kLocalCrcAt = 14;
constexpr uint32_t kLocalCompressedSizeAt = 18;
constexpr uint32_t kLocalUncompressedSizeAt = 22;
constexpr uint32_t kLocalNameLengthAt = 26;
constexpr uint32_t kLocalExtraLengthAt = 28;

constexpr uint32_t kCentralLocalOffsetAt = 42;
constexpr uint32_t kEndDirectorySizeAt = 12;
constexpr uint32_t kEndDirectoryOffsetAt = 16;

// The ZIP64 end record and the locator that stands behind it, in front of the
// ordinary end record. The locator gives the ZIP64 record's position counted
// from the source's first byte.
constexpr uint32_t kZip64LocatorBytes = 20;
constexpr uint32_t kZip64LocatorDiskAt = 4;
constexpr uint32_t kZip64LocatorRecordAt = 8;
constexpr uint32_t kZip64LocatorDisksAt = 16;
constexpr uint32_t kZip64EndRecordBytes = 56;
constexpr uint32_t kZip64DirectorySizeAt = 40;
constexpr uint32_t kZip64DirectoryOffsetAt = 48;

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

// The last place in the tail where the signature starts. One at the very
// first byte of the source is not taken, as the unzip reader does not take
// it either.
bool FindLastSignature(const unsigned char* tail, uint32_t tailBytes, uint64_t tailStart, uint32_t signature,
                       uint64_t& found) noexcept {
    for (uint32_t i = tailBytes - 4 + 1; i-- > 0;) {
        if (ReadLittle32(tail + i) != signature) continue;
        if (tailStart + i == 0) return false;
        found = tailStart + i;
        return true;
    }
    return false;
}

// The end record at `endAt` in the source follows the central directory,
// which ends directoryOffset + directoryLength bytes after the archive's
// first byte: what stands in the source before that byte is not the archive's.
bool PlaceArchive(uint64_t endAt, uint64_t directoryOffset, uint64_t directoryLength, ArchivePlace& place) noexcept {
    const uint64_t directoryEnd = directoryOffset + directoryLength;
    if (directoryEnd < directoryOffset || endAt < directoryEnd) return false;
    place.start = endAt - directoryEnd;
    place.directoryStart = endAt - directoryLength;
    place.directoryLength = directoryLength > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(directoryLength);
    return true;
}

bool PlaceByEndRecord(ArchiveSource& source, uint64_t endRecord, ArchivePlace& place) noexcept {
    unsigned char record[kEndRecordBytes];
    if (!ReadExactly(source, endRecord, record, kEndRecordBytes)) return false;
    return PlaceArchive(endRecord, ReadLittle32(record + kEndDirectoryOffsetAt),
                        ReadLittle32(record + kEndDirectorySizeAt), place);
}

// A locator of a single-disk archive that points at a ZIP64 end record: the
// record's position. Any other locator is not one the unzip reader follows.
bool ReadZip64Locator(ArchiveSource& source, uint64_t locatorAt, uint64_t& zip64Record) noexcept {
    unsigned char locator[kZip64LocatorBytes];
    if (!ReadExactly(source, locatorAt, locator, kZip64LocatorBytes) ||
        ReadLittle32(locator + kZip64LocatorDiskAt) != 0 || ReadLittle32(locator + kZip64LocatorDisksAt) != 1) {
        return false;
    }
    unsigned char signature[4];
    zip64Record = ReadLittle64(locator + kZip64LocatorRecordAt);
    return ReadExactly(source, zip64Record, signature, 4) && ReadLittle32(signature) == kZip64EndRecordSignature;
}

// The ZIP64 end record stands right behind the central directory, where the
// ordinary one stands in other archives; the locator and the ordinary end
// record that follow it are not part of the directory.
bool PlaceByZip64Record(ArchiveSource& source, uint64_t zip64Record, ArchivePlace& place) noexcept {
    unsigned char record[kZip64EndRecordBytes];
    if (!ReadExactly(source, zip64Record, record, kZip64EndRecordBytes)) return false;
    return PlaceArchive(zip64Record, ReadLittle64(record + kZip64DirectoryOffsetAt),
                        ReadLittle64(record + kZip64DirectorySizeAt), place);
}

}  // namespace

bool FindArchive(ArchiveSource& source, ArchivePlace& place) noexcept {
    const uint64_t size = source.Size();
    const uint32_t tailBytes = static_cast<uint32_t>(size < kEndRecordSearchBytes ? size : kEndRecordSearchBytes);
    if (tailBytes < 4) return false;
    const uint64_t tailStart = size - tailBytes;
    std::unique_ptr<unsigned char[]> tail(new (std::nothrow) unsigned char[tailBytes]);
    if (!tail || !ReadExactly(source, tailStart, tail.get(), tailBytes)) return false;

    // An archive with a ZIP64 locator is read by its ZIP64 end record, and
    // only when there is none (or it does not hold) by the ordinary one.
    uint64_t record = 0;
    if (FindLastSignature(tail.get(), tailBytes, tailStart, kZip64LocatorSignature, record)) {
        uint64_t zip64Record = 0;
        if (ReadZip64Locator(source, record, zip64Record)) return PlaceByZip64Record(source, zip64Record, place);
    }
    return FindLastSignature(tail.get(), tailBytes, tailStart, kEndRecordSignature, record) &&
           PlaceByEndRecord(source, record, place);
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
    const uint16_t flags = ReadLittle16(local + kLocalFlagsAt);
    const uint16_t method = ReadLittle16(local + kLocalMethodAt);
    const uint32_t crc = ReadLittle32(local + kLocalCrcAt);
    const uint16_t nameLength = ReadLittle16(local + kLocalNameLengthAt);

    const bool agrees = ReadLittle32(local) == kLocalHeaderSignature && method == info.compression_method &&
                        (method == kStored || method == kDeflated || method == kBzip2) &&
                        ((flags & kDataDescriptorFlag) != 0 || crc == info.crc) &&
                        SizeAgrees(ReadLittle32(local + kLocalCompressedSizeAt), info.compressed_size, flags) &&
                        SizeAgrees(ReadLittle32(local + kLocalUncompressedSizeAt), info.uncompressed_size, flags) &&
                        nameLength == info.size_filename;
    if (!agrees) return false;

    extra.position = localHeader + kLocalHeaderBytes + nameLength;
    extra.length = ReadLittle16(local + kLocalExtraLengthAt);
    return true;
}

}  // namespace setup::extract
