"""Reading grammar sources: lines of words, "#" comments, a trailing backslash continuing a
line, quoted texts, and include "file" resolved relative to the including file."""

import os
import re

from grammarc.errors import GrammarError, Place

_TOKEN = re.compile(r'\s*(?:(?P<text>"(?:[^"\\]|\\.)*")|(?P<comment>#.*)|(?P<word>[^\s"#]+))')


class Text(str):
    """A quoted text of a source line, kept apart from a bare word."""


class Statement:
    """One logical line: its words and where it starts."""

    def __init__(self, place, words):
        self.place = place
        self.words = words

    def error(self, message):
        return self.place.error(message)


def _words(place, line):
    words = []
    pos = 0
    while line[pos:].strip():
        m = _TOKEN.match(line, pos)
        if not m:
            raise place.error("a text without its closing quote")
        pos = m.end()
        if m.group("comment") is not None:
            break
        if m.group("text") is not None:
            words.append(Text(re.sub(r'\\(.)', r'\1', m.group("text")[1:-1])))
        else:
            words.append(m.group("word"))
    for word in words:
        try:
            word.encode("cp932")
        except UnicodeEncodeError:
            raise place.error(f'"{word}" holds a character that code page 932 cannot hold')
    return words


def _lines(path):
    """The logical lines of a file with the number of the line each starts on."""
    with open(path, "rb") as stream:
        raw = stream.read().split(b"\n")
    pending, start = "", None
    for number, data in enumerate(raw, 1):
        try:
            text = data.decode("utf-8").rstrip("\r")
        except UnicodeDecodeError:
            raise GrammarError(path, number, "the line is not valid UTF-8")
        if start is None:
            start = number
        if text.endswith("\\") and not text.lstrip().startswith("#"):
            pending += text[:-1] + " "
            continue
        yield start, pending + text
        pending, start = "", None
    if start is not None and pending:
        yield start, pending


class SourceReader:
    """Reads a source file and the files it includes, in order, into statements."""

    def __init__(self):
        self.files = []  # every file read, for the build's dependency tracking

    def read(self, path):
        return list(self._read(os.path.normpath(path), [], None))

    def _read(self, path, open_files, include_place):
        if path in open_files:
            raise include_place.error(f'"{path}" includes itself')
        if not os.path.isfile(path):
            if include_place is None:
                raise GrammarError(path, 0, "no such file")
            raise include_place.error(f'the included file "{path}" does not exist')
        self.files.append(path)
        for number, line in _lines(path):
            place = Place(path, number)
            words = _words(place, line)
            if not words:
                continue
            if words[0] == "include":
                if len(words) != 2 or not isinstance(words[1], Text):
                    raise place.error('include "file"')
                target = os.path.normpath(os.path.join(os.path.dirname(path), words[1]))
                yield from self._read(target, open_files + [path], place)
            else:
                yield Statement(place, words)
