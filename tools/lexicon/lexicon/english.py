"""English forms: every form of a verb (a hand table of irregular verbs, then WordNet's
exception list, then the regular spelling rules), the plurals that the analysis's suffix
rows would not take back to their singular, and whether a word is a regular form of a
known one."""

import re
from dataclasses import dataclass

VOWELS = "aeiouyAEIOUY"

# Regular endings and the stem each leaves: the plurals and verb forms the analysis takes
# back to their base, then comparatives and adverbs.
INFLECTION_ENDINGS = (("ies", "y"), ("es", ""), ("s", ""), ("ied", "y"), ("ed", ""), ("ed", "e"), ("ing", ""),
                      ("ing", "e"))
ENDINGS = INFLECTION_ENDINGS + (("ier", "y"), ("iest", "y"), ("er", ""), ("er", "e"), ("est", ""), ("est", "e"),
                                ("ily", "y"), ("ly", ""))


def held(word, known, endings=ENDINGS):
    """Whether the word or a regular base of it is in known (a doubled final consonant
    undone: stopped, bigger)."""
    if word in known:
        return True
    for ending, stem in endings:
        if word.endswith(ending) and len(word) > len(ending) + 1:
            base = word[:-len(ending)]
            if base + stem in known or (len(base) > 2 and base[-1] == base[-2] and base[:-1] in known):
                return True
    return False


@dataclass(frozen=True)
class VerbForms:
    third: str
    past: str
    participle: str
    gerund: str
    other_past: str = ""  # a second past and participle beside the listed one (worked beside wrought)


def third_person(word):
    """The regular -s form: boxes, cities, days."""
    if len(word) > 1 and word.endswith(("s", "sh", "ch", "o", "x", "z")):
        return word + "es"
    if len(word) > 1 and word.endswith("y") and word[-2] not in VOWELS:
        return word[:-1] + "ies"
    return word + "s"


def past(word):
    """The regular -ed form: baked, carried, looked."""
    if len(word) > 1 and word.endswith("e"):
        return word + "d"
    if len(word) > 1 and word.endswith("y") and word[-2] not in VOWELS:
        return word[:-1] + "ied"
    return word + "ed"


def gerund(word):
    """The regular -ing form: baking, seeing."""
    if len(word) > 1 and word.endswith("e") and not word.endswith("ee"):
        return word[:-1] + "ing"
    return word + "ing"


def _exception_forms(forms):
    """The irregular forms WordNet lists for a verb, by what they are: -ing forms are
    gerunds, a form in -n a participle, any other the past (and the participle when there
    is no -n form)."""
    found = {}
    for form in forms:
        if form.endswith("ing"):
            found.setdefault("gerund", form)
        elif form.endswith("n") and not form.endswith("ed"):
            found.setdefault("participle", form)
        else:
            found.setdefault("past", form)
    if "past" in found:
        found.setdefault("participle", found["past"])
    return found


def verb_forms(base, irregular, exception_forms):
    """The VerbForms of a verb (only its first word is inflected: looked up).
    irregular: base -> VerbForms from the hand table; exception_forms: a function giving
    the forms WordNet's exception list has for a base."""
    first, _, rest = base.partition(" ")
    rest = " " + rest if rest else ""
    if first in irregular:
        forms = irregular[first]
    else:
        found = _exception_forms(exception_forms(first))
        regular_past = past(first)
        forms = VerbForms(third_person(first), found.get("past", regular_past),
                          found.get("participle", found.get("past", regular_past)),
                          found.get("gerund", gerund(first)))
        if _regular_past_stays(first, forms, regular_past, irregular):
            forms = VerbForms(forms.third, forms.past, forms.participle, forms.gerund, regular_past)
    return VerbForms(*(form + rest if form else form for form in
                       (forms.third, forms.past, forms.participle, forms.gerund, forms.other_past)))


def _regular_past_stays(base, forms, regular_past, irregular):
    """Whether the regular -ed form is a past of its own beside the one WordNet's exception
    list gives: it is for a variant such as wrought, spelt or pled (worked, spelled,
    pleaded); it is not when the listed form is the base itself, only doubles the final
    consonant (stopped, panicked) or the base ends in a single vowel and consonant that the
    regular rule would not double (shit), when the verb has a participle of its own
    (forsook, forsaken), or when the base ends in a verb of the hand table whose forms the
    listed one repeats after a prefix of two letters or more (beheld as held, forgone as
    gone; pled is no p- and led)."""
    if forms.past in (base, regular_past, base + base[-1] + "ed", base + "ked") or forms.participle != forms.past:
        return False
    if re.search(f"[^{VOWELS}][{VOWELS}][^{VOWELS}wx]$", base):
        return False
    return not any(base.endswith(verb) and len(base) > len(verb) + 1 and
                   forms.past in (base[:-len(verb)] + listed.past, base[:-len(verb)] + listed.participle)
                   for verb, listed in irregular.items())


class PluralRows:
    """The suffix rows that take a common noun's plural back to its singular, read from the
    grammar's suffix table: (stem side, ending) pairs of one group, tried in order."""

    def __init__(self, rows):
        self.rows = rows

    @classmethod
    def from_table(cls, text, label="plural-common"):
        rows = []
        for line in text.splitlines():
            match = re.match(r'^(?:group|more)\s+"([^"]*)"\s+<-\s+"([^"]*)"\s+(\S+)', line)
            if match and match.group(3) == label:
                rows.append((match.group(1), match.group(2)))
        return cls(rows)

    @staticmethod
    def _letter_fits(pattern, letter):
        if pattern in "VW":
            return letter.lower() in "aeiou"
        if pattern in "CD":
            return letter.isalpha() and letter.lower() not in "aeiou"
        return pattern == letter

    @classmethod
    def _bind(cls, ending, tail):
        """The letters that V and C stand for when the tail fits the ending, else None."""
        bound = {}
        for pattern, letter in zip(ending, tail):
            if not cls._letter_fits(pattern, letter):
                return None
            if pattern in "VC" and bound.setdefault(pattern, letter) != letter:
                return None
        return bound

    def singular(self, plural):
        """The stem the first matching row gives, or None when none matches."""
        for stem_side, ending in self.rows:
            if len(plural) <= len(ending):
                continue
            bound = self._bind(ending, plural[len(plural) - len(ending):])
            if bound is not None:
                return plural[:len(plural) - len(ending)] + "".join(bound.get(p, p) for p in stem_side)
        return None


def _syllables(word):
    """The vowel groups of a word, a final silent e not counted: one for tall and large."""
    groups = len(re.findall(r"[aeiouy]+", word.lower()))
    if word.endswith("e") and not word.endswith(("ee", "ye")) and groups > 1:
        groups -= 1
    return groups


def comparison_forms(base, exception_forms):
    """The comparative and superlative of a one-word adjective, as (form, "comparative" or
    "superlative") pairs: those WordNet's exception list gives (bigger, happier, better,
    elder), else, for an adjective of one syllable or of two ending in y, the regular
    spelling (taller, larger, easier; tallest). Longer adjectives take more and most."""
    if not base.isalpha():
        return []
    forms = [(form, "superlative" if form.endswith("st") else "comparative") for form in exception_forms(base)]
    syllables = _syllables(base)
    if not forms and (syllables == 1 or (syllables == 2 and base.endswith("y"))):
        if base.endswith("e"):
            stem = base[:-1]
        elif len(base) > 1 and base.endswith("y") and base[-2] not in VOWELS:
            stem = base[:-1] + "i"
        else:
            stem = base
        forms = [(stem + "er", "comparative"), (stem + "est", "superlative")]
    return forms
