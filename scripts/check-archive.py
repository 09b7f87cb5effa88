#!/usr/bin/env python3
"""Checks that a ZIP file can serve as the application archive setup.exe carries.

setup.exe writes its archive into the install folder and unpacks it there
entry by entry, in the order of the central directory, much as Windows sees
the names: bytes in code page 936 (GBK), "/" or "\\" between the parts. It
makes a folder only for a folder entry (one whose external attributes hold
the folder bit), so every file's folder must have been made by a folder entry
ahead of it; it reads entries stored or deflated, and nothing else. After the
unpacking it starts lanyou.exe, links Uninstall.exe and writes the photo
folder lanyou\\imagas into lanyou\\config.ini and lanyou\\Restore.ini.

The installer finds the central directory as the unzip reader finds it,
from the end record (or the ZIP64 end record), and walks it by the entry
count that record gives, not by its size: so this check reads the archive
the same way, with a reader of its own, and refuses an archive whose end
record does not describe exactly the records that are there, as well as two
entries that Windows would write to one file, names that Windows cannot hold
or that the installer would misread, and every other fault it would meet.

An archive that does not meet this embeds without complaint and then fails
at every install, part-way through, with a message that blames the disk, or
installs without some of its files. So the build runs this check on the
archive it embeds, and so can a maker on their own archive before building:

    check-archive.py [--quiet] <archive.zip>

Exit status 0 when the archive serves (with --quiet nothing is printed then);
1 when it does not, with a message that names the first entry or file at
fault and what to do; 2 when the file cannot be read at all (missing,
unreadable, a folder). make-archive.py runs the same check through report(),
naming the application folder, so that its advice speaks of that folder's
files and folders.
"""
import argparse
import dataclasses
import os
import re
import struct
import sys
import zlib

# What the install run relies on.
ARCHIVE_FILE = "lanyou.zip"     # the archive itself, written into the install folder to unpack from
APPLICATION = "lanyou.exe"
UNINSTALLER = "Uninstall.exe"
PHOTO_FOLDER = "lanyou/imagas"
SETTINGS_FILES = ("lanyou/config.ini", "lanyou/Restore.ini")
SETTINGS_SECTION = "抽奖名单"
SETTINGS_KEY = "照片目录"
DEFAULT_FOLDER = "D:\\Program Files\\draw"
MAKE_ARCHIVE = "scripts/make-archive.py <application folder> <archive.zip>"

# What the extraction accepts: the same limits as its code.
LONGEST_NAME = 258               # bytes; a longer name may have been cut, so it is refused
LONGEST_FILE_PATH = 259          # bytes of an output file's path (MAX_PATH less the NUL)
LONGEST_FOLDER_PATH = 247        # bytes of a folder's path for CreateDirectoryA
STORED, DEFLATED = 0, 8
FOLDER_BITS = 0x10 | 0x40000000  # the DOS folder bit, or a Unix directory
ENCRYPTED = 0x0001
SIZES_AFTER_DATA = 0x0008
UTF8_NAME = 0x0800
LOCAL_HEADER = struct.Struct("<IHHHHHIIIHH")
LOCAL_SIGNATURE = 0x04034B50
DEVICES = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"} | \
          {f"{kind}{n}" for kind in ("COM", "LPT") for n in range(1, 10)}
FORBIDDEN_CHARACTERS = set('<>"|?*')
# No Windows name holds these; and the installer's copy of a name ends at a NUL.
CONTROL_CHARACTERS = {chr(c) for c in range(0x20)} | {"\x7f"}
READ_BLOCK = 1 << 20             # packed bytes read at a time
INFLATE_BLOCK = 1 << 20          # inflated bytes taken at a time: memory stays bounded whatever an entry holds
LONGEST_SETTINGS_LINE = 1 << 16  # bytes of an INI line kept, far more than any section or key name
LINE_BREAK = re.compile(rb"[\r\n]")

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

