#!/usr/bin/env python3
"""The maker's archive tools: check-archive.py against the stand-in archive and
against archives that the installer cannot install, each made from the
stand-in's own entries with one fault; and make-archive.py, whose archive made
from a folder passes the check with every name in GBK and every file intact.

    archive_scripts_test.py <stand-in archive>
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
CHECK = os.path.join(SCRIPTS, "check-archive.py")
MAKE = os.path.join(SCRIPTS, "make-archive.py")
STAND_IN = None  # set from the command line

GOOD_SETTINGS = "[抽奖名单]\r\n照片目录=C:\\old\\imagas\r\n"


def scratch_folder():
    """A scratch folder inside the tests' wine prefix when there is one, so the
    tests write nowhere else."""
    prefix = os.environ.get("WINEPREFIX", "")
    temp = os.path.join(prefix, "drive_c", "windows", "temp")
    return tempfile.TemporaryDirectory(dir=temp if prefix and os.path.isdir(temp) else None)


def run(script, *arguments):
    return subprocess.run([sys.executable, script, *arguments], capture_output=True, text=True)


def stand_in_entries():
    with zipfile.ZipFile(STAND_IN) as archive:
        return [(info, archive.read(info)) for info in archive.infolist()]


def write_entries(path, entries):
    """Writes (ZipInfo, data) pairs as they stand: names, attributes and methods."""
    with zipfile.ZipFile(path, "w") as archive:
        for info, data in entries:
            copy = zipfile.ZipInfo(info.filename, info.date_time)
            copy.external_attr = info.external_attr
            copy.compress_type = info.compress_type
            copy.create_system = info.create_system
            archive.writestr(copy, data)


def entry(name, data=None, attributes=None, method=zipfile.ZIP_DEFLATED):
    info = zipfile.ZipInfo(name, (2023, 6, 1, 12, 0, 0))
    info.create_system = 0
    info.external_attr = attributes if attributes is not None else (0x10 if data is None else 0x20)
    info.compress_type = zipfile.ZIP_STORED if data is None else method
    return info, b"" if data is None else data


def replaced(entries, name, data):
    return [(info, data if info.filename == name else old) for info, old in entries]


def patch_local_header(path, name, offset, value, size):
    """Overwrites a field of one entry's local header."""
    with zipfile.ZipFile(path) as archive:
        info = archive.getinfo(name)
    with open(path, "r+b") as f:
        f.seek(info.header_offset + offset)
        f.write(value.to_bytes(size, "little"))


def set_flags(path, name, flags):
    """Sets the general-purpose flags of one entry in both of its headers."""
    patch_local_header(path, name, 6, flags, 2)
    with open(path, "r+b") as f:
        data = f.read()
        directory = struct.unpack_from("<I", data, data.rindex(b"PK\x05\x06") + 16)[0]
        record = data.index(name.encode("ascii"), directory) - 46
        assert data[record:record + 4] == b"PK\x01\x02"
        f.seek(record + 8)
        f.write(flags.to_bytes(2, "little"))


