#!/usr/bin/env python3
"""Makes the two broken application archives that the installer variants of
the install-run tests carry (tests/wizard/CMakeLists.txt):

  damaged.zip  good entries, then one whose deflated data is no deflate
               stream, then more good ones: the extraction fails part-way.
  hostile.zip  a good entry, then entries whose names climb out of the
               target folder ("../" and "..\\").

Both bring the data folder and INI files ahead of the failure, so a test can
see that nothing was written into them.

    make_test_archives.py <output folder>
"""
import os
import sys
import zipfile

ENTRY_TIME = (2023, 6, 1, 12, 0, 0)
OLD_SETTINGS = "[抽奖名单]\r\n照片目录=C:\\old\\imagas\r\n".encode("gbk")


def add(archive, name, data=None):
    info = zipfile.ZipInfo(name, date_time=ENTRY_TIME)
    info.create_system = 0
    info.external_attr = 0x10 if data is None else 0x20
    info.compress_type = zipfile.ZIP_STORED if data is None else zipfile.ZIP_DEFLATED
    archive.writestr(info, b"" if data is None else data)


def common_head(archive):
    add(archive, "lanyou.exe", b"MZ stand-in\r\n" * 50)
    add(archive, "lanyou/")
    add(archive, "lanyou/config.ini", OLD_SETTINGS)
    add(archive, "lanyou/Restore.ini", OLD_SETTINGS)
    add(archive, "lanyou/imagas/")


def damaged(path):
    with zipfile.ZipFile(path, "w") as archive:
        common_head(archive)
        add(archive, "lanyou/imagas/broken.jpg", b"photo " * 4000)
        add(archive, "Uninstall.exe", b"MZ after the damage\r\n" * 50)
    with zipfile.ZipFile(path) as archive:
        broken = archive.getinfo("lanyou/imagas/broken.jpg")
    with open(path, "r+b") as f:
        f.seek(broken.header_offset + 26)
        name_length = int.from_bytes(f.read(2), "little")
        extra_length = int.from_bytes(f.read(2), "little")
        f.seek(broken.header_offset + 30 + name_length + extra_length)
        f.write(b"\xff" * 16)  # block type 3: no deflate stream


def hostile(path):
    with zipfile.ZipFile(path, "w") as archive:
        common_head(archive)
        add(archive, "../escaped.txt", b"outside\r\n")
        add(archive, "..\\escaped-too.txt", b"outside\r\n")
        add(archive, "Uninstall.exe", b"MZ after the climb\r\n" * 50)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    damaged(os.path.join(folder, "damaged.zip"))
    hostile(os.path.join(folder, "hostile.zip"))


if __name__ == "__main__":
    main()
