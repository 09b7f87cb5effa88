"""The folders and files the installer's unpacking makes, as Windows sees them."""
from .unfit import MAKE_ARCHIVE, Unfit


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
