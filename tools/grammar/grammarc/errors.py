"""The one error the compiler reports: a message tied to a file and a line."""


class GrammarError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: error: {message}")
        self.path = path
        self.line = line
        self.message = message


class Place:
    """Where something was read: a file and a line."""

    def __init__(self, path, line):
        self.path = path
        self.line = line

    def error(self, message):
        return GrammarError(self.path, self.line, message)

    def __str__(self):
        return f"{self.path}:{self.line}"
