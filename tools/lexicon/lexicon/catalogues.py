"""Reads compiled gettext message catalogues (.mo files) into their (English message,
translated message) pairs: the Japanese catalogues a system installs pair each program
message with its Japanese, which is evidence of which Japanese word translates which
English word, and Japanese text in its own right."""

import codecs
import re
import struct
from dataclasses import dataclass, field

LITTLE_MAGIC = 0x950412DE
BIG_MAGIC = 0xDE120495
HEADER_BYTES = 20
CONTEXT_SEPARATOR = "\x04"
PLURAL_SEPARATOR = "\x00"
_CHARSET = re.compile(r"charset=([A-Za-z0-9_.:-]+)")


@dataclass
class Catalogue:
    """The message pairs of one or more catalogues, and the catalogues and messages that
    could not be read."""
    pairs: list = field(default_factory=list)   # (English message, translated message)
    skipped: int = 0

    def extend(self, other):
        self.pairs += other.pairs
        self.skipped += other.skipped


def _byte_order(data):
    if len(data) < HEADER_BYTES:
        return None
    magic = struct.unpack_from("<I", data)[0]
    if magic == LITTLE_MAGIC:
        return "<"
    return ">" if magic == BIG_MAGIC else None


def _string(data, order, table, index, encoding="utf-8"):
    """The text of entry `index` of the string table at offset `table`, or None when the
    entry points outside the file or is not in the encoding."""
    place = table + 8 * index
    if place + 8 > len(data):
        return None
    length, offset = struct.unpack_from(order + "II", data, place)
    if offset + length > len(data):
        return None
    try:
        return data[offset:offset + length].decode(encoding)
    except UnicodeDecodeError:
        return None


def _encoding(data, order, count, originals, translations):
    """The encoding the header entry (the translation of the empty message, the first one)
    names for the translations: UTF-8 when it names none or one Python does not know."""
    if count == 0 or _string(data, order, originals, 0) != "":
        return "utf-8"
    header = _string(data, order, translations, 0, "latin-1") or ""
    match = _CHARSET.search(header)
    if match is None:
        return "utf-8"
    try:
        return codecs.lookup(match.group(1)).name
    except LookupError:
        return "utf-8"


def _message(text):
    """The message without its context, and its singular form only."""
    return text.rsplit(CONTEXT_SEPARATOR, 1)[-1].split(PLURAL_SEPARATOR, 1)[0]


def read_catalogue(data):
    """The Catalogue of one .mo file's bytes, its translations read in the encoding its header
    names: the header entry and untranslated messages are left out; a message that cannot be
    read is counted, and so is a file that is no catalogue."""
    order = _byte_order(data)
    if order is None:
        return Catalogue(skipped=1)
    count, originals, translations = struct.unpack_from(order + "III", data, 8)
    # Entries whose table rows lie past the end of the file are counted without a look.
    readable = max(0, min(count, (len(data) - originals) // 8, (len(data) - translations) // 8))
    encoding = _encoding(data, order, readable, originals, translations)
    found = Catalogue(skipped=count - readable)
    for index in range(readable):
        english = _string(data, order, originals, index)
        translated = _string(data, order, translations, index, encoding)
        if english is None or translated is None:
            found.skipped += 1
            continue
        english, translated = _message(english), _message(translated)
        if english and translated.strip():
            found.pairs.append((english, translated))
    return found


def read_files(paths):
    """The Catalogue of the .mo files, in the given order."""
    found = Catalogue()
    for path in paths:
        with open(path, "rb") as stream:
            found.extend(read_catalogue(stream.read()))
    return found
