"""The entries the builder writes: an entry per headword with its FinePOSes, each with its
paraphrases, in the terms of the dictc source."""

from dataclasses import dataclass, field


@dataclass
class Paraphrase:
    text: str               # stored text in the mixed notation
    category: str           # Japanese category name
    form: str = ""          # the dictionary form the text must conjugate back to
    weight: int = 0
    marked: bool = False    # flag A: a low-confidence translation
    note: str = ""          # the case frame
    particle: str = ""      # the particle the case frame gives the object
    sets: str = ""          # semantic slots as feature set text
    word: int = 0           # the paraphrase word, set by the writer


@dataclass
class FinePOS:
    pos: str                                   # category name
    subpos: tuple = ("", "", "")               # the three code strings
    weight: int = 0
    reading_class: int = 0
    grade: int = 0
    flags: frozenset = frozenset()             # letters of flags B-G
    items: list = field(default_factory=list)  # (domain name, score)
    paraphrases: list = field(default_factory=list)
    members: list = field(default_factory=list)  # (headword, FinePOS) of its CF group


@dataclass
class Entry:
    headword: str
    finepos: list = field(default_factory=list)