# Names written in UTF-8 without the UTF-8 flag (what zip -r writes on Linux)
# turn into other characters when the installer reads them as GBK. Short GBK
# names read as UTF-8 by chance too, so the archive is judged as a whole: it is
# refused when every different run of non-ASCII bytes in its names reads as
# UTF-8 and together they hold 4 characters of three or more bytes (as each
# Chinese character is in UTF-8), or 17 bytes in all. Measured over archives
# of names of 1-4 random GBK characters (GB2312 level 1 and the whole of GBK),
# the worst odds that a GBK archive is refused are 2.2e-7 by the bytes (three
# names of 3 level-1 characters: 18 % of those characters read as 2-byte UTF-8
# ones, never as longer ones) and 7.8e-8 by the long characters (from the rest
# of GBK); 15 bytes would give 1.2e-6, 3 long characters 2.5e-6.
UTF8_LONG_CHARACTERS = 4
UTF8_BYTES = 17


class Unfit(Exception):
    """The archive does not serve: what is wrong and what to do about it.
    `in_folder`, where given, says what to do in the application folder the
    archive was made from: a function that is given the function that turns
    an entry name into the path in that folder."""

    def __init__(self, what, todo, in_folder=None):
        super().__init__(what)
        self.what = what
        self.todo = todo
        self.in_folder = in_folder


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


def last_signature(tail, signature):
    """Where the signature starts last in the tail, as the unzip reader looks
    for it: never at the tail's first byte. -1 when nowhere."""
    return tail.rfind(struct.pack("<I", signature), 1)


def find_end_record(archive):
    """The end record the installer reads the archive by: the ZIP64 one when a
    ZIP64 locator (of one disk) leads to one, else the last end record."""
    window = min(archive.size, END_SEARCH_BYTES)
    tail_start = archive.size - window
    tail = archive.read_at(tail_start, window)
    at = last_signature(tail, ZIP64_LOCATOR_SIGNATURE)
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
    at = last_signature(tail, END_SIGNATURE)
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


def records_filling(archive, start, size):
    """How many records fill the `size` bytes at `start` exactly, or None."""
    count = 0
    position = start
    while position < start + size:
        read = read_record(archive, position)
        if read is None:
            return None
        position += read[1]
        count += 1
    return count if position == start + size else None


def read_directory(archive, end):
    """The central directory's records as the installer walks them: as many
    as the end record counts, each after the one before. Refuses a directory
    that those records do not fill exactly."""
    start, size = end.directory_offset, end.directory_size
    records = []
    position = start
    while len(records) < end.entries and position < start + size:
        read = read_record(archive, position)
        if read is None:
            break
        records.append(read[0])
        position += read[1]
    if len(records) == end.entries and position == start + size:
        return records
    found = records_filling(archive, start, size)
    if found is None:
        holds = "does not hold whole records that fill it; the installer walks the directory by that count"
    elif found > end.entries:
        holds = (f"holds {found:,} records; the installer walks the directory by that count and would leave "
                 f"the last {found - end.entries:,} out")
    else:
        holds = (f"holds {found:,} records; the installer walks the directory by that count and would fail "
                 "after the last of them")
    raise Unfit(f"its {end.kind} counts {end.entries:,} entries, but its central directory ({size:,} bytes at "
                f"offset {start:,}) {holds}", REWRITE)


def check_names_not_utf8(records):
    """Refuses an archive whose names were plainly written in UTF-8 without
    the flag that says so; see UTF8_BYTES for how plainly."""
    unflagged = [record.raw_name for record in records if not record.flag_bits & UTF8_NAME]
    runs = {run for name in unflagged for run in re.findall(rb"[\x80-\xff]+", name)}
    if not runs:
        return
    try:
        texts = [run.decode("utf-8") for run in runs]
    except UnicodeDecodeError:
        return
    long_characters = sum(1 for text in texts for character in text if ord(character) >= 0x800)
    if long_characters < UTF8_LONG_CHARACTERS and sum(map(len, runs)) < UTF8_BYTES:
        return
    example = next(name for name in unflagged if not name.isascii())
    raise Unfit("its names are written in UTF-8 without the UTF-8 flag, as zip -r writes them on Linux; the "
                f'installer reads them as GBK (code page 936) and would make "{example.decode("gbk", "replace")}" '
                f'of "{example.decode("utf-8")}"', f"make the archive with {MAKE_ARCHIVE}, which writes them in GBK")


def entry_label(index, count, record):
    """The entry as the maker knows it: its name as its own tool wrote it."""
    raw = record.raw_name
    try:
        shown = raw.decode("utf-8" if record.flag_bits & UTF8_NAME else "gbk")
    except UnicodeDecodeError:
        shown = repr(raw)[2:-1]
    shown = "".join(f"\\x{ord(c):02x}" if c in CONTROL_CHARACTERS else c for c in shown)
    return f'entry {index + 1} of {count}, "{shown}"'


