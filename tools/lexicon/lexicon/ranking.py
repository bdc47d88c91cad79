"""Ranks the Japanese candidates of one reading (an English key and its category): a
score from the EDICT tags, sense and gloss positions, the frequency of the candidate's
kanji and FreeDict's agreement; the backing of FreeDict, the (P) mark and message pairs;
the cut-offs; an order among the kept ones by the kanji's newspaper ranks, the word's
newspaper frequency band, adverbs written in kana and the WordNet senses the candidate's
EDICT sense shares synonyms with; and the FinePOS weight from WordNet's counts."""

import math
from dataclasses import dataclass, field, fields

from lexicon.japanese import is_kana

REGISTER_TAGS = frozenset("arch obs obsc rare vulg sl derog poet joc dated litf net-sl chn male fem".split())
IDIOM_TAGS = frozenset({"id", "yoji", "proverb"})
POLITE_TAGS = frozenset({"hon", "hum", "pol"})
IRREGULAR_SPELLING = frozenset({"iK", "ik", "oK", "ok", "io"})
OBSOLETE_TAGS = frozenset({"arch", "obs", "obsc", "vulg", "derog"})

# A candidate whose EDICT sense shares a synonym with the WordNet senses that take all of an
# English word's counted uses moves up this much among the kept ones: the commonest sense first.
SYNSET_WEIGHT = 1.0
KEEP_MARGIN = 2.0
KEEP_FLOOR = 1.5
BACKED_FLOOR = 0.5
# A word that has no reading of a part of speech keeps the best candidate of that part of
# speech down to GAP_FLOOR: a weak translation lets the analysis read the word at all.
GAP_FLOOR = 0.0
# Such a word is an everyday one when WordNet counts its tagged uses in the part of speech or
# its own glosses use it at least GAP_GLOSS_USES times: the gaps of rare words stay open.
GAP_GLOSS_USES = 10
# A kanji ranked below COMMON_KANJI_RANK in the newspapers marks a word that
# everyday text writes otherwise or seldom uses: 綺麗 (綺 ranks 2,413) after きれい, 喰う after 食う.
COMMON_KANJI_RANK = 800
RARE_KANJI_WEIGHT = 1.0
MAX_CANDIDATES = 10
# A candidate whose written form a newspaper word-frequency list holds moves up among the kept
# ones by up to NEWSPAPER_WEIGHT, less for each later band of 500 words (the list has 48):
# of two kept words close in score, the one newspapers write more often first.
NEWSPAPER_WEIGHT = 0.5
NEWSPAPER_BANDS = 48
# An adverb written in kana alone moves up among the kept ones by this much, the first place
# among them: everyday Japanese writes its common adverbs in kana (とても, すぐ, もう), and a
# kanji adverb a little ahead by the glosses is the more formal word.
KANA_ADVERB_WEIGHT = 1.0
# A word that message pairs (an English message and its Japanese) tie to the reading's English
# word by a Dice coefficient this high is backed: a source beside the glosses that offer it.
BACKING_ASSOCIATION = 0.02
READING_FLOOR = 3.0
COUNTED_READING_FLOOR = 2.0


@dataclass
class Candidate:
    """One Japanese word offered for a reading by one EDICT gloss."""
    japanese: object            # JapaneseWord
    common: bool = False        # (P)
    sense: int = 1              # sense number
    gloss: int = 1              # gloss number within the sense
    glosses: int = 1            # glosses in the sense
    misc: frozenset = frozenset()
    fields: frozenset = frozenset()
    spelling: frozenset = frozenset()
    dialect: bool = False
    qualified: bool = False
    from_noun_verb: bool = False  # a verb made from an n,vs noun
    single_word: bool = True
    frequency: int = 0          # EDICT headwords holding the candidate's stem
    freedict_sense: int = 0     # the FreeDict sense listing it, 0 when none does
    kanji_rank: int = 0         # its rarest kanji's newspaper rank (kanjidic.rarest_rank)
    association: float = 0.0    # its Dice coefficient with the English word in message pairs
    synset_share: float = 0.0   # the share of WordNet's tagged uses of the English word that fall
                                # to the senses its EDICT sense shares a synonym with
    newspaper_band: int = 0     # the 500-word band of a newspaper frequency list holding it, 0: none
    extra: dict = field(default_factory=dict)  # what the reading carries on: frame, object

    def with_changes(self, **changes):
        """A copy with the given fields changed: dataclasses.replace without its per-call
        field walk, which the builder's millions of copies cannot afford."""
        if not changes.keys() <= _CANDIDATE_FIELDS:
            raise TypeError(f"no Candidate fields {sorted(changes.keys() - _CANDIDATE_FIELDS)}")
        copy = object.__new__(Candidate)
        copy.__dict__.update(self.__dict__, **changes)
        return copy

    @property
    def backed(self):
        return self.common or self.freedict_sense > 0 or self.association >= BACKING_ASSOCIATION

    @property
    def obsolete(self):
        return bool(self.misc & OBSOLETE_TAGS)


_CANDIDATE_FIELDS = frozenset(f.name for f in fields(Candidate))


