"""Gathers the readings EDICT offers: every gloss reversed into English keys, each key with
the category its sense gives (noun, adjective, adverb, a verb of the English side's
transitivity, a verb with a preposition or particle, the stative adjective of "to be X"),
and for each reading the Japanese candidates with what ranking needs to know of them."""

from dataclasses import dataclass
from functools import cached_property

from lexicon import japanese as jp
from lexicon.ranking import Candidate
from lexicon.reversal import reverse_gloss

PREPOSITIONS = frozenset("at after for from into of to toward upon with without against like than".split())
VI_PREPOSITIONS = frozenset("on in about through by".split())
PARTICLES = frozenset("away back forward apart together up down out off over".split())
VT_PARTICLES = frozenset("on in about through".split())

TRANSITIVE_FRAMES = frozenset({8, 9, 10, 11, 14, 15, 20, 21})
INTRANSITIVE_FRAMES = frozenset({1, 2, 4, 22})
REPORTING_FRAME = 26

FIELD_DOMAINS = {
    "comp": "computers", "med": "medical", "anat": "medical", "law": "legal", "math": "math",
    "chem": "chemistry", "physics": "physics", "biol": "biology", "bot": "plant", "zool": "zoology",
    "finc": "finance", "econ": "finance", "bus": "finance", "mil": "military", "music": "music",
    "sports": "sports", "sumo": "sports", "MA": "sports", "baseb": "baseball", "golf": "golf",
    "archit": "architecture", "geol": "earth_science", "ling": "grammar", "food": "food",
    "Buddh": "religion", "Shinto": "religion", "Christn": "religion", "engr": "mechanical_eng",
    "mech": "mechanical_eng", "elec": "electrical_eng", "astron": "science", "mahj": "entertain",
    "shogi": "entertain", "hanaf": "entertain",
}

WORDNET_POS = {"N": "n", "ADJ": "a", "ADJ04": "a", "ADV": "r"}


@dataclass(frozen=True)
class Reading:
    """An English key and the category it is read in: the FinePOS it becomes."""
    headword: str
    pos: str          # category name; proper nouns are N with kind "proper"
    first: str = ""   # K1: a particle or preposition
    second: str = ""  # K2
    kind: str = ""    # "proper" for a proper noun

    @cached_property
    def phrase(self):
        """The headword with its keys: look at."""
        return " ".join(word for word in (self.headword, self.first, self.second) if word)

    @property
    def wordnet_pos(self):
        return "v" if self.pos.startswith(("VI", "VT")) else WORDNET_POS.get(self.pos, "")


def stem_frequencies(headwords, stems, longest=6):
    """For each stem, the number of headwords that hold it."""
    wanted = {stem for stem in stems if stem}
    counts = dict.fromkeys(wanted, 0)
    for headword in headwords:
        seen = set()
        for start in range(len(headword)):
            for end in range(start + 1, min(len(headword), start + longest) + 1):
                piece = headword[start:end]
                if piece in wanted and piece not in seen:
                    seen.add(piece)
                    counts[piece] += 1
    return counts


