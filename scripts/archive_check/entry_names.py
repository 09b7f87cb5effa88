"""The names the installer reads, refuses or misreads, and the names Windows
cannot hold."""
import re

from .unfit import MAKE_ARCHIVE, Unfit

# The folder the install run unpacks into unless the user picks another.
DEFAULT_FOLDER = "D:\\Program Files\\draw"

# What the extraction accepts: the same limits as its code.
LONGEST_NAME = 258               # bytes; a longer name may have been cut, so it is refused
LONGEST_FILE_PATH = 259          # bytes of an output file's path (MAX_PATH less the NUL)
LONGEST_FOLDER_PATH = 247        # bytes of a folder's path for CreateDirectoryA
UTF8_NAME = 0x0800
DEVICES = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"} | \
          {f"{kind}{n}" for kind in ("COM", "LPT") for n in range(1, 10)}
FORBIDDEN_CHARACTERS = set('<>"|?*')
# No Windows name holds these; and the installer's copy of a name ends at a NUL.
CONTROL_CHARACTERS = {chr(c) for c in range(0x20)} | {"\x7f"}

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
