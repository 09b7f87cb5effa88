/*
 * Builds ZIP archives in memory for tests. WriteZip has minizip write the entries to a temporary
 * file, reads the bytes back and deletes the file; BuildZip64 then splices hand-made ZIP64 end
 * records in front of the end record. LayoutOf walks the end record and central directory to find
 * the offsets that tests overwrite with PutLittle16 and PutLittle32.
 */
#include "tests/support/test_archives.h"

#include <windows.h>
#include <zip.h>

#include "tests/support/files.h"

#include <cstdio>
#include <stdexcept>

namespace setup::test {

namespace {

// Reads little-endian values at a byte offset with no bounds check; the fourth byte is cast to
// uint32_t before its shift of 24, so that shift is not done in a signed int.
uint32_t Little32(const std::string& bytes, size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

uint16_t Little16(const std::string& bytes, size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

std::string Little16Bytes(uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// zip64: every local header gets a ZIP64 extra field.
std::string WriteZip(const std::vector<ZipEntry>& entries, bool zip64) {
    const std::string path = TemporaryPath("zip");
    zipFile writer = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (writer == nullptr) throw std::runtime_error("zipOpen failed");
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        info.dosDate = entry.dosDateTime;
        info.external_fa = entry.external;
        // With deflate off, the method and the level are both 0, so the entry is stored as it is;
        // the last argument asks for the ZIP64 extra field for this entry.
        const int opened = zipOpenNewFileInZip64(
            writer, entry.name.c_str(), &info, entry.localExtra.empty() ? nullptr : entry.localExtra.data(),
            static_cast<uInt>(entry.localExtra.size()), nullptr, 0, nullptr, entry.deflate ? Z_DEFLATED : 0,
            entry.deflate ? Z_DEFAULT_COMPRESSION : 0, zip64 ? 1 : 0);
        if (opened != ZIP_OK) throw std::runtime_error("zipOpenNewFileInZip failed");
        if (!entry.data.empty()) {
            zipWriteInFileInZip(writer, entry.data.data(), static_cast<unsigned>(entry.data.size()));
        }
        zipCloseFileInZip(writer);
    }
    zipClose(writer, nullptr);

    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[65536];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
        std::fclose(file);
    }
    DeleteFileA(path.c_str());
    return bytes;
}

void PutLittle64(std::string& bytes, size_t at, uint64_t value) {
    PutLittle32(bytes, at, static_cast<uint32_t>(value));
    PutLittle32(bytes, at + 4, static_cast<uint32_t>(value >> 32));
}

}  // namespace

// Worked with ZipEntry's default, 2017-03-05 08:15:30: the date is (37 << 9) | (3 << 5) | 5 =
// 19045 and the time is (8 << 11) | (15 << 5) | 15 = 16879, so the result is 19045 << 16 | 16879.
// Seconds are halved, so an odd second is stored as the even one below it.
uint32_t DosDateTime(int year, int month, int day, int hour, int minute, int second) {
    const uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | (month << 5) | day);
    const uint32_t time = static_cast<uint32_t>((hour << 11) | (minute << 5) | (second / 2));
    return (date << 16) | time;
}

ZipEntry FolderEntry(const std::string& name) {
    ZipEntry entry;
    entry.name = name;
    entry.external = kPlainFolder;
    return entry;
}

ZipEntry FileEntry(const std::string& name, const std::string& data) {
    ZipEntry entry;
    entry.name = name;
    entry.data = data;
    return entry;
}

std::string BuildZip(const std::vector<ZipEntry>& entries) { return WriteZip(entries, false); }

std::string BuildZip64(const std::vector<ZipEntry>& entries, uint64_t bytesAhead) {
    const std::string zip = WriteZip(entries, true);
    // Written by hand: minizip writes these records only for archives of 4 GiB
    // or 65,535 entries and more. The end record behind them stays as it is.
    const size_t endRecord = zip.size() - 22;
    // The ZIP64 end record takes the first 56 bytes and its locator the next 20; every field not
    // written below stays zero.
    std::string records(56 + 20, '\0');
    PutLittle32(records, 0, 0x06064B50);
    PutLittle64(records, 4, 56 - 12);             // the size of the rest of the record
    PutLittle16(records, 12, 45);                 // made by: version 4.5
    PutLittle16(records, 14, 45);                 // needed: version 4.5
    // The counts, directory size and directory offset are copied from the 16- and 32-bit fields of
    // the existing end record and widened to 64 bits.
    PutLittle64(records, 24, Little16(zip, endRecord + 8));   // entries on this disk
    PutLittle64(records, 32, Little16(zip, endRecord + 10));  // entries in all
    PutLittle64(records, 40, Little32(zip, endRecord + 12));  // directory size
    PutLittle64(records, 48, Little32(zip, endRecord + 16));  // directory offset
    PutLittle32(records, 56, 0x07064B50);
    // The records go in where the end record stood, so the ZIP64 record begins at endRecord: with
    // endRecord 278 and bytesAhead 1000 the locator holds 1278.
    PutLittle64(records, 56 + 8, bytesAhead + endRecord);  // where the ZIP64 record stands
    PutLittle32(records, 56 + 16, 1);                       // disks in all
    return zip.substr(0, endRecord) + records + zip.substr(endRecord);
}

std::string TimestampBlock(uint8_t flags, const std::vector<int32_t>& times) {
    std::string data(1, static_cast<char>(flags));
    for (int32_t t : times) {
        const auto u = static_cast<uint32_t>(t);
        for (int i = 0; i < 4; ++i) data += static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    // The data is the flags byte followed by four little-endian bytes per time, so one time gives
    // 5 data bytes and a 9-byte block. The flags are not checked against the number of times.
    return Little16Bytes(0x5455) + Little16Bytes(static_cast<uint16_t>(data.size())) + data;
}

std::string OtherBlock(uint16_t id, uint16_t size) {
    return Little16Bytes(id) + Little16Bytes(size) + std::string(size, '\x5A');
}

ZipLayout LayoutOf(const std::string& zip) {
    ZipLayout layout;
    layout.endRecord = zip.size() - 22;
    const uint16_t count = Little16(zip, layout.endRecord + 10);
    size_t at = Little32(zip, layout.endRecord + 16);
    for (uint16_t i = 0; i < count; ++i) {
        layout.centralRecords.push_back(at);
        layout.localHeaders.push_back(Little32(zip, at + 42));
        // Each central record is 46 fixed bytes plus its name, extra field and comment, whose
        // lengths sit at +28, +30 and +32; the local header offset sits at +42.
        at += 46 + Little16(zip, at + 28) + Little16(zip, at + 30) + Little16(zip, at + 32);
    }
    return layout;
}

void PutLittle32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutLittle16(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

std::string TextData(size_t size, unsigned seed) {
    static const char* const words[] = {"抽奖", "lanyou", "名单", "config", "照片", "winner", "ini", "奖品"};
    std::string text;
    // The seed is mixed once and then stepped as a linear congruential generator. About one word
    // in eleven is followed by CRLF, and the final resize cuts the text to exactly `size` bytes,
    // which can split a word.
    unsigned state = seed * 2654435761u + 1;
    while (text.size() < size) {
        state = state * 1103515245u + 12345u;
        text += words[(state >> 16) % 8];
        text += (state >> 8) % 11 == 0 ? "\r\n" : " ";
    }
    text.resize(size);
    return text;
}

std::string NoiseData(size_t size, unsigned seed) {
    std::string data(size, '\0');
    // Three shift-and-xor steps per byte; each byte is the low byte of the state.
    uint64_t state = 0x9E3779B97F4A7C15ull ^ seed;
    for (size_t i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        data[i] = static_cast<char>(state & 0xFF);
    }
    return data;
}

}  // namespace setup::test
