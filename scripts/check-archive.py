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

An archive that does not meet this embeds without complaint and then fails
at every install, part-way through, with a message that blames the disk. So
the build runs this check on the archive it embeds, and so can a maker on
their own archive before building:

    check-archive.py [--quiet] <archive.zip>

Exit status 0 when the archive serves (with --quiet nothing is printed then);
1 when it does not, with a message that names the first entry or file at
fault and what to do; 2 when the file cannot be read at all.
"""
import argparse
import struct
import sys
import zipfile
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
FORBIDDEN_CHARACTERS = set('<>"|?*') | {chr(c) for c in range(1, 32)}
READ_BLOCK = 1 << 20


class Unfit(Exception):
    """The archive does not serve: what is wrong and what to do about it."""

    def __init__(self, what, todo):
        super().__init__(what)
        self.what = what
        self.todo = todo


def raw_name(info):
    """The entry's name as the central directory stores it."""
    if info.flag_bits & UTF8_NAME:
        return info.orig_filename.encode("utf-8")
    return info.orig_filename.encode("cp437")  # zipfile decodes unflagged names as cp437


def entry_label(index, count, info):
    """The entry as the maker knows it: its name as its own tool wrote it."""
    raw = raw_name(info)
    try:
        shown = raw.decode("utf-8" if info.flag_bits & UTF8_NAME else "gbk")
    except UnicodeDecodeError:
        shown = repr(raw)[2:-1]
    return f'entry {index + 1} of {count}, "{shown}"'


