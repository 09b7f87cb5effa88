#!/usr/bin/env python3
"""The maker's archive tools: check-archive.py against the stand-in archive and
against archives that the installer cannot install, each made from the
stand-in's own entries with one fault, or cut or spoilt; and make-archive.py,
whose archive made from a folder passes the check with every name in GBK and
every file intact, and whose failures leave the output as it was.

    archive_scripts_test.py <stand-in archive>
"""
import os
import random
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import warnings
import zipfile

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
CHECK = os.path.join(SCRIPTS, "check-archive.py")
MAKE = os.path.join(SCRIPTS, "make-archive.py")
STAND_IN = None  # set from the command line

GOOD_SETTINGS = "[抽奖名单]\r\n照片目录=C:\\old\\imagas\r\n"

# Some archives repeat a name on purpose.
warnings.filterwarnings("ignore", "Duplicate name", UserWarning)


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


class NamedInInfo(zipfile.ZipInfo):
    """An entry whose name is stored in the given encoding without the UTF-8
    flag: GBK as the installer wants it, or UTF-8 as zip -r writes it on Linux."""
    encoding = "gbk"

    def _encodeFilenameFlags(self):
        return self.filename.encode(self.encoding), self.flag_bits & ~0x800


class Utf8UnflaggedInfo(NamedInInfo):
    encoding = "utf-8"


def write_entries(path, entries, info_kind=zipfile.ZipInfo):
    """Writes (ZipInfo, data) pairs as they stand: names, attributes and methods."""
    with zipfile.ZipFile(path, "w") as archive:
        for info, data in entries:
            copy = info_kind(info.filename, info.date_time)
            copy.external_attr = info.external_attr
            copy.compress_type = info.compress_type
            copy.create_system = info.create_system
            archive.writestr(copy, data)


def end_record_at(data):
    return data.rindex(b"PK\x05\x06")


def patch_end_record(path, offset, value, size):
    """Overwrites a field of the end record."""
    with open(path, "r+b") as f:
        f.seek(end_record_at(f.read()) + offset)
        f.write(value.to_bytes(size, "little"))


def replace_bytes(path, old, new, count=2):
    """Puts `new` for `old` (as many bytes) in the file, where it stands `count`
    times: an entry's name in its local header and central record, say."""
    with open(path, "rb") as f:
        data = f.read()
    assert len(old) == len(new) and data.count(old) == count, old
    with open(path, "wb") as f:
        f.write(data.replace(old, new))


