"""Reads EDICT (EUC-JP): one line per written form,

    KANJI [KANA] /(pos,...) (1) gloss/gloss/(pos) (2) gloss/(P)/

into senses with their part-of-speech, misc, field and dialect tags, and groups the lines
whose gloss bodies are identical into lexemes."""

import re
from dataclasses import dataclass, field

from lexicon.errors import SourceLineError

POS_TAGS = frozenset("""
    adj-f adj-i adj-ix adj-kari adj-ku adj-na adj-nari adj-no adj-pn adj-shiku adj-t adv adv-to
    aux aux-adj aux-v conj cop cop-da ctr exp int n n-adv n-pr n-pref n-suf n-t num pn pref prt
    suf unc v-unspec v1 v1-s v2a-s v2b-k v2b-s v2d-k v2d-s v2g-k v2g-s v2h-k v2h-s v2k-k v2k-s
    v2m-k v2m-s v2n-s v2r-k v2r-s v2s-s v2t-k v2t-s v2w-s v2y-k v2y-s v2z-s v4b v4g v4h v4k v4m
    v4n v4r v4s v4t v5aru v5b v5g v5k v5k-s v5m v5n v5r v5r-i v5s v5t v5u v5u-s v5uru vi vk vn vr
    vs vs-c vs-i vs-s vt vz
""".split())

MISC_TAGS = frozenset("""
    abbr arch chn col dated derog fam fem gikun hist hon hum id io joc litf m-sl male net-sl obs
    obsc on-mim poet pol proverb quote rare sens sl uk vulg yoji X ateji iK ik oK ok eK ek tradem
""".split())

FIELD_TAGS = frozenset("""
    Buddh Christn MA Shinto anat archit astron audvid aviat baseb biochem biol bot bus chem comp
    cryst ecol econ elec electr engr ent finc food geol geom genet golf gramm hanaf law ling mahj
    math mech med mil music ornith pharm phil physics physiol psych shogi sports sumo vidg zool
""".split())

DIALECT_TAGS = frozenset("""
    hob: ksb: kyb: kyu: nab: osb: rkb: thb: tsb: tsug: ktb:
""".split())

# Tags that qualify a written form rather than a sense.
SPELLING_TAGS = frozenset("iK ik oK ok io eK ek ateji gikun".split())

_HEAD = re.compile(r"^(\S+)(?: \[([^\]]+)\])? /(.*)/$")
_SPELLING_GROUP = re.compile(r"\((?:" + "|".join(sorted(SPELLING_TAGS)) + r")\) ?")
_GROUP = re.compile(r"^\(([^()]*)\)\s*")


@dataclass
class Sense:
    number: int
    pos: tuple = ()
    misc: frozenset = frozenset()
    fields: frozenset = frozenset()
    dialects: frozenset = frozenset()
    glosses: list = field(default_factory=list)


@dataclass
class EdictLine:
    kanji: str          # the written form; the kana when the line has no kanji
    kana: str
    spelling: frozenset  # iK, oK and the like for this written form
    common: bool         # (P)
    body: str            # the gloss body without spelling tags, which identifies the lexeme
    senses: list


@dataclass
class Lexeme:
    """Lines with identical gloss bodies: the written forms of one word."""
    written: str         # the kanji to output
    kana: str
    common: bool
    senses: list
    uk_kanji_plain: bool  # some line with the output kanji has no (uk) sense
    lines: list = field(default_factory=list)

    def japanese(self, sense):
        """The written form of a sense: kana for a (uk) sense unless the kanji is used plainly."""
        if "uk" in sense.misc and not self.uk_kanji_plain:
            return self.kana
        return self.written


_TAG_KINDS = {tag: kind for kind, tags in (("dialects", DIALECT_TAGS), ("fields", FIELD_TAGS), ("misc", MISC_TAGS),
                                            ("pos", POS_TAGS)) for tag in tags}


def _tag_kind(tag):
    return _TAG_KINDS.get(tag)


