"""What came of the check, said as check-archive says it."""
import sys

from .unfit import Unfit
from .whole_archive import check_archive


def report(path, shown_as=None, folder=None, quiet=False):
    """Checks the archive at `path` and says what came of it, naming the archive
    `shown_as` (its path unless given); answers the exit status."""
    shown_as = shown_as or path
    try:
        entries, folders = check_archive(path, folder)
    except OSError as error:
        print(f"check-archive: cannot read {shown_as}: {error.strerror or error}", file=sys.stderr)
        return 2
    except Unfit as unfit:
        print(f"check-archive: {shown_as} cannot serve as the application archive:\n"
              f"  {unfit.what}.\n"
              f"  To do: {unfit.todo}.", file=sys.stderr)
        return 1
    if not quiet:
        print(f"check-archive: {shown_as} serves as the application archive "
              f"({entries} entries, {folders} folders)")
    return 0
