"""Reads FreeDict English-Japanese in dictd form: an index of headwords with the base-64
offset and length of each article, and the gzip-compressed articles,

    book /bʊk/ <n>
    1. 本, 書籍, ブック
    collection of sheets of paper ...

into entries of a headword, a part of speech and the Japanese words of each sense."""

import gzip
import re
from dataclasses import dataclass

from lexicon.errors import SourceLineError

_BASE64 = {c: i for i, c in enumerate("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")}
_POS = {"n": "n", "v": "v", "vt": "v", "vi": "v", "adj": "a", "adv": "r"}
_HEADER = re.compile(r"^(.*?)\s*(?:/.*/)?\s*<([^>]*)>\s*$")
_NUMBERED = re.compile(r"^(\d+)\.\s*(.*)$")
_JAPANESE = re.compile(r"[\u3040-\u30ff\u3400-\u9fff\uff00-\uffef々〆]")


@dataclass
class FreeEntry:
    headword: str
    pos: str        # n, v, a, r, or the article's own tag for the others
    senses: list    # per sense, its Japanese words in order


def _number(text):
    value = 0
    for c in text:
        value = value * 64 + _BASE64[c]
    return value


def parse_index_line(line):
    """An index line: (headword, offset, length)."""
    try:
        word, offset, length = line.rstrip("\n").split("\t")
        return word, _number(offset), _number(length)
    except (ValueError, KeyError) as error:
        raise SourceLineError(f"not a dictd index line: {error}") from error


def _words(text):
    """The Japanese words of a sense line, without the number of a following sense that
    some articles leave at its end ("銀行, バンク 2.")."""
    return [re.sub(r"\s+\d+\.$", "", word.strip()) for word in text.split(",") if _JAPANESE.search(word)]


def parse_article(text):
    """One article as a FreeEntry; SourceLineError when its header does not parse."""
    lines = text.strip("\n").split("\n")
    header = _HEADER.match(lines[0])
    if not header:
        raise SourceLineError("an article without a part of speech")
    headword = re.sub(r"\s*/.*$", "", header.group(1)).strip()
    pos = header.group(2).split(",")[0].strip()
    senses = []
    for line in lines[1:]:
        numbered = _NUMBERED.match(line.strip())
        if numbered:
            senses.append(_words(numbered.group(2)))
        elif not senses and _JAPANESE.search(line):
            senses.append(_words(line))
    senses = [sense for sense in senses if sense]
    return FreeEntry(headword, _POS.get(pos, pos), senses)


class FreeDict:
    """The articles by lower-case headword."""

    def __init__(self, entries, skipped=0):
        self.entries = {}
        for entry in entries:
            self.entries.setdefault(entry.headword.lower(), []).append(entry)
        self.skipped = skipped

    def lists(self, key, pos, japanese):
        """The sense number (1 up) in which the article of the key and POS lists the Japanese
        word, or 0 when it does not."""
        for entry in self.entries.get(key.lower(), ()):
            if entry.pos != pos:
                continue
            for number, words in enumerate(entry.senses, 1):
                if japanese in words:
                    return number
        return 0

    def translations(self, key, pos):
        """Every Japanese word the key's articles of the POS give, with its sense number."""
        found = []
        for entry in self.entries.get(key.lower(), ()):
            if entry.pos == pos:
                found.extend((number, word) for number, words in enumerate(entry.senses, 1) for word in words)
        return found


def read_dictd(index_path, dict_path, read_article):
    """read_article(data, offset, length) for each headword of a dictd index past the
    database's own, data being the gzip-compressed articles unpacked: (the results in index
    order, the index lines and articles that could not be read)."""
    with gzip.open(dict_path) as stream:
        data = stream.read()
    results, skipped = [], 0
    with open(index_path, encoding="utf-8") as stream:
        for line in stream:
            try:
                word, offset, length = parse_index_line(line)
                if not word.startswith("00database"):
                    results.append(read_article(data, offset, length))
            except (SourceLineError, UnicodeDecodeError):
                skipped += 1
    return results, skipped


def read_freedict(index_path, dict_path):
    """The FreeDict of a dictd index and its gzip-compressed articles."""
    entries, skipped = read_dictd(
        index_path, dict_path,
        lambda data, offset, length: parse_article(data[offset:offset + length].decode("utf-8")))
    return FreeDict(entries, skipped)
