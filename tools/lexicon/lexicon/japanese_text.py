"""Splits real Japanese text into the words it holds and counts them: the installed MeCab
with IPAdic segments each line, and each word stands by its base form (行っ as 行く); runs
of two or three content words stand joined as well (郵便 局 as 郵便局), so that the compounds
EDICT writes as one word are found too. The running text of the Japanese manual pages and
of gzip-compressed plain text is read where Debian installs them."""

import collections
import ctypes
import ctypes.util
import gzip
import os
import re

# The parts of speech whose runs make compounds: nouns, verbs, adjectives and prefixes.
CONTENT_PARTS = frozenset({"名詞", "動詞", "形容詞", "接頭詞"})
LONGEST_RUN = 3
UNKNOWN = "*"
_LATIN = re.compile(r"^[\x00-\x7f\uff01-\uff5e]+$")
# Roff requests and the escapes within text: \fB, \(em, \*(Tm, \s-1, \- and the like.
_REQUEST = re.compile(r"^[.'][ \t]*[A-Za-z]{1,3}\b[ \t]*")
_ESCAPE = re.compile(r"\\(?:f(?:\[[^]]*\]|\(..|.)|\((..)|\*(?:\(..|\[[^]]*\]|.)|s[-+]?\d+|[-e&|^ 0c])")
_COMMENT = re.compile(r"^[.']?\\\".*$|\\\".*$")


class MecabError(Exception):
    """MeCab or its dictionary could not be loaded."""


class Segmenter:
    """The installed MeCab library with the dictionary of the given folder."""

    def __init__(self, dictionary):
        if not os.path.exists(os.path.join(dictionary, "dicrc")):
            raise MecabError(f"{dictionary} holds no MeCab dictionary")
        name = ctypes.util.find_library("mecab")
        if name is None:
            raise MecabError("the MeCab library is not installed")
        self._library = ctypes.CDLL(name)
        self._library.mecab_new2.restype = ctypes.c_void_p
        self._library.mecab_new2.argtypes = [ctypes.c_char_p]
        self._library.mecab_sparse_tostr.restype = ctypes.c_char_p
        self._library.mecab_sparse_tostr.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        self._library.mecab_destroy.argtypes = [ctypes.c_void_p]
        self._tagger = self._library.mecab_new2(f"-d {dictionary}".encode())
        if not self._tagger:
            raise MecabError(f"MeCab cannot open the dictionary in {dictionary}")

    def close(self):
        if self._tagger:
            self._library.mecab_destroy(self._tagger)
            self._tagger = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def words(self, line):
        """(surface, part of speech, base form) of each word of one line of text."""
        output = self._library.mecab_sparse_tostr(self._tagger, line.encode("utf-8", "replace"))
        if output is None:
            return []
        words = []
        for row in output.decode("utf-8", "replace").split("\n"):
            surface, _, features = row.partition("\t")
            if not features:
                continue
            fields = features.split(",")
            base = fields[6] if len(fields) > 6 and fields[6] != UNKNOWN else surface
            words.append((surface, fields[0], base))
        return words


def word_keys(words):
    """The word keys of a line's words: each word's base form, and each run of up to
    LONGEST_RUN content words joined (the surfaces, then the last word's base form). Words
    written in Latin letters and digits give none."""
    keys = []
    for start, (surface, part, base) in enumerate(words):
        if _LATIN.match(surface):
            continue
        keys.append(base)
        if part not in CONTENT_PARTS:
            continue
        joined = surface
        for surface_next, part_next, base_next in words[start + 1:start + LONGEST_RUN]:
            if part_next not in CONTENT_PARTS or _LATIN.match(surface_next):
                break
            keys.append(joined + base_next)
            joined += surface_next
    return keys


def count_lines(segmenter, lines):
    """The Counter of the word keys of the lines."""
    counts = collections.Counter()
    for line in lines:
        if line.strip():
            counts.update(word_keys(segmenter.words(line)))
    return counts


def manual_page_lines(text):
    """The running text of a manual page in roff: comments dropped, the arguments of a
    request kept (.SH 名前), escapes and font changes taken out."""
    lines = []
    for line in text.splitlines():
        line = _COMMENT.sub("", line)
        line = _REQUEST.sub("", line).replace('"', " ")
        line = _ESCAPE.sub("", line)
        if line.strip():
            lines.append(line)
    return lines


def _compressed_text(path):
    with gzip.open(path, "rb") as stream:
        return stream.read().decode("utf-8", "replace")


def manual_pages(folder):
    """The lines of every gzip-compressed manual page under a folder, in path order; links
    to another page are left out, so that each page counts once."""
    lines = []
    for root, folders, names in os.walk(folder):
        folders.sort()
        for name in sorted(names):
            if name.endswith(".gz") and not os.path.islink(os.path.join(root, name)):
                lines += manual_page_lines(_compressed_text(os.path.join(root, name)))
    return lines


def plain_text(path):
    """The lines of a gzip-compressed plain text."""
    return _compressed_text(path).splitlines()
