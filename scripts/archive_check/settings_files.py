"""The settings (INI) files the installer points at the photo folder: whether
they hold the section and key it writes, in the encoding it reads."""
import re

from .unfit import Unfit

# What the install run relies on.
SETTINGS_SECTION = "抽奖名单"
SETTINGS_KEY = "照片目录"

LONGEST_SETTINGS_LINE = 1 << 16  # bytes of an INI line kept, far more than any section or key name
LINE_BREAK = re.compile(rb"[\r\n]")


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
