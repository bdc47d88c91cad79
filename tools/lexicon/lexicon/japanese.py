"""The Japanese side of a reading: from an EDICT word and its part-of-speech tag, the
Japanese category, the stored text in the mixed notation (the stem, then the class's
romanised stem marker ending in "-") and the dictionary form the stored text must
conjugate back to."""

import re
from dataclasses import dataclass

# Godan classes: EDICT tag -> (Japanese category, kana ending, romanised stem marker).
_GODAN = {
    "v5k": ("VCk", "く", "k-"), "v5k-s": ("VCik", "く", "k-"), "v5g": ("VCg", "ぐ", "g-"),
    "v5b": ("VCb", "ぶ", "b-"), "v5m": ("VCm", "む", "m-"), "v5n": ("VCn", "ぬ", "n-"),
    "v5s": ("VCs", "す", "s-"), "v5t": ("VCt", "つ", "t-"), "v5r": ("VCr", "る", "r-"),
    "v5r-i": ("VCr", "る", "r-"), "v5aru": ("VCr", "る", "r-"), "v5u": ("VCw", "う", "w-"),
    "v5u-s": ("VCww", "う", "w-"),
}

# The stative category ("to be tired": 疲れている) of each verb category that has one.
STATIVE = {
    "VV": "ADJTAtevv", "VCk": "ADJTAteck", "VCik": "ADJTAtecik", "VCr": "ADJTAtecr",
    "VCs": "ADJTAtecs", "VCt": "ADJTAtect", "VCw": "ADJTAtecw", "VCww": "ADJTAtecw",
    "Vku": "ADJTAteku", "Vsu": "ADJTAtesu", "Vsus": "ADJTAtesus", "VCg": "ADJDAdecg",
    "VCb": "ADJDAdecb", "VCm": "ADJDAdecm", "VCn": "ADJDAdecn",
}

# The te-form ending of each verb category, for the dictionary form of its stative.
_TE = {
    "VV": "て", "VCk": "いて", "VCik": "って", "VCr": "って", "VCs": "して", "VCt": "って",
    "VCw": "って", "VCww": "うて", "Vku": "て", "Vsu": "して", "Vsus": "して", "VCg": "いで",
    "VCb": "んで", "VCm": "んで", "VCn": "んで",
}

VERB_TAGS = frozenset(_GODAN) | {"v1", "v1-s", "vk", "vs", "vs-i", "vs-s", "vz"}
ADJECTIVE_TAGS = {"adj-i": "ADJ", "adj-ix": "ADJ", "adj-na": "NAna", "adj-no": "NAno"}
ADVERB_TAGS = frozenset({"adv", "adv-to"})
NOUN_TAGS = frozenset({"n", "n-t", "n-adv"})

_KATAKANA = re.compile(r"^[\u30a0-\u30ff]+$")
_KANA = re.compile(r"^[\u3041-\u309f\u30a0-\u30ff]+$")
_ASCII = re.compile(r"[\x00-\x7f]")


@dataclass(frozen=True)
class JapaneseWord:
    stored: str      # the stored text in the mixed notation
    category: str    # the Japanese category name
    form: str        # the dictionary form the stored text must give back
    stem: str        # the stem, for the frequency of the word's kanji


def is_katakana(text):
    return bool(_KATAKANA.match(text))


def is_kana(text):
    """Whether the text is hiragana and katakana only (the long-vowel mark among them)."""
    return bool(_KANA.match(text))


def _verb(written, tag):
    if tag in _GODAN:
        category, ending, marker = _GODAN[tag]
        if not written.endswith(ending):
            return None
        return JapaneseWord(written[:-1] + marker, category, written, written[:-1])
    if tag in ("v1", "v1-s"):
        return JapaneseWord(written[:-1] + "-", "VV", written, written[:-1]) if written.endswith("る") else None
    if tag == "vk":
        if written.endswith("来る"):
            return JapaneseWord(written[:-1] + "-", "Vku", written, written[:-1])
        if written.endswith("くる"):
            return JapaneseWord(written[:-2] + "ku-", "Vku", written, written[:-2])
        return None
    if tag == "vs-s":
        return JapaneseWord(written[:-2] + "s-", "Vsus", written, written[:-2]) if written.endswith("する") else None
    if tag == "vz":
        return JapaneseWord(written[:-2] + "zu-", "Vzu", written, written[:-2]) if written.endswith("ずる") else None
    stem = written[:-2] if written.endswith("する") else written
    return JapaneseWord(stem + "su-", "Vsu", stem + "する", stem)


def _adjective(written, tag):
    category = ADJECTIVE_TAGS[tag]
    if category == "NAna":
        return JapaneseWord(written, category, written + "な", written)
    if category == "NAno":
        return JapaneseWord(written, category, written + "の", written)
    if tag == "adj-ix" and written.endswith("いい"):
        written = written[:-2] + "良い"  # いい conjugates as よい: 良かった
    if not written.endswith("い"):
        return None
    return JapaneseWord(written[:-1] + "-", "ADJ", written, written[:-1])


def japanese_word(written, tag):
    """The JapaneseWord of an EDICT word under one part-of-speech tag, or None when the tag
    is not taken or the word does not end as its class needs. Words holding ASCII
    characters are not taken: the stored text keeps ASCII for its romanised endings."""
    if _ASCII.search(written):
        return None
    if tag in VERB_TAGS:
        return _verb(written, tag)
    if tag in ADJECTIVE_TAGS:
        return _adjective(written, tag)
    if tag in ADVERB_TAGS:
        return JapaneseWord(written, "ADV", written, written)
    if tag in NOUN_TAGS:
        return JapaneseWord(written, "N", written, written)
    return None


def _te_ending(word):
    """What follows the stem in the verb's te-form: くる written in kana keeps no kana of its
    own in the stem (やってku-), so its te-form adds the き that 来 stands for (やってきて)."""
    if word.category == "Vku" and word.stored.endswith("ku-"):
        return "きて"
    return _TE[word.category]


def stative(word):
    """The stative reading of a verb ("to be tired": 疲れ- ADJTAtevv, 疲れている), or None."""
    category = STATIVE.get(word.category)
    if category is None:
        return None
    return JapaneseWord(word.stored, category, word.stem + _te_ending(word) + "いる", word.stem)


def adverb_of(word):
    """The adverb of an i- or na-adjective (速ku, 静か-ni), or None."""
    if word.category == "ADJ":
        return JapaneseWord(word.stem + "ku", "ADV", word.stem + "く", word.stem)
    if word.category == "NAna":
        return JapaneseWord(word.stem + "-ni", "ADV", word.stem + "に", word.stem)
    return None
