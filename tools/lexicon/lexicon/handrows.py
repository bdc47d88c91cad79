"""Reads the hand-written rows of data/lexicon: tab-separated files whose first line names
the columns. A row that does not parse fails the build, naming its file and line."""

import os
from dataclasses import dataclass

from lexicon.english import VerbForms
from lexicon.errors import HandRowError


@dataclass
class Override:
    """The Japanese words, in order, that a reading offers first."""
    file: str
    line: int
    japanese: list


def read_table(path, columns):
    """The rows of a table as dicts with the line number under "line"; the header must
    name at least the given columns. Blank lines and lines starting with "#" are skipped."""
    name = os.path.basename(path)
    with open(path, encoding="utf-8") as stream:
        lines = stream.read().split("\n")
    header = lines[0].split("\t") if lines else []
    missing = [column for column in columns if column not in header]
    if missing:
        raise HandRowError(name, 1, "the header lacks the columns " + ", ".join(missing))
    rows = []
    for number, text in enumerate(lines[1:], 2):
        if not text.strip() or text.startswith("#"):
            continue
        values = text.split("\t")
        if len(values) != len(header) or any(not values[header.index(c)].strip() for c in columns):
            raise HandRowError(name, number, f"a row of {len(header)} columns with {', '.join(columns)} filled is expected")
        row = dict(zip(header, (value.strip() for value in values)))
        row["line"] = number
        rows.append(row)
    return rows


def read_irregular_verbs(path):
    """base -> VerbForms from a table of base, third, past, participle and gerund."""
    columns = ("base", "third", "past", "participle", "gerund")
    return {row["base"]: VerbForms(row["third"], row["past"], row["participle"], row["gerund"])
            for row in read_table(path, columns)}


def read_irregular_plurals(path):
    return {row["singular"]: row["plural"] for row in read_table(path, ("singular", "plural"))}


def read_overrides(path):
    """(key, category) -> (file, line, Japanese words in order), from rows of a key, a
    category and the Japanese words separated by blanks or commas."""
    overrides = {}
    name = os.path.basename(path)
    for row in read_table(path, ("key", "category", "japanese")):
        words = [word for word in row["japanese"].replace(",", " ").split() if word]
        overrides[(row["key"], row["category"])] = Override(name, row["line"], words)
    return overrides
