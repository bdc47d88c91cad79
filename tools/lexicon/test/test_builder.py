"""The worked examples: the fixture's EDICT, FreeDict and WordNet lines built into entries."""

import math
import os
import tempfile
import unittest

from lexicon import ipadic, japanese as jp, profiles, ranking, wordnet
from lexicon import builder
from lexicon.builder import Builder
from lexicon.errors import HandRowError
from lexicon.handrows import Override, read_readings
from lexicon.message_evidence import MessageEvidence
from lexicon.model import Entry, FinePOS
from lexicon.ranking import Candidate
from lexicon.readings import Reading
from lexicon.writer import write_source
from test.support import FixtureBuildTest, fixture_inputs


class WorkedExamplesTest(FixtureBuildTest):
    def test_first_translations(self):
        cases = [
            ("book", "N", "", ["本", "書籍"]),
            ("bank", "N", "", ["銀行", "岸", "土手"]),
            ("eat", "VT01", "", ["食べ-", "食w-"]),
            ("write", "VT01", "", ["書k-"]),
            ("go", "VI01", "", ["行k-"]),
            ("meet", "VT01", "", ["会w-"]),
            ("wait", "VI01", "", ["待t-"]),
            ("wait", "VI03", "for", ["待t-"]),
            ("study", "N", "", ["勉強"]),
            ("study", "VT01", "", ["学b-", "勉強su-"]),
            ("come", "VI01", "", ["来-"]),
            ("high", "ADJ", "", ["高-"]),
            ("tall", "ADJ", "", ["高-"]),
            ("expensive", "ADJ", "", ["高-"]),
            ("highly", "ADV", "", ["高ku"]),
            ("quiet", "ADJ", "", ["静か"]),
            ("quietly", "ADV", "", ["静か-ni"]),
            ("early", "ADV", "", ["早く"]),
            ("quickly", "ADV", "", ["早く", "どんどん", "早ku", "速ku"]),
            ("high school", "N", "", ["高校"]),
            ("tired", "ADJ", "", ["疲れ-"]),
        ]
        for headword, pos, first, expected in cases:
            with self.subTest(f"{headword} {pos} {first}"):
                self.assertEqual(self.texts(headword, pos, first), expected)

    def test_categories_of_the_japanese_side(self):
        cases = [("go", "VI01", "", "VCik"), ("come", "VI01", "", "Vku"), ("eat", "VT01", "", "VV"),
                 ("quiet", "ADJ", "", "NAna"), ("tired", "ADJ", "", "ADJTAtevv"), ("highly", "ADV", "", "ADV")]
        for headword, pos, first, category in cases:
            with self.subTest(headword):
                self.assertEqual(self.finepos(headword, pos, first).paraphrases[0].category, category)

    def test_frames_with_the_particle_they_give(self):
        cases = [
            ("eat", "VT01", "", "(NP* :+wo:Acc)", "wo"),
            ("meet", "VT01", "", "(NP* :+ni:PostP)", "ni"),
            ("eat", "VI01", "", "", ""),
            ("look", "VI03", "after", "(NP* :+no:Gen) (PREP :=DEL03)", "no"),
            ("wait", "VI03", "for", "(NP* :+wo:Acc) (PREP :=DEL03)", "wo"),
            ("write", "VI05", "", "(NCOMP :=koto-wo:Acc)", "koto-wo"),
        ]
        for headword, pos, first, frame, particle in cases:
            with self.subTest(f"{headword} {pos} {first}"):
                paraphrase = self.finepos(headword, pos, first).paraphrases[0]
                self.assertEqual((paraphrase.note, paraphrase.particle), (frame, particle))

    def test_phrasal_readings(self):
        self.assertEqual(self.texts("give", "VT07", "up"), ["諦め-"])
        self.assertEqual(self.texts("give up", "VI01"), ["諦め-"])
        self.assertEqual(self.texts("look", "VI04", "forward", "to"), ["待ち望m-", "待t-"])
        self.assertEqual(self.finepos("look", "VI03", "after").paraphrases[0].sets, "OBJ1 human")
        fond = self.finepos("fond", "ADJ04", "of")
        self.assertEqual((fond.subpos, [p.text for p in fond.paraphrases]), (("10000000000", "of", ""), ["好き"]))

    def test_verb_forms_join_the_base_forms_group(self):
        eat = self.finepos("eat", "VT01")
        self.assertEqual([(h, m.subpos[0]) for h, m in eat.members],
                         [("eats", "S1____0000"), ("ate", "C2____0000"), ("eaten", "0__D110000"),
                          ("eating", "0_G__10000")])
        went = [m for h, m in self.finepos("go", "VI01").members if h == "went"]
        self.assertEqual(went[0].subpos[0], "C2____0000")
        studied = [(h, m.subpos[0]) for h, m in self.finepos("study", "VI01").members]
        self.assertIn(("studied", "C2_D__0000"), studied)
        forwards = [(h, m.subpos) for h, m in self.finepos("look", "VI04", "forward", "to").members]
        self.assertEqual(forwards, [("looks", ("S1____0000", "forward", "to")),
                                    ("looked", ("C2_D__0000", "forward", "to")),
                                    ("looking", ("0_G__10000", "forward", "to"))])
        for headword, member in eat.members:
            self.assertIn(member, self.entries[headword].finepos)
            self.assertEqual(member.paraphrases, [])

    def test_code_strings_weights_and_sets(self):
        book = self.finepos("book", "N")
        self.assertEqual(book.subpos, ("SSSC1101110M0__", "000000000000000", "_" * 24))
        self.assertEqual(book.paraphrases[0].sets, "N communication")
        self.assertEqual([p.weight for p in book.paraphrases], [0, -256])
        self.assertEqual(self.finepos("Japan", "N").subpos[0], "SSSC1112110U00_")
        self.assertEqual(self.finepos("study", "N").weight, round(1024 * math.log10(11 / 41)),
                         "10 noun counts against 40 verb ones")
        self.assertEqual(self.finepos("study", "VT01").weight, 0)
        self.assertEqual(self.finepos("high school", "N").weight, 128)

    def test_a_compound_wordnet_does_not_list_takes_the_sets_of_its_last_word(self):
        self.assertEqual(self.finepos("picture book", "N").paraphrases[0].sets, "N communication")
        self.assertEqual(self.finepos("high school", "N").paraphrases[0].sets, "N human_group",
                         "a compound WordNet lists keeps its own")

    def test_a_noun_wordnet_lists_only_in_the_singular_takes_the_sets_of_the_singular(self):
        self.assertEqual(self.finepos("trousers", "N").paraphrases[0].sets, "N artifact trousers_like")
        self.assertEqual(self.finepos("bus", "N").paraphrases[0].sets, "N artifact",
                         "a noun ending in s that WordNet lists keeps its own")

    def test_domain_tagged_senses_make_a_domain_specific_reading_beside_the_everyday_one(self):
        bank = [f for f in self.entries["bank"].finepos if f.pos == "N"]
        self.assertEqual([([p.text for p in f.paraphrases], f.flags, f.items) for f in bank],
                         [(["銀行", "岸", "土手"], frozenset(), []), (["預金口座"], {"D"}, [("finance", 1)])])
        hydrogen = self.finepos("hydrogen", "N")
        self.assertEqual(([p.text for p in hydrogen.paraphrases], hydrogen.flags, hydrogen.items),
                         (["水素"], frozenset(), [("chemistry", 1)]),
                         "a tagged reading alone is no domain-specific reading: it serves outside its domain")

    def test_a_dropped_katakana_word_and_the_marks(self):
        self.assertNotIn("ブック", self.texts("book", "N"), "katakana below a common native word falls under the margin")
        self.assertTrue(all(not p.marked for p in self.finepos("book", "N").paraphrases))

    def test_freedict_headwords_the_reversal_misses_resolve_to_edict_words(self):
        tome = self.finepos("tome", "N")
        self.assertEqual([(p.text, p.marked) for p in tome.paraphrases], [("書籍", True)])
        self.assertEqual(tome.weight, -512)

    def test_plurals_that_the_suffix_rows_miss(self):
        self.assertNotIn("books", self.entries)
        self.assertNotIn("banks", self.entries)
        for singular, plural in (("bus", "buses"), ("potato", "potatoes"), ("child", "children")):
            with self.subTest(plural):
                members = self.finepos(singular, "N").members
                self.assertEqual([(h, m.subpos[0]) for h, m in members], [(plural, "PPPC1100120M00_")])
                self.assertIn(members[0][1], self.entries[plural].finepos)

    def test_mass_nouns_are_non_count_and_take_no_plural(self):
        rice = self.finepos("rice", "N")
        self.assertEqual((rice.subpos[0], rice.members), ("SSSN1101110M00_", []))
        self.assertNotIn("rices", self.entries)


