"""Cuts interface-definition text into tokens, keeping the line of each."""

import re
from dataclasses import dataclass

from .errors import IdlError

_GUID = re.compile(r"[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}")
_NUMBER = re.compile(r"0[xX][0-9A-Fa-f]+|\d+(?:\.\d+)?")
_IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
_PUNCT = "{}()[];,*=:.-<>"
_ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


@dataclass
class Token:
    kind: str  # "ident", "number", "string", "guid", "punct", "end"
    text: str
    line: int


def tokenize(path, source):
    tokens = []
    pos = 0
    line = 1
    length = len(source)
    while pos < length:
        ch = source[pos]
        if ch == "\n":
            line += 1
            pos += 1
        elif ch in " \t\r\f\v":
            pos += 1
        elif source.startswith("//", pos):
            end = source.find("\n", pos)
            pos = length if end < 0 else end
        elif source.startswith("/*", pos):
            end = source.find("*/", pos + 2)
            if end < 0:
                raise IdlError(path, line, "comment is not closed")
            line += source.count("\n", pos, end)
            pos = end + 2
        elif ch == '"':
            text, pos, line = _read_string(path, source, pos, line)
            tokens.append(Token("string", text, line))
        elif match := _GUID.match(source, pos):
            tokens.append(Token("guid", match.group(0), line))
            pos = match.end()
        elif match := _NUMBER.match(source, pos):
            tokens.append(Token("number", match.group(0), line))
            pos = match.end()
        elif match := _IDENT.match(source, pos):
            tokens.append(Token("ident", match.group(0), line))
            pos = match.end()
        elif ch in _PUNCT:
            tokens.append(Token("punct", ch, line))
            pos += 1
        else:
            raise IdlError(path, line, f"unexpected character '{ch}'")
    tokens.append(Token("end", "", line))
    return tokens


def _read_string(path, source, pos, line):
    start_line = line
    pos += 1
    chars = []
    while True:
        if pos >= len(source) or source[pos] == "\n":
            raise IdlError(path, start_line, "string is not closed on its line")
        ch = source[pos]
        if ch == '"':
            return "".join(chars), pos + 1, line
        if ch == "\\":
            if pos + 1 >= len(source) or source[pos + 1] not in _ESCAPES:
                raise IdlError(path, line, "unknown escape in string")
            chars.append(_ESCAPES[source[pos + 1]])
            pos += 2
        else:
            chars.append(ch)
            pos += 1
