"""The builder's fixtures: a few dozen EDICT, FreeDict and WordNet lines in fixtures/, turned
into the files the packages install (EDICT in EUC-JP, FreeDict as a dictd index and its
gzip-compressed articles) in a temporary folder, and the inputs built from them."""

import gzip
import os
import struct
import tempfile
import unittest

from lexicon import edict, freedict, handrows, wordnet
from lexicon.builder import Builder, BuildInputs
from lexicon.english import PluralRows

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
HAND_ROWS = os.path.join(ROOT, "data", "lexicon")
SUFFIXES = os.path.join(ROOT, "data", "grammar", "affixes", "suffixes.txt")

_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def base64_number(value):
    text = ""
    while True:
        text = _DIGITS[value % 64] + text
        value //= 64
        if not value:
            return text


def fixture_text(name):
    with open(os.path.join(FIXTURES, name), encoding="utf-8") as stream:
        return stream.read()


def write_dictd(folder, articles_text, name="fd"):
    """A dictd index and compressed articles from articles separated by blank lines, as
    NAME.index and NAME.dict.dz."""
    articles = [a.strip("\n") + "\n" for a in articles_text.split("\n\n") if a.strip()]
    data, index = b"", []
    for article in articles:
        body = article.encode("utf-8")
        key = article.split("\n")[0].split(" /")[0].split(" <")[0].lower()
        index.append(f"{key}\t{base64_number(len(data))}\t"
                     f"{base64_number(len(body))}\n")
        data += body
    index_path, dict_path = os.path.join(folder, f"{name}.index"), os.path.join(folder, f"{name}.dict.dz")
    with open(index_path, "w", encoding="utf-8") as stream:
        stream.writelines(index)
    with gzip.open(dict_path, "wb") as stream:
        stream.write(data)
    return index_path, dict_path


def fixture_inputs(extra_edict="", overrides=None, extra_freedict=""):
    """The BuildInputs of the fixtures, with more EDICT lines and FreeDict articles if given."""
    folder = tempfile.TemporaryDirectory()
    try:
        lines, _ = edict.read_lines(
            (fixture_text("edict.txt") + extra_edict).encode("euc_jp").splitlines(keepends=True))
        free = freedict.read_freedict(*write_dictd(folder.name, fixture_text("freedict.txt") + extra_freedict))
    finally:
        folder.cleanup()
    net = wordnet.read_wordnet(os.path.join(FIXTURES, "wordnet"))
    with open(SUFFIXES, encoding="utf-8") as stream:
        rows = PluralRows.from_table(stream.read())
    plurals = {base: form for (form, pos), bases in net.exceptions.items() if pos == "n" for base in bases}
    return BuildInputs(edict.group_lexemes(lines), free, net,
                       handrows.read_irregular_verbs(os.path.join(HAND_ROWS, "irregular-verbs.tsv")),
                       plurals, rows,
                       overrides if overrides is not None else
                       handrows.read_overrides(os.path.join(HAND_ROWS, "overrides.tsv")),
                       [], handrows.read_mass_nouns(os.path.join(HAND_ROWS, "mass-nouns.tsv")))


class FixtureBuildTest(unittest.TestCase):
    """Builds the fixture dictionary once for the class."""

    @classmethod
    def setUpClass(cls):
        cls.builder = Builder(fixture_inputs())
        cls.entries = {entry.headword: entry for entry in cls.builder.build()}

    def finepos(self, headword, pos, first="", second=""):
        entry = self.entries.get(headword)
        self.assertIsNotNone(entry, f"no entry {headword}")
        for finepos in entry.finepos:
            if finepos.pos == pos and finepos.subpos[1:] == (first, second) or \
                    finepos.pos == pos and pos in ("N", "ADJ", "ADV") and not first:
                if finepos.paraphrases:
                    return finepos
        self.fail(f"{headword} has no {pos} {first} {second} with paraphrases")

    def texts(self, headword, pos, first="", second=""):
        return [p.text for p in self.finepos(headword, pos, first, second).paraphrases]


def catalogue_bytes(pairs, order="<", charset="UTF-8"):
    """A compiled message catalogue (.mo) of (English, translated) pairs, in the byte order
    and the encoding given, the header entry first as msgfmt writes it."""
    entries = [("", f"Content-Type: text/plain; charset={charset}\n")] + sorted(pairs)
    encoding = "utf-8" if charset == "CHARSET" else charset
    count, start = len(entries), 28
    originals, translations = start, start + 8 * len(entries)
    data = b""
    tables = {originals: b"", translations: b""}
    text_start = start + 16 * count
    for table, side in ((originals, 0), (translations, 1)):
        for entry in entries:
            body = entry[side].encode(encoding)
            tables[table] += struct.pack(order + "II", len(body), text_start + len(data))
            data += body + b"\0"
    header = struct.pack(order + "IIIIIII", 0x950412DE, 0, count, originals, translations, 0, 0)
    return header + tables[originals] + tables[translations] + data