class OverrideTest(unittest.TestCase):
    def build(self, overrides):
        entries = {e.headword: e for e in Builder(fixture_inputs(overrides=overrides)).build()}
        return [p.text for p in entries["bank"].finepos[0].paraphrases]

    def test_an_override_puts_its_words_first(self):
        self.assertEqual(self.build({("bank", "N"): Override("o.tsv", 2, ["岸", "銀行"])}), ["岸", "銀行", "土手"])
        self.assertEqual(self.build({("bank", "N"): Override("o.tsv", 2, ["土手"])}), ["土手", "銀行", "岸"],
                         "a word the ranking puts last comes first")

    def test_an_override_finds_its_word_in_a_later_lexeme_of_the_same_spelling(self):
        extra = "家 [け] /(suf) -ist/\n家 [いえ] /(n) home/(P)/\n"
        inputs = fixture_inputs(extra_edict=extra, overrides={("bank", "N"): Override("o.tsv", 2, ["家"])})
        entries = {e.headword: e for e in Builder(inputs).build()}
        self.assertEqual([p.text for p in entries["bank"].finepos[0].paraphrases], ["家", "銀行", "岸", "土手"])

    def test_a_word_freedict_lists_follows_the_glosses_words(self):
        cases = [
            ("an EDICT word of the reading's class", "図書 [としょ] /(n) library materials/(P)/\n",
             [("本", False), ("書籍", False), ("図書", False)]),
            ("no EDICT word of the reading's class", "図書 [としょ] /(adv) by the book/\n",
             [("本", False), ("書籍", False)]),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                entries = {e.headword: e for e in Builder(fixture_inputs(extra_edict=extra)).build()}
                book = next(f for f in entries["book"].finepos if f.pos == "N")
                self.assertEqual([(p.text, p.marked) for p in book.paraphrases], expected)

    def test_a_newspaper_band_lifts_a_word_after_the_first(self):
        extra = ("典籍 [てんせき] /(n) (1) tome/(2) classics/(P)/\n巻物 [まきもの] /(n) (1) tome/(2) scroll/(P)/\n"
                 "冊子 [さっし] /(n) (1) tome/(2) booklet/(P)/\n")
        cases = [
            ("equal words in the order of their texts, FreeDict's after them", {},
             ["典籍", "冊子", "巻物", "書籍"]),
            ("a band lifts the last of the glosses' words past the second, not the first", {"巻物": 1},
             ["典籍", "巻物", "冊子", "書籍"]),
            ("a commoner band goes ahead of a rarer one", {"巻物": 2, "冊子": 40}, ["典籍", "巻物", "冊子", "書籍"]),
            ("a band on the first word keeps the order", {"典籍": 1}, ["典籍", "冊子", "巻物", "書籍"]),
            ("FreeDict's word stays after the glosses' own", {"書籍": 1}, ["典籍", "冊子", "巻物", "書籍"]),
        ]
        for name, bands, expected in cases:
            with self.subTest(name):
                inputs = fixture_inputs(extra_edict=extra)
                inputs.newspaper_bands = bands
                entries = {e.headword: e for e in Builder(inputs).build()}
                self.assertEqual([p.text for f in entries["tome"].finepos for p in f.paraphrases], expected)

    def test_an_adverb_in_kana_goes_before_a_kanji_one_a_little_better(self):
        cases = [
            ("the kana word's second gloss costs less than the kana gains",
             "全く [まったく] /(adv) utterly/(P)/\nすっかり /(adv) totally/utterly/(P)/\n", ["すっかり", "全く"]),
            ("a kana word the floors drop stays out: the gain orders the kept words and keeps none",
             "全く [まったく] /(adv) utterly/(P)/\nすっかり /(adv) utterly/\n", ["全く"]),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                entries = {e.headword: e for e in Builder(fixture_inputs(extra_edict=extra)).build()}
                self.assertEqual([p.text for f in entries["utterly"].finepos for p in f.paraphrases], expected)

    def test_a_word_freedict_writes_with_its_ending_is_read_as_the_edict_word_before_it(self):
        wooden = "木製 [もくせい] /(adj-no,n) wooden/(P)/\n"
        learned = [("学b-", "VCb")]
        quick = [("速-", "ADJ"), ("早-", "ADJ")]
        quickly = [("早く", "ADV"), ("どんどん", "ADV"), ("早ku", "ADV"), ("速ku", "ADV")]
        cases = [
            ("a suru verb of a noun that takes suru", "learn", "v", "VT01", "学ぶ, 勉強する", learned + [("勉強su-", "Vsu")]),
            ("the same as an intransitive verb", "learn", "v", "VI01", "学ぶ, 勉強する", learned + [("勉強su-", "Vsu")]),
            ("suru after a noun that takes none", "learn", "v", "VT01", "学ぶ, 本する", learned),
            ("suru alone", "learn", "v", "VT01", "学ぶ, する", learned),
            ("a na-adjective with na", "quick", "adj", "ADJ", "速い, 静かな", quick + [("静か", "NAna")]),
            ("a no-adjective with no", "quick", "adj", "ADJ", "速い, 木製の", quick + [("木製", "NAno")]),
            ("na after a noun that is no na-adjective", "quick", "adj", "ADJ", "速い, 本な", quick),
            ("the adverb of a na-adjective with ni", "quickly", "adv", "ADV", "静かに", quickly + [("静か-ni", "ADV")]),
            ("ni after a no-adjective", "quickly", "adv", "ADV", "木製に", quickly),
        ]
        for name, headword, kind, pos, listed, expected in cases:
            with self.subTest(name):
                article = f"\n{headword} /x/ <{kind}>\n1. {listed}\nin a sense\n"
                inputs = fixture_inputs(extra_edict=wooden, extra_freedict=article)
                entries = {e.headword: e for e in Builder(inputs).build()}
                finepos = next(f for f in entries[headword].finepos if f.pos == pos)
                self.assertEqual([(p.text, p.category) for p in finepos.paraphrases], expected)

    def test_a_kana_word_freedict_lists_is_read_as_the_edict_word_of_that_reading(self):
        extra = "可愛い [かわいい] /(adj-i) pretty/(P)/\n綺麗 [きれい] /(adj-na) beautiful/(P)/\n"
        entries = {e.headword: e for e in Builder(fixture_inputs(extra_edict=extra, overrides={})).build()}
        pretty = next(f for f in entries["pretty"].finepos if f.pos == "ADJ")
        self.assertEqual([(p.text, p.category) for p in pretty.paraphrases],
                         [("可愛-", "ADJ"), ("きれい", "NAna"), ("綺麗", "NAna")],
                         "the kana word brings the kanji of its EDICT word after it")

    def test_an_override_may_name_the_kana_of_an_edict_word(self):
        extra = "綺麗 [きれい] /(adj-na) beautiful/(P)/\n"
        overrides = {("beautiful", "ADJ"): Override("o.tsv", 2, ["きれい"])}
        entries = {e.headword: e for e in Builder(fixture_inputs(extra_edict=extra, overrides=overrides)).build()}
        beautiful = next(f for f in entries["beautiful"].finepos if f.pos == "ADJ")
        self.assertEqual([(p.text, p.category) for p in beautiful.paraphrases][:2],
                         [("きれい", "NAna"), ("綺麗", "NAna")])

    def test_the_first_words_bring_their_other_spelling_after_them(self):
        cases = [
            ("a kanji word one of whose senses is written in kana",
             "事 [こと] /(n) (1) (uk) thing/matter/(n) (2) incident/(P)/\n事 [こと] /(n) thing/affair/(P)/\n",
             "thing", [("事", "N"), ("こと", "N")]),
            ("a kana word gives its kanji", "綺麗 [きれい] /(adj-na) (uk) neat/(P)/\n", "neat",
             [("きれい", "NAna"), ("綺麗", "NAna")]),
            ("a word no sense writes in kana keeps its kanji alone (書籍 is FreeDict's)",
             "書物 [しょもつ] /(n) tome/(P)/\n", "tome", [("書物", "N"), ("書籍", "N")]),
        ]
        for name, extra, headword, expected in cases:
            with self.subTest(name):
                entries = {e.headword: e for e in Builder(fixture_inputs(extra_edict=extra)).build()}
                finepos = next(f for f in entries[headword].finepos if f.paraphrases)
                self.assertEqual([(p.text, p.category) for p in finepos.paraphrases], expected)

    def test_an_override_naming_no_word_fails_with_its_line(self):
        with self.assertRaises(HandRowError) as caught:
            self.build({("bank", "N"): Override("o.tsv", 7, ["金庫"])})
        self.assertEqual((caught.exception.file, caught.exception.line), ("o.tsv", 7))


class KanaSpellingTest(unittest.TestCase):
    def translations(self, corpus_words, text_counts=None):
        inputs = fixture_inputs(extra_edict="お土産 [おみやげ] /(n) souvenir/(P)/\n")
        inputs.corpus_words = corpus_words
        inputs.text_counts = text_counts or {}
        entries = {e.headword: e for e in Builder(inputs).build()}
        return [p.text for p in entries["souvenir"].finepos[0].paraphrases]

    def test_the_kana_a_japanese_corpus_saw_instead_of_the_kanji_follows_it(self):
        both = {"お土産", "おみやげ"}
        cases = [
            ("no corpus read", None, ["お土産"]),
            ("the corpus saw the kana only", ipadic.CorpusWords(both, {"おみやげ"}), ["お土産", "おみやげ"]),
            ("the corpus does not list the kanji", ipadic.CorpusWords({"おみやげ"}, {"おみやげ"}), ["お土産", "おみやげ"]),
            ("the corpus saw both", ipadic.CorpusWords(both, both), ["お土産"]),
            ("the corpus saw neither", ipadic.CorpusWords(both, set()), ["お土産"]),
            ("the corpus saw the kanji only", ipadic.CorpusWords(both, {"お土産"}), ["お土産"]),
        ]
        for label, corpus_words, expected in cases:
            with self.subTest(label):
                self.assertEqual(self.translations(corpus_words), expected)

    def test_a_word_after_the_first_three_offers_its_kana_too(self):
        extra = "".join(f"{word} [{kana}] /(n) souvenir/{other}/(P)/\n" for word, kana, other in (
            ("記念品", "きねんひん", "commemorative gift"), ("土産物", "みやげもの", "local product"),
            ("記念", "きねん", "commemoration")))
        inputs = fixture_inputs(extra_edict=extra + "お土産 [おみやげ] /(n) remembrance/memento/keepsake/souvenir/(P)/\n")
        inputs.text_counts = {"おみやげ": 3, "お土産": 1}
        entries = {e.headword: e for e in Builder(inputs).build()}
        texts = [p.text for p in entries["souvenir"].finepos[0].paraphrases]
        self.assertEqual(sorted(texts[:3]), sorted(["記念品", "土産物", "記念"]))
        self.assertEqual(texts[3:], ["お土産", "おみやげ"])

    def test_the_kana_real_text_writes_more_often_follows_it(self):
        both = {"お土産", "おみやげ"}
        cases = [
            ("the text writes the kana more often", {"おみやげ": 3, "お土産": 2}, ["お土産", "おみやげ"]),
            ("the text writes the kana only", {"おみやげ": 1}, ["お土産", "おみやげ"]),
            ("as often as the kanji", {"おみやげ": 2, "お土産": 2}, ["お土産"]),
            ("less often than the kanji", {"おみやげ": 1, "お土産": 5}, ["お土産"]),
            ("the text writes neither", {}, ["お土産"]),
        ]
        for label, counts, expected in cases:
            with self.subTest(label):
                self.assertEqual(self.translations(ipadic.CorpusWords(both, both), counts), expected)
        self.assertEqual(self.translations(ipadic.CorpusWords(both, {"おみやげ"}), {"お土産": 5}),
                         ["お土産", "おみやげ"], "the corpus's kana alone still offers it")


class MessagePairTest(unittest.TestCase):
    """Words that message pairs tie to a reading's English word join its candidates after
    the glosses' own, as the message pairs' words."""
    EXTRA = "書物 [しょもつ] /(n) tome/(P)/\n読む [よむ] /(v5m,vt) to read/(P)/\n"

    def build(self, pairs):
        inputs = fixture_inputs(extra_edict=self.EXTRA)
        inputs.message_evidence = MessageEvidence()
        for english, keys in pairs:
            inputs.message_evidence.add(english, keys)
        builder = Builder(inputs)
        entries = {e.headword: e for e in builder.build()}
        return [p.text for p in entries["book"].finepos[0].paraphrases], builder.report.paraphrases

    def test_tied_words_of_the_readings_class_follow_the_glosses_words(self):
        tied = [("Read the book", ["書物", "読む"]), ("Books", ["書物"]), ("Open a book", ["書物", "本"])]
        other = [(f"Message {number}", ["ファイル"]) for number in range(20)]
        # Enough pairs of the book without the tome that three shared ones fall below the floor.
        loose = [("book", ["ファイル"])] * math.ceil(2 * 3 / ranking.BACKING_ASSOCIATION)
        cases = [("no pairs", [], ["本", "書籍"], 0),
                 ("a noun tied by three pairs, one of them the plural's", tied + other, ["本", "書籍", "書物"], 1),
                 ("shared by the two pairs of the singular only", tied[:1] + tied[2:] + other, ["本", "書籍"], 0),
                 ("too loose a tie", tied + loose + other, ["本", "書籍"], 0)]
        for label, pairs, expected, from_pairs in cases:
            with self.subTest(label):
                texts, sources = self.build(pairs)
                self.assertEqual(texts, expected)
                self.assertEqual(sources.get("message pairs", 0), from_pairs)

    def test_the_most_strongly_tied_words_are_added(self):
        nouns = [f"{numeral}冊" for numeral in "一二三四五六七八九十百千万億"[:builder.MESSAGE_WORDS + 2]]
        extra = "".join(f"{noun} [さつ] /(n) volume {number}/(P)/\n" for number, noun in enumerate(nouns))
        inputs = fixture_inputs(extra_edict=extra)
        inputs.message_evidence = MessageEvidence()
        # Each noun in one pair fewer than the one before it, all of them in three at least.
        for pair in range(3 + len(nouns)):
            inputs.message_evidence.add("the book", [n for place, n in enumerate(nouns) if pair < 3 + len(nouns) - place])
        candidates = Builder(inputs).collect()[Reading("book", "N")]
        added = [c.extra["written"] for c in candidates if c.extra.get("message_added")]
        self.assertEqual(added, nouns[:builder.MESSAGE_WORDS])
        self.assertTrue(all(c.backed for c in candidates if c.extra.get("message_added")))

    def test_a_verb_with_a_particle_takes_no_words_tied_to_the_verb_alone(self):
        inputs = fixture_inputs(extra_edict="与える [あたえる] /(v1,vt) to give/(P)/\n贈る [おくる] /(v5r,vt) to present/(P)/\n")
        inputs.message_evidence = MessageEvidence()
        for english in ("Give it", "gives", "Give the name", "Give up"):
            inputs.message_evidence.add(english, ["贈る"])
        readings = Builder(inputs).collect()
        cases = [("the verb alone", Reading("give", "VT01"), ["贈る"]),
                 ("the verb and its particle", Reading("give", "VT07", "up"), []),
                 ("the phrase as one headword", Reading("give up", "VI01"), [])]
        for label, reading, expected in cases:
            with self.subTest(label):
                self.assertIn(reading, readings)
                added = [c.extra["written"] for c in readings[reading] if c.extra.get("message_added")]
                self.assertEqual(added, expected)

    def test_a_tied_verb_is_no_candidate_of_a_noun(self):
        texts, sources = self.build([("Read the book", ["読む"])] * 4)
        self.assertEqual(texts, ["本", "書籍"])
        self.assertNotIn("message pairs", sources)


class PluralHeadwordTest(unittest.TestCase):
    def test_a_noun_that_ends_in_a_plural_takes_no_plural_of_its_own(self):
        extra = "古本 [ふるほん] /(n) used books/(P)/\n本の虫 [ほんのむし] /(n) lover of books/bookworm/(P)/\n"
        entries = {e.headword: e for e in Builder(fixture_inputs(extra_edict=extra)).build()}
        for headword in ("used books", "lover of books"):
            with self.subTest(headword):
                self.assertEqual([(f.pos, f.subpos) for f in entries[headword].finepos],
                                 [("N", profiles.COMMON_NOUN)])
                self.assertEqual(entries[headword].finepos[0].members, [])
                self.assertNotIn(headword + "es", entries)
        self.assertEqual([h for h, _ in entries["child"].finepos[0].members], ["children"],
                         "an irregular plural stays a member")

    def test_a_noun_key_that_ends_in_a_preposition_takes_no_plural(self):
        extra = "執着 [しゅうちゃく] /(n) attached to/(P)/\n薩摩芋 [さつまいも] /(n) sweet potato/(P)/\n"
        entries = {e.headword: e for e in Builder(fixture_inputs(extra_edict=extra)).build()}
        cases = [("ending in to", "attached to", []), ("ending in a noun", "sweet potato", ["sweet potatoes"])]
        for label, headword, plurals in cases:
            with self.subTest(label):
                noun = next(f for f in entries[headword].finepos if f.pos == "N")
                self.assertEqual([h for h, _ in noun.members], plurals)
                self.assertEqual([h for h in entries if h.startswith(headword.rsplit(" ", 1)[0] + " ")
                                  and h != headword], plurals)


class PronounNounTest(unittest.TestCase):
    def test_the_noun_of_a_pronouns_spelling_weighs_less(self):
        rows = ("headword\tcategory\tcodes\tclass\tflags\tjapanese\tpattern\tform\tnote\tsets\n"
                "mine\tPOS2\t\t\t\t私のもの\tN\t私のもの\t\t\n")
        extra = "鉱山 [こうざん] /(n) mine/(P)/\n"

        def noun_weight(with_pronoun):
            with tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "function-words.tsv")
                with open(path, "w", encoding="utf-8") as stream:
                    stream.write(rows)
                inputs = fixture_inputs(extra_edict=extra)
                inputs.hand_readings = read_readings(path) if with_pronoun else []
            mine = next(entry for entry in Builder(inputs).build() if entry.headword == "mine")
            return next(f.weight for f in mine.finepos if f.pos == "N")

        self.assertEqual(noun_weight(True), noun_weight(False) - 1024)


class LeftOutReadingsTest(unittest.TestCase):
    @staticmethod
    def nouns(inputs, headword):
        entries = {e.headword: e for e in Builder(inputs).build()}
        return [[p.text for p in f.paraphrases] for f in entries[headword].finepos if f.pos == "N"] \
            if headword in entries else []

    def test_a_plural_gloss_gives_way_to_its_singular(self):
        extra = "図書 [としょ] /(n) books/(P)/\n鋏 [はさみ] /(n) scissors/(P)/\n"
        self.assertEqual(self.nouns(fixture_inputs(extra_edict=extra), "books"), [],
                         "book has a noun reading, so books takes none of its own")
        self.assertEqual(self.nouns(fixture_inputs(extra_edict=extra), "scissors"), [["鋏"]],
                         "a plural whose singular is no reading keeps its own")

    def test_the_listed_readings_are_left_out(self):
        inputs = fixture_inputs()
        self.assertEqual(self.nouns(inputs, "bank")[0][0], "銀行")
        inputs.left_out = {("bank", "N")}
        self.assertEqual(self.nouns(inputs, "bank"), [])


class WeightTest(unittest.TestCase):
    def test_a_part_of_speech_wordnet_does_not_count_sinks_below_a_counted_one(self):
        entries = {e.headword: e for e in Builder(fixture_inputs(extra_edict="待ち [まち] /(n) wait/(P)/\n")).build()}
        weights = {f.pos: f.weight for f in entries["wait"].finepos if f.pos in ("N", "VI01")}
        self.assertEqual(weights, {"N": round(1024 * math.log10(1 / 51)), "VI01": 0},
                         "no noun counts against 50 verb ones")
        self.assertEqual([f.weight for f in entries["tome"].finepos], [-512], "a lemma without counts")


class AdjectiveBeforeCountNounTest(unittest.TestCase):
    """A word both a count noun and an adjective: the adjective weighs just above the noun
    when WordNet counts it at least a quarter as often, else each keeps its counted weight."""

    @staticmethod
    def entry(headword, noun_weight=0, adjective_weight=-300, noun_subpos=profiles.COMMON_NOUN):
        return Entry(headword, [FinePOS("N", noun_subpos, noun_weight), FinePOS("ADJ", profiles.ADJECTIVE, adjective_weight),
                                FinePOS("ADJ04", ("10000000000", "to", ""), adjective_weight)])

    @staticmethod
    def builder(counts):
        inputs = fixture_inputs()
        for (lemma, pos), count in counts.items():
            inputs.wordnet.senses[(lemma, pos)] = [1]
            inputs.wordnet.counts[(lemma, pos, 1)] = count
        return Builder(inputs)

    def test_table(self):
        # headword, adjective count, noun count, noun subpos, weights (N, ADJ, ADJ04) after
        cases = [
            ("right", 69, 82, profiles.COMMON_NOUN, [0, 1, -300]),
            ("even", 40, 40, profiles.COMMON_NOUN, [0, 1, -300]),
            ("light", 45, 117, profiles.COMMON_NOUN, [0, 1, -300]),
            ("content", 5, 28, profiles.COMMON_NOUN, [0, -300, -300]),
            ("kind", 6, 126, profiles.COMMON_NOUN, [0, -300, -300]),
            ("fresh", 0, 0, profiles.COMMON_NOUN, [0, -300, -300]),
            ("gold", 30, 18, profiles.PLURAL_NOUN, [0, -300, -300]),
            ("living", 50, 20, profiles.COMMON_NOUN, [0, -300, -300]),
            ("worried", 50, 20, profiles.COMMON_NOUN, [0, -300, -300]),
        ]
        for headword, adjective, noun, subpos, expected in cases:
            with self.subTest(headword):
                builder = self.builder({(headword, "a"): adjective, (headword, "n"): noun})
                entry = self.entry(headword, noun_subpos=subpos)
                builder._adjective_before_count_noun(entry)
                self.assertEqual([f.weight for f in entry.finepos], expected)

    def test_a_hand_written_adjective_goes_above_the_noun_whatever_the_counts(self):
        # counts of the adjective, weights (N, ADJ, ADJ04) after
        for adjective, expected in [(6, [0, 1, -300]), (0, [0, 1, -300])]:
            with self.subTest(adjective):
                builder = self.builder({("kind", "a"): adjective, ("kind", "n"): 126})
                entry = self.entry("kind")
                builder._adjective_before_count_noun(entry, hand_written=True)
                self.assertEqual([f.weight for f in entry.finepos], expected)

    def test_a_plain_adjective_row_lifts_its_word_in_the_built_entries(self):
        rows = ("headword\tcategory\tcodes\tclass\tflags\tjapanese\tpattern\tform\tnote\tsets\n"
                "kind\tN\t\t\t\t種類\tN\t種類\t\t\n"
                "kind\tADJ\t00000000000\t\t\t親切\tNAna\t親切な\t\t\n"
                "sort\tN\t\t\t\t種類\tN\t種類\t\t\n"
                "sort\tADJ04\t10000000000|of\t\t\t種類\tNAno\t種類の\t\t\n")
        builder = self.builder({("kind", "a"): 6, ("kind", "n"): 126, ("sort", "a"): 6, ("sort", "n"): 126})
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "adjectives.tsv")
            with open(path, "w", encoding="utf-8") as stream:
                stream.write(rows)
            builder.inputs.hand_readings = read_readings(path)
        entries = {entry.headword: entry for entry in builder.build()}
        weights = {h: {f.pos: f.weight for f in entries[h].finepos if f.pos in ("N", "ADJ", "ADJ04")}
                   for h in ("kind", "sort")}
        self.assertEqual(weights["kind"]["ADJ"], weights["kind"]["N"] + 1)
        self.assertLess(weights["sort"]["ADJ04"], weights["sort"]["N"], "only a plain adjective row lifts")

    def test_a_hand_written_adjective_is_lifted_only_over_a_count_noun(self):
        builder = self.builder({("gold", "a"): 6, ("gold", "n"): 126})
        entry = self.entry("gold", noun_subpos=profiles.PLURAL_NOUN)
        builder._adjective_before_count_noun(entry, hand_written=True)
        self.assertEqual([f.weight for f in entry.finepos], [0, -300, -300])

    def test_an_adjective_already_above_the_noun_keeps_its_weight(self):
        entry = self.entry("cold", noun_weight=-700, adjective_weight=0)
        self.builder({("cold", "a"): 49, ("cold", "n"): 10})._adjective_before_count_noun(entry)
        self.assertEqual([f.weight for f in entry.finepos], [-700, 0, 0])

    def test_an_irregular_participle_is_left_to_its_verb(self):
        builder = self.builder({("broken", "a"): 50, ("broken", "n"): 20})
        builder.inputs.wordnet.exceptions[("broken", "v")] = ["break"]
        entry = self.entry("broken")
        builder._adjective_before_count_noun(entry)
        self.assertEqual([f.weight for f in entry.finepos], [0, -300, -300])