def decode_name(record):
    """The name as the installer reads it: GBK bytes, whatever flag they carry."""
    raw = record.raw_name
    if record.flag_bits & UTF8_NAME and not raw.isascii():
        raise Unfit(f"its name is stored in UTF-8; the installer reads names as GBK (code page 936) and would "
                    f'make "{raw.decode("gbk", errors="replace")}" of it, or refuse it',
                    f"store the names in GBK without the UTF-8 flag: {MAKE_ARCHIVE} does")
    try:
        return raw.decode("gbk")
    except UnicodeDecodeError:
        raise Unfit("its name is not GBK text (code page 936), the only names the installer reads",
                    f"store the names in GBK: {MAKE_ARCHIVE} does") from None


def name_parts(name):
    """The parts of a name as Windows resolves them: "/" and "\\" divide, "." and
    empty parts drop out, trailing dots and spaces are cut off."""
    parts = []
    for part in name.replace("\\", "/").split("/"):
        part = part.rstrip(". ")
        if part:
            parts.append(part)
    return parts


def check_name(name):
    """The names the extraction refuses, and those Windows cannot create."""
    rename = "rename it"
    rename_in_folder = lambda at: f"rename {at(name)}"  # noqa: E731
    if not name:
        raise Unfit("its name is empty", "take the entry out")
    if name[0] in "/\\":
        raise Unfit("its name begins with a separator, which would lead out of the install folder", rename)
    if len(name.encode("gbk")) > LONGEST_NAME:
        raise Unfit(f"its name is longer than the {LONGEST_NAME} bytes the installer takes", "shorten it",
                    lambda at: f"shorten the name of {at(name)}")
    controls = sorted(set(name) & CONTROL_CHARACTERS)
    if controls:
        codes = ", ".join(f"0x{ord(c):02X}" for c in controls)
        raise Unfit(f"its name holds a control character ({codes}), which no Windows file name holds"
                    + ("; the installer's copy of the name would end at the 0x00" if "\0" in controls else ""),
                    rename, rename_in_folder)
    if ":" in name:
        raise Unfit('its name holds a ":" (a drive or a file stream), which the installer refuses', rename,
                    rename_in_folder)
    bad = sorted(set(name) & FORBIDDEN_CHARACTERS)
    if bad:
        raise Unfit(f"its name holds {', '.join(repr(c) for c in bad)}, which Windows allows in no file name",
                    rename, rename_in_folder)
    for part in name.replace("\\", "/").split("/"):
        if part and part != "." and not part.strip(". "):
            raise Unfit(f'its name holds the part "{part}", which would lead out of the install folder', rename,
                        rename_in_folder)
        base = part.split(".")[0].rstrip(" ").upper()
        if base in DEVICES:
            raise Unfit(f'its name holds "{part}", which Windows takes for a device', rename, rename_in_folder)


def check_path_length(name, is_folder):
    path = DEFAULT_FOLDER + "\\" + "\\".join(name_parts(name))
    longest = LONGEST_FOLDER_PATH if is_folder else LONGEST_FILE_PATH
    length = len(path.encode("gbk"))
    if length > longest:
        raise Unfit(f"installed into the default folder {DEFAULT_FOLDER} its path has {length} bytes, "
                    f"more than the {longest} Windows allows", "shorten its name or its folders' names",
                    lambda at: f"shorten the name of {at(name)} or of the folders it lies in")


def local_data_start(archive, record, offset):
    """Where the entry's data start after its local header at `offset`, which
    must agree with its central directory record, as the extraction checks."""
    head = archive.read_at(offset, LOCAL_HEADER.size)
    if len(head) < LOCAL_HEADER.size:
        raise Unfit("its local header lies beyond the end of the file", "make the archive again")
    (signature, _, flags, method, _, _, crc, packed, unpacked, name_length, extra_length) = LOCAL_HEADER.unpack(head)

    def size_agrees(local, central):
        return local == 0xFFFFFFFF or flags & SIZES_AFTER_DATA or local == central

    agrees = (signature == LOCAL_SIGNATURE and method == record.compress_type and
              (flags & SIZES_AFTER_DATA or crc == record.CRC) and
              size_agrees(packed, record.compress_size) and size_agrees(unpacked, record.file_size) and
              name_length == len(record.raw_name))
    if not agrees:
        raise Unfit("its local header does not agree with its central directory record",
                    "make the archive again")
    return offset + LOCAL_HEADER.size + name_length + extra_length