class CheckArchive(unittest.TestCase):
    def setUp(self):
        self.scratch = scratch_folder()
        self.folder = self.scratch.name
        self.entries = stand_in_entries()

    def tearDown(self):
        self.scratch.cleanup()

    def archive(self, name, entries):
        path = os.path.join(self.folder, name)
        write_entries(path, entries)
        return path

    def test_the_stand_in_serves(self):
        result = run(CHECK, STAND_IN)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("171 entries", result.stdout)
        quiet = run(CHECK, "--quiet", STAND_IN)
        self.assertEqual((quiet.returncode, quiet.stdout, quiet.stderr), (0, "", ""))

    def test_archives_the_installer_cannot_install_are_refused_naming_the_fault(self):
        entries = self.entries
        folders_last = [e for e in entries if not e[0].is_dir()] + [e for e in entries if e[0].is_dir()]
        utf8_named = entries + [entry("lanyou/名单.txt", b"x")]
        cases = [
            # name, entries, what the message must name
            ("no folder entries", [e for e in entries if not e[0].is_dir()],
             ['entry 7 of 166, "lanyou/config.ini"', 'its folder "lanyou\\" is not made', "make-archive.py"]),
            ("folder entries without the folder attribute",
             [entry(i.filename, None, attributes=0) if i.is_dir() else (i, d) for i, d in entries],
             ['entry 7 of 171, "lanyou/"', "do not mark it as a folder", "0x10"]),
            ("no lanyou.exe", [e for e in entries if e[0].filename != "lanyou.exe"],
             ["no file lanyou.exe at its top level"]),
            ("no Uninstall.exe", [e for e in entries if e[0].filename != "Uninstall.exe"],
             ["no file Uninstall.exe at its top level"]),
            ("lanyou.exe inside a folder",
             entries[1:] + [entry("lanyou/lanyou.exe", entries[0][1])],
             ["no file lanyou.exe at its top level"]),
            ("folder entries after their contents", folders_last,
             ['"lanyou/config.ini"', 'its folder "lanyou\\" is not made']),
            ("no photo folder",
             [e for e in entries if not e[0].filename.startswith("lanyou/imagas/")],
             ['no folder "lanyou\\imagas\\"']),
            ("no Restore.ini", [e for e in entries if e[0].filename != "lanyou/Restore.ini"],
             ['no file "lanyou\\Restore.ini"']),
            ("config.ini without the key",
             replaced(entries, "lanyou/config.ini", "[抽奖名单]\r\n名单文件=名单.txt\r\n".encode("gbk")),
             ['"lanyou\\config.ini": it has no key "照片目录" in the section [抽奖名单]']),
            ("the key in another section",
             replaced(entries, "lanyou/config.ini", "[界面]\r\n照片目录=x\r\n".encode("gbk")),
             ['"lanyou\\config.ini": it has no key "照片目录"']),
            ("Restore.ini saved in UTF-8",
             replaced(entries, "lanyou/Restore.ini", GOOD_SETTINGS.encode("utf-8")),
             ['"lanyou\\Restore.ini": it is saved in UTF-8']),
            ("config.ini saved in UTF-8 with a mark",
             replaced(entries, "lanyou/config.ini", b"\xef\xbb\xbf" + GOOD_SETTINGS.encode("utf-8")),
             ['"lanyou\\config.ini": it is saved in UTF-8']),
            ("a name stored in UTF-8", utf8_named, ['"lanyou/名单.txt": its name is stored in UTF-8']),
            ("bzip2", [(entry(i.filename, d, method=zipfile.ZIP_BZIP2) if i.filename == "tally.exe" else (i, d))
                       for i, d in entries], ['"tally.exe": it is compressed with method 12']),
            ("a name that climbs out", entries + [entry("lanyou/../../x.txt", b"x")],
             ['"lanyou/../../x.txt"', 'the part ".."']),
            ("a device name", entries + [entry("lanyou/nul.txt", b"x")], ['"nul.txt", which Windows takes for a device']),
            ("a name Windows refuses", entries + [entry("lanyou/a?.txt", b"x")], ["'?'"]),
            ("a folder entry holding data", entries + [entry("lanyou/more/", b"data", attributes=0x10)],
             ['"lanyou/more/": it is marked as a folder but holds 4 bytes']),
            ("a file where a folder is", entries + [entry("lanyou/Imagas", b"x")],
             ['"lanyou\\Imagas" is a folder made by an entry ahead of it']),
            ("a folder where a file is", entries + [entry("LANYOU.EXE/", None)],
             ['the folder "LANYOU.EXE\\" is a file written by an entry ahead of it']),
            ("the archive's own name", entries + [entry("LANYOU.ZIP", b"x")],
             ['"LANYOU.ZIP": the installer writes the archive itself as lanyou.zip']),
            ("a path too long for the default folder", entries + [entry("lanyou/" + "n" * 240, b"x")],
             ["installed into the default folder", "more than the 259"]),
        ]
        for name, case_entries, expected in cases:
            with self.subTest(name):
                result = run(CHECK, self.archive("case.zip", case_entries))
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn("cannot serve as the application archive", result.stderr)
                self.assertIn("To do:", result.stderr)
                for part in expected:
                    self.assertIn(part, result.stderr)

    def test_damaged_or_unreadable_archives_are_refused(self):
        def with_prefix(path):
            with open(path, "rb") as f:
                data = f.read()
            with open(path, "wb") as f:
                f.write(b"MZ" + b"\0" * 510 + data)

        def encrypted(path):
            set_flags(path, "tally.exe", 0x0001)

        def damaged(path):
            with zipfile.ZipFile(path) as archive:
                info = archive.getinfo("lanyou/imagas/photo001.jpg")
            with open(path, "r+b") as f:
                f.seek(info.header_offset + 30 + len(info.filename) + 100)
                f.write(b"damage")

        def method_mismatch(path):
            patch_local_header(path, "tally.exe", 8, 0, 2)

        cases = [
            ("a prefix ahead of the archive", with_prefix, "does not begin with a ZIP entry"),
            ("an encrypted entry", encrypted, '"tally.exe": it is encrypted'),
            ("damaged data", damaged, '"lanyou/imagas/photo001.jpg": its data are damaged'),
            ("a local header that disagrees", method_mismatch,
             '"tally.exe": its local header does not agree'),
        ]
        for name, spoil, expected in cases:
            with self.subTest(name):
                path = self.archive("case.zip", self.entries)
                spoil(path)
                result = run(CHECK, path)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(expected, result.stderr)

        with self.subTest("no ZIP file"):
            path = os.path.join(self.folder, "text.zip")
            with open(path, "w") as f:
                f.write("no archive")
            self.assertEqual(run(CHECK, path).returncode, 1)
        with self.subTest("no file"):
            result = run(CHECK, os.path.join(self.folder, "missing.zip"))
            self.assertEqual(result.returncode, 2)
            self.assertIn("cannot read", result.stderr)