class HandVerbTest(unittest.TestCase):
    """Hand-written verb and noun rows: the profile's code strings when the row gives none,
    the inflected forms (a noun's plural) as CF members with the row's keys, and the EDICT
    reading they replace."""

    ROWS = ("headword\tcategory\tcodes\tclass\tflags\tjapanese\tpattern\tform\tnote\tsets\n"
            "look\tVI03\t|after\t\t\t世話をsu-\tVsu\t世話をする\t(NP* :+no:Gen) (PREP :=DEL03)\tOBJ1 human\n"
            "wake up\tVI01\t\t\t\t起き-\tVV\t起きる\t\t\n"
            "go\tVI01\t0_G__10000\t\t\t行k-\tVCik\t行く\t\t\n"
            "the\tART\t\t\t\tsono\tDET\t\t\t\n"
            "bus\tN\t\t\t\tバス\tN\tバス\t\t\n"
            "rice\tN\t\t\t\t米\tN\t米\t\t\n"
            "ice cream\tN\t\t1\t\tアイスクリーム\tN\tアイスクリーム\t\tN food\n"
            "Tokyo Tower\tN\tSSSC1112110U00_|014000000000000|_____________0__1_______\t4\t\t東京タワー\tN\t東京タワー\t\t\n"
            "a.m\tN\t\t\tB\t午前\tN\t\t\t\n"
            "wait\tN\t\t\t\t待機\tN\t待機\t\t\n")

    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "verbs.tsv")
            with open(path, "w", encoding="utf-8") as stream:
                stream.write(cls.ROWS)
            inputs = fixture_inputs()
            inputs.hand_readings = read_readings(path)
        cls.builder = Builder(inputs)
        cls.entries = {entry.headword: entry for entry in cls.builder.build()}

    def finepos(self, headword, pos, first=""):
        return [f for f in self.entries[headword].finepos if f.pos == pos and f.subpos[1] == first]

    def test_hand_verbs_lead_their_forms(self):
        cases = [
            ("look", "VI03", "after", ("P1I0__0000", "after", ""),
             [("looks", "S1____0000"), ("looked", "C2_D__0000"), ("looking", "0_G__10000")]),
            ("wake up", "VI01", "", ("P1I0__0000", "", ""),
             [("wakes up", "S1____0000"), ("woke up", "C2____0000"), ("woken up", "0__D__0000"),
              ("waking up", "0_G__10000")]),
            ("go", "VI01", "", ("0_G__10000", "", ""),
             [("goes", "S1____0000"), ("went", "C2____0000"), ("gone", "0__D__0000"), ("going", "0_G__10000")]),
        ]
        for headword, pos, first, subpos, forms in cases:
            with self.subTest(headword):
                leaders = self.finepos(headword, pos, first)
                self.assertEqual(len(leaders), 1, "the hand row replaces the reading EDICT gives")
                leader = leaders[0]
                self.assertEqual(leader.subpos, subpos, "a code string the row gives is kept")
                self.assertEqual([(h, m.subpos[0]) for h, m in leader.members], forms)
                for form, member in leader.members:
                    self.assertEqual(member.subpos[1], first)
                    self.assertIn(member, self.entries[form].finepos)

    def test_a_second_past_of_the_verb_table_is_a_member_as_the_first_is(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "verbs.tsv")
            with open(path, "w", encoding="utf-8") as stream:
                stream.write(self.ROWS.split("\n", 1)[0] + "\nlearn\tVT01\t\t\t\t学b-\tVCb\t学ぶ\t\t\n")
            inputs = fixture_inputs()
            inputs.hand_readings = read_readings(path)
        entries = {entry.headword: entry for entry in Builder(inputs).build()}
        members = dict(next(f for f in entries["learn"].finepos if f.pos == "VT01").members)
        self.assertEqual(list(members), ["learns", "learnt", "learned", "learning"])
        self.assertEqual(members["learned"].subpos, members["learnt"].subpos)
        self.assertEqual(members["learnt"].subpos[0][0], "C", "the past and participle profile")
        self.assertIn(members["learned"], entries["learned"].finepos)

    def test_hand_nouns_without_code_strings_take_their_profile_and_plural(self):
        cases = [
            ("bus", "SSSC1101110M0__", 0, ["buses"]),
            ("rice", "SSSN1101110M00_", 0, []),
            ("ice cream", "SSSC1101110M0__", 1, []),
            ("Tokyo Tower", "SSSC1112110U00_", 4, []),
            ("a.m", "", 0, []),
        ]
        for headword, code, reading_class, plurals in cases:
            with self.subTest(headword):
                leaders = self.finepos(headword, "N", self.entries[headword].finepos[0].subpos[1])
                self.assertEqual(len(leaders), 1, "the hand row replaces the reading EDICT gives")
                leader = leaders[0]
                self.assertEqual((leader.subpos[0], leader.reading_class), (code, reading_class))
                self.assertEqual([h for h, _ in leader.members], plurals)
        bus = self.finepos("bus", "N", "000000000000000")[0]
        self.assertTrue(bus.paraphrases[0].sets.startswith("N"), "a noun row without sets takes WordNet's")
        cream = self.finepos("ice cream", "N", "000000000000000")[0]
        self.assertEqual(cream.paraphrases[0].sets, "N food", "sets the row gives are kept")

    def test_hand_rows_are_weighted_by_wordnet_counts(self):
        self.assertEqual(self.finepos("wait", "N", "000000000000000")[0].weight, round(1024 * math.log10(1 / 51)),
                         "no noun counts against 50 verb ones")
        self.assertEqual(self.finepos("wake up", "VI01")[0].weight, 128, "a lemma without counts, two words")
        self.assertEqual(self.finepos("the", "ART")[0].weight, 0, "a category WordNet has no counts for")

    def test_hand_rows_of_other_categories_take_no_members(self):
        the = self.finepos("the", "ART")
        self.assertEqual([(f.subpos, f.members) for f in the], [(("", "", ""), [])])
        after = self.finepos("look", "VI03", "after")[0]
        self.assertEqual([(p.text, p.note, p.sets, p.marked) for p in after.paraphrases],
                         [("世話をsu-", "(NP* :+no:Gen) (PREP :=DEL03)", "OBJ1 human", False),
                          ("面倒を見-", "(NP* :+no:Gen) (PREP :=DEL03)", "OBJ1 human", True)])

    def test_hand_readings_keep_the_sources_words_after_their_own(self):
        after = self.finepos("look", "VI03", "after")[0]
        self.assertEqual([p.weight for p in after.paraphrases], [0, -256], "the row's words rank first")

    def test_the_report_counts_paraphrases_by_source(self):
        counts = self.builder.report.paraphrases
        self.assertEqual((counts["hand rows"], counts["sources after a hand row"]), (10, 1))
        self.assertGreater(counts["EDICT"], 0)

    def test_a_word_the_row_gives_is_not_repeated(self):
        rows = ("headword\tcategory\tcodes\tclass\tflags\tjapanese\tpattern\tform\tnote\tsets\n"
                "look\tVI03\t|after\t\t\t面倒を見-\tVV\t面倒を見る\t(NP* :+no:Gen) (PREP :=DEL03)\t\n")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "verbs.tsv")
            with open(path, "w", encoding="utf-8") as stream:
                stream.write(rows)
            inputs = fixture_inputs()
            inputs.hand_readings = read_readings(path)
        look = next(entry for entry in Builder(inputs).build() if entry.headword == "look")
        after = [f for f in look.finepos if f.pos == "VI03" and f.subpos[1] == "after"]
        self.assertEqual([[(p.text, p.marked) for p in f.paraphrases] for f in after], [[("面倒を見-", False)]])