def score(candidate, katakana_penalty=False):
    value = 3.0 if candidate.common else 0.0
    value -= 0.7 * min(candidate.sense - 1, 4) + 0.5 * min(candidate.gloss - 1, 4)
    value -= 0.15 * max(0, candidate.glosses - 3)
    if candidate.glosses == 1:
        value += 0.3
    value += 0.6 * math.log10(1 + candidate.frequency)
    if candidate.freedict_sense:
        value += 1.5 + (0.5 if candidate.freedict_sense == 1 else 0.0)
    if candidate.misc & REGISTER_TAGS or candidate.dialect or (candidate.single_word and candidate.misc & IDIOM_TAGS):
        value -= 2.5
    if candidate.misc & POLITE_TAGS:
        value -= 1.5
    if candidate.spelling & IRREGULAR_SPELLING:
        value -= 1.5
    if candidate.fields:
        value -= 1.0
    if "abbr" in candidate.misc:
        value -= 0.5
    if katakana_penalty:
        value -= 1.5
    if candidate.qualified:
        value -= 0.3
    if candidate.from_noun_verb:
        value -= 0.5
    return value


def rare_kanji_penalty(candidate):
    """What a candidate's rarest kanji takes from its place among the kept ones: nothing for
    kana and the common kanji, then the logarithm of how far the rank lies past them.
    Nouns keep their place: a noun of rare kanji is as often the exact word (鍵, 籠)."""
    if candidate.kanji_rank <= COMMON_KANJI_RANK or candidate.japanese.category == "N":
        return 0.0
    return RARE_KANJI_WEIGHT * math.log10(candidate.kanji_rank / COMMON_KANJI_RANK)


def newspaper_gain(candidate):
    """What a candidate's newspaper band gains: NEWSPAPER_WEIGHT for the first band, down to
    nothing past the last."""
    if not candidate.newspaper_band:
        return 0.0
    return NEWSPAPER_WEIGHT * max(0.0, 1.0 - (candidate.newspaper_band - 1) / NEWSPAPER_BANDS)


def kana_adverb_gain(candidate):
    """What an adverb written in kana alone gains."""
    word = candidate.japanese
    return KANA_ADVERB_WEIGHT if word.category == "ADV" and is_kana(word.stored) else 0.0


def placement(candidate):
    """What a candidate's place among the kept ones gains beside its score: the share of the
    English word's uses its sense stands for and the kana adverb's gain, less the rare-kanji
    penalty."""
    return SYNSET_WEIGHT * candidate.synset_share - rare_kanji_penalty(candidate) + kana_adverb_gain(candidate)


def by_everyday_use(scored, first_stays=False):
    """Kept (score, candidate) pairs in the order of their scores with their placement and
    newspaper band's gain: the placement orders what the floors kept and never drops a
    candidate. With first_stays the band orders only the words after the first, which the
    glosses and the senses choose (newspapers favour formal words: 購入 before 買う)."""
    def key(pair):
        return order_key((pair[0] + placement(pair[1]) + newspaper_gain(pair[1]), pair[1]))
    if not first_stays:
        return sorted(scored, key=key)
    ordered = sorted(scored, key=lambda pair: order_key((pair[0] + placement(pair[1]), pair[1])))
    return ordered[:1] + sorted(ordered[1:], key=key)


def order_key(pair):
    """The order of scored (score, candidate) pairs: the best score first; among equal
    scores an i-adjective, the word that stands as a predicate by itself (青い before 青),
    then the texts in order."""
    value, candidate = pair
    return (-value, candidate.japanese.category != "ADJ", candidate.japanese.stored, candidate.japanese.category)


def rank(candidates, is_katakana, floor=KEEP_FLOOR, backed_floor=BACKED_FLOOR):
    """The kept candidates of one reading, best first, each with its score: the best
    candidate of each stored text, those within the margin of the best and above the
    floor, then the backed ones (marked common, or listed by FreeDict too) outside the
    margin down to a lower floor, no katakana word below a common native one among them; at
    most ten, in the order of order_key. The backed ones widen the analysis's choice without
    taking first place from the best. is_katakana tells a katakana-only word; floor and
    backed_floor lower the two floors for a word that has no reading otherwise."""
    if not candidates:
        return []
    common_native = any(c.common and not is_katakana(c.japanese.stored) for c in candidates)
    by_text = {}
    obsolete_only = {}
    for candidate in candidates:
        value = score(candidate, common_native and is_katakana(candidate.japanese.stored))
        key = (candidate.japanese.stored, candidate.japanese.category)
        obsolete_only[key] = obsolete_only.get(key, True) and candidate.obsolete
        if key not in by_text or value > by_text[key][0]:
            by_text[key] = (value, candidate)
    scored = [(value, candidate) for key, (value, candidate) in by_text.items() if not obsolete_only[key]]
    if not scored:
        return []
    scored.sort(key=order_key)
    best = scored[0][0]
    kept_floor = max(best - KEEP_MARGIN, floor)
    within = [(value, candidate) for value, candidate in scored if value >= kept_floor]
    backed = [(value, candidate) for value, candidate in scored
              if backed_floor <= value < kept_floor and candidate.backed
              and not (common_native and is_katakana(candidate.japanese.stored))]
    return (within + backed)[:MAX_CANDIDATES]


def reading_kept(best_score, counted, backed=False):
    """Whether a reading stays: a best score of 3.0, or 2.0 when WordNet counts the pair or
    the best candidate is backed by (P) or FreeDict."""
    return best_score >= (COUNTED_READING_FLOOR if counted or backed else READING_FLOOR)


def finepos_weight(count, top_count, words=1, freedict_only=False):
    """The FinePOS weight: 0 for the lemma's dominant part of speech, down to -2048 for a
    rare one; -512 for a reading only FreeDict gives; +128 per extra word of the key."""
    if freedict_only:
        weight = -512
    elif top_count <= 0:
        weight = 0
    else:
        weight = round(1024 * math.log10((count + 1) / (top_count + 1)))
        weight = max(-2048, min(0, weight))
    return weight + 128 * (words - 1)
