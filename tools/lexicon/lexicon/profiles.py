"""The code strings of each kind of reading (the sub-POS texts that system, user and
guessed readings share), and the case frames of verb readings."""

import re
from dataclasses import dataclass

NOUN_TAIL = "_" * 24

COMMON_NOUN = ("SSSC1101110M0__", "000000000000000", NOUN_TAIL)
MASS_NOUN = ("SSSN1101110M00_", "000000000000000", NOUN_TAIL)
PLURAL_NOUN = ("PPPC1100120M00_", "000000000000000", "________________1_______")
PROPER_NOUN = ("SSSC1112110U00_", "014000000000000", "_____________0__1_______")
ADJECTIVE = ("00000000000", "", "")
ADVERB = ("111100100000", "", "")
ADJECTIVE_WITH_PREPOSITION = "10000000000"

# Verb forms: base, third person singular, past, past = participle, participle only,
# gerund; the participle forms differ for transitive verbs.
VERB_FORMS = {
    "base": ("P1I0__0000", "P1I0__0000"),
    "third": ("S1____0000", "S1____0000"),
    "past": ("C2____0000", "C2____0000"),
    "past-participle": ("C2_D__0000", "C2_D110000"),
    "participle": ("0__D__0000", "0__D110000"),
    "gerund": ("0_G__10000", "0_G__10000"),
}

TRANSITIVE = frozenset({"VT01", "VT03", "VT07", "VT07e"})


def verb_code(pos, form):
    return VERB_FORMS[form][pos in TRANSITIVE]


def verb_subpos(pos, form, first="", second=""):
    """The code strings of a verb reading: its form's code and its particle or
    preposition keys."""
    return (verb_code(pos, form), first, second)


# The particle a Japanese intransitive verb gives the object of each preposition.
PREPOSITION_PARTICLES = {
    "to": "ni", "at": "ni", "into": "ni", "onto": "ni", "on": "ni", "in": "ni", "for": "ni",
    "toward": "ni", "from": "kara", "off": "kara", "out of": "kara", "with": "to",
    "about": "nituite", "of": "nituite", "than": "yori",
}


@dataclass(frozen=True)
class Frame:
    """A case frame in the notation of the dictionaries, and the particle it gives the
    verb's object (the particle the engine reads back from the frame when it adjusts the
    particle of a chosen alternative)."""
    text: str = ""
    particle: str = ""


PREPOSITION_DELETED = "(PREP :=DEL03)"
REPORTING = Frame("(NCOMP :=koto-wo:Acc)", "koto-wo")
NO_FRAME = Frame()


def object_group(particle):
    if particle == "wo":
        return "(NP* :+wo:Acc)"
    if particle == "no":
        return "(NP* :+no:Gen)"
    return f"(NP* :+{particle}:PostP)"


def object_frame(particle, preposition_deleted=False):
    """The frame of an object marked by the particle, followed by the group of the dropped
    preposition when the English verb takes one."""
    text = object_group(particle)
    return Frame(text + " " + PREPOSITION_DELETED if preposition_deleted else text, particle)


# Two objects: the first with を, the second where the dropped preposition stood.
TWO_OBJECTS = Frame(f"{object_group('wo')} (?ADVP*) {object_group('ni')} {PREPOSITION_DELETED}", "ni")
# Two objects the other way round: the first, whom one asks, with に, the second, what the
# dropped preposition named, with を (私にお金を求めた).
OBJECT_ASKED_OF = Frame(f"{object_group('ni')} (?ADVP*) {object_group('wo')} {PREPOSITION_DELETED}", "wo")


def frame(pos, japanese_transitive, preposition="", object_particle=""):
    """The case frame of a verb reading. japanese_transitive: the Japanese verb takes を;
    object_particle overrides the particle of the object (の for a Japanese "N を V")."""
    if pos in ("VT01", "VT07", "VT07e"):
        return object_frame(object_particle or ("wo" if japanese_transitive else "ni"))
    if pos == "VI03":
        particle = object_particle or ("wo" if japanese_transitive else PREPOSITION_PARTICLES.get(preposition, "ni"))
        return object_frame(particle, preposition_deleted=True)
    if pos == "VT03":
        return TWO_OBJECTS
    if pos == "VI05":
        return REPORTING
    return NO_FRAME


_PARTICLE_IN_FRAME = re.compile(r"\(NP\* :\+([a-z]+(?:-[a-z]+)*):")


def known_frame(text):
    """The Frame of a frame text the builder itself makes, with its particle; None for any
    other text."""
    for fixed in (TWO_OBJECTS, OBJECT_ASKED_OF, REPORTING):
        if text == fixed.text:
            return fixed
    match = _PARTICLE_IN_FRAME.match(text)
    if not match:
        return None
    for deleted in (False, True):
        made = object_frame(match.group(1), deleted)
        if made.text == text:
            return made
    return None
