"""Reads the hand-written rows of data/lexicon: tab-separated files whose first line names
the columns. A row that does not parse fails the build, naming its file and line."""

import os
import re
from dataclasses import dataclass

from lexicon import profiles
from lexicon.english import VerbForms
from lexicon.errors import HandRowError
from lexicon.model import FinePOS, Paraphrase

# The tables of data/lexicon that are not lists of readings.
SPECIAL_TABLES = frozenset({"overrides.tsv", "irregular-verbs.tsv", "irregular-plurals.tsv", "mass-nouns.tsv",
                            "left-out.tsv"})
READING_COLUMNS = ("headword", "category", "codes", "class", "flags", "japanese", "pattern", "form", "note", "sets")
FLAG_LETTERS = "BCDEFG"
PARAPHRASE_WEIGHT_STEP = -256
_SET_WORDS = frozenset({"N", "SUBJ", "OBJ1", "OBJ2"})
# Japanese categories whose texts the engine replaces itself (BE becomes i- or ar-, DO and
# HAVE the tense and negation of the verb they help).
ENGINE_TEXTS = frozenset({"BE", "BENeg", "DO", "DO-Neg", "HAVE", "HAVENeg"})


@dataclass
class Override:
    """The Japanese words, in order, that a reading offers first."""
    file: str
    line: int
    japanese: list


def read_table(path, columns, optional=()):
    """The rows of a table as dicts with the line number under "line"; the header must
    name at least the given columns, and may name the optional ones (empty when it does
    not). Blank lines and lines starting with "#" are skipped."""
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
        row = dict.fromkeys(optional, "")
        row.update(zip(header, (value.strip() for value in values)))
        row["line"] = number
        rows.append(row)
    return rows


def read_irregular_verbs(path):
    """base -> VerbForms from a table of base, third, past, participle and gerund, and
    optionally a second past and participle (learned beside learnt)."""
    columns = ("base", "third", "past", "participle", "gerund")
    return {row["base"]: VerbForms(row["third"], row["past"], row["participle"], row["gerund"], row["other_past"])
            for row in read_table(path, columns, ("other_past",))}


def read_irregular_plurals(path):
    return {row["singular"]: row["plural"] for row in read_table(path, ("singular", "plural"))}


def read_mass_nouns(path):
    return {row["noun"] for row in read_table(path, ("noun",))}


def read_left_out(path):
    """The (key, category) pairs of readings the sources give that the dictionary leaves
    out: a function word's stray sense (it 鬼, are アール) that would compete with its own
    reading."""
    return {(row["key"], row["category"]) for row in read_table(path, ("key", "category"))}


def read_overrides(path):
    """(key, category) -> (file, line, Japanese words in order), from rows of a key, a
    category and the Japanese words separated by blanks or commas."""
    overrides = {}
    name = os.path.basename(path)
    for row in read_table(path, ("key", "category", "japanese")):
        words = [word for word in row["japanese"].replace(",", " ").split() if word]
        overrides[(row["key"], row["category"])] = Override(name, row["line"], words)
    return overrides


@dataclass
class HandReading:
    headword: str
    finepos: FinePOS
    file: str
    line: int


_SYLLABLE = re.compile(r"(?:Q?(?:[kstnhmrgzdbp]y?|[yw])?[aiueo]|N)")


_STEM_MARKER = re.compile(r"(?<=[^\x00-\x7f])[kgbmnstrw]-")


def romaji_fault(text):
    """The first romanised part of a stored text that is no syllable of the kana notation
    (si, ti, tu, hu, zi, N for ん, Q for っ), or empty. Braced text is taken as it stands,
    and so is a godan verb's stem marker after its Japanese stem (書k-)."""
    text = _STEM_MARKER.sub("-", re.sub(r"\{[^}]*\}", "", text))
    for part in re.findall(r"[a-zA-Z]+", text):
        rest = part
        while rest:
            match = _SYLLABLE.match(rest)
            if not match:
                return part
            rest = rest[match.end():]
    return ""


