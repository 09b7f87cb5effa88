#!/usr/bin/env python3
"""Makes the application archives that the installer variants of the
install-run tests carry (tests/wizard/CMakeLists.txt):

  damaged.zip       good entries, then one whose deflated data is no deflate
                    stream, then more good ones: the extraction fails part-way.
  hostile.zip       a good entry, then entries whose names climb out of the
                    target folder ("../" and "..\\").
  many.zip          the stand-in application and its data folder, then a few
                    thousand small entries: an extraction that lasts long
                    enough for a test to click and type while it runs.
  many_damaged.zip  the same entries, then a damaged one: the extraction
                    fails after as long.

All bring the data folder and INI files ahead of the failure, so a test can
see that nothing was written into them.

    make_test_archives.py <output folder> <stand-in application>
"""
import os
import sys
import zipfile

ENTRY_TIME = (2023, 6, 1, 12, 0, 0)
OLD_SETTINGS = "[抽奖名单]\r\n照片目录=C:\\old\\imagas\r\n".encode("gbk")
MANY_FOLDERS = 30
MANY_FILES_PER_FOLDER = 100


def add(archive, name, data=None):
    info = zipfile.ZipInfo(name, date_time=ENTRY_TIME)
    info.create_system = 0
    info.external_attr = 0x10 if data is None else 0x20
    info.compress_type = zipfile.ZIP_STORED if data is None else zipfile.ZIP_DEFLATED
    archive.writestr(info, b"" if data is None else data)


def common_head(archive, application=b"MZ stand-in\r\n" * 50):
    add(archive, "lanyou.exe", application)
    add(archive, "lanyou/")
    add(archive, "lanyou/config.ini", OLD_SETTINGS)
    add(archive, "lanyou/Restore.ini", OLD_SETTINGS)
    add(archive, "lanyou/imagas/")


def add_many(archive):
    for folder in range(MANY_FOLDERS):
        add(archive, f"lanyou/sounds{folder:02}/")
        for file in range(MANY_FILES_PER_FOLDER):
            add(archive, f"lanyou/sounds{folder:02}/clip{file:03}.txt", f"clip {folder} {file}\r\n".encode() * 4)


def break_entry(path, name):
    """Overwrites the start of the entry's deflated data with no deflate stream."""
    with zipfile.ZipFile(path) as archive:
        broken = archive.getinfo(name)
    with open(path, "r+b") as f:
        f.seek(broken.header_offset + 26)
        name_length = int.from_bytes(f.read(2), "little")
        extra_length = int.from_bytes(f.read(2), "little")
        f.seek(broken.header_offset + 30 + name_length + extra_length)
        f.write(b"\xff" * 16)  # block type 3: no deflate stream


def damaged(path):
    with zipfile.ZipFile(path, "w") as archive:
        common_head(archive)
        add(archive, "lanyou/imagas/broken.jpg", b"photo " * 4000)
        add(archive, "Uninstall.exe", b"MZ after the damage\r\n" * 50)
    break_entry(path, "lanyou/imagas/broken.jpg")


def hostile(path):
    with zipfile.ZipFile(path, "w") as archive:
        common_head(archive)
        add(archive, "../escaped.txt", b"outside\r\n")
        add(archive, "..\\escaped-too.txt", b"outside\r\n")
        add(archive, "Uninstall.exe", b"MZ after the climb\r\n" * 50)


def many(path, application, damage):
    with zipfile.ZipFile(path, "w") as archive:
        common_head(archive, application)
        add(archive, "Uninstall.exe", application)
        add_many(archive)
        if damage:
            add(archive, "lanyou/imagas/broken.jpg", b"photo " * 4000)
    if damage:
        break_entry(path, "lanyou/imagas/broken.jpg")


def main():
    folder, stand_in = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    damaged(os.path.join(folder, "damaged.zip"))
    hostile(os.path.join(folder, "hostile.zip"))
    with open(stand_in, "rb") as f:
        application = f.read()
    many(os.path.join(folder, "many.zip"), application, damage=False)
    many(os.path.join(folder, "many_damaged.zip"), application, damage=True)


if __name__ == "__main__":
    main()
