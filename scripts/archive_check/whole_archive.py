"""The whole archive checked as the install run unpacks and uses it: each entry
in the order of the central directory, then what the run needs to find."""
import os
import struct

from .central_directory import ArchiveFile, check_end_record, find_end_record, read_directory
from .entry_data import DEFLATED, LOCAL_SIGNATURE, STORED, check_local_header, read_data
from .entry_names import check_name, check_names_not_utf8, check_path_length, decode_name, entry_label, name_parts
from .settings_files import SettingsScan, check_settings
from .unfit import MAKE_ARCHIVE, Unfit
from .unpacking import Unpacking, key_of, shown

# What the install run relies on.
ARCHIVE_FILE = "lanyou.zip"     # the archive itself, written into the install folder to unpack from
APPLICATION = "lanyou.exe"
UNINSTALLER = "Uninstall.exe"
PHOTO_FOLDER = "lanyou/imagas"
SETTINGS_FILES = ("lanyou/config.ini", "lanyou/Restore.ini")

# What the extraction accepts: the same limits as its code.
FOLDER_BITS = 0x10 | 0x40000000  # the DOS folder bit, or a Unix directory
ENCRYPTED = 0x0001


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