def _leading_groups(gloss):
    """Splits the tag groups off the front of a gloss: (list of tag lists, rest)."""
    groups = []
    while True:
        match = _GROUP.match(gloss)
        if not match:
            return groups, gloss
        items = match.group(1).split(",")
        known = [item for item in items if item.isdigit() or _tag_kind(item)]
        if len(known) == len(items):
            groups.append(items)
        elif " " not in match.group(1) and (known or items[0].endswith(":")):
            # Tags are written without blanks: "(n,vs)", "(ksb:)".
            raise SourceLineError(f"unknown tag in ({match.group(1)})")
        else:
            return groups, gloss
        gloss = gloss[match.end():]


def parse_line(text):
    """One EDICT line as an EdictLine; SourceLineError when it does not parse."""
    match = _HEAD.match(text.rstrip("\n"))
    if not match:
        raise SourceLineError("not an EDICT line")
    kanji, kana, body = match.group(1), match.group(2) or match.group(1), match.group(3)
    parts = body.split("/")
    common = bool(parts) and parts[-1] == "(P)"
    if common:
        parts = parts[:-1]
    senses, spelling, pos = [], set(), ()
    for part in parts:
        groups, gloss = _leading_groups(part)
        number, tags = None, {}
        for items in groups:
            if len(items) == 1 and items[0].isdigit():
                number = int(items[0])
                continue
            group_pos = tuple(item for item in items if item in POS_TAGS)
            if group_pos:
                pos = group_pos
            for item in items:
                if item in SPELLING_TAGS:
                    spelling.add(item)
                elif _tag_kind(item) != "pos":
                    tags.setdefault(_tag_kind(item), set()).add(item)
        if number is not None or not senses:
            senses.append(Sense(number or 1, pos))
        sense = senses[-1]
        if pos and not sense.pos:
            sense.pos = pos
        for kind, found in tags.items():
            setattr(sense, kind, getattr(sense, kind) | found)
        gloss = gloss.strip()
        if gloss:
            sense.glosses.append(gloss)
    senses = [s for s in senses if s.glosses]
    if not senses:
        raise SourceLineError("no gloss")
    for sense in senses:
        if not sense.pos:
            raise SourceLineError("a sense without part of speech")
    body = _SPELLING_GROUP.sub("", body.removesuffix("/(P)"))
    return EdictLine(kanji, kana, frozenset(spelling), common, body, senses)


def _encodable(text):
    try:
        text.encode("cp932")
    except UnicodeEncodeError:
        return False
    return True


def read_lines(stream):
    """The EdictLines of a binary stream in EUC-JP, and the number of lines skipped because
    they do not parse, are not EUC-JP or hold Japanese outside code page 932."""
    lines, skipped = [], 0
    for number, raw in enumerate(stream):
        try:
            text = raw.decode("euc_jp")
        except UnicodeDecodeError:
            skipped += 1
            continue
        if number == 0 and text.startswith("\u3000？？？"):
            continue  # the file's own header line
        try:
            line = parse_line(text)
        except SourceLineError:
            skipped += 1
            continue
        if not (_encodable(line.kanji) and _encodable(line.kana)):
            skipped += 1
            continue
        lines.append(line)
    return lines, skipped


def _plain(line):
    return not line.spelling & {"iK", "ik", "oK", "ok", "io"}


def _character_counts(lines):
    """For each character, the number of written forms that hold it."""
    counts = {}
    for written in {line.kanji for line in lines}:
        for c in set(written):
            counts[c] = counts.get(c, 0) + 1
    return counts


def group_lexemes(lines):
    """Groups lines with identical gloss bodies into lexemes, in the order of first lines.
    A lexeme is written as a common line that is not an irregular spelling; among several,
    the one whose rarest character is the most widely used (会う before 逢う)."""
    groups, plain_kanji = {}, set()
    for line in lines:
        groups.setdefault(line.body, []).append(line)
        if not any("uk" in sense.misc for sense in line.senses):
            plain_kanji.add(line.kanji)
    counts = _character_counts(lines)

    def usage(line):
        return min(counts[c] for c in line.kanji)

    lexemes = []
    for group in groups.values():
        preferred = [l for l in group if l.common and _plain(l)] or [l for l in group if _plain(l)] or group[:1]
        chosen = max(preferred, key=usage)
        lexemes.append(Lexeme(chosen.kanji, chosen.kana, any(l.common for l in group),
                              chosen.senses, chosen.kanji in plain_kanji, group))
    return lexemes
