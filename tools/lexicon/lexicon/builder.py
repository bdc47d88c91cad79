"""Builds the entries of the system dictionary from the readings: ranks each reading's
candidates, applies the overrides, gives each FinePOS its code strings, weight, domains
and semantic sets, and adds the inflected forms of verbs and the plurals the analysis
cannot find as members of the base form's CF group."""

from dataclasses import dataclass, field, replace

from lexicon import english, ipadic, japanese as jp, kanjidic, profiles, ranking
from lexicon.errors import HandRowError
from lexicon.model import Entry, FinePOS, Paraphrase
from lexicon.ranking import Candidate
from lexicon.readings import (FIELD_DOMAINS, PREPOSITIONS, VI_PREPOSITIONS, Reading, ReadingCollector,
                              stem_frequencies)

PARAPHRASE_WEIGHT_STEP = -256
DERIVED_ADVERB_PENALTY = 1.0
MISSING_FROM_WORDNET_PENALTY = 1.0
# A word the hand rows make a pronoun (mine) is read as the pronoun before the sources'
# noun of the same spelling (鉱山): the noun's reading weighs this much less.
PRONOUN_CATEGORIES = frozenset({"PRN", "POS2"})
PRONOUN_NOUN_PENALTY = 1024
# A word WordNet counts as an adjective at least this share as often as a noun (right: 69
# against 82, light: 45 against 117) is read as the adjective before the count noun of the
# same spelling, so that a bare predicate after be (he is right, the box is light) gets the
# adjective: a singular count noun there would want an article. A plain adjective written in
# the hand rows is an everyday word whatever WordNet counts (kind: 6 against 126), and is
# read before the noun too.
ADJECTIVE_OVER_NOUN_SHARE = 0.25
# The words message pairs tie to a reading's English word that join its candidates after the
# glosses' own: at most MESSAGE_WORDS of them, each sharing MESSAGE_SHARED pairs at least.
MESSAGE_WORDS = 10
MESSAGE_SHARED = 3
DOMAIN_SCORE = 1
# The words FreeDict and the message pairs add to a reading come after this many of the
# glosses' own words and before the rest: backed by a second source, they are likelier than
# the glosses' weakest words.
OWN_FIRST = 6

# FreeDict writes some words with the ending a sentence gives them: a suru verb with する
# (予約する), a na- or no-adjective with な or の (静かな, 木製の), the adverb of a na-adjective
# with に (静かに). (ending, the EDICT class of the word before it, what that word becomes.)
FREEDICT_ENDINGS = (("する", "Vsu", lambda word: word), ("な", "NAna", lambda word: word),
                    ("の", "NAno", lambda word: word), ("に", "NAna", jp.adverb_of))

# WordNet's lexicographer names that the grammar names otherwise.
LEXNAME_CATEGORIES = {
    "person": "human", "location": "place", "act": "action", "body": "body_part",
    "object": "natural_object", "phenomenon": "nat_phenom", "group": "human_group", "Tops": "entity",
}
SPEAKING_LEXNAMES = frozenset({"verb.communication", "verb.cognition", "verb.emotion", "verb.perception"})
PROPER_NOUN_SETS = "N townname personname product"
# Kinds of things a verb's sense may ask of its object, by the WordNet lemmas above them: a
# noun whose everyday senses fall under one of the lemmas takes the grammar's category too
# (a piano is an instrument, so "play the piano" can choose the sense that wants one).
FRAME_CATEGORIES = (
    ("instrument", frozenset({"musical instrument"})),
    ("drug", frozenset({"drug", "medicine", "pill"})),
    ("shop", frozenset({"mercantile establishment", "shop"})),
    ("organization", frozenset({"enterprise", "company", "business"})),
    ("vehicle", frozenset({"conveyance"})),
    ("sportevent", frozenset({"sport"})),
    ("game", frozenset({"game", "board game", "card game"})),
    ("clothing", frozenset({"clothing", "headdress", "footwear"})),
    ("meeting", frozenset({"meeting", "social gathering"})),
    ("exam", frozenset({"examination"})),
    ("language", frozenset({"language"})),
    ("disease", frozenset({"disease", "illness"})),
    ("time", frozenset({"time period", "time unit"})),
    ("money", frozenset({"money"})),
    ("promise", frozenset({"promise"})),
    ("hat_like", frozenset({"headdress"})),
    ("shoe_like", frozenset({"footwear"})),
    ("glasses_like", frozenset({"spectacles"})),
    ("drink", frozenset({"beverage"})),
    ("trousers_like", frozenset({"trouser", "skirt"})),
    ("phone_device", frozenset({"telephone"})),
    ("award", frozenset({"award", "prize"})),
    ("graphics", frozenset({"photograph"})),
    ("pain_disease", frozenset({"symptom"})),
    ("doctor", frozenset({"medical practitioner"})),
    ("talk", frozenset({"speech act"})),
    ("book_part", frozenset({"page"})),
    ("flower", frozenset({"flower"})),
    ("study", frozenset({"lesson", "course of study"})),
    ("law", frozenset({"law", "rule", "regulation"})),
    ("jewelry", frozenset({"jewelry"})),
    ("glove_like", frozenset({"glove"})),
    ("dog", frozenset({"domestic dog"})),
    ("cat", frozenset({"true cat"})),
)


@dataclass
class BuildInputs:
    lexemes: list
    freedict: object
    wordnet: object
    irregular_verbs: dict = field(default_factory=dict)   # base -> english.VerbForms
    irregular_plurals: dict = field(default_factory=dict)  # singular -> plural
    plural_rows: object = None                              # english.PluralRows
    overrides: dict = field(default_factory=dict)          # (key, category) -> handrows.Override
    hand_readings: list = field(default_factory=list)      # handrows.HandReading
    mass_nouns: set = field(default_factory=set)           # nouns that take no plural
    left_out: set = field(default_factory=set)             # (key, category) the dictionary leaves out
    kanji_ranks: dict = field(default_factory=dict)        # kanji -> newspaper rank (KANJIDIC)
    corpus_words: object = None                        # ipadic.CorpusWords, if read
    message_evidence: object = None                        # message_evidence.MessageEvidence, if read
    text_counts: dict = field(default_factory=dict)        # Japanese word key -> count in real text
    newspaper_bands: dict = field(default_factory=dict)    # written form -> newspaper band (1 up)


