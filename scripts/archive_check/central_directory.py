"""The archive's end record and central directory, read as the installer reads
them through the unzip reader."""
import dataclasses
import os
import struct

from .unfit import MAKE_ARCHIVE, Unfit

# The records the unzip reader finds the central directory by, and walks it by.
CENTRAL_RECORD = struct.Struct("<IHHHHHHIIIHHHHHII")
CENTRAL_SIGNATURE = 0x02014B50
END_RECORD = struct.Struct("<IHHHHIIH")
END_SIGNATURE = 0x06054B50
ZIP64_LOCATOR = struct.Struct("<IIQI")
ZIP64_LOCATOR_SIGNATURE = 0x07064B50
ZIP64_END_RECORD = struct.Struct("<IQHHIIQQQQ")
ZIP64_END_SIGNATURE = 0x06064B50
ZIP64_EXTRA = 0x0001
IN_ZIP64_EXTRA = 0xFFFFFFFF      # a size or offset kept in the ZIP64 extra field instead
END_SEARCH_BYTES = 0xFFFF        # the end record is looked for in the file's last 65,535 bytes
REWRITE = ("write the archive again with a tool that records its central directory truly, in a ZIP64 end "
           f"record past 65,535 entries: {MAKE_ARCHIVE} does")


class ArchiveFile:
    """The archive's bytes, read where asked and never past the end."""

    def __init__(self, handle):
        self.handle = handle
        self.size = handle.seek(0, os.SEEK_END)

    def read_at(self, position, count):
        """The bytes at `position`: fewer, or none, where the file ends first."""
        if not 0 <= position < self.size:
            return b""
        self.handle.seek(position)
        return self.handle.read(min(count, self.size - position))


@dataclasses.dataclass
class EndRecord:
    kind: str                    # "end record" or "ZIP64 end record"
    position: int
    disk: int
    directory_disk: int
    entries_on_disk: int
    entries: int
    directory_size: int
    directory_offset: int


@dataclasses.dataclass
class Record:
    """An entry's central directory record, with the sizes and the local
    header offset the unzip reader takes."""
    flag_bits: int
    compress_type: int
    CRC: int
    compress_size: int
    file_size: int
    external_attr: int
    raw_name: bytes
    header_offset: int           # where the unzip reader reads the local header
    stated_offset: int           # the record's own 32-bit field, where the installer's check of it reads


def last_signature(tail, tail_start, signature):
    """Where the signature starts last in the tail that starts at `tail_start`
    in the file, as the unzip reader looks for it: anywhere in the tail but at
    the file's very first byte, which it takes for "not found". -1 when nowhere."""
    return tail.rfind(struct.pack("<I", signature), 1 if tail_start == 0 else 0)


def find_end_record(archive):
    """The end record the installer reads the archive by: the ZIP64 one when a
    ZIP64 locator (of one disk) leads to one, else the last end record."""
    window = min(archive.size, END_SEARCH_BYTES)
    tail_start = archive.size - window
    tail = archive.read_at(tail_start, window)
    at = last_signature(tail, tail_start, ZIP64_LOCATOR_SIGNATURE)
    if at >= 0:
        locator = archive.read_at(tail_start + at, ZIP64_LOCATOR.size)
        if len(locator) == ZIP64_LOCATOR.size:
            _, disk, record_at, disks = ZIP64_LOCATOR.unpack(locator)
            if disk == 0 and disks == 1 and \
                    archive.read_at(record_at, 4) == struct.pack("<I", ZIP64_END_SIGNATURE):
                record = archive.read_at(record_at, ZIP64_END_RECORD.size)
                if len(record) < ZIP64_END_RECORD.size:
                    raise Unfit("its ZIP64 end record is cut off by the end of the file", REWRITE)
                fields = ZIP64_END_RECORD.unpack(record)[4:]
                return EndRecord("ZIP64 end record", record_at, *fields)
    at = last_signature(tail, tail_start, END_SIGNATURE)
    if at < 0:
        raise Unfit("it cannot be read as a ZIP file: its last 65,535 bytes, where the installer looks for the "
                    "end record, hold none", f"make it again: {MAKE_ARCHIVE}")
    record = archive.read_at(tail_start + at, END_RECORD.size)
    if len(record) < END_RECORD.size:
        raise Unfit("its end record is cut off by the end of the file", REWRITE)
    fields = END_RECORD.unpack(record)[1:7]
    return EndRecord("end record", tail_start + at, *fields)