def check_local_header(archive, record):
    """The installer's own check reads the local header at the offset the
    record states, the unzip reader at the one it takes from the ZIP64 extra
    field where the record gives one: both must find it."""
    data_at = local_data_start(archive, record, record.header_offset)
    if record.stated_offset != record.header_offset:
        local_data_start(archive, record, record.stated_offset)
    return data_at


def inflated(inflater, block):
    """The block's data inflated, at most INFLATE_BLOCK bytes at a time."""
    pending = block
    while True:
        piece = inflater.decompress(pending, INFLATE_BLOCK)
        pending = inflater.unconsumed_tail
        yield piece
        if not pending and len(piece) < INFLATE_BLOCK:
            return


def read_data(archive, record, data_at, settings=None):
    """Reads and inflates the entry's data, checking its size and CRC-32 as the
    extraction does; hands the data to `settings` as they come, when given."""
    inflater = zlib.decompressobj(-15) if record.compress_type == DEFLATED else None
    position = data_at
    left = record.compress_size
    crc = 0
    size = 0
    try:
        while left > 0 and size <= record.file_size:
            block = archive.read_at(position, min(READ_BLOCK, left))
            if not block:
                break
            position += len(block)
            left -= len(block)
            for piece in inflated(inflater, block) if inflater else (block,):
                crc = zlib.crc32(piece, crc)
                size += len(piece)
                if settings is not None:
                    settings.feed(piece)
        whole = left == 0 and (inflater is None or inflater.eof)
    except zlib.error:
        whole = False
    if not whole or size != record.file_size or crc != record.CRC:
        raise Unfit("its data are damaged: they do not inflate to the size and CRC-32 the archive records",
                    "make the archive again")


class IniReading:
    """Whether INI lines hold the key in the section, read as the profile
    functions read them: names trimmed, case not minded."""

    def __init__(self):
        self.section = None
        self.found = False

    def take(self, line):
        line = line.strip()
        if line.startswith("["):
            self.section = line[1:].split("]")[0].strip().lower()
        elif self.section == SETTINGS_SECTION.lower() and "=" in line and \
                line.split("=")[0].strip().lower() == SETTINGS_KEY.lower():
            self.found = True


class SettingsScan:
    """An INI file read as its data stream by, line by line, as GBK (as the
    installer and the application read it) and as UTF-8 (to tell a file saved
    so). Only so much of each line is kept, so memory stays bounded."""

    def __init__(self):
        self.head = b""
        self.ascii = True
        self.line = bytearray()
        self.readings = {"gbk": IniReading(), "utf-8": IniReading()}

    def feed(self, data):
        if len(self.head) < 3:
            self.head += data[:3 - len(self.head)]
        self.ascii = self.ascii and data.isascii()
        pieces = LINE_BREAK.split(data)
        for piece in pieces[:-1]:
            self.keep(piece)
            self.end_line()
        self.keep(pieces[-1])

    def keep(self, piece):
        self.line += piece[:LONGEST_SETTINGS_LINE - len(self.line)]

    def end_line(self):
        if self.line:
            for encoding, reading in self.readings.items():
                reading.take(self.line.decode(encoding, errors="replace"))
            self.line.clear()


def check_settings(scan, name):
    """The INI file must hold the section and key the installer writes, in GBK."""
    scan.end_line()
    save_as_gbk = "save it as GBK (ANSI on a Chinese Windows)"
    save_in_folder = lambda at: f"save {at(name)} as GBK (ANSI on a Chinese Windows)"  # noqa: E731
    for bom, encoding in ((b"\xef\xbb\xbf", "UTF-8"), (b"\xff\xfe", "UTF-16"), (b"\xfe\xff", "UTF-16")):
        if scan.head.startswith(bom):
            raise Unfit(f"it is saved in {encoding}; the installer and the application read it as GBK "
                        "(code page 936)", save_as_gbk, save_in_folder)
    if scan.readings["gbk"].found:
        return
    if not scan.ascii and scan.readings["utf-8"].found:
        raise Unfit("it is saved in UTF-8; the installer and the application read it as GBK (code page 936)",
                    save_as_gbk, save_in_folder)
    add_lines = f"add the lines [{SETTINGS_SECTION}] and {SETTINGS_KEY}= to"
    raise Unfit(f'it has no key "{SETTINGS_KEY}" in the section [{SETTINGS_SECTION}] (read as GBK); the '
                "installer points that key at the photo folder lanyou\\imagas",
                f"{add_lines} it, saved as GBK", lambda at: f"{add_lines} {at(name)}, saved as GBK")