class GapTest(unittest.TestCase):
    def test_a_reading_below_the_floor_stands_only_for_a_word_with_no_other(self):
        def weak(written):
            return [Candidate(jp.japanese_word(written, "n"), True, sense=3, glosses=2)]  # scores 1.6

        strong = [Candidate(jp.japanese_word("運ぶ", "v5b"), True, extra={"transitive": True})]
        readings = {Reading("tome", "N"): weak("大冊"), Reading("copse", "N"): weak("雑木林"),
                    Reading("bus", "N"): weak("乗合"), Reading("bus", "VT01"): strong}
        builder = Builder(fixture_inputs())
        ranked = builder.rank(readings)
        self.assertEqual(sorted((r.headword, r.pos) for r, _ in ranked), [("bus", "VT01"), ("tome", "N")],
                         "WordNet knows tome and nothing else reads it; copse is no WordNet noun; bus has a verb")
        self.assertEqual((builder.report.gaps_filled, builder.report.dropped), (1, 2))
        self.assertEqual([c.japanese.stored for _, c in ranked[(Reading("tome", "N"), False)]], ["大冊"])


class PartOfSpeechGapTest(unittest.TestCase):
    """A plain reading whose candidates all fall below the keeping floor keeps its best one
    down to the gap floor when its everyday word has no reading of that part of speech and
    is no form the analysis finds from another headword."""

    @staticmethod
    def weak(written, tag, glosses=1, sense=1, **extra):
        # Not common: 0.3 with one gloss, 0.0 with two, 0.7 less for each later sense.
        return Candidate(jp.japanese_word(written, tag), False, sense=sense, glosses=glosses, extra=extra)

    def test_table(self):
        inputs = fixture_inputs()
        inputs.wordnet.gloss_words["tome"] = ranking.GAP_GLOSS_USES
        readings = {
            Reading("tire", "N"): [Candidate(jp.japanese_word("タイヤ", "n"), True)],
            Reading("tire", "VI01"): [self.weak("くたびれる", "v1", glosses=2, transitive=False),
                                      self.weak("疲れる", "v1", transitive=False)],
            Reading("look", "VI01"): [Candidate(jp.japanese_word("見る", "v1"), True, extra={"transitive": False})],
            Reading("look", "VT01"): [self.weak("眺める", "v1", transitive=True)],
            Reading("bus", "N"): [self.weak("乗合", "n")],
            Reading("tome", "N"): [self.weak("大冊", "n")],
            Reading("wait", "VI01"): [self.weak("待機する", "vs", sense=2, transitive=False)],
            Reading("meet", "VI03", "with"): [self.weak("遭う", "v5u", transitive=False)],
            Reading("looking", "N"): [self.weak("見かけ", "n")],
        }
        inputs.wordnet.senses[("looking", "n")] = [1]
        inputs.wordnet.gloss_words["looking"] = ranking.GAP_GLOSS_USES
        builder = Builder(inputs)
        ranked = {(entry.headword, f.pos): [p.text for p in f.paraphrases]
                  for entry in builder.entries(builder.rank(readings)) for f in entry.finepos if f.paraphrases}
        cases = [
            ("tire", "VI01", ["疲れ-"], "a counted verb with only a noun reading: its best verb alone"),
            ("look", "VT01", None, "look has a verb reading already"),
            ("bus", "N", ["乗合"], "nothing else reads bus, which WordNet counts"),
            ("tome", "N", ["大冊"], "uncounted, but the glosses use it often enough"),
            ("wait", "VI01", None, "its best scores below the gap floor"),
            ("meet", "VI03", None, "a reading with a preposition fills no gap"),
            ("looking", "N", None, "a form of look, which the analysis reads"),
        ]
        for headword, pos, expected, why in cases:
            with self.subTest(headword):
                self.assertEqual(ranked.get((headword, pos)), expected, why)
        self.assertEqual((builder.report.parts_filled, builder.report.readings), (3, 5))

    def test_an_uncounted_word_the_glosses_seldom_use_keeps_its_gap(self):
        inputs = fixture_inputs()
        inputs.wordnet.gloss_words["tome"] = ranking.GAP_GLOSS_USES - 1
        builder = Builder(inputs)
        self.assertEqual(builder.entries(builder.rank({Reading("tome", "N"): [self.weak("大冊", "n")]})), [])
        self.assertEqual((builder.report.parts_filled, builder.report.dropped), (0, 1))


