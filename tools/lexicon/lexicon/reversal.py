"""Turns an EDICT gloss into the English keys it offers: parentheses removed (noting the
object, the optional prepositions, qualifiers and loans they mark), verb glosses taken
only as "to X", articles dropped, and only short keys of plain words kept."""

import re
from dataclasses import dataclass

OPTIONAL_WORDS = frozenset({"to", "on", "with"})
_KEY = re.compile(r"^[A-Za-z][A-Za-z' -]*\.?$")
_DROPPED_WORDS = frozenset({"etc", "etc.", "e.g.", "i.e.", "or", "one's", "someone", "something",
                            "somebody", "oneself"})
_STATIVE = re.compile(r"^(?:be|get|become|grow) ([a-z-]+)$")


@dataclass(frozen=True)
class Key:
    text: str
    object: str = ""         # "human", "object" or empty
    qualified: bool = False  # the gloss narrowed the sense: (e.g. ...), (of ...)
    loan: bool = False       # (ger: ...)
    stative: str = ""        # for "to be/get X": X
    inner_object: bool = False  # an object stood inside the key: "to put (something) into"


def _strip_parentheses(gloss):
    """The gloss without its balanced parentheses, and the top-level texts they held,
    each with whether words follow it; None when the parentheses do not balance."""
    kept, notes, depth, note = [], [], 0, []
    for c in gloss:
        if c == "(":
            depth += 1
            if depth == 1:
                note = []
                continue
        elif c == ")":
            depth -= 1
            if depth < 0:
                return None, []
            if depth == 0:
                notes.append(["".join(note).strip(), len(kept)])
                continue
        (note if depth else kept).append(c)
    if depth:
        return None, []
    text = "".join(kept)
    notes = [(note, bool(text[at:].strip())) for note, at in notes]
    return re.sub(r"\s+", " ", text).strip(), notes


def _plain(text):
    if not _KEY.match(text) or len(text.split()) > 4:
        return False
    return not any(word in _DROPPED_WORDS for word in text.lower().split())


def reverse_gloss(gloss, verb):
    """The Keys of one gloss; verb says whether the sense is a verb sense."""
    text, notes = _strip_parentheses(gloss.replace('"', ' " '))
    if text is None or '"' in text:
        return []
    obj, qualified, loan, optional, inner = "", False, False, [], False
    for note, followed in notes:
        lowered = note.lower()
        if lowered in ("someone", "a person", "somebody", "something"):
            obj = "human" if lowered != "something" else obj or "object"
            inner = inner or followed
        elif lowered in OPTIONAL_WORDS:
            optional.append(lowered)
        elif lowered.startswith(("e.g.", "of ")):
            qualified = True
        elif lowered.startswith("ger:"):
            loan = True
    words = text.split()
    if verb:
        if len(words) < 2 or words[0] != "to":
            return []
        words = words[1:]
        while words and words[-1] in ("someone", "something", "somebody", "one's", "oneself"):
            obj = "human" if words[-1] in ("someone", "somebody") else (obj or "object")
            words = words[:-1]
    elif words and words[0].lower() in ("a", "an", "the"):
        words = words[1:]
    texts = [" ".join(words)]
    if optional and words and words[-1] in optional:
        texts.append(" ".join(words[:-1]))
    elif optional:
        texts.append(" ".join(words + optional[-1:]))
    keys = []
    for key in texts:
        if not key or not _plain(key):
            continue
        stative = _STATIVE.match(key) if verb else None
        keys.append(Key(key, obj, qualified, loan, stative.group(1) if stative else "", inner))
    return keys
