"""The errors of the builder: a source line it cannot read, a hand row it refuses, and a
source file that is missing."""


class SourceLineError(ValueError):
    """A line of a package's file that does not parse; the reader skips and counts it."""


class HandRowError(Exception):
    """A hand-written row that the build refuses, with its file and line."""

    def __init__(self, file, line, message):
        super().__init__(f"{file}:{line}: {message}")
        self.file = file
        self.line = line
        self.message = message


class MissingSourceError(Exception):
    """A package's file that is not installed, with the package that provides it."""

    def __init__(self, path, package):
        super().__init__(f"{path} is missing: install the Debian package {package} (./x deps)")
        self.path = path
        self.package = package