class FreeDictAloneTest(unittest.TestCase):
    """A word whose glosses' own candidates all fall below the floor reads as the EDICT words
    FreeDict lists for it, in FreeDict's order, unless the word is a headword already or a
    form the analysis finds from one."""

    @staticmethod
    def added(written, tag, sense, common=False):
        return Candidate(jp.japanese_word(written, tag), common, freedict_sense=sense,
                         extra={"written": written, "freedict_added": True})

    def build(self, readings):
        builder = Builder(fixture_inputs())
        entries = {e.headword: e for e in builder.entries(builder.rank(readings))}
        return builder, {headword: [(f.pos, [p.text for p in f.paraphrases]) for f in entry.finepos if f.paraphrases]
                         for headword, entry in entries.items()}

    def test_table(self):
        weak = Candidate(jp.japanese_word("涼しい", "adj-i"), False, sense=2, gloss=3, glosses=3)
        like = Candidate(jp.japanese_word("好む", "v5m"), True, extra={"transitive": True})
        readings = {
            Reading("breezy", "ADJ"): [weak, self.added("快活", "adj-na", 2, common=True),
                                       self.added("風通しの良い", "adj-i", 1)],
            Reading("like", "VT01"): [like],
            Reading("likes", "N"): [self.added("好み", "n", 1, common=True)],
            Reading("copse", "N"): [self.added("雑木林", "n", 3)],
            Reading("gadget", "N"): [weak.with_changes(japanese=jp.japanese_word("小物", "n"))],
        }
        builder, entries = self.build(readings)
        cases = [
            ("breezy", [("ADJ", ["風通しの良-", "快活"])], "FreeDict's first sense first, though the second is (P)"),
            ("like", [("VT01", ["好m-"])], "the glosses' own reading"),
            ("likes", [], "a form of like, which the analysis finds: only the member of like's group"),
            ("copse", None, "FreeDict's third sense, not common: below the floor"),
            ("gadget", None, "no word FreeDict lists"),
        ]
        for headword, expected, why in cases:
            with self.subTest(headword):
                self.assertEqual(entries.get(headword), expected, why)
        self.assertEqual((builder.report.freedict_alone, builder.report.readings), (1, 2))

    def test_a_headword_in_capitals_is_the_same_word(self):
        readings = {Reading("I", "N"): [Candidate(jp.japanese_word("私", "n"), True)],
                    Reading("i", "N"): [self.added("アイ", "n", 1, common=True)]}
        _, entries = self.build(readings)
        self.assertEqual((entries.get("I"), entries.get("i")), ([("N", ["私"])], None))

    def test_forms_of_known_words(self):
        builder = Builder(fixture_inputs())
        known = {"stop", "like", "box", "go", "city"}
        cases = [("stopped", True), ("stopping", True), ("liked", True), ("liking", True), ("boxes", True),
                 ("cities", True), ("went", True), ("Like", True), ("breezy", False), ("likeable", False)]
        for word, expected in cases:
            with self.subTest(word):
                self.assertEqual(builder._form_of_known_word(word, known), expected)


