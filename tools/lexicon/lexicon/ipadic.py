"""Reads the source CSV files of the installed IPA dictionary (EUC-JP, one word form a line:
the written form, two context ids, the cost MeCab learned from a Japanese corpus, the parts
of speech, the conjugation, the base form and the reading) into which words that corpus
attests. IPAdic gives the many words its corpus never showed one of a few costs of their
part of speech and first character's script (名詞 一般 in kanji 5622, in katakana 3657); a
word whose cost is none of those of its own script was seen (少年, kanji at 3657), and a
word it does not list at all is rarer still."""

import collections
import os
from dataclasses import dataclass, field

# What IPAdic knows of a written form: seen in its corpus, listed only, or not listed.
ATTESTED, LISTED, UNLISTED = 1, 0, -1
FIELDS = 13
PROPER_NOUN = "固有名詞"
# A cost that at least this many base forms of one part of speech and script share is one
# given to words the corpus did not show, and so are the costs within DEFAULT_COST_SPREAD of it.
DEFAULT_COST_ROWS = 100
DEFAULT_COST_SPREAD = 3
# The file every IPAdic source folder holds.
REQUIRED_FILE = "Noun.csv"


@dataclass
class CorpusWords:
    """The words IPAdic lists in their base form, proper nouns left out, and those of them
    its corpus attests."""
    listed: set = field(default_factory=set)
    attested: set = field(default_factory=set)
    skipped: int = 0

    def of(self, text):
        """ATTESTED, LISTED or UNLISTED for a written form as EDICT writes its headwords (a
        verb or an adjective in its dictionary form, a suru verb by its noun)."""
        if text in self.attested:
            return ATTESTED
        return LISTED if text in self.listed else UNLISTED


def _rows(stream):
    """(written form, cost, (part of speech, kind, script)) of each base-form line of one
    file (bytes), and the number of lines that could not be read."""
    rows, skipped = [], 0
    for raw in stream:
        try:
            fields = raw.decode("euc_jp").rstrip("\r\n").split(",")
        except UnicodeDecodeError:
            skipped += 1
            continue
        if len(fields) < FIELDS or not fields[0] or not fields[3].lstrip("-").isdigit():
            skipped += 1
            continue
        if fields[10] == fields[0]:
            rows.append((fields[0], int(fields[3]), (fields[4], fields[5], _script(fields[0]))))
    return rows, skipped


def _script(text):
    """The script whose costs IPAdic gives an unseen word: that of its first character,
    katakana, hiragana or the rest (パン粉 costs as katakana words do)."""
    first = text[0]
    if "\u30a0" <= first <= "\u30ff":
        return "katakana"
    if "\u3041" <= first <= "\u309f":
        return "hiragana"
    return "kanji"


def _default_costs(rows):
    """The ((part of speech, script), cost) pairs IPAdic gives words its corpus did not show."""
    shared = collections.Counter((pos, cost) for _, cost, pos in rows)
    return {(pos, cost + step) for (pos, cost), count in shared.items() if count >= DEFAULT_COST_ROWS
            for step in range(-DEFAULT_COST_SPREAD, DEFAULT_COST_SPREAD + 1)}


def read_words(streams):
    """The CorpusWords of the given files' lines (byte streams)."""
    rows, skipped = [], 0
    for stream in streams:
        found, lost = _rows(stream)
        rows += found
        skipped += lost
    rows = [row for row in rows if row[2][1] != PROPER_NOUN]
    defaults = _default_costs(rows)
    return CorpusWords({text for text, _, _ in rows},
                           {text for text, cost, pos in rows if (pos, cost) not in defaults}, skipped)


def read_folder(folder):
    """The CorpusWords of every CSV file of the installed dictionary's source folder."""
    names = sorted(name for name in os.listdir(folder) if name.endswith(".csv"))
    streams = [open(os.path.join(folder, name), "rb") for name in names]
    try:
        return read_words(streams)
    finally:
        for stream in streams:
            stream.close()
