#!/usr/bin/env python3
"""Checks that a ZIP file can serve as the application archive setup.exe carries.

setup.exe writes its archive into the install folder and unpacks it there
entry by entry, in the order of the central directory, much as Windows sees
the names: bytes in code page 936 (GBK), "/" or "\\" between the parts. It
makes a folder only for a folder entry (one whose external attributes hold
the folder bit), so every file's folder must have been made by a folder entry
ahead of it; it reads entries stored or deflated, and nothing else. After the
unpacking it starts lanyou.exe, links Uninstall.exe and writes the photo
folder lanyou\\imagas into lanyou\\config.ini and lanyou\\Restore.ini.

The installer finds the central directory as the unzip reader finds it,
from the end record (or the ZIP64 end record), and walks it by the entry
count that record gives, not by its size: so this check reads the archive
the same way, with a reader of its own, and refuses an archive whose end
record does not describe exactly the records that are there, as well as two
entries that Windows would write to one file, names that Windows cannot hold
or that the installer would misread, and every other fault it would meet.

An archive that does not meet this embeds without complaint and then fails
at every install, part-way through, with a message that blames the disk, or
installs without some of its files. So the build runs this check on the
archive it embeds, and so can a maker on their own archive before building:

    check-archive.py [--quiet] <archive.zip>

Exit status 0 when the archive serves (with --quiet nothing is printed then);
1 when it does not, with a message that names the first entry or file at
fault and what to do; 2 when the file cannot be read at all (missing,
unreadable, a folder). make-archive.py runs the same check through report(),
naming the application folder, so that its advice speaks of that folder's
files and folders.
"""
import argparse
import sys

sys.dont_write_bytecode = True  # nothing written beside the scripts
from archive_check.report import report  # noqa: E402  (the package beside this script)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quiet", action="store_true", help="print nothing when the archive serves")
    parser.add_argument("archive")
    args = parser.parse_args()
    return report(args.archive, quiet=args.quiet)


if __name__ == "__main__":
    sys.exit(main())