class DeterminismTest(unittest.TestCase):
    @staticmethod
    def words(entries):
        write_source(entries)  # gives the paraphrases their words
        return {(e.headword, f.pos, f.subpos, p.text, p.category): p.word
                for e in entries for f in e.finepos for p in f.paraphrases}

    def test_two_builds_are_alike_and_an_unrelated_entry_changes_no_paraphrase_word(self):
        first = Builder(fixture_inputs()).build()
        self.assertEqual(write_source(first), write_source(Builder(fixture_inputs()).build()))
        more = Builder(fixture_inputs(extra_edict="勤勉 [きんべん] /(n) diligence/(P)/\n")).build()
        self.assertIn("diligence", [entry.headword for entry in more])
        before, after = self.words(first), self.words(more)
        self.assertEqual({key: after[key] for key in before}, before)


if __name__ == "__main__":
    unittest.main()


class ReadingFloorTest(unittest.TestCase):
    def test_the_glosses_own_best_word_keeps_a_reading_wherever_the_kanji_put_it(self):
        builder = Builder(fixture_inputs())
        reading = Reading("tome", "ADJ")

        def adjective(written, added=False, **features):
            extra = {"written": written, "freedict_added": True} if added else {"written": written}
            return Candidate(jp.japanese_word(written, "adj-na"), extra=extra, **features)
        cases = [
            ("a weak own word and a strong word FreeDict added", [
                adjective("静か", frequency=999),
                adjective("綺麗", added=True, common=True, freedict_sense=1)],
             False),
            ("a strong own word of rare kanji behind a weaker one of common kanji", [
                adjective("綺麗", common=True, kanji_rank=8000), adjective("静か", common=True, gloss=2, kanji_rank=100)],
             True),
        ]
        for label, candidates, kept in cases:
            with self.subTest(label):
                pairs, stays = builder._rank_part(reading, candidates, False)
                self.assertTrue(pairs)
                self.assertEqual(stays, kept)
        pairs, _ = builder._rank_part(reading, cases[1][1], False)
        self.assertEqual([c.japanese.form for _, c in pairs], ["静かな", "綺麗な"], "the kanji moved the first word")