def check_end_record(end):
    if end.disk or end.directory_disk:
        raise Unfit(f"its {end.kind} numbers its own disk {end.disk} and the central directory's "
                    f"{end.directory_disk}; the installer reads only an archive that lies whole in one file "
                    "(disk 0)", REWRITE)
    if end.entries_on_disk != end.entries:
        raise Unfit(f"its {end.kind} counts {end.entries_on_disk:,} entries on this disk but {end.entries:,} in "
                    "all; the installer opens no archive whose two counts differ", REWRITE)
    if end.directory_offset + end.directory_size != end.position:
        raise Unfit(f"its {end.kind} places the central directory, {end.directory_size:,} bytes, at offset "
                    f"{end.directory_offset:,}, which does not end where the record itself stands "
                    f"(offset {end.position:,})", REWRITE)


def zip64_values(archive, position, length, values):
    """The record's uncompressed size, compressed size and local header offset
    as the unzip reader takes them: each that holds 0xFFFFFFFF from the ZIP64
    extra field, in that order. As that reader does, it goes on to the next
    field from where those values end, not from where the field ends. None when
    the fields run past the end of the file."""
    values = list(values)
    walked = 0
    while walked < length:
        head = archive.read_at(position, 4)
        if len(head) < 4:
            return None
        kind, size = struct.unpack("<HH", head)
        position += 4
        if kind == ZIP64_EXTRA:
            for i, value in enumerate(values):
                if value == IN_ZIP64_EXTRA:
                    field = archive.read_at(position, 8)
                    if len(field) < 8:
                        return None
                    values[i] = struct.unpack("<Q", field)[0]
                    position += 8
        else:
            position += size
        walked += 4 + size
    return values


def read_record(archive, position):
    """The central directory record at `position` and its length in bytes, or
    None where there is none that the unzip reader can read."""
    head = archive.read_at(position, CENTRAL_RECORD.size)
    if len(head) < CENTRAL_RECORD.size:
        return None
    (signature, _, _, flags, method, _, _, crc, packed, unpacked, name_length, extra_length, comment_length,
     _, _, attributes, offset) = CENTRAL_RECORD.unpack(head)
    name = archive.read_at(position + CENTRAL_RECORD.size, name_length)
    if signature != CENTRAL_SIGNATURE or len(name) < name_length:
        return None
    values = zip64_values(archive, position + CENTRAL_RECORD.size + name_length, extra_length,
                          (unpacked, packed, offset))
    if values is None:
        return None
    unpacked, packed, header_offset = values
    record = Record(flags, method, crc, packed, unpacked, attributes, name, header_offset, offset)
    return record, CENTRAL_RECORD.size + name_length + extra_length + comment_length


def walk_directory(archive, start, size):
    """The records the `size` bytes at `start` hold, one after the other, and
    whether they fill those bytes exactly (False where one cannot be read)."""
    records = []
    position = start
    while position < start + size:
        read = read_record(archive, position)
        if read is None:
            return records, False
        records.append(read[0])
        position += read[1]
    return records, position == start + size


def read_directory(archive, end):
    """The central directory's records as the installer walks them: as many
    as the end record counts, each after the one before. Refuses a directory
    that those records do not fill exactly."""
    start, size = end.directory_offset, end.directory_size
    records, filled = walk_directory(archive, start, size)
    if filled and len(records) == end.entries:
        return records
    if not filled:
        holds = "does not hold whole records that fill it; the installer walks the directory by that count"
    elif len(records) > end.entries:
        holds = (f"holds {len(records):,} records; the installer walks the directory by that count and would "
                 f"leave the last {len(records) - end.entries:,} out")
    else:
        holds = (f"holds {len(records):,} records; the installer walks the directory by that count and would "
                 "fail after the last of them")
    raise Unfit(f"its {end.kind} counts {end.entries:,} entries, but its central directory ({size:,} bytes at "
                f"offset {start:,}) {holds}", REWRITE)
