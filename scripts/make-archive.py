#!/usr/bin/env python3
"""Makes the application archive for setup.exe from the application's folder.

    make-archive.py <application folder> <archive.zip>

The folder holds what is to be installed, as it is to lie in the install
folder: lanyou.exe and Uninstall.exe at its top, the data folder lanyou\\ with
config.ini, Restore.ini and imagas\\ among the rest. The archive gets a folder
entry (marked as a folder) ahead of every folder's contents, every name in
GBK (code page 936) as the installer reads names, and every file deflated.
The archive is then checked as the build checks it (check-archive.py); build
the installer around it with

    SETUP_PAYLOAD=<archive.zip> ./scripts/build.sh
"""
import argparse
import os
import shutil
import subprocess
import sys
import zipfile

DOS_FOLDER = 0x10


class GbkNamedInfo(zipfile.ZipInfo):
    """An entry whose name is stored in GBK without the UTF-8 flag, as the
    installer reads names; zipfile itself would store any non-ASCII name in
    UTF-8."""

    def _encodeFilenameFlags(self):
        return self.filename.encode("gbk"), self.flag_bits & ~0x800


def entry_info(path, name):
    info = GbkNamedInfo.from_file(path, name, strict_timestamps=False)
    if info.is_dir():
        info.external_attr |= DOS_FOLDER
        info.compress_type = zipfile.ZIP_STORED
    else:
        info.compress_type = zipfile.ZIP_DEFLATED
    return info


def archive_names(folder):
    """(path, entry name) of every folder and file under `folder`, each folder
    ahead of its contents, in a fixed order."""
    for here, folders, files in os.walk(folder):
        folders.sort()
        relative = os.path.relpath(here, folder)
        prefix = "" if relative == "." else relative.replace(os.sep, "/") + "/"
        if prefix:
            yield here, prefix
        for name in sorted(files):
            yield os.path.join(here, name), prefix + name


def make_archive(folder, output):
    with zipfile.ZipFile(output, "w") as archive:
        for path, name in archive_names(folder):
            try:
                name.encode("gbk")
            except UnicodeEncodeError:
                raise SystemExit(f'make-archive: "{name}" has characters that GBK (code page 936) lacks; '
                                 "the installer could not name the file: rename it")
            info = entry_info(path, name)
            if info.is_dir():
                archive.writestr(info, b"")
                continue
            with open(path, "rb") as source, archive.open(info, "w") as target:
                shutil.copyfileobj(source, target, 1 << 20)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="the application's folder, as it is to be installed")
    parser.add_argument("output", help="the ZIP file to write")
    args = parser.parse_args()
    if not os.path.isdir(args.folder):
        print(f"make-archive: {args.folder} is no folder", file=sys.stderr)
        return 2
    if os.path.realpath(args.output).startswith(os.path.join(os.path.realpath(args.folder), "")):
        print(f"make-archive: {args.output} lies inside the folder it is made from; write it elsewhere",
              file=sys.stderr)
        return 2
    make_archive(args.folder, args.output)
    check = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-archive.py")
    return subprocess.call([sys.executable, check, args.output])


if __name__ == "__main__":
    sys.exit(main())
