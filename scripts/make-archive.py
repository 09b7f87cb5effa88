#!/usr/bin/env python3
"""Makes the application archive for setup.exe from the application's folder.

    make-archive.py <application folder> <archive.zip>

The folder holds what is to be installed, as it is to lie in the install
folder: lanyou.exe and Uninstall.exe at its top, the data folder lanyou\\ with
config.ini, Restore.ini and imagas\\ among the rest. The archive gets a folder
entry (marked as a folder) ahead of every folder's contents, every name in
GBK (code page 936) as the installer reads names, and every file deflated.
A link to a folder is followed as the folder it names; one that leads back
to a folder that holds it is refused.

The archive is written to a temporary file beside <archive.zip> and checked
as the build checks it (check-archive.py, whose advice then speaks of the
application folder); only an archive that serves takes the place of
<archive.zip>. On any failure, Ctrl+C too, <archive.zip> is left as it was.
Build the installer around it with

    SETUP_PAYLOAD=<archive.zip> ./scripts/build.sh

Exit status 0 when the archive was made and serves; 1 when the folder holds
what no archive for the installer can (a name GBK lacks, a file that cannot
be read, a link that leads nowhere or in a circle) or the check refuses the
archive; 2 when the folder or the archive's path cannot be used; 130 when
stopped with Ctrl+C.
"""
import argparse
import os
import signal
import sys
import tempfile
import zipfile

sys.dont_write_bytecode = True  # nothing written beside the scripts
from archive_check.report import report  # noqa: E402  (the package beside this script)

DOS_FOLDER = 0x10
COPY_BLOCK = 1 << 20


class Refused(Exception):
    """The archive cannot be made: what to say, and the exit status."""

    def __init__(self, message, status=1):
        super().__init__(message)
        self.status = status


class CtrlC:
    """Ctrl+C while the archive is written, noted and acted on between blocks
    of a file's data and between entries. Raised wherever it struck, it could
    come while zipfile starts an entry and leave an archive that cannot even
    be closed."""

    def __init__(self):
        self.pressed = False
        self.previous = None

    def __enter__(self):
        self.previous = signal.signal(signal.SIGINT, self.note)
        return self

    def __exit__(self, *_):
        signal.signal(signal.SIGINT, self.previous)

    def note(self, *_):
        self.pressed = True

    def act(self):
        if self.pressed:
            raise KeyboardInterrupt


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


def unreadable(path, error):
    if os.path.islink(path) and not os.path.exists(path):
        return Refused(f"make-archive: {path} is a link to {os.readlink(path)}, which is not there: take the link "
                       "out, or put there what it names")
    return Refused(f"make-archive: cannot read {path} ({error.strerror}): make it readable, or take it out of "
                   "the folder")


def refuse_loop(here, name, chain):
    """Refuses a link to a folder that holds it: the walk would never end."""
    link = os.path.join(here, name)
    if not os.path.islink(link):
        return
    target = os.path.realpath(link)
    if any(folder == target or folder.startswith(os.path.join(target, "")) for folder in chain):
        raise Refused(f"make-archive: {link} links to {target}, a folder that holds it, so the folder would hold "
                      "itself without end: take the link out, or put a copy of what it should hold in its place")


def archive_names(folder):
    """(path, entry name) of every folder and file under `folder`, each folder
    ahead of its contents, in a fixed order; links to folders are followed."""
    def stop(error):
        raise unreadable(error.filename, error)

    for here, folders, files in os.walk(folder, onerror=stop, followlinks=True):
        folders.sort()
        relative = os.path.relpath(here, folder)
        parts = [] if relative == "." else relative.split(os.sep)
        # The folders the walk is in, as they lie on the disk: a link to any of
        # them, or to a folder above them, leads back round.
        chain = [os.path.realpath(os.path.join(folder, *parts[:depth])) for depth in range(len(parts) + 1)]
        for name in folders:
            refuse_loop(here, name, chain)
        prefix = "".join(part + "/" for part in parts)
        if prefix:
            yield here, prefix
        for name in sorted(files):
            yield os.path.join(here, name), prefix + name


def write_entries(folder, archive, ctrl_c):
    for path, name in archive_names(folder):
        ctrl_c.act()
        try:
            name.encode("gbk")
        except UnicodeEncodeError:
            raise Refused(f'make-archive: "{name}" has characters that GBK (code page 936) lacks; '
                          "the installer could not name the file: rename it") from None
        try:
            info = entry_info(path, name)
            if info.is_dir():
                archive.writestr(info, b"")
                continue
            with open(path, "rb") as source, archive.open(info, "w") as target:
                while block := source.read(COPY_BLOCK):
                    target.write(block)
                    ctrl_c.act()
        except OSError as error:
            raise unreadable(path, error) from None


def temporary_beside(target, output):
    """A new empty file in the folder of `target`, with the mode a new file
    gets there; `output` is the name the maker gave."""
    try:
        handle, temporary = tempfile.mkstemp(prefix=f".{os.path.basename(target)}.", suffix=".part",
                                             dir=os.path.dirname(target))
    except OSError as error:
        raise Refused(f"make-archive: cannot write {output} ({error.strerror}): name a file in a folder that "
                      "exists and that you can write to", 2) from None
    umask = os.umask(0)
    os.umask(umask)
    os.fchmod(handle, 0o666 & ~umask)
    return os.fdopen(handle, "wb"), temporary


def make_archive(folder, output):
    """Writes the archive beside `output` and puts it in its place once it
    serves; answers the check's exit status. The output is left as it was
    whatever stops it."""
    target = os.path.realpath(output)  # where a link given as the output leads, as writing through it would
    handle, temporary = temporary_beside(target, output)
    try:
        with CtrlC() as ctrl_c:
            with handle, zipfile.ZipFile(handle, "w") as archive:
                write_entries(folder, archive, ctrl_c)
            ctrl_c.act()
        # The check only reads: Ctrl+C may stop it anywhere. Run here, it speaks
        # of the archive by the name it is to have and of the application folder.
        status = report(temporary, shown_as=output, folder=folder)
        if status != 0:
            print(f"make-archive: {output} is left as it was", file=sys.stderr)
            return status
        try:
            os.replace(temporary, target)
        except OSError as error:
            raise Refused(f"make-archive: cannot put the archive in place as {output} ({error.strerror}): "
                          "name a file that can be written", 2) from None
        return 0
    finally:
        if os.path.exists(temporary):
            os.remove(temporary)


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
    if os.path.isdir(args.output):
        print(f"make-archive: {args.output} is a folder; name the ZIP file to write", file=sys.stderr)
        return 2
    try:
        return make_archive(args.folder, args.output)
    except Refused as refused:
        print(refused, file=sys.stderr)
        return refused.status
    except KeyboardInterrupt:
        print(f"make-archive: stopped; {args.output} is left as it was", file=sys.stderr)
        return 130


if __name__ == "__main__":
    sys.exit(main())