def key_of(parts):
    return tuple(part.lower() for part in parts)


def shown(parts, is_folder=False):
    return "\\".join(parts) + ("\\" if is_folder else "")


class Unpacking:
    """What the install run's unpacking has made so far, as Windows sees it
    (names compared without regard to case)."""

    def __init__(self):
        self.folders = set()
        self.files = {}   # key -> (label, name) of the entry that writes the file

    def add_folder(self, parts, name):
        # A folder entry makes the folder and every missing folder above it.
        for depth in range(1, len(parts) + 1):
            above = key_of(parts[:depth])
            if above in self.files:
                file_name = self.files[above][1]
                raise Unfit(f'the folder "{shown(parts[:depth], True)}" is a file written by an entry ahead '
                            "of it, so the folder cannot be made", "rename one of the two",
                            lambda at: f"rename {at(file_name)} or {at(name)}")
            self.folders.add(above)

    def add_file(self, parts, label, name):
        key = key_of(parts)
        if key in self.folders:
            raise Unfit(f'"{shown(parts)}" is a folder made by an entry ahead of it, so the file cannot be '
                        "written", "rename one of the two", lambda at: f"rename {at(name)}")
        if key in self.files:
            other_label, other_name = self.files[key]
            raise Unfit(f"it names the same file as {other_label} (Windows does not tell names apart by case, "
                        "nor by dots and spaces at their ends), so the later would replace the earlier",
                        "take one of the two out, or rename it",
                        lambda at: f"rename {at(other_name)} or {at(name)}, or take one out: Windows takes "
                                   "both names for one file")
        folder = parts[:-1]
        if folder and key_of(folder) not in self.folders:
            raise Unfit(f'its folder "{shown(folder, True)}" is not made by any folder entry ahead of it; '
                        "the installer writes a file only into a folder that an earlier entry made",
                        f'put a folder entry "{"/".join(folder)}/" (external attribute 0x10) ahead of it; '
                        f"{MAKE_ARCHIVE} writes one ahead of every folder's contents")
        self.files[key] = (label, name)


def check_entry(archive, record, label, unpacking, settings):
    name = decode_name(record)
    check_name(name)
    if record.flag_bits & ENCRYPTED:
        raise Unfit("it is encrypted; the installer takes no password", "make the archive without a password")
    if record.compress_type not in (STORED, DEFLATED):
        raise Unfit(f"it is compressed with method {record.compress_type}; the installer reads only stored (0) "
                    "and deflated (8) entries", f"make the archive with deflate: {MAKE_ARCHIVE} does")
    data_at = check_local_header(archive, record)

    is_folder = bool(record.external_attr & FOLDER_BITS)
    parts = name_parts(name)
    if not parts:
        raise Unfit("its name names no file or folder", "take the entry out")
    check_path_length(name, is_folder)
    if key_of(parts[:1]) == key_of([ARCHIVE_FILE]):
        raise Unfit(f"the installer writes the archive itself as {ARCHIVE_FILE} into the install folder and "
                    "unpacks it from there, so nothing of that name can be written", "rename it",
                    lambda at: f"rename {at(name)}")
    if is_folder:
        if record.file_size:
            raise Unfit(f"it is marked as a folder but holds {record.file_size} bytes, which the installer "
                        "would drop", "take the folder attribute off it (bit 0x10 of its external attributes)")
        unpacking.add_folder(parts, name)
        return
    if name[-1] in "/\\":
        raise Unfit(f"its name ends in a separator but its external attributes (0x{record.external_attr:08X}) "
                    "do not mark it as a folder; the installer takes it for a file and the install fails",
                    "set the folder bit 0x10 in the external attributes of every folder entry "
                    f"(zipfile: ZipInfo.external_attr = 0x10, or ZipFile.mkdir); {MAKE_ARCHIVE} does")
    unpacking.add_file(parts, label, name)
    key = key_of(parts)
    if key in settings:
        settings[key] = SettingsScan()
    read_data(archive, record, data_at, settings.get(key))