@dataclass
class BuildReport:
    readings: int = 0
    dropped: int = 0
    gaps_filled: int = 0   # readings below the floor kept for words that had no other
    freedict_alone: int = 0  # readings of words that had no other made of FreeDict's EDICT words
    parts_filled: int = 0  # weak readings kept for words with no reading of their part of speech
    # Paraphrases by where their word comes from: "EDICT", "FreeDict", "message pairs", "hand rows" and
    # "sources after a hand row" (the sources' words a hand-written reading keeps after its own).
    paraphrases: dict = field(default_factory=dict)

    def count(self, source, number=1):
        self.paraphrases[source] = self.paraphrases.get(source, 0) + number


def _added(candidate):
    """Whether FreeDict or the message pairs added the candidate after the glosses' own."""
    return bool(candidate.extra.get("freedict_added") or candidate.extra.get("message_added"))


def _word_keys(finepos):
    """K1 and K2 of a FinePOS when they are words (particles, prepositions), else empty."""
    return tuple(key if key[:1].islower() else "" for key in finepos.subpos[1:3])


class Builder:
    def __init__(self, inputs, semantic_names=None):
        self.inputs = inputs
        self.semantic_names = semantic_names  # the grammar's semantic category names, if known
        self.report = BuildReport()
        self._by_written = None
        self._by_kana = None
        self.alone = set()  # the ranked readings FreeDict's words make alone, which entries() adds last
        self.weak = set()   # the weak readings of words with none of their part of speech, added after those

    # -- readings and their candidates -------------------------------------------------

    def _frequencies(self, readings):
        stems = {c.japanese.stem for candidates in readings.values() for c in candidates}
        headwords = {line.kanji for lexeme in self.inputs.lexemes for line in lexeme.lines}
        return stem_frequencies(headwords, stems)

    def _with_evidence(self, reading, candidates, frequencies):
        freedict, wordnet = self.inputs.freedict, self.inputs.wordnet
        pos = "v" if reading.pos.startswith(("VI", "VT")) else reading.wordnet_pos
        lacking = " " not in reading.headword and pos and not wordnet.has(reading.headword, pos)
        forms = self._english_forms(reading.headword)
        found = []
        for candidate in candidates:
            written = candidate.extra.get("written", candidate.japanese.form)
            sense = freedict.lists(reading.phrase, pos, written) or \
                freedict.lists(reading.phrase, pos, candidate.japanese.form)
            penalty = MISSING_FROM_WORDNET_PENALTY if lacking else 0.0
            found.append(candidate.with_changes(frequency=frequencies.get(candidate.japanese.stem, 0),
                                 freedict_sense=sense, extra=dict(candidate.extra, penalty=penalty),
                                 kanji_rank=self._kanji_rank(candidate.japanese.stem),
                                 newspaper_band=self.inputs.newspaper_bands.get(written, 0),
                                 association=self._association(forms, written),
                                 synset_share=self._synset_share(reading, pos, candidate)))
        return found

    def _synset_share(self, reading, pos, candidate):
        """The share of WordNet's tagged uses of the reading's headword (one added to each
        sense's count) that fall to the senses sharing a synonym with the glosses of the
        candidate's EDICT sense; none when WordNet gives the headword one sense, which
        leaves no sense to choose."""
        keys = candidate.extra.get("sense_keys")
        if not keys or not pos:
            return 0.0
        headword = reading.headword.lower()
        synsets = self.inputs.wordnet.lemma_synsets(headword, pos)
        if len(synsets) < 2:
            return 0.0
        weights = [count + 1 for count in self.inputs.wordnet.sense_counts(headword, pos)]
        matched = sum(weight for synset, weight in zip(synsets, weights)
                      if any(word != headword and word in keys for word in synset.words))
        return matched / sum(weights)

    def _english_forms(self, headword):
        """The forms of a one-word headword that English text writes (book, books, booked,
        booking, and WordNet's irregular ones); none for a phrase."""
        if " " in headword:
            return ()
        wordnet = self.inputs.wordnet
        return {headword, english.third_person(headword), english.past(headword), english.gerund(headword),
                *wordnet.irregular_forms(headword, "v"), *wordnet.irregular_forms(headword, "n")}

    def _association(self, forms, written):
        evidence = self.inputs.message_evidence
        return evidence.association(forms, written) if evidence is not None and forms else 0.0

    def _kanji_rank(self, stem):
        """The newspaper rank of the stem's rarest kanji; 0 when no KANJIDIC was read."""
        ranks = self.inputs.kanji_ranks
        return kanjidic.rarest_rank(stem, ranks) if ranks else 0

    def _derived_adverbs(self, readings):
        """The adverbs of adjectives translated by i- or na-adjectives (quickly: 速ku)."""
        for reading, candidates in list(readings.items()):
            if reading.pos != "ADJ":
                continue
            for adverb in self.inputs.wordnet.pertainym_adverbs(reading.headword):
                if not adverb.endswith("ly"):
                    continue
                for candidate in candidates:
                    word = jp.adverb_of(candidate.japanese)
                    if word is not None:
                        readings.setdefault(Reading(adverb, "ADV"), []).append(
                            candidate.with_changes(japanese=word, extra=dict(candidate.extra, derived=True)))

    def _edict_word(self, written, fits, by_kana=False):
        """The EDICT word of a written form in the first class that fits, with its tags; with
        by_kana, a kana form no line writes is read as the lexemes read in that kana are
        (きれい: 綺麗), still written in kana. A form no line writes that ends as FREEDICT_ENDINGS
        say is the EDICT word before its ending, in the class the ending gives it."""
        found = self._written_word(written, fits, by_kana)
        for ending, category, as_used in FREEDICT_ENDINGS:
            if found is not None:
                break
            if written.endswith(ending) and len(written) > len(ending):
                found = self._written_word(written[:-len(ending)],
                                           lambda word: word.category == category and fits(as_used(word)), by_kana)
                if found is not None:
                    found = (as_used(found[0]),) + found[1:]
        return found

    def _written_word(self, written, fits, by_kana):
        """The EDICT word of a form that a line writes (or reads, with by_kana), in the first
        class that fits, with its tags."""
        for lexeme in self._lexemes_of(written) or (self._lexemes_read(written) if by_kana else []):
            for sense in lexeme.senses:
                for tag in sense.pos:
                    word = jp.japanese_word(written, tag)
                    if word is not None and fits(word):
                        return word, lexeme, sense.pos
        return None

    def _freedict_readings(self, readings):
        """Readings of FreeDict headwords that the reversal missed, from the listed words
        that are EDICT words of an agreeing class: marked, and weighted as FreeDict's."""
        wordnet = self.inputs.wordnet
        for key, articles in sorted(self.inputs.freedict.entries.items()):
            for article in articles:
                headword = article.headword
                if " " in headword or not headword.isalpha() or headword[:1].isupper():
                    continue
                for pos, probe in self._freedict_categories(headword, article.pos):
                    reading = Reading(headword, pos)
                    if reading in readings:
                        continue
                    for number, words in enumerate(article.senses, 1):
                        for written in words:
                            found = self._edict_word(written, lambda w: self._fits(probe, w))
                            if found is not None:
                                word, lexeme, tags = found
                                readings.setdefault(reading, []).append(Candidate(
                                    word, False, freedict_sense=number, extra={
                                        "written": written, "freedict_only": True,
                                        "transitive": "vt" in tags or "vi" not in tags}))
                    if reading in readings and not wordnet.has(headword, reading.wordnet_pos):
                        del readings[reading]

    def _freedict_words(self, readings):
        """The words FreeDict lists for a reading the glosses gave that the glosses did not
        offer, as EDICT words of an agreeing class: candidates of their own, which rank after
        the glosses' words, so that the reading's choice widens without a new first word
        (they stand alone only when none of the glosses' words is kept)."""
        for reading, candidates in readings.items():
            pos = reading.wordnet_pos
            if reading.kind == "proper" or not pos or all(c.extra.get("freedict_only") for c in candidates):
                continue
            offered = {c.extra.get("written", c.japanese.form) for c in candidates} | \
                {c.japanese.form for c in candidates}
            for number, written in self.inputs.freedict.translations(reading.phrase, pos):
                if written in offered:
                    continue
                offered.add(written)
                found = self._edict_word(written, lambda w: self._fits(reading, w), by_kana=True)
                if found is not None:
                    word, lexeme, tags = found
                    candidates.append(Candidate(word, lexeme.common, freedict_sense=number, extra={
                        "written": written, "freedict_added": True,
                        "transitive": "vt" in tags or "vi" not in tags}))

    def _message_words(self, readings):
        """The EDICT words of the reading's class that message pairs tie to its English word
        strongly enough to back them and that the reading did not offer: candidates of their
        own, which rank after the glosses' words as FreeDict's added ones do. A reading with
        a particle or a preposition (take off, run into) takes none: the pairs tie words to
        the verb alone, whose senses are not the phrase's."""
        evidence = self.inputs.message_evidence
        if evidence is None:
            return
        for reading, candidates in readings.items():
            forms = self._english_forms(reading.headword)
            if reading.kind == "proper" or not reading.wordnet_pos or not forms or reading.first or \
                    all(c.extra.get("freedict_only") for c in candidates):
                continue
            offered = {c.extra.get("written", c.japanese.form) for c in candidates} | \
                {c.japanese.form for c in candidates}
            added = 0
            for written, _ in evidence.translations(forms, MESSAGE_SHARED, ranking.BACKING_ASSOCIATION):
                if added == MESSAGE_WORDS:
                    break
                if written in offered:
                    continue
                found = self._edict_word(written, lambda w: self._fits(reading, w))
                if found is not None:
                    word, lexeme, tags = found
                    offered.add(written)
                    added += 1
                    candidates.append(Candidate(word, lexeme.common, extra={
                        "written": written, "message_added": True,
                        "transitive": "vt" in tags or "vi" not in tags}))

    @staticmethod
    def _freedict_categories(headword, pos):
        """(category, reading whose class a Japanese word must fit) for a FreeDict article."""
        if pos == "n":
            return [("N", Reading(headword, "N"))]
        if pos == "a":
            return [("ADJ", Reading(headword, "ADJ"))]
        if pos == "r":
            return [("ADV", Reading(headword, "ADV"))]
        if pos == "v":
            return [("VT01", Reading(headword, "VT01"))]
        return []

    def _plural_glosses(self, readings):
        """The noun readings of plurals whose singular is a noun of its own (EDICT glosses
        図書 "books"): the analysis takes such a plural back to its singular, whose everyday
        word serves it. A plural that WordNet lists as a noun of its own (glasses, arms)
        keeps its reading."""
        singulars = {r.headword for r in readings if r.pos == "N" and r.kind != "proper"}
        singulars |= {h.headword for h in self.inputs.hand_readings if h.finepos.pos == "N"}
        plurals = {self.inputs.irregular_plurals.get(s) or english.third_person(s) for s in singulars}
        return {r for r in readings if r.pos == "N" and r.kind != "proper" and r.headword in plurals
                and not self.inputs.wordnet.has(r.headword, "n")}

    def collect(self):
        readings = ReadingCollector(self.inputs.wordnet, self.inputs.freedict).collect(self.inputs.lexemes)
        self._derived_adverbs(readings)
        self._freedict_readings(readings)
        self._freedict_words(readings)
        self._message_words(readings)
        lower = {reading.headword for reading in readings if not reading.headword[:1].isupper()}
        plural_glosses = self._plural_glosses(readings)
        readings = {r: c for r, c in readings.items()
                    if not (r.headword[:1].isupper() and r.headword.lower() in lower)
                    and r not in plural_glosses and (r.phrase, r.pos) not in self.inputs.left_out}
        frequencies = self._frequencies(readings)
        return {reading: self._with_evidence(reading, candidates, frequencies)
                for reading, candidates in readings.items()}

    # -- ranking -----------------------------------------------------------------------

    @staticmethod
    def _adjusted(scored):
        adjusted = []
        for value, candidate in scored:
            value -= candidate.extra.get("penalty", 0.0)
            if candidate.extra.get("derived"):
                value -= DERIVED_ADVERB_PENALTY
            adjusted.append((value, candidate))
        adjusted.sort(key=ranking.order_key)
        return adjusted

    def _ranked_with_added(self, candidates):
        """The kept (score, candidate) pairs: the glosses' candidates ranked (their newspaper
        bands ordering those after the first), with those FreeDict and the message pairs
        added, ranked among themselves with their bands, after the first OWN_FIRST of them,
        up to the candidates' limit."""
        own = [c for c in candidates if not _added(c)]
        added = [c for c in candidates if _added(c)]
        kept = ranking.by_everyday_use(self._adjusted(ranking.rank(own, jp.is_katakana)), first_stays=True)
        if not kept:
            return []
        texts = {c.japanese.stored for _, c in kept}
        added = ranking.by_everyday_use(self._adjusted(ranking.rank(added, jp.is_katakana)))
        extra = [(value, c) for value, c in added if c.japanese.stored not in texts]
        kept = kept[:OWN_FIRST] + extra + kept[OWN_FIRST:]
        return kept[:ranking.MAX_CANDIDATES]

    @staticmethod
    def _fits(reading, word):
        if reading.pos.startswith(("VT", "VI")):
            return word.category in jp.STATIVE or word.category == "Vzu"
        if reading.pos == "ADJ":
            return word.category in ("ADJ", "NAna", "NAno")
        return word.category == reading.pos

    def _lexemes_of(self, written):
        """The lexemes that write the form, in EDICT's order (家 is a suffix, then a noun)."""
        if self._by_written is None:
            self._by_written = {}
            for lexeme in self.inputs.lexemes:
                for line in lexeme.lines:
                    found = self._by_written.setdefault(line.kanji, [])
                    if not found or found[-1] is not lexeme:
                        found.append(lexeme)
        return self._by_written.get(written, [])

    def _lexemes_read(self, kana):
        """The lexemes read in the kana, in EDICT's order, when the text is all kana."""
        if not jp.is_kana(kana):
            return []
        if self._by_kana is None:
            self._by_kana = {}
            for lexeme in self.inputs.lexemes:
                for line in lexeme.lines:
                    found = self._by_kana.setdefault(line.kana, [])
                    if not found or found[-1] is not lexeme:
                        found.append(lexeme)
        return self._by_kana.get(kana, [])

    def _edict_candidate(self, reading, written):
        """A candidate for a word an override names that the reading's glosses did not
        give: the EDICT word of that written form, or of that kana (きれい: 綺麗) still written
        in kana, read in a class that fits the reading."""
        found = self._edict_word(written, lambda word: self._fits(reading, word), by_kana=True)
        if found is None:
            return None
        word, lexeme, tags = found
        return Candidate(word, lexeme.common, extra={"written": written, "transitive": "vt" in tags or "vi" not in tags})

    def _override(self, reading, ranked, candidates):
        override = self.inputs.overrides.get((reading.phrase, reading.pos))
        if override is None:
            return ranked
        pool = {}
        for value, candidate in ranked + [(0.0, c) for c in candidates]:
            for name in (candidate.japanese.form, candidate.extra.get("written"), candidate.japanese.stored):
                pool.setdefault(name, (value, candidate))
        first = []
        for word in override.japanese:
            if word not in pool:
                candidate = self._edict_candidate(reading, word)
                if candidate is None:
                    raise HandRowError(override.file, override.line,
                                       f"{word} is no EDICT word of the category of {reading.phrase} ({reading.pos})")
                pool[word] = (0.0, candidate)
            first.append(pool[word])
        chosen = {id(c) for _, c in first}
        return first + [pair for pair in ranked if id(pair[1]) not in chosen]

    @staticmethod
    def _domain_parts(candidates):
        """The candidates of senses no domain tags, and those of tagged senses."""
        tagged = [c for c in candidates if any(f in FIELD_DOMAINS for f in c.fields)]
        untagged = [c for c in candidates if not any(f in FIELD_DOMAINS for f in c.fields)]
        return [(part, specific) for part, specific in ((untagged, False), (tagged, True)) if part]

    def _counted(self, reading):
        """Whether WordNet counts the reading's headword in its part of speech."""
        return bool(reading.wordnet_pos) and self.inputs.wordnet.count(reading.headword, reading.wordnet_pos) > 0

    def _rank_part(self, reading, candidates, specific):
        """The kept (score, candidate) pairs of a reading's candidates and whether the
        reading's best score keeps it. Overrides order the everyday part."""
        kept = self._ranked_with_added(candidates)
        counted = self._counted(reading)
        overridden = not specific and (reading.phrase, reading.pos) in self.inputs.overrides
        taken = overridden or all(c.extra.get("freedict_only") for c in candidates)
        if not kept:
            return [], False
        pairs = (self._override(reading, kept, candidates) if overridden else kept)[:ranking.MAX_CANDIDATES]
        pairs = self._with_spellings(pairs)
        # The reading stands by the best of the glosses' own words, which the kanji may have
        # moved from the first place; the words FreeDict or the message pairs added never keep it.
        best = max((pair for pair in kept if not _added(pair[1])), key=lambda pair: pair[0])
        return pairs, taken or ranking.reading_kept(best[0], counted, best[1].backed)

    def _spelling_variant(self, candidate):
        """The other spelling everyday text gives the common EDICT word a candidate writes, in
        the candidate's class: the kana of a word written in kanji that one of its senses
        writes in kana (事: こと), that the Japanese corpus saw in kana and not in kanji
        (お土産: おみやげ) or that real text writes in kana more often, the kanji of a word written in kana (きれい: 綺麗); None when it
        has none."""
        written = candidate.extra.get("written")
        if not written:
            return None
        if jp.is_kana(written):
            others = [lexeme.written for lexeme in self._lexemes_read(written)
                      if lexeme.common and lexeme.written != written]
        else:
            others = [lexeme.kana for lexeme in self._lexemes_of(written) if lexeme.common and lexeme.kana != written
                      and (any("uk" in sense.misc for sense in lexeme.senses)
                           or self._kana_usual(written, lexeme.kana))]
        for other in others:
            found = self._edict_word(other, lambda word: word.category == candidate.japanese.category, by_kana=True)
            if found is not None:
                return candidate.with_changes(japanese=found[0], extra=dict(candidate.extra, written=other))
        return None

    def _kana_usual(self, written, kana):
        """Whether the Japanese corpus saw the kana spelling of a word and not its kanji, or
        real Japanese text writes the kana more often than the kanji."""
        words, counts = self.inputs.corpus_words, self.inputs.text_counts
        seen_in_kana = words is not None and words.of(kana) == ipadic.ATTESTED and words.of(written) != ipadic.ATTESTED
        return seen_in_kana or counts.get(kana, 0) > counts.get(written, 0)

    def _with_spellings(self, pairs):
        """The kept pairs with the other spelling of each word (kanji or kana) right after it,
        up to the candidates' limit: the first word stays and the analysis has both spellings
        of the likeliest words on offer."""
        texts = {candidate.japanese.stored for _, candidate in pairs}
        spelled = []
        for value, candidate in pairs:
            spelled.append((value, candidate))
            variant = self._spelling_variant(candidate)
            if variant is not None and variant.japanese.stored not in texts:
                texts.add(variant.japanese.stored)
                spelled.append((value, variant))
        return spelled[:ranking.MAX_CANDIDATES]

    def _fills_gap(self, reading, specific):
        """Whether a reading below the keeping floor may stand for a word that would have
        no reading at all: an everyday-part reading of one word WordNet knows in its part
        of speech."""
        return not specific and " " not in reading.headword and bool(reading.wordnet_pos) \
            and self.inputs.wordnet.has(reading.headword, reading.wordnet_pos)

    def _everyday(self, reading):
        """Whether WordNet counts the reading's headword in its part of speech or its glosses
        use the word often enough."""
        uses = self.inputs.wordnet.gloss_words[reading.headword.lower()]
        return self._counted(reading) or uses >= ranking.GAP_GLOSS_USES

    def _gap_pair(self, reading, candidates, specific):
        """The best of the glosses' own candidates of a plain reading of an everyday word
        that may fill a gap, down to the gap floor, as a list of one pair; none for another
        reading."""
        if reading.first or not self._fills_gap(reading, specific) or not self._everyday(reading):
            return []
        own = [c for c in candidates if not _added(c)]
        return self._adjusted(ranking.rank(own, jp.is_katakana, ranking.GAP_FLOOR, ranking.GAP_FLOOR))[:1]

    def _parts_read(self, ranked):
        """(headword, WordNet part of speech) of the plain readings kept and the hand rows."""
        hand = [Reading(h.headword, h.finepos.pos) for h in self.inputs.hand_readings if not _word_keys(h.finepos)[0]]
        return {(r.headword, r.wordnet_pos) for r in [r for r, _ in ranked if not r.first] + hand}

    def _freedict_alone(self, reading, candidates, specific):
        """The everyday reading that the words FreeDict added make alone when none of the
        glosses' own candidates is kept: EDICT words of the reading's class that FreeDict
        lists for the headword, in FreeDict's sense order (its first sense first), kept
        when the best passes the reading's floor."""
        added = [c for c in candidates if c.extra.get("freedict_added")]
        if specific or not added:
            return []
        pairs = sorted(self._adjusted(ranking.rank(added, jp.is_katakana)), key=lambda pair: pair[1].freedict_sense)
        if not pairs or not ranking.reading_kept(max(value for value, _ in pairs), self._counted(reading), True):
            return []
        return pairs[:ranking.MAX_CANDIDATES]

    def rank(self, readings):
        """Each kept reading, as (reading, domain part), with its ranked (score, candidate)
        pairs: the candidates of domain-tagged senses rank apart from the others, so that a
        word keeps its everyday reading outside the domain. A reading below the floor is
        kept when it is all a word WordNet knows would have: a weak translation is better
        than none. A word that still has no reading takes the readings FreeDict's words
        make alone, and a word with no plain reading of a part of speech its best candidate
        of it down to the gap floor."""
        ranked, below, alone, weak = {}, {}, {}, {}
        for reading in sorted(readings, key=lambda r: (r.headword, r.pos, r.first, r.second, r.kind)):
            for part, specific in self._domain_parts(readings[reading]):
                pairs, kept = self._rank_part(reading, part, specific)
                if kept:
                    ranked[(reading, specific)] = pairs
                elif pairs and self._fills_gap(reading, specific):
                    below[(reading, specific)] = pairs
                elif not pairs and (freedict := self._freedict_alone(reading, part, specific)):
                    alone[(reading, specific)] = freedict
                elif not pairs and (gap := self._gap_pair(reading, part, specific)):
                    weak[(reading, specific)] = gap
                else:
                    self.report.dropped += 1
        covered = {reading.headword for reading, _ in ranked} | {r.headword for r in self.inputs.hand_readings}
        for (reading, specific), pairs in below.items():
            if reading.headword in covered:
                self.report.dropped += 1
            else:
                ranked[(reading, specific)] = pairs
                self.report.gaps_filled += 1
        covered |= {reading.headword for reading, _ in below}
        self.alone = set()
        for (reading, specific), pairs in alone.items():
            if reading.headword in covered:
                self.report.dropped += 1
            else:
                ranked[(reading, specific)] = pairs
                self.alone.add((reading, specific))
        parts = self._parts_read(ranked)
        self.weak = set()
        for (reading, specific), pairs in weak.items():
            if (reading.headword, reading.wordnet_pos) in parts:
                self.report.dropped += 1
            else:
                ranked[(reading, specific)] = pairs
                self.weak.add((reading, specific))
        self.report.readings = len(ranked)
        return dict(sorted(ranked.items(), key=lambda item: (item[0][0].headword, item[0][0].pos, item[0][0].first,
                                                              item[0][0].second, item[0][0].kind, item[0][1])))

    # -- FinePOSes ---------------------------------------------------------------------

    def _semantic_name(self, lexname):
        name = lexname.split(".", 1)[1]
        name = LEXNAME_CATEGORIES.get(name, name)
        return name if self.semantic_names is None or name in self.semantic_names else ""

    def _noun_sets(self, headword):
        wordnet = self.inputs.wordnet
        if " " in headword and not wordnet.lemma_synsets(headword, "n"):
            # A compound WordNet does not list (cell phone) is a kind of its last word
            # (phone), so that a verb's sense that wants a kind of object sees what it is.
            headword = headword.rsplit(" ", 1)[1]
        if headword.endswith("s") and not wordnet.lemma_synsets(headword, "n"):
            # WordNet lists a noun used only in the plural under its singular (trouser, jean).
            headword = headword[:-1]
        synsets = wordnet.lemma_synsets(headword, "n")
        counts = wordnet.sense_counts(headword, "n")
        total = sum(counts)
        if total == 0:
            chosen = synsets[:1]
        else:
            chosen, covered = [], 0
            for synset, count in sorted(zip(synsets, counts), key=lambda pair: -pair[1]):
                chosen.append(synset)
                covered += count
                if 2 * covered >= total:
                    break
        names = []
        for synset in chosen:
            name = self._semantic_name(synset.lexname)
            if name and name not in names:
                names.append(name)
        for name in self._frame_categories(chosen):
            if name not in names:
                names.append(name)
        return " ".join(["N"] + names)

    def _frame_categories(self, synsets):
        """The categories of FRAME_CATEGORIES that the synsets fall under."""
        wordnet = self.inputs.wordnet
        return [name for name, ancestors in FRAME_CATEGORIES
                if (self.semantic_names is None or name in self.semantic_names)
                and any(wordnet.falls_under(synset, "n", ancestors) for synset in synsets)]

    def _verb_sets(self, reading, ranked):
        if any(c.extra.get("object") == "human" for _, c in ranked):
            return "OBJ1 human"
        synsets = self.inputs.wordnet.lemma_synsets(reading.headword, "v")
        if synsets and synsets[0].lexname in SPEAKING_LEXNAMES:
            return "SUBJ human"
        return ""

    def _sets(self, reading, ranked):
        if reading.pos == "N":
            return PROPER_NOUN_SETS if reading.kind == "proper" else self._noun_sets(reading.headword)
        if reading.pos.startswith(("VT", "VI")):
            return self._verb_sets(reading, ranked)
        return ""

    def _weight(self, reading, ranked):
        return self._counted_weight(reading, all(c.extra.get("freedict_only") for _, c in ranked))

    def _counted_weight(self, reading, freedict_only=False):
        """The FinePOS weight the WordNet counts of the reading's lemma give."""
        wordnet = self.inputs.wordnet
        lemma = reading.headword
        pos = reading.wordnet_pos
        count = wordnet.count(lemma, pos) if pos else 0
        top = max(wordnet.count(lemma, p) for p in "nvar")
        return ranking.finepos_weight(count, top, len(lemma.split()), freedict_only)

    @staticmethod
    def _items(ranked):
        domains = sorted({FIELD_DOMAINS[f] for _, c in ranked for f in c.fields if f in FIELD_DOMAINS})
        return [(domain, DOMAIN_SCORE) for domain in domains]

    @staticmethod
    def _frame(reading, candidate):
        if not reading.pos.startswith(("VT", "VI")):
            return profiles.NO_FRAME
        particle = "no" if candidate.extra.get("genitive") and reading.pos in ("VT01", "VI03", "VT07") else ""
        return profiles.frame(reading.pos, candidate.extra.get("transitive", True),
                              candidate.extra.get("preposition", reading.first), particle)

    def _paraphrases(self, reading, ranked, sets):
        paraphrases = []
        for rank_number, (_, candidate) in enumerate(ranked):
            word = candidate.japanese
            frame = self._frame(reading, candidate)
            paraphrases.append(Paraphrase(word.stored, word.category, word.form,
                                          max(-32768, PARAPHRASE_WEIGHT_STEP * rank_number),
                                          not candidate.backed or bool(candidate.extra.get("freedict_only")),
                                          note=frame.text, particle=frame.particle, sets=sets))
        return paraphrases

    def _subpos(self, reading, form="base"):
        if reading.pos == "N":
            if reading.kind == "proper":
                return profiles.PROPER_NOUN
            return profiles.MASS_NOUN if reading.headword in self.inputs.mass_nouns else profiles.COMMON_NOUN
        if reading.pos == "ADJ":
            return profiles.ADJECTIVE
        if reading.pos == "ADV":
            return profiles.ADVERB
        if reading.pos == "ADJ04":
            return (profiles.ADJECTIVE_WITH_PREPOSITION, reading.first, "")
        return profiles.verb_subpos(reading.pos, form, reading.first, reading.second)

    def finepos(self, reading, ranked):
        for _, candidate in ranked:
            extra = candidate.extra
            if extra.get("message_added"):
                self.report.count("message pairs")
            else:
                self.report.count("FreeDict" if extra.get("freedict_added") or extra.get("freedict_only") else "EDICT")
        sets = self._sets(reading, ranked)
        return FinePOS(reading.pos, self._subpos(reading), self._weight(reading, ranked),
                       items=self._items(ranked), paraphrases=self._paraphrases(reading, ranked, sets))

    # -- inflected forms ---------------------------------------------------------------

    def _verb_members(self, reading, leader):
        forms = english.verb_forms(reading.headword, self.inputs.irregular_verbs,
                                   lambda base: self.inputs.wordnet.irregular_forms(base, "v"))
        members = [(forms.third, "third")]
        if forms.past == forms.participle:
            members.append((forms.past, "past-participle"))
        else:
            members += [(forms.past, "past"), (forms.participle, "participle")]
        if forms.other_past:
            members.append((forms.other_past, "past-participle"))
        members.append((forms.gerund, "gerund"))
        return [(headword, FinePOS(leader.pos, self._subpos(reading, form), leader.weight))
                for headword, form in members]

    def _plural_members(self, reading, leader):
        """The plural of a common noun as its CF member, where the analysis cannot find it;
        none for a key that ends in a preposition (attached to), whose last word is no noun
        to take the plural (attached toes)."""
        noun = reading.headword
        if " " in noun and noun.rsplit(" ", 1)[1] in PREPOSITIONS | VI_PREPOSITIONS:
            return []
        irregular = self.inputs.irregular_plurals.get(noun)
        plural = irregular or english.third_person(noun)
        if not irregular and (self.inputs.plural_rows.singular(plural) == noun or self._already_plural(noun)):
            return []
        return [(plural, FinePOS("N", profiles.PLURAL_NOUN, leader.weight))]

    def _already_plural(self, noun):
        """Whether a noun's last word is the plural of another noun WordNet knows (shoes,
        businesses, antitheses), so that the noun takes no plural of its own (shoeses). A
        last word that WordNet counts more often than the noun it would be the plural of is
        a singular (gas, not the plural of ga)."""
        last = noun.rsplit(" ", 1)[-1].lower()
        wordnet = self.inputs.wordnet
        if any(base != last for base in wordnet.base_forms(last, "n")):
            return True
        singular = self.inputs.plural_rows.singular(last)
        return singular not in (None, last) and wordnet.has(singular, "n") and \
            not (wordnet.has(last, "n") and wordnet.count(last, "n") > wordnet.count(singular, "n"))

    def _plurals_with_entries(self, nouns, entries):
        """The plural members of common nouns whose regular plural is a headword of its own
        (books, the third person of book): the analysis reads such a word from its entry
        and derives no plural from the singular, so the plural joins the noun's group."""
        for reading, leader in nouns:
            plural = english.third_person(reading.headword)
            if plural in entries and not leader.members:
                member = FinePOS("N", profiles.PLURAL_NOUN, leader.weight)
                leader.members.append((plural, member))
                entries[plural].finepos.append(member)

    def members(self, reading, leader):
        if reading.pos.startswith(("VT", "VI")):
            return self._verb_members(reading, leader)
        if reading.pos == "N" and reading.kind != "proper" and reading.headword not in self.inputs.mass_nouns \
                and self.inputs.plural_rows is not None:
            return self._plural_members(reading, leader)
        return []

    # -- entries -----------------------------------------------------------------------

    def _hand_finepos(self, hand_reading):
        """A hand-written FinePOS, weighted by WordNet's counts as the readings EDICT gives
        are; a verb's or a common noun's takes its profile's code strings when its row
        gives none, and the FinePOSes of its inflected forms (a noun's plural where one is
        needed) as CF members."""
        finepos = hand_reading.finepos
        reading = Reading(hand_reading.headword, finepos.pos, *_word_keys(finepos))
        if reading.wordnet_pos:
            finepos.weight = self._counted_weight(reading)
        verb = finepos.pos.startswith(("VT", "VI"))
        noun = finepos.pos == "N" and not any(finepos.subpos) and not finepos.flags
        if not (verb or noun) or finepos.members:
            return finepos
        if not finepos.subpos[0]:
            finepos.subpos = self._subpos(reading)
        if noun:
            sets = self._noun_sets(reading.headword)
            for paraphrase in finepos.paraphrases:
                paraphrase.sets = paraphrase.sets or sets
        finepos.members = self.members(reading, finepos)
        return finepos

    def _extend_hand(self, finepos, reading, pairs):
        """The translations the sources rank for a hand-written reading, after the row's
        own and marked as the sources' (up to the candidates' limit): the row decides
        what comes first, and the analysis still has the sources' other words on offer."""
        own = {paraphrase.text for paraphrase in finepos.paraphrases}
        sets = finepos.paraphrases[0].sets if finepos.paraphrases else ""
        for paraphrase in self._paraphrases(reading, pairs, sets):
            if len(finepos.paraphrases) >= ranking.MAX_CANDIDATES:
                break
            if paraphrase.text not in own:
                own.add(paraphrase.text)
                self.report.count("sources after a hand row")
                finepos.paraphrases.append(replace(paraphrase, weight=max(
                    -32768, PARAPHRASE_WEIGHT_STEP * len(finepos.paraphrases)), marked=True))

    def entries(self, ranked):
        entries = {}

        def entry(headword):
            return entries.setdefault(headword, Entry(headword))

        nouns = []
        hand = {(r.headword, r.finepos.pos, _word_keys(r.finepos)) for r in self.inputs.hand_readings}
        everyday = {(r.headword, r.pos, (r.first, r.second)): (r, pairs)
                    for (r, specific), pairs in ranked.items() if not specific}
        extended = set()
        for hand_reading in self.inputs.hand_readings:
            leader = self._hand_finepos(hand_reading)
            self.report.count("hand rows", len(leader.paraphrases))
            key = (hand_reading.headword, leader.pos, _word_keys(leader))
            if key in everyday and key not in extended:
                extended.add(key)
                self._extend_hand(leader, *everyday[key])
            entry(hand_reading.headword).finepos.append(leader)
            for headword, member in leader.members:
                entry(headword).finepos.append(member)
            if leader.pos == "N" and leader.subpos == profiles.COMMON_NOUN:
                nouns.append((Reading(hand_reading.headword, "N"), leader))
        pronouns = {r.headword for r in self.inputs.hand_readings if r.finepos.pos in PRONOUN_CATEGORIES}

        def add(reading, specific, pairs):
            leader = self.finepos(reading, pairs)
            if specific and (reading, False) in ranked:
                leader.flags = frozenset({"D"})  # outside its domains the everyday reading serves
            leader.members = self.members(reading, leader)
            if reading.pos == "N" and reading.headword in pronouns:
                leader.weight -= PRONOUN_NOUN_PENALTY
            entry(reading.headword).finepos.append(leader)
            for headword, member in leader.members:
                entry(headword).finepos.append(member)
            if leader.subpos == profiles.COMMON_NOUN:
                nouns.append((reading, leader))

        for (reading, specific), pairs in ranked.items():
            if (reading.headword, reading.pos, (reading.first, reading.second)) in hand:
                continue  # a hand-written reading replaces the one EDICT gives
            if (reading, specific) not in self.alone | self.weak:
                add(reading, specific, pairs)

        def add_unless_form(kept, is_form):
            """Adds the readings of `kept` whose word is no form of a headword already made (by
            `is_form`), dropping the rest; returns how many it added."""
            known = {headword.lower() for headword in entries}
            added = 0
            for (reading, specific), pairs in ranked.items():
                if (reading, specific) not in kept:
                    continue
                if is_form(reading.headword, known):
                    self.report.dropped += 1
                    self.report.readings -= 1
                else:
                    add(reading, specific, pairs)
                    added += 1
            return added

        self.report.freedict_alone += add_unless_form(self.alone, self._form_of_known_word)
        self.report.parts_filled += add_unless_form(self.weak, self._form_of_other_word)
        self._plurals_with_entries(nouns, entries)
        self._add_comparisons(entries)
        hand_adjectives = {r.headword for r in self.inputs.hand_readings
                           if r.finepos.pos == "ADJ" and r.finepos.subpos == profiles.ADJECTIVE}
        for each in entries.values():
            self._adjective_before_count_noun(each, each.headword in hand_adjectives)
        return list(entries.values())

    def _irregular_bases(self, word, parts):
        """The base forms of the word (small letters) in the WordNet parts of speech `parts`
        that WordNet's exception lists and the plural rows give (went: go, mice: mouse)."""
        bases = {base for pos in parts for base in self.inputs.wordnet.base_forms(word, pos)}
        if self.inputs.plural_rows is not None:
            bases.add(self.inputs.plural_rows.singular(word))
        return bases

    def _form_of_known_word(self, word, known):
        """Whether the word, in small letters, is a headword already (I, is as a form of
        be), or an inflected form the analysis finds from one (likes, liked, boxes, went)."""
        word = word.lower()
        return english.held(word, known, english.INFLECTION_ENDINGS) or bool(self._irregular_bases(word, "vn") & known)

    def _form_of_other_word(self, word, known):
        """Whether the word, in small letters, is a form the analysis finds from another
        headword: a plural, verb form, comparative or adverb (playing, warmer, boxes, went)."""
        word = word.lower()
        others = known - {word}
        return english.held(word, others) or bool(self._irregular_bases(word, "vna") & others)

    def _adjective_before_count_noun(self, entry, hand_written=False):
        """Weighs the plain adjective reading of a word just above its count noun reading
        when WordNet counts the adjective at least ADJECTIVE_OVER_NOUN_SHARE as often, or
        when the adjective is `hand_written`. A participle (living, broken) is left to the
        verb's own readings after be."""
        wordnet = self.inputs.wordnet
        if entry.headword.endswith(("ing", "ed")) or any(
                base != entry.headword for base in wordnet.base_forms(entry.headword, "v")):
            return
        nouns = [f.weight for f in entry.finepos if f.pos == "N" and f.subpos == profiles.COMMON_NOUN]
        adjective_count = wordnet.count(entry.headword, "a")
        counted = adjective_count > 0 and adjective_count >= ADJECTIVE_OVER_NOUN_SHARE * wordnet.count(
            entry.headword, "n")
        if not nouns or not (counted or hand_written):
            return
        for finepos in entry.finepos:
            if finepos.pos == "ADJ" and finepos.subpos == profiles.ADJECTIVE and finepos.weight <= max(nouns):
                finepos.weight = max(nouns) + 1

    # The categories of an adjective's comparative and superlative forms.
    COMPARISON_CATEGORIES = {"comparative": "ADJer", "superlative": "ADJest"}

    def _add_comparisons(self, entries):
        """The comparative and superlative forms of the adjectives (bigger, biggest), each
        a FinePOS of its own category with the adjective's translations. A regular form
        that is already a headword (number, later) keeps only its own readings; the forms
        WordNet lists are taken whatever else the word is (better)."""
        headwords = set(entries)
        adjectives = [(entry.headword, finepos) for entry in list(entries.values())
                      for finepos in entry.finepos if finepos.pos == "ADJ" and finepos.paraphrases]
        for headword, finepos in adjectives:
            listed = self.inputs.wordnet.irregular_forms(headword, "a")
            for form, kind in english.comparison_forms(headword, lambda base: listed):
                if form in headwords and form not in listed:
                    continue
                entries.setdefault(form, Entry(form)).finepos.append(FinePOS(
                    self.COMPARISON_CATEGORIES[kind], profiles.ADJECTIVE, finepos.weight,
                    paraphrases=[replace(paraphrase, word=0) for paraphrase in finepos.paraphrases]))

    def build(self):
        return self.entries(self.rank(self.collect()))