def decode_name(info, raw):
    """The name as the installer reads it: GBK bytes, whatever flag they carry."""
    if info.flag_bits & UTF8_NAME and not raw.isascii():
        try:
            misread = raw.decode("gbk", errors="replace")
        except LookupError:
            misread = "?"
        raise Unfit(f"its name is stored in UTF-8; the installer reads names as GBK (code page 936) and would "
                    f'make "{misread}" of it, or refuse it',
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
    if not name:
        raise Unfit("its name is empty", "take the entry out")
    if name[0] in "/\\":
        raise Unfit("its name begins with a separator, which would lead out of the install folder", rename)
    if len(name.encode("gbk")) > LONGEST_NAME:
        raise Unfit(f"its name is longer than the {LONGEST_NAME} bytes the installer takes", "shorten it")
    if ":" in name:
        raise Unfit('its name holds a ":" (a drive or a file stream), which the installer refuses', rename)
    bad = sorted(set(name) & FORBIDDEN_CHARACTERS)
    if bad:
        raise Unfit(f"its name holds {', '.join(repr(c) for c in bad)}, which Windows allows in no file name",
                    rename)
    for part in name.replace("\\", "/").split("/"):
        if part and part != "." and not part.strip(". "):
            raise Unfit(f'its name holds the part "{part}", which would lead out of the install folder', rename)
        base = part.split(".")[0].rstrip(" ").upper()
        if base in DEVICES:
            raise Unfit(f'its name holds "{part}", which Windows takes for a device', rename)


def check_path_length(name, is_folder):
    path = DEFAULT_FOLDER + "\\" + "\\".join(name_parts(name))
    longest = LONGEST_FOLDER_PATH if is_folder else LONGEST_FILE_PATH
    length = len(path.encode("gbk"))
    if length > longest:
        raise Unfit(f"installed into the default folder {DEFAULT_FOLDER} its path has {length} bytes, "
                    f"more than the {longest} Windows allows", "shorten its name or its folders' names")


def check_local_header(archive_file, info):
    """The local header must agree with the central directory, as the extraction checks."""
    archive_file.seek(info.header_offset)
    head = archive_file.read(LOCAL_HEADER.size)
    if len(head) < LOCAL_HEADER.size:
        raise Unfit("its local header lies beyond the end of the file", "make the archive again")
    (signature, _, flags, method, _, _, crc, packed, unpacked, name_length, extra_length) = LOCAL_HEADER.unpack(head)

    def size_agrees(local, central):
        return local == 0xFFFFFFFF or flags & SIZES_AFTER_DATA or local == central

    agrees = (signature == LOCAL_SIGNATURE and method == info.compress_type and
              (flags & SIZES_AFTER_DATA or crc == info.CRC) and
              size_agrees(packed, info.compress_size) and size_agrees(unpacked, info.file_size) and
              name_length == len(raw_name(info)))
    if not agrees:
        raise Unfit("its local header does not agree with its central directory record",
                    "make the archive again")
    return info.header_offset + LOCAL_HEADER.size + name_length + extra_length


def read_data(archive_file, info, data_at, keep):
    """Reads and inflates the entry's data, checking its size and CRC-32 as the
    extraction does; answers the data when `keep`, else None."""
    archive_file.seek(data_at)
    inflater = zlib.decompressobj(-15) if info.compress_type == DEFLATED else None
    left = info.compress_size
    crc = 0
    size = 0
    kept = []
    try:
        while left > 0:
            block = archive_file.read(min(READ_BLOCK, left))
            if not block:
                break
            left -= len(block)
            if inflater:
                block = inflater.decompress(block)
            crc = zlib.crc32(block, crc)
            size += len(block)
            if keep:
                kept.append(block)
        whole = left == 0 and (inflater is None or inflater.eof)
    except zlib.error:
        whole = False
    if not whole or size != info.file_size or crc != info.CRC:
        raise Unfit("its data are damaged: they do not inflate to the size and CRC-32 the archive records",
                    "make the archive again")
    return b"".join(kept) if keep else None


def holds_setting(text):
    """Whether INI text holds the key in the section, read as the profile
    functions read it: names trimmed, case not minded."""
    section = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("["):
            section = line[1:].split("]")[0].strip().lower()
        elif section == SETTINGS_SECTION.lower() and line.split("=")[0].strip().lower() == SETTINGS_KEY.lower():
            if "=" in line:
                return True
    return False


def check_settings(data):
    """The INI file must hold the section and key the installer writes, in GBK."""
    save_as_gbk = "save it as GBK (ANSI on a Chinese Windows)"
    for bom, encoding in ((b"\xef\xbb\xbf", "UTF-8"), (b"\xff\xfe", "UTF-16"), (b"\xfe\xff", "UTF-16")):
        if data.startswith(bom):
            raise Unfit(f"it is saved in {encoding}; the installer and the application read it as GBK "
                        "(code page 936)", save_as_gbk)
    if holds_setting(data.decode("gbk", errors="replace")):
        return
    if not data.isascii() and holds_setting(data.decode("utf-8", errors="replace")):
        raise Unfit("it is saved in UTF-8; the installer and the application read it as GBK (code page 936)",
                    save_as_gbk)
    raise Unfit(f'it has no key "{SETTINGS_KEY}" in the section [{SETTINGS_SECTION}] (read as GBK); the '
                "installer points that key at the photo folder lanyou\\imagas",
                f"add the lines [{SETTINGS_SECTION}] and {SETTINGS_KEY}= to it, saved as GBK")


def key_of(parts):
    return tuple(part.lower() for part in parts)


def shown(parts, is_folder=False):
    return "\\".join(parts) + ("\\" if is_folder else "")


class Unpacking:
    """What the install run's unpacking has made so far, as Windows sees it
    (names compared without regard to case)."""

    def __init__(self):
        self.folders = set()
        self.files = {}   # key -> the names' parts as stored

    def add_folder(self, parts):
        # A folder entry makes the folder and every missing folder above it.
        for depth in range(1, len(parts) + 1):
            above = key_of(parts[:depth])
            if above in self.files:
                raise Unfit(f'the folder "{shown(parts[:depth], True)}" is a file written by an entry ahead '
                            "of it, so the folder cannot be made", "rename one of the two")
            self.folders.add(above)

    def add_file(self, parts):
        key = key_of(parts)
        if key in self.folders:
            raise Unfit(f'"{shown(parts)}" is a folder made by an entry ahead of it, so the file cannot be '
                        "written", "rename one of the two")
        folder = parts[:-1]
        if folder and key_of(folder) not in self.folders:
            raise Unfit(f'its folder "{shown(folder, True)}" is not made by any folder entry ahead of it; '
                        "the installer writes a file only into a folder that an earlier entry made",
                        f'put a folder entry "{"/".join(folder)}/" (external attribute 0x10) ahead of it; '
                        f"{MAKE_ARCHIVE} writes one ahead of every folder's contents")
        self.files[key] = parts


def check_entry(archive_file, info, unpacking, settings):
    raw = raw_name(info)
    name = decode_name(info, raw)
    check_name(name)
    if info.flag_bits & ENCRYPTED:
        raise Unfit("it is encrypted; the installer takes no password", "make the archive without a password")
    if info.compress_type not in (STORED, DEFLATED):
        raise Unfit(f"it is compressed with method {info.compress_type}; the installer reads only stored (0) "
                    "and deflated (8) entries", f"make the archive with deflate: {MAKE_ARCHIVE} does")
    data_at = check_local_header(archive_file, info)

    is_folder = bool(info.external_attr & FOLDER_BITS)
    parts = name_parts(name)
    if not parts:
        raise Unfit("its name names no file or folder", "take the entry out")
    check_path_length(name, is_folder)
    if key_of(parts[:1]) == key_of([ARCHIVE_FILE]):
        raise Unfit(f"the installer writes the archive itself as {ARCHIVE_FILE} into the install folder and "
                    "unpacks it from there, so nothing of that name can be written", "rename it")
    if is_folder:
        if info.file_size:
            raise Unfit(f"it is marked as a folder but holds {info.file_size} bytes, which the installer "
                        "would drop", "take the folder attribute off it (bit 0x10 of its external attributes)")
        unpacking.add_folder(parts)
        return
    if name[-1] in "/\\":
        raise Unfit(f"its name ends in a separator but its external attributes (0x{info.external_attr:08X}) "
                    "do not mark it as a folder; the installer takes it for a file and the install fails",
                    "set the folder bit 0x10 in the external attributes of every folder entry "
                    f"(zipfile: ZipInfo.external_attr = 0x10, or ZipFile.mkdir); {MAKE_ARCHIVE} does")
    unpacking.add_file(parts)
    key = key_of(parts)
    wanted = key in settings
    data = read_data(archive_file, info, data_at, keep=wanted)
    if wanted:
        settings[key] = data


def check_top_files(unpacking):
    for name, role in ((APPLICATION, "the program that the shortcuts, the uninstall entry and the finish page start"),
                       (UNINSTALLER, "the uninstaller that the Start-menu link and the uninstall entry name")):
        if key_of([name]) not in unpacking.files:
            raise Unfit(f"it has no file {name} at its top level: {role}",
                        f"put {name} at the top of the archive, not inside a folder")


def check_photo_folder(unpacking):
    parts = PHOTO_FOLDER.split("/")
    if key_of(parts) not in unpacking.folders:
        raise Unfit(f'it has no folder "{shown(parts, True)}", the photo folder the INI files are pointed at',
                    f'add the folder entry "{PHOTO_FOLDER}/" ahead of the photos')


def check_archive(path):
    """Raises Unfit for the first entry or file that does not serve; answers the counts."""
    with open(path, "rb") as archive_file:
        head = archive_file.read(30)
        # The installer first looks at the file's head: a local header, and a
        # first entry with a name.
        if len(head) < 30 or struct.unpack_from("<I", head)[0] != LOCAL_SIGNATURE or \
                struct.unpack_from("<i", head, 24)[0] < 1:
            raise Unfit("it does not begin with a ZIP entry (a local header with a name); the installer takes "
                        "no self-extracting, empty or prefixed archive",
                        f"make a plain ZIP file: {MAKE_ARCHIVE}")
        try:
            infos = zipfile.ZipFile(archive_file).infolist()
        except (zipfile.BadZipFile, NotImplementedError, ValueError, UnicodeDecodeError) as error:
            raise Unfit(f"it cannot be read as a ZIP file ({error})", f"make it again: {MAKE_ARCHIVE}") from None

        unpacking = Unpacking()
        settings = {key_of(name.split("/")): None for name in SETTINGS_FILES}
        for index, info in enumerate(infos):
            try:
                check_entry(archive_file, info, unpacking, settings)
            except Unfit as unfit:
                unfit.what = f"{entry_label(index, len(infos), info)}: {unfit.what}"
                raise

    check_top_files(unpacking)
    for name in SETTINGS_FILES:
        parts = name.split("/")
        data = settings[key_of(parts)]
        if data is None:
            raise Unfit(f'it has no file "{shown(parts)}", the settings file the installer points at the '
                        "photo folder", f"put the application's {parts[-1]} into its folder lanyou\\")
        try:
            check_settings(data)
        except Unfit as unfit:
            unfit.what = f'"{shown(parts)}": {unfit.what}'
            raise
    check_photo_folder(unpacking)
    return len(infos), len(unpacking.folders)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quiet", action="store_true", help="print nothing when the archive serves")
    parser.add_argument("archive")
    args = parser.parse_args()
    try:
        entries, folders = check_archive(args.archive)
    except OSError as error:
        print(f"check-archive: cannot read {args.archive}: {error.strerror or error}", file=sys.stderr)
        return 2
    except Unfit as unfit:
        print(f"check-archive: {args.archive} cannot serve as the application archive:\n"
              f"  {unfit.what}.\n"
              f"  To do: {unfit.todo}.", file=sys.stderr)
        return 1
    if not args.quiet:
        print(f"check-archive: {args.archive} serves as the application archive "
              f"({entries} entries, {folders} folders)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
