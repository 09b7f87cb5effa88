/*
 * Converts the raw fields of a ZIP entry into Windows attributes and file times.
 * MapExternalAttributes and DosTimeToFileTime work on single values. ApplyExtendedTimestamp
 * replaces the item's times with any it finds in a "UT" block. Each Unix second count is broken
 * into a civil date by CivilFromDays and a time of day, and SystemTimeToFileTime then turns that
 * into a FILETIME.
 */
#include "extract/item_metadata.h"

#include "common/little_endian.h"

namespace setup::extract {

namespace {

constexpr uint32_t kUnixDirectory = 0x40000000;
constexpr uint32_t kUnixOwnerWrite = 0x00800000;
constexpr uint32_t kDosReadOnly = 0x01;
constexpr uint32_t kDosHidden = 0x02;
constexpr uint32_t kDosSystem = 0x04;
constexpr uint32_t kDosDirectory = 0x10;
constexpr uint32_t kDosArchive = 0x20;

constexpr uint16_t kExtendedTimestampId = 0x5455;  // "UT"
constexpr uint8_t kHasWriteTime = 0x01;
constexpr uint8_t kHasAccessTime = 0x02;
constexpr uint8_t kHasCreationTime = 0x04;

constexpr int64_t kSecondsPerDay = 86400;

// The civil date of a day counted from 1970-01-01 (proleptic Gregorian).
void CivilFromDays(int64_t days, SYSTEMTIME& date) noexcept {
    // Only wYear, wMonth and wDay are written, and the caller sets the time of day; days 0 gives
    // 1970-01-01 and days -1 gives 1969-12-31.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
}

}  // namespace

uint32_t MapExternalAttributes(uint32_t external) noexcept {
    uint32_t attributes = FILE_ATTRIBUTE_NORMAL;
    // Every result keeps FILE_ATTRIBUTE_NORMAL, even alongside other bits.
    if ((external & kUnixDirectory) != 0 || (external & kDosDirectory) != 0) {
        attributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_NORMAL;
    }
    if ((external & kDosArchive) != 0) attributes |= FILE_ATTRIBUTE_ARCHIVE;
    if ((external & kDosHidden) != 0) attributes |= FILE_ATTRIBUTE_HIDDEN;
    // Read-only is set whenever the owner-write bit is clear, so an entry with only DOS bits, such
    // as 0x20, comes out NORMAL | ARCHIVE | READONLY.
    if ((external & kUnixOwnerWrite) == 0 || (external & kDosReadOnly) != 0) attributes |= FILE_ATTRIBUTE_READONLY;
    if ((external & kDosSystem) != 0) attributes |= FILE_ATTRIBUTE_SYSTEM;
    return attributes;
}

FILETIME DosTimeToFileTime(uint32_t dosDateTime) noexcept {
    FILETIME time{};
    // The high 16 bits are the DOS date and the low 16 bits the time. A pair the API rejects gives
    // the zero FILETIME.
    if (!::DosDateTimeToFileTime(static_cast<WORD>(dosDateTime >> 16), static_cast<WORD>(dosDateTime & 0xFFFF), &time)) {
        time = FILETIME{};
    }
    return time;
}

FILETIME UnixTimeToFileTime(int32_t seconds) noexcept {
    const int64_t total = seconds;
    int64_t days = total / kSecondsPerDay;
    // Division truncates toward zero, so a negative remainder moves into the previous day: -1
    // second gives days -1 and secondOfDay 86399, that is 1969-12-31 23:59:59.
    int64_t secondOfDay = total % kSecondsPerDay;
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        days -= 1;
    }
    SYSTEMTIME utc{};
    CivilFromDays(days, utc);
    utc.wHour = static_cast<WORD>(secondOfDay / 3600);
    utc.wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
    utc.wSecond = static_cast<WORD>(secondOfDay % 60);
    FILETIME time{};
    // A date the API rejects gives the zero FILETIME, which leaves the file's time as it is.
    if (!::SystemTimeToFileTime(&utc, &time)) time = FILETIME{};
    return time;
}

void ApplyExtendedTimestamp(const unsigned char* extra, uint32_t length, ArchiveItem& item) noexcept {
    if (length <= 4) return;
    // Each block is a 2-byte id, a 2-byte size and then its data; p + 4 < length keeps the id, the
    // size and the flags byte inside the field.
    for (uint32_t p = 0; p + 4 < length; p += 4u + ReadLittle16(extra + p + 2)) {
        if (ReadLittle16(extra + p) != kExtendedTimestampId) continue;
        const uint8_t flags = extra[p + 4];
        uint32_t at = p + 5;
        // Each time is read only when its four bytes lie inside the field;
        // the first that does not ends the block.
        const auto take = [&](uint8_t flag, FILETIME& time) {
            if ((flags & flag) == 0) return true;
            if (at + 4 > length) return false;
            time = UnixTimeToFileTime(static_cast<int32_t>(ReadLittle32(extra + at)));
            at += 4;
            return true;
        };
        // Times are taken in the order write, access, creation, and one cut off by the field's end
        // stops the rest. A 9-byte field holding one UT block with flags 1 reads the write time
        // from bytes 5 to 8.
        if (take(kHasWriteTime, item.writeTime) && take(kHasAccessTime, item.accessTime)) {
            take(kHasCreationTime, item.creationTime);
        }
        // Only the first UT block is used, even when some of its times are missing.
        return;
    }
}

}  // namespace setup::extract