class WordNetSenseTest(unittest.TestCase):
    """A reading's kept words ordered by the WordNet sense their EDICT sense names a
    synonym of: the sense of most counted uses first."""
    EDICT = "器 [うつわ] /(n) vessel/receptacle/(P)/\n船 [ふね] /(n) ship/vessel/(P)/\n" \
            "容器 [ようき] /(n) container/vessel/(P)/\n"

    def translations(self, senses):
        inputs = fixture_inputs(extra_edict=self.EDICT)
        net = inputs.wordnet
        net.senses[("vessel", "n")] = []
        for number, (words, count) in enumerate(senses, 1):
            offset = f"0000090{number}"
            net.senses[("vessel", "n")].append(offset)
            net.synsets[("n", offset)] = wordnet.Synset("noun.artifact", ["vessel", *words])
            net.counts[("vessel", "n", number)] = count
        entries = {e.headword: e for e in Builder(inputs).build()}
        return [p.text for p in entries["vessel"].finepos[0].paraphrases]

    def test_table(self):
        cases = [
            ("the ship sense takes most uses", [(["ship"], 30), (["container"], 5), (["vas"], 0)],
             ["船", "器", "容器"]),
            ("the container sense takes most uses", [(["ship"], 5), (["container"], 30), (["vas"], 0)],
             ["容器", "器", "船"]),
            ("no sense is counted: each weighs alike", [(["ship"], 0), (["container"], 0), (["vas"], 0)],
             ["器", "容器", "船"]),
            ("one WordNet sense leaves no sense to choose", [(["ship"], 30)], ["器", "容器", "船"]),
            ("no sense shares a synonym", [(["boat"], 30), (["box"], 5)], ["器", "容器", "船"]),
        ]
        for label, senses, expected in cases:
            with self.subTest(label):
                self.assertEqual(self.translations(senses), expected)


class AddedWordsPlaceTest(unittest.TestCase):
    def test_the_words_another_source_adds_come_after_the_first_six_of_the_glosses(self):
        builder = Builder(fixture_inputs())
        # Equal scores: the glosses' words stand in the order of their texts.
        own = sorted(["図書", "文献", "書", "書物", "書籍", "本", "著書", "著作", "冊子", "雑誌"])

        def words(texts, **extra):
            return [Candidate(jp.japanese_word(text, "n"), common=True, extra=dict(extra, written=text)) for text in texts]
        cases = [
            ("eight of the glosses' words", own[:8], own[:6] + ["巻物"] + own[6:8]),
            ("six of them", own[:6], own[:6] + ["巻物"]),
            ("three of them", own[:3], own[:3] + ["巻物"]),
            ("ten of them: the added word keeps its place and the last goes", own, own[:6] + ["巻物"] + own[6:9]),
        ]
        for label, texts, expected in cases:
            with self.subTest(label):
                pairs = builder._ranked_with_added(words(texts) + words(["巻物"], freedict_added=True))
                self.assertEqual([c.japanese.form for _, c in pairs], expected)