class MakeArchive(unittest.TestCase):
    def setUp(self):
        self.scratch = scratch_folder()
        self.folder = self.scratch.name

    def tearDown(self):
        self.scratch.cleanup()

    def test_an_archive_made_from_the_stand_ins_folder_serves_with_gbk_names(self):
        application = os.path.join(self.folder, "application")
        with zipfile.ZipFile(STAND_IN) as archive:
            archive.extractall(application)
        extra = {"lanyou/名单/一等奖.txt": "张三\r\n".encode("gbk"), "说明.txt": b"readme"}
        for name, data in extra.items():
            os.makedirs(os.path.dirname(os.path.join(application, name)), exist_ok=True)
            with open(os.path.join(application, name), "wb") as f:
                f.write(data)
        os.makedirs(os.path.join(application, "lanyou", "empty"))

        output = os.path.join(self.folder, "made.zip")
        result = run(MAKE, application, output)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("serves as the application archive", result.stdout)

        with zipfile.ZipFile(output, metadata_encoding="gbk") as made:
            infos = made.infolist()
            names = [info.filename for info in infos]
            for info in infos:
                self.assertEqual(info.flag_bits & 0x800, 0, info.filename)
                self.assertIn(info.compress_type, (zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED))
                if info.is_dir():
                    self.assertTrue(info.external_attr & 0x10, info.filename)
                    self.assertEqual(info.file_size, 0)
            for folder in ("lanyou/", "lanyou/imagas/", "lanyou/名单/", "lanyou/empty/"):
                self.assertIn(folder, names)
                later = [n for n in names if n.startswith(folder) and n != folder]
                self.assertTrue(all(names.index(n) > names.index(folder) for n in later), folder)
            with zipfile.ZipFile(STAND_IN) as stand_in:
                for info in stand_in.infolist():
                    self.assertIn(info.filename, names)
                    if not info.is_dir():
                        self.assertEqual(made.read(info.filename), stand_in.read(info), info.filename)
            for name, data in extra.items():
                self.assertEqual(made.read(name), data)
            self.assertEqual(len(infos), 171 + len(extra) + 2)

    def test_a_folder_without_the_application_gives_an_archive_the_check_refuses(self):
        application = os.path.join(self.folder, "application")
        os.makedirs(os.path.join(application, "lanyou"))
        with open(os.path.join(application, "lanyou", "config.ini"), "w") as f:
            f.write("x")
        result = run(MAKE, application, os.path.join(self.folder, "made.zip"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("no file lanyou.exe at its top level", result.stderr)

    def test_a_name_gbk_cannot_hold_and_an_output_inside_the_folder_are_refused(self):
        application = os.path.join(self.folder, "application")
        os.makedirs(application)
        with open(os.path.join(application, "emoji-\U0001F600.txt"), "w") as f:
            f.write("x")
        result = run(MAKE, application, os.path.join(self.folder, "made.zip"))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("GBK (code page 936) lacks", result.stderr)
        result = run(MAKE, application, os.path.join(application, "made.zip"))
        self.assertEqual(result.returncode, 2)
        self.assertIn("lies inside the folder", result.stderr)


if __name__ == "__main__":
    STAND_IN = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