def _check_reading(row, names, name):
    """Refuses a reading row that names what the grammar lacks."""
    def fail(message):
        raise HandRowError(name, row["line"], message)

    category = row["category"]
    if category not in names.categories:
        fail(f"unknown category {category}")
    if row["pattern"] not in names.japanese:
        fail(f"unknown Japanese category {row['pattern']}")
    fault = romaji_fault(row["japanese"])
    if fault and row["pattern"] not in ENGINE_TEXTS:
        fail(f"{fault} in {row['japanese']} is no romanised Japanese")
    for which, code in enumerate(row["codes"]):
        problem = names.check_code(category, which, code)
        if problem:
            fail(problem)
    for word in row["sets"].split():
        bare = word.lstrip("+-")
        if word not in _SET_WORDS and not bare.startswith('"') and bare not in names.semantic:
            fail(f"unknown semantic category {bare}")


# The longest key the dictionaries look up, in bytes.
LONGEST_KEY = 255


def _reading_row(row, name):
    if len(row["headword"].encode("utf-8")) > LONGEST_KEY:
        raise HandRowError(name, row["line"], f"the headword is longer than {LONGEST_KEY} bytes: no look-up finds it")
    codes = tuple((row["codes"].split("|") + ["", "", ""])[:3]) if row["codes"] else ("", "", "")
    if len(row["codes"].split("|")) > 3:
        raise HandRowError(name, row["line"], "at most three code strings")
    flags = row["flags"].replace(" ", "")
    if any(letter not in FLAG_LETTERS for letter in flags):
        raise HandRowError(name, row["line"], f"flags are letters of {FLAG_LETTERS}, not {flags}")
    reading_class = row["class"] or "0"
    if not reading_class.isdigit() or int(reading_class) > 7:
        raise HandRowError(name, row["line"], f"the reading class {reading_class} is not 0-7")
    frame = profiles.known_frame(row["note"]) if row["note"] else profiles.NO_FRAME
    if frame is None:
        raise HandRowError(name, row["line"], f"{row['note']} is no case frame of the dictionary's notation")
    return dict(row, codes=codes, flags=frozenset(flags), reading_class=int(reading_class), frame=frame)


def read_readings(path, names=None):
    """The HandReadings of a table of readings: one row per Japanese text, rows of the same
    headword, category, codes, class, flags and semantic sets in a run making one FinePOS
    whose texts rank in row order (the analysis reads a FinePOS's sets from its first text,
    so texts that want another kind of object are a reading of their own). With the
    grammar's names, every name a row gives is checked."""
    name = os.path.basename(path)
    readings = []
    for row in read_table(path, ("headword", "category", "japanese", "pattern"), READING_COLUMNS):
        row = _reading_row(row, name)
        if names is not None:
            _check_reading(row, names, name)
        key = (row["headword"], row["category"], row["codes"], row["reading_class"], row["flags"], row["sets"])
        last = readings[-1] if readings else None
        if last is None or last[0] != key:
            finepos = FinePOS(row["category"], row["codes"], reading_class=row["reading_class"], flags=row["flags"])
            readings.append((key, HandReading(row["headword"], finepos, name, row["line"])))
        finepos = readings[-1][1].finepos
        finepos.paraphrases.append(Paraphrase(row["japanese"], row["pattern"], row["form"],
                                              PARAPHRASE_WEIGHT_STEP * len(finepos.paraphrases),
                                              note=row["frame"].text, particle=row["frame"].particle,
                                              sets=row["sets"]))
    return [reading for _, reading in readings]


def read_reading_tables(folder, names=None):
    """The HandReadings of every table of readings in the folder, by file name."""
    readings = []
    for file_name in sorted(os.listdir(folder)):
        if file_name.endswith(".tsv") and file_name not in SPECIAL_TABLES:
            readings.extend(read_readings(os.path.join(folder, file_name), names))
    return readings
