#!/usr/bin/env python3
"""Makes the archive that setup_made.exe carries as a maker makes theirs: the
stand-in application unpacked into a folder, a folder with a Chinese name and
a file in it and an empty folder added, and the folder turned into an archive
by scripts/make-archive.py (which checks what it made).

    make_folder_archive.py <stand-in archive> <work folder> <output archive>
"""
import os
import shutil
import subprocess
import sys
import zipfile

ADDED_FILE = "lanyou/名单/一等奖.txt"
ADDED_FOLDER = "lanyou/empty"


def main():
    stand_in, work, output = sys.argv[1:4]
    application = os.path.join(work, "application")
    shutil.rmtree(application, ignore_errors=True)
    with zipfile.ZipFile(stand_in) as archive:
        archive.extractall(application)
    os.makedirs(os.path.join(application, os.path.dirname(ADDED_FILE)))
    with open(os.path.join(application, ADDED_FILE), "wb") as f:
        f.write("张三\r\n李四\r\n".encode("gbk"))
    os.makedirs(os.path.join(application, ADDED_FOLDER))
    make = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "make-archive.py")
    return subprocess.call([sys.executable, make, application, output], stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    sys.exit(main())