class ReadingCollector:
    """Collects the candidates of every reading from the lexemes of EDICT."""

    def __init__(self, wordnet, freedict):
        self.wordnet = wordnet
        self.freedict = freedict
        self.readings = {}

    def add(self, reading, candidate):
        self.readings.setdefault(reading, []).append(candidate)

    def collect(self, lexemes):
        for lexeme in lexemes:
            for sense in lexeme.senses:
                self._sense(lexeme, sense)
        return self.readings

    def _sense(self, lexeme, sense):
        tags = sense.pos
        if set(tags) & {"pref", "suf", "ctr", "n-pref", "n-suf"}:
            return
        if "exp" in tags:
            taken = [tag for tag in tags if tag != "exp"][-1:]
            if not taken:
                return  # a bare expression only proposes rows for the hand phrase list
            tags = tuple(taken) + tuple(t for t in tags if t in ("vt", "vi"))
        written = lexeme.japanese(sense)
        spelling = next((line.spelling for line in lexeme.lines if line.kanji == written), frozenset())
        # The English words the sense's glosses give, as nouns and as verbs ("to eat": eat),
        # which the ranking compares with WordNet's synonyms.
        keys = frozenset(key.text.lower() for gloss in sense.glosses for verb in (False, True)
                         for key in reverse_gloss(gloss, verb))
        for number, gloss in enumerate(sense.glosses, 1):
            base = Candidate(None, lexeme.common, sense.number, number, len(sense.glosses), sense.misc,
                             sense.fields, spelling, bool(sense.dialects),
                             extra={"written": written, "sense_keys": keys})
            self._gloss(lexeme, tags, written, gloss, base)

    def _gloss(self, lexeme, tags, written, gloss, base):
        for tag in tags:
            if tag in jp.NOUN_TAGS or tag in jp.ADJECTIVE_TAGS or tag in jp.ADVERB_TAGS:
                self._nominal(lexeme, tag, tags, written, gloss, base)
            elif tag in jp.VERB_TAGS:
                word = jp.japanese_word(written, tag)
                if word is not None:
                    self._verb(lexeme, tags, word, gloss, base)

    def _multi_word_allowed(self, lexeme, tags, key, pos):
        return lexeme.common or "exp" in tags or bool(self.freedict.translations(key, pos))

    def _nominal(self, lexeme, tag, tags, written, gloss, base):
        word = jp.japanese_word(written, tag)
        if word is None:
            return
        for key in reverse_gloss(gloss, verb=False):
            if key.loan:
                continue
            candidate = base.with_changes(japanese=word, qualified=key.qualified, single_word=" " not in key.text)
            if tag in jp.NOUN_TAGS:
                if not self._multi_word_allowed(lexeme, tags, key.text, "n") and " " in key.text:
                    continue
                proper = key.text[0].isupper()
                self.add(Reading(key.text, "N", kind="proper" if proper else ""), candidate)
                if tag in ("n-t", "n-adv") and not proper:
                    self.add(Reading(key.text, "ADV"), candidate.with_changes(japanese=jp.JapaneseWord(
                        word.stored, "ADV", word.form, word.stem)))
                if "vs" in tags and " " not in key.text and self.wordnet.has(key.text, "v"):
                    verb = jp.japanese_word(written, "vs")
                    for pos in self._english_verb_categories(key.text, tags):
                        self.add(Reading(key.text, pos), candidate.with_changes(japanese=verb, from_noun_verb=True,
                                                                 extra=dict(base.extra, transitive=True)))
            elif self._adjective_with_preposition(tag, key.text):
                adjective, preposition = key.text.split()
                self.add(Reading(adjective, "ADJ04", preposition), candidate)
            elif " " not in key.text or self._multi_word_allowed(lexeme, tags, key.text, "a"):
                self.add(Reading(key.text, "ADV" if tag in jp.ADVERB_TAGS else "ADJ"), candidate)

    def _adjective_with_preposition(self, tag, key):
        """"fond of": an adjective WordNet knows and the preposition it takes."""
        words = key.split()
        return tag in jp.ADJECTIVE_TAGS and len(words) == 2 and words[1] in PREPOSITIONS | VI_PREPOSITIONS \
            and self.wordnet.has(words[0], "a")

    def _english_verb_categories(self, verb, tags):
        """VT01 and VI01 as WordNet's frames give them for the English verb, else as the
        Japanese verb's transitivity does (both when it says neither or both)."""
        frames = self.wordnet.verb_frames(verb)
        found = []
        if frames & TRANSITIVE_FRAMES:
            found.append("VT01")
        if frames & INTRANSITIVE_FRAMES:
            found.append("VI01")
        if REPORTING_FRAME in frames:
            found.append("VI05")
        if found:
            return found
        vt, vi = "vt" in tags, "vi" in tags
        return ["VT01"] if vt and not vi else ["VI01"] if vi and not vt else ["VT01", "VI01"]

    def _verb(self, lexeme, tags, word, gloss, base):
        japanese_transitive = "vt" in tags or "vi" not in tags
        for key in reverse_gloss(gloss, verb=True):
            candidate = base.with_changes(japanese=word, qualified=key.qualified, single_word=" " not in key.text,
                                extra=dict(base.extra, transitive=japanese_transitive,
                                           object=key.object, genitive="を" in word.stem))
            if key.stative:
                stative = jp.stative(word)
                if stative is not None and self._is_adjective_like(key.stative):
                    self.add(Reading(key.stative, "ADJ"), candidate.with_changes(japanese=stative, single_word=True))
                continue
            words = key.text.split()
            if len(words) == 1:
                for pos in self._english_verb_categories(words[0], tags):
                    self.add(Reading(words[0], pos), candidate)
            elif self._multi_word_allowed(lexeme, tags, key.text, "v"):
                self._phrasal(words, key, candidate, japanese_transitive)

    def _particle_verb_categories(self, verb, particle, japanese_transitive):
        """VT07 (give it up) and VI01 (give up) as WordNet's frames of the phrase give
        them, else as the Japanese verb's transitivity does."""
        frames = self.wordnet.verb_frames(f"{verb} {particle}")
        found = (["VT07"] if frames & TRANSITIVE_FRAMES else []) + (["VI01"] if frames & INTRANSITIVE_FRAMES else [])
        return found or (["VT07"] if japanese_transitive else ["VI01"])

    def _is_adjective_like(self, word):
        return self.wordnet.has(word, "a") or word.endswith(("ed", "en"))

    def _phrasal(self, words, key, candidate, japanese_transitive):
        """"to V P": a verb with a preposition (VI03, VT03), a particle (VT07, or VI01 on
        the headword "V P"), or both (VI04, VT07e)."""
        verb, rest = words[0], words[1:]
        if len(rest) > 2 or not self.wordnet.has(verb, "v"):
            return
        prepositions = PREPOSITIONS | (VI_PREPOSITIONS if not japanese_transitive else frozenset())
        particles = PARTICLES | (VT_PARTICLES if japanese_transitive else frozenset())
        if len(rest) == 1 and rest[0] in prepositions:
            pos = "VT03" if key.inner_object else "VI03"
            self.add(Reading(verb, pos, rest[0]), candidate.with_changes(extra=dict(candidate.extra, preposition=rest[0])))
        elif len(rest) == 1 and rest[0] in particles:
            for pos in self._particle_verb_categories(verb, rest[0], japanese_transitive):
                if pos == "VT07":
                    self.add(Reading(verb, "VT07", rest[0]), candidate)
                else:
                    self.add(Reading(f"{verb} {rest[0]}", "VI01"), candidate)
        elif len(rest) == 2 and rest[0] in particles | VT_PARTICLES and rest[1] in prepositions | VI_PREPOSITIONS:
            pos = "VT07e" if japanese_transitive and key.object else "VI04"
            self.add(Reading(verb, pos, rest[0], rest[1]),
                     candidate.with_changes(extra=dict(candidate.extra, preposition=rest[1])))