def check_top_files(unpacking):
    for name, role in ((APPLICATION, "the program that the shortcuts, the uninstall entry and the finish page start"),
                       (UNINSTALLER, "the uninstaller that the Start-menu link and the uninstall entry name")):
        if key_of([name]) not in unpacking.files:
            raise Unfit(f"it has no file {name} at its top level: {role}",
                        f"put {name} at the top of the archive, not inside a folder",
                        lambda at, name=name: f"put {name} into {at('')} itself, not into a folder inside it")


def check_photo_folder(unpacking):
    parts = PHOTO_FOLDER.split("/")
    if key_of(parts) not in unpacking.folders:
        raise Unfit(f'it has no folder "{shown(parts, True)}", the photo folder the INI files are pointed at',
                    f'add the folder entry "{PHOTO_FOLDER}/" ahead of the photos',
                    lambda at: f"create the folder {at(PHOTO_FOLDER)}")


def check_contents(archive):
    head = archive.read_at(0, 30)
    # The installer first looks at the file's head: a local header, and a
    # first entry with a name.
    if len(head) < 30 or struct.unpack_from("<I", head)[0] != LOCAL_SIGNATURE or \
            struct.unpack_from("<i", head, 24)[0] < 1:
        raise Unfit("it does not begin with a ZIP entry (a local header with a name); the installer takes "
                    "no self-extracting, empty or prefixed archive",
                    f"make a plain ZIP file: {MAKE_ARCHIVE}")
    end = find_end_record(archive)
    check_end_record(end)
    records = read_directory(archive, end)
    check_names_not_utf8(records)

    unpacking = Unpacking()
    settings = {key_of(name.split("/")): None for name in SETTINGS_FILES}
    for index, record in enumerate(records):
        label = entry_label(index, len(records), record)
        try:
            check_entry(archive, record, label, unpacking, settings)
        except Unfit as unfit:
            unfit.what = f"{label}: {unfit.what}"
            raise

    check_top_files(unpacking)
    for name in SETTINGS_FILES:
        parts = name.split("/")
        scan = settings[key_of(parts)]
        if scan is None:
            raise Unfit(f'it has no file "{shown(parts)}", the settings file the installer points at the '
                        "photo folder", f"put the application's {parts[-1]} into its folder lanyou\\",
                        lambda at, parts=parts: f"put the application's {parts[-1]} into {at(parts[0])}")
        try:
            check_settings(scan, name)
        except Unfit as unfit:
            unfit.what = f'"{shown(parts)}": {unfit.what}'
            raise
    check_photo_folder(unpacking)
    return len(records), len(unpacking.folders)


def check_archive(path, folder=None):
    """Raises Unfit for the first entry or file that does not serve; answers the
    counts. With `folder`, the application folder the archive was made from,
    what to do is said of the files and folders in it."""
    try:
        with open(path, "rb") as handle:
            return check_contents(ArchiveFile(handle))
    except Unfit as unfit:
        if folder is not None and unfit.in_folder is not None:
            unfit.todo = unfit.in_folder(
                lambda name: os.path.join(folder, *(part for part in name.replace("\\", "/").split("/") if part)))
        raise


def report(path, shown_as=None, folder=None, quiet=False):
    """Checks the archive at `path` and says what came of it, naming the archive
    `shown_as` (its path unless given); answers the exit status."""
    shown_as = shown_as or path
    try:
        entries, folders = check_archive(path, folder)
    except OSError as error:
        print(f"check-archive: cannot read {shown_as}: {error.strerror or error}", file=sys.stderr)
        return 2
    except Unfit as unfit:
        print(f"check-archive: {shown_as} cannot serve as the application archive:\n"
              f"  {unfit.what}.\n"
              f"  To do: {unfit.todo}.", file=sys.stderr)
        return 1
    if not quiet:
        print(f"check-archive: {shown_as} serves as the application archive "
              f"({entries} entries, {folders} folders)")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quiet", action="store_true", help="print nothing when the archive serves")
    parser.add_argument("archive")
    args = parser.parse_args()
    return report(args.archive, quiet=args.quiet)


if __name__ == "__main__":
    sys.exit(main())
