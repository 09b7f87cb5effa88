"""How the check says that an archive does not serve, and what to do."""

# The tool that makes an archive that serves, named in the advice.
MAKE_ARCHIVE = "scripts/make-archive.py <application folder> <archive.zip>"


class Unfit(Exception):
    """The archive does not serve: what is wrong and what to do about it.
    `in_folder`, where given, says what to do in the application folder the
    archive was made from: a function that is given the function that turns
    an entry name into the path in that folder."""

    def __init__(self, what, todo, in_folder=None):
        super().__init__(what)
        self.what = what
        self.todo = todo
        self.in_folder = in_folder