def peak_memory_of(*command):
    """The exit status, stderr and peak resident memory (KiB) of the command,
    run in a process of its own so that no other child counts."""
    measure = ("import resource, subprocess, sys; result = subprocess.run(sys.argv[1:], capture_output=True, "
               "text=True); print(result.returncode, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss); "
               "sys.stderr.write(result.stderr)")
    result = subprocess.run([sys.executable, "-c", measure, *command], capture_output=True, text=True)
    status, peak = result.stdout.split()
    return int(status), result.stderr, int(peak)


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
        directory = struct.unpack_from("<I", data, end_record_at(data) + 16)[0]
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
            ("two names that differ only in case", entries + [entry("lanyou/imagas/PHOTO001.JPG", b"x")],
             ['entry 172 of 172, "lanyou/imagas/PHOTO001.JPG": it names the same file as entry 11 of 172, '
              '"lanyou/imagas/photo001.jpg"']),
            ("lanyou.exe twice", entries + [entry("lanyou.exe", b"a second one")],
             ['entry 172 of 172, "lanyou.exe": it names the same file as entry 1 of 172, "lanyou.exe"']),
            ("names equal once Windows drops trailing dots and spaces", entries + [entry("tally.exe. .", b"x")],
             ['"tally.exe. .": it names the same file as entry 4 of 172, "tally.exe"']),
        ]
        for name, case_entries, expected in cases:
            with self.subTest(name):
                result = run(CHECK, self.archive("case.zip", case_entries))
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn("cannot serve as the application archive", result.stderr)
                self.assertIn("To do:", result.stderr)
                for part in expected:
                    self.assertIn(part, result.stderr)

    def test_repeated_folder_entries_serve(self):
        # A folder made twice is one folder.
        entries = self.entries + [entry("lanyou/imagas/", None), entry("LANYOU/", None)]
        result = run(CHECK, self.archive("case.zip", entries))
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_names_with_control_characters_are_refused(self):
        for byte, expected in ((b"\x00", ["(0x00)", "the installer's copy of the name would end at the 0x00"]),
                               (b"\x01", ["(0x01)"]), (b"\x7f", ["(0x7F)"])):
            with self.subTest(byte):
                path = self.archive("case.zip", self.entries + [entry("lanyou/a_b.txt", b"x")])
                replace_bytes(path, b"lanyou/a_b.txt", b"lanyou/a" + byte + b"b.txt")
                result = run(CHECK, path)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                for part in [f'entry 172 of 172, "lanyou/a\\x{byte[0]:02x}b.txt": its name holds a control '
                             "character", *expected, "To do: rename it"]:
                    self.assertIn(part, result.stderr)

    def test_names_written_in_utf8_without_the_flag_are_refused(self):
        chinese = {"lanyou/imagas/张三.jpg": b"photo", "lanyou/imagas/李四.jpg": b"photo"}
        path = os.path.join(self.folder, "written.zip")
        write_entries(path, self.entries + [entry(name, data) for name, data in chinese.items()],
                      Utf8UnflaggedInfo)
        archives = {"written as zip -r writes them": path}
        if shutil.which("zip"):
            application = os.path.join(self.folder, "application")
            with zipfile.ZipFile(STAND_IN) as archive:
                archive.extractall(application)
            for name, data in chinese.items():
                with open(os.path.join(application, name), "wb") as f:
                    f.write(data)
            archives["made by zip -r"] = os.path.join(self.folder, "zipped.zip")
            subprocess.run(["zip", "-qr", archives["made by zip -r"], "."], cwd=application, check=True,
                           env=dict(os.environ, LC_ALL="C.UTF-8"))
        for name, path in archives.items():
            with self.subTest(name):
                result = run(CHECK, path)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn("its names are written in UTF-8 without the UTF-8 flag", result.stderr)
                self.assertIn("To do: make the archive with scripts/make-archive.py", result.stderr)

    def test_gbk_names_serve_even_where_they_read_as_utf8(self):
        # Each of these GBK names but the last reads as UTF-8 too: two-byte
        # characters (鲁迅 as ³Ѹ), and 雲圖 with a three-byte one. Folder
        # names repeated in the files' names count once.
        folder = [entry("图片/", None)]
        cases = [
            ("a short name", [entry("lanyou/imagas/鲁迅.jpg", b"x")]),
            ("a three-character name", [entry("lanyou/imagas/薛之谦.jpg", b"x")]),
            ("a folder and the files in it", folder + [entry(f"图片/{name}", b"x")
                                                        for name in ("卢梅.jpg", "郑爽.jpg", "学习.txt")]),
            ("traditional characters", [entry("lanyou/lang/雲圖.txt", b"x")]),
            ("many names, some of them such", folder + [entry(f"图片/{name}.jpg", b"x") for name in
                                                         ("鲁迅", "薛之谦", "卢梅", "郑爽", "张三", "李四", "一等奖")]),
        ]
        for name, added in cases[:-1]:
            for info, _ in added:
                info.filename.encode("gbk").decode("utf-8")  # reads as UTF-8 indeed
        for name, added in cases:
            with self.subTest(name):
                path = os.path.join(self.folder, "gbk.zip")
                write_entries(path, self.entries + added, NamedInInfo)
                result = run(CHECK, path)
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_an_end_record_that_does_not_tell_the_directory_truly_is_refused(self):
        size = os.path.getsize(STAND_IN)
        cases = [
            # name, (field offset, value, size) in the end record, what the message must name
            ("no entries counted", [(8, 0, 2), (10, 0, 2)], ["its end record counts 0 entries", "holds 171 records"]),
            ("too few entries counted", [(8, 20, 2), (10, 20, 2)], ["counts 20 entries", "holds 171 records"]),
            ("too many entries counted", [(8, 176, 2), (10, 176, 2)], ["counts 176 entries", "holds 171 records"]),
            ("two counts that differ", [(8, 170, 2)], ["170 entries on this disk but 171 in all"]),
            ("another disk", [(4, 1, 2)], ["numbers its own disk 1"]),
            ("a directory offset past the end of the file", [(16, size + 1000, 4)],
             [f"at offset {size + 1000:,}, which does not end where the record itself stands"]),
            ("a directory size too small", [(12, 100, 4)], ["the central directory, 100 bytes"]),
        ]
        for name, fields, expected in cases:
            with self.subTest(name):
                path = os.path.join(self.folder, "case.zip")
                shutil.copyfile(STAND_IN, path)
                for offset, value, length in fields:
                    patch_end_record(path, offset, value, length)
                result = run(CHECK, path)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                for part in expected + ["To do: write the archive again", "ZIP64"]:
                    self.assertIn(part, result.stderr)

    def test_the_end_record_is_looked_for_in_the_last_65535_bytes_as_the_installer_does(self):
        # The installer finds an end record that starts anywhere in the file's
        # last 65,535 bytes, the first of them included: a comment of 65,513
        # bytes puts it on that first byte, one more byte puts it out of reach.
        cases = [(65513, 0, "serves"), (65514, 1, "hold none")]
        for comment_length, status, expected in cases:
            with self.subTest(comment_length=comment_length):
                path = os.path.join(self.folder, "comment.zip")
                shutil.copyfile(STAND_IN, path)
                with zipfile.ZipFile(path, "a") as archive:
                    archive.comment = b"c" * comment_length
                result = run(CHECK, path)
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                self.assertIn(expected, result.stdout + result.stderr)

    def test_more_than_65535_entries_are_read_by_the_zip64_end_record(self):
        many = [entry("lanyou/many/", None)] + [entry(f"lanyou/many/{n:05}.txt", b"") for n in range(69999)]
        path = self.archive("many.zip", self.entries + many)
        result = run(CHECK, path)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("70171 entries", result.stdout)

        # What a tool without ZIP64 writes: the count cut to 16 bits.
        with open(path, "rb") as f:
            data = f.read()
        end = data[end_record_at(data):]
        end = end[:8] + struct.pack("<HH", 70171 % 65536, 70171 % 65536) + end[12:]
        with open(path, "wb") as f:
            f.write(data[:data.rindex(b"PK\x06\x06")] + end)
        result = run(CHECK, path)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn("its end record counts 4,635 entries", result.stderr)
        self.assertIn("holds 70,171 records", result.stderr)
        self.assertIn("in a ZIP64 end record past 65,535 entries", result.stderr)

    def test_a_highly_compressible_entry_is_checked_in_bounded_memory(self):
        zeros = 256 << 20
        path = self.archive("zeros.zip", self.entries + [entry("lanyou/zeros.bin", bytes(zeros))])
        status, stderr, peak = peak_memory_of(sys.executable, CHECK, "--quiet", path)
        self.assertEqual(status, 0, stderr)
        self.assertLess(peak, 48 << 10, "KiB at the peak")

        # The size and CRC-32 are still checked.
        crc = zipfile.ZipFile(path).getinfo("lanyou/zeros.bin").CRC
        replace_bytes(path, crc.to_bytes(4, "little"), (crc ^ 1).to_bytes(4, "little"))
        result = run(CHECK, path)
        self.assertEqual(result.returncode, 1)
        self.assertIn('"lanyou/zeros.bin": its data are damaged', result.stderr)

    def test_cut_or_spoilt_archives_end_in_a_message(self):
        with open(STAND_IN, "rb") as f:
            data = f.read()
        directory = struct.unpack_from("<I", data, end_record_at(data) + 16)[0]
        spoilt = {f"cut to {n:,} bytes": data[:n] for n in
                  (len(data) - 1, len(data) - 22, len(data) - 100, (directory + len(data)) // 2, directory, 1000, 40)}
        chance = random.Random(936)
        for _ in range(10):
            at = chance.randrange(directory, len(data) - 4)
            spoilt[f"4 bytes at {at:,} spoilt"] = data[:at] + chance.randbytes(4) + data[at + 4:]
        for name, spoilt_data in spoilt.items():
            with self.subTest(name):
                path = os.path.join(self.folder, "case.zip")
                with open(path, "wb") as f:
                    f.write(spoilt_data)
                result = run(CHECK, path)
                self.assertIn(result.returncode, (0, 1), result.stderr)
                self.assertNotIn("Traceback", result.stderr)
                if result.returncode:
                    self.assertIn("To do:", result.stderr)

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
        for name, path in (("no file", os.path.join(self.folder, "missing.zip")), ("a folder", self.folder)):
            with self.subTest(name):
                result = run(CHECK, path)
                self.assertEqual(result.returncode, 2)
                self.assertIn("cannot read", result.stderr)


class MakeArchive(unittest.TestCase):
    def setUp(self):
        self.scratch = scratch_folder()
        self.folder = self.scratch.name

    def tearDown(self):
        self.scratch.cleanup()

    def stand_in_folder(self, name="application"):
        application = os.path.join(self.folder, name)
        with zipfile.ZipFile(STAND_IN) as archive:
            archive.extractall(application)
        return application

    def earlier_archive(self):
        """An output folder holding an earlier archive: its path and bytes."""
        output = os.path.join(self.folder, "out", "made.zip")
        os.makedirs(os.path.dirname(output))
        with open(output, "wb") as f:
            f.write(b"the earlier archive")
        return output, b"the earlier archive"

    def assert_left_as_it_was(self, output, earlier):
        with open(output, "rb") as f:
            self.assertEqual(f.read(), earlier)
        self.assertEqual(os.listdir(os.path.dirname(output)), [os.path.basename(output)])

    def test_an_archive_that_cannot_be_made_or_does_not_serve_leaves_the_output_as_it_was(self):
        application = self.stand_in_folder()
        output, earlier = self.earlier_archive()
        cases = [
            # name, what is done to the folder, what the message must name
            ("a name GBK lacks in the photo folder", ("lanyou/imagas/photo-\U0001F600.jpg", b"x"),
             ["GBK (code page 936) lacks"]),
            ("an archive the check refuses", ("lanyou/nul.jpg", b"x"), ["cannot serve", f"{output} is left as it was"]),
        ]
        for name, (added, data), expected in cases:
            with self.subTest(name):
                path = os.path.join(application, added)
                with open(path, "wb") as f:
                    f.write(data)
                result = run(MAKE, application, output)
                os.remove(path)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                for part in expected:
                    self.assertIn(part, result.stderr)
                self.assert_left_as_it_was(output, earlier)

    def test_ctrl_c_leaves_the_output_as_it_was(self):
        application = self.stand_in_folder()
        output, earlier = self.earlier_archive()
        # make-archive waits on a named pipe as it reads the folder, so Ctrl+C
        # comes while the archive is half written; the pipe ends after it.
        pipe = os.path.join(application, "lanyou", "wait")
        os.mkfifo(pipe)
        make = subprocess.Popen([sys.executable, MAKE, application, output], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        try:
            deadline = time.monotonic() + 60
            while True:
                try:
                    writer = os.open(pipe, os.O_WRONLY | os.O_NONBLOCK)
                    break
                except OSError:  # until make-archive has opened the pipe
                    self.assertLess(time.monotonic(), deadline, "make-archive never read the pipe")
                    time.sleep(0.05)
            make.send_signal(signal.SIGINT)
            os.close(writer)
            _, stderr = make.communicate(timeout=60)
        finally:
            make.kill()
            make.wait()
        self.assertEqual(make.returncode, 130, stderr)
        self.assertIn(f"stopped; {output} is left as it was", stderr)
        self.assert_left_as_it_was(output, earlier)

    def test_paths_that_cannot_be_used_give_one_line_naming_them(self):
        application = self.stand_in_folder()
        output = os.path.join(self.folder, "made.zip")
        in_folder = os.path.join(application, "lanyou", "spoilt")

        def dangling_link():
            os.symlink(os.path.join(self.folder, "nowhere.txt"), in_folder)

        def a_socket():
            # Bound by a name relative to its folder: a socket's whole path may
            # have no more than 107 bytes.
            here = os.getcwd()
            os.chdir(os.path.dirname(in_folder))
            try:
                with socket.socket(socket.AF_UNIX) as listener:
                    listener.bind(os.path.basename(in_folder))
            finally:
                os.chdir(here)

        def unreadable_file():
            open(in_folder, "w").close()
            os.chmod(in_folder, 0)

        def unreadable_folder():
            os.mkdir(in_folder, 0)

        cases = [
            # name, what is done to the folder, output, exit status, what the one line must name
            ("a dangling link", dangling_link, output, 1, [f"{in_folder} is a link to", "which is not there"]),
            ("a file that cannot be opened", a_socket, output, 1, [f"cannot read {in_folder}"]),
            ("an output in a missing folder", None, os.path.join(self.folder, "missing", "made.zip"), 2,
             ["cannot write", os.path.join("missing", "made.zip"), "a folder that exists"]),
            ("an output that is a folder", None, self.folder, 2, [f"{self.folder} is a folder"]),
        ]
        if os.geteuid() != 0:  # root reads whatever the rights say
            cases += [
                ("an unreadable file", unreadable_file, output, 1, [f"cannot read {in_folder} (Permission denied)"]),
                ("an unreadable folder", unreadable_folder, output, 1,
                 [f"cannot read {in_folder} (Permission denied)"]),
            ]
        for name, spoil, case_output, status, expected in cases:
            with self.subTest(name):
                if spoil:
                    spoil()
                result = run(MAKE, application, case_output)
                if os.path.isdir(in_folder) and not os.path.islink(in_folder):
                    os.rmdir(in_folder)
                elif os.path.lexists(in_folder):
                    os.remove(in_folder)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                for part in expected:
                    self.assertIn(part, result.stderr)
                self.assertEqual(os.listdir(self.folder), ["application"])

    def test_linked_folders_are_followed_and_a_link_round_to_a_holding_folder_is_refused(self):
        application = self.stand_in_folder()
        photos = os.path.join(application, "lanyou", "imagas")
        kept_elsewhere = os.path.join(self.folder, "photos")
        shutil.move(photos, kept_elsewhere)
        os.symlink(kept_elsewhere, photos)
        output = os.path.join(self.folder, "made.zip")
        result = run(MAKE, application, output)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with zipfile.ZipFile(output) as made, zipfile.ZipFile(STAND_IN) as stand_in:
            self.assertTrue(made.getinfo("lanyou/imagas/").external_attr & 0x10)
            for info in stand_in.infolist():
                if info.filename.startswith("lanyou/imagas/") and not info.is_dir():
                    self.assertEqual(made.read(info.filename), stand_in.read(info), info.filename)
        os.remove(output)

        for name, target in (("the application folder", application), ("a folder above it", self.folder),
                             ("the folder the link lies in", os.path.join(application, "lanyou"))):
            with self.subTest(name):
                link = os.path.join(application, "lanyou", "back")
                os.symlink(target, link)
                result = run(MAKE, application, output)
                os.remove(link)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(f"{link} links to {os.path.realpath(target)}, a folder that holds it", result.stderr)
                self.assertFalse(os.path.exists(output))

    def test_the_advice_speaks_of_the_application_folder(self):
        template = self.stand_in_folder("template")
        config = os.path.join("lanyou", "config.ini")

        def write(name, data):
            def change(application):
                with open(os.path.join(application, name), "wb") as f:
                    f.write(data)
            return change

        def remove(name):
            def change(application):
                path = os.path.join(application, name)
                (shutil.rmtree if os.path.isdir(path) else os.remove)(path)
            return change

        photos = os.path.join("lanyou", "imagas")
        cases = [
            # name, change to the folder, how the To do line begins ({app}: the folder)
            ("no photo folder", remove(photos), "create the folder {app}/lanyou/imagas"),
            ("no Uninstall.exe", remove("Uninstall.exe"), "put Uninstall.exe into {app} itself"),
            ("no Restore.ini", remove(os.path.join("lanyou", "Restore.ini")),
             "put the application's Restore.ini into {app}/lanyou"),
            ("an INI file without the key", write(config, b"[x]\r\n"),
             "add the lines [抽奖名单] and 照片目录= to {app}/lanyou/config.ini, saved as GBK"),
            ("an INI file in UTF-8", write(config, GOOD_SETTINGS.encode("utf-8")),
             "save {app}/lanyou/config.ini as GBK"),
            ("two names that differ only in case", write(os.path.join(photos, "PHOTO001.JPG"), b"x"),
             "rename {app}/lanyou/imagas/PHOTO001.JPG or {app}/lanyou/imagas/photo001.jpg"),
            ("a device name", write("aux.txt", b"x"), "rename {app}/aux.txt"),
            ("a name Windows refuses", write(os.path.join(photos, "a?.jpg"), b"x"), "rename {app}/lanyou/imagas/a?.jpg"),
            ("a path too long", write(os.path.join(photos, "n" * 230), b"x"),
             "shorten the name of {app}/lanyou/imagas/" + "n" * 230 + " or of the folders it lies in"),
        ]
        for name, change, todo in cases:
            with self.subTest(name):
                with tempfile.TemporaryDirectory(dir=self.folder) as case:
                    application = os.path.join(case, "app")
                    shutil.copytree(template, application)
                    change(application)
                    result = run(MAKE, application, os.path.join(case, "made.zip"))
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn("To do: " + todo.replace("{app}", application).replace("/", os.sep), result.stderr)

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
