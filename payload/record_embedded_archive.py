#!/usr/bin/env python3
"""Records which archive a setup.exe embeds, in one line beside it.

The build runs this each time it links setup.exe, so the record always goes
with the program it stands beside; scripts/build.sh prints it for every
setup.exe there is. Two builds can carry different archives: a build without
SETUP_PAYLOAD goes back to the stand-in, and start.sh builds the x64 program
alone, so what the shipped 32-bit one carries is worth saying each time.

    record_embedded_archive.py --output <record> [--stand-in] <archive.zip>

The record reads "the stand-in archive (171 entries, 24,873,891 bytes)" or
"/path/to/app.zip (…)". The build has checked the archive before, so its
entries are those the installer unpacks.
"""
import argparse
import os
import sys
import zipfile


def entry_count(path):
    with zipfile.ZipFile(path) as archive:
        return len(archive.infolist())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the record to write")
    parser.add_argument("--stand-in", action="store_true", help="the archive is the build's stand-in")
    parser.add_argument("archive")
    args = parser.parse_args()
    try:
        size = os.path.getsize(args.archive)
        count = entry_count(args.archive)
    except (OSError, zipfile.BadZipFile) as error:
        print(f"record_embedded_archive: cannot read {args.archive}: {getattr(error, 'strerror', None) or error}",
              file=sys.stderr)
        return 2
    name = "the stand-in archive" if args.stand_in else os.path.abspath(args.archive)
    line = f"{name} ({count:,} entries, {size:,} bytes)\n"
    # Written beside the record and moved over it, so a record is either the
    # old one or the whole new one.
    partial = args.output + ".partial"
    with open(partial, "w", encoding="utf-8") as record:
        record.write(line)
    os.replace(partial, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
