"""The ranking of one reading's candidates: tags to order, the cut-offs, the marks and the
FinePOS weight."""

import unittest

from lexicon import japanese as jp
from lexicon.ranking import (BACKING_ASSOCIATION, Candidate, by_everyday_use, finepos_weight, kana_adverb_gain,
                             newspaper_gain, rank, rare_kanji_penalty, reading_kept, score)


def noun(written, **features):
    return Candidate(jp.japanese_word(written, "n"), **features)


def order(candidates):
    return [c.japanese.stored for _, c in rank(candidates, jp.is_katakana)]


class ScoreTest(unittest.TestCase):
    def test_tags_and_positions_move_a_candidate_down(self):
        plain = score(noun("本", common=True))
        cases = [
            ("second sense", dict(sense=2), -0.7),
            ("sense past the fifth counts as the fifth", dict(sense=9), -2.8),
            ("third gloss", dict(gloss=3), -1.0),
            ("five glosses in the sense", dict(glosses=5), -0.3 - 0.3),
            ("archaic", dict(misc=frozenset({"arch"})), -2.5),
            ("dialect", dict(dialect=True), -2.5),
            ("idiom as a single word", dict(misc=frozenset({"yoji"})), -2.5),
            ("honorific", dict(misc=frozenset({"hon"})), -1.5),
            ("irregular kanji", dict(spelling=frozenset({"iK"})), -1.5),
            ("field", dict(fields=frozenset({"comp"})), -1.0),
            ("abbreviation", dict(misc=frozenset({"abbr"})), -0.5),
            ("qualified", dict(qualified=True), -0.3),
            ("verb made from a noun", dict(from_noun_verb=True), -0.5),
            ("listed by FreeDict in its first sense", dict(freedict_sense=1), 2.0),
            ("listed by FreeDict later", dict(freedict_sense=2), 1.5),
            ("frequent kanji", dict(frequency=999), 1.8),
        ]
        for label, features, change in cases:
            with self.subTest(label):
                self.assertAlmostEqual(score(noun("本", common=True, **features)) - plain, change)
        self.assertAlmostEqual(plain, 3.3)
        self.assertAlmostEqual(score(noun("本", single_word=False, misc=frozenset({"yoji"}))), 0.3,
                               msg="an idiom tag costs nothing for a multi-word key")

    def test_equal_scores_put_the_i_adjective_first(self):
        cases = [
            ("a no-adjective of the same kanji", "adj-no", ["青い", "青の"]),
            ("a na-adjective", "adj-na", ["青い", "青な"]),
            ("a noun", "n", ["青い", "青"]),
        ]
        for label, other, expected in cases:
            with self.subTest(label):
                candidates = [Candidate(jp.japanese_word("青", other), common=True),
                              Candidate(jp.japanese_word("青い", "adj-i"), common=True)]
                self.assertEqual([c.japanese.form for _, c in rank(candidates, jp.is_katakana)], expected)
        self.assertEqual(order([noun("本", common=True), noun("書籍", common=True)]), ["書籍", "本"],
                         "equal nouns keep the order of their texts")
        self.assertEqual(order([Candidate(jp.japanese_word("青", "adj-no"), common=True, frequency=999),
                                Candidate(jp.japanese_word("青い", "adj-i"), common=True)]), ["青", "青-"],
                         "a better score still goes first")

    def test_katakana_loses_to_a_common_native_word(self):
        self.assertEqual(order([noun("ブック", common=True), noun("本", common=True)]), ["本", "ブック"])
        self.assertAlmostEqual(score(noun("ブック", common=True), katakana_penalty=True), 1.8)
        self.assertEqual(order([noun("ブック", common=True), noun("本")]), ["ブック"],
                         "a native word that is not common costs the katakana nothing")


    def test_rare_kanji_order_the_kept_candidates_and_drop_none(self):
        def adjective(written, **features):
            return Candidate(jp.japanese_word(written, "adj-na"), **features)
        cases = [
            ("its rarest kanji among the common ones", adjective("綺麗", kanji_rank=800), 0.0),
            ("a rarer kanji, by the logarithm of its rank", adjective("綺麗", kanji_rank=8000), 1.0),
            ("a verb of a rarer kanji", Candidate(jp.japanese_word("喰う", "v5u"), kanji_rank=8000), 1.0),
            ("a kana word", adjective("きれい", kanji_rank=0), 0.0),
            ("a noun keeps its place", noun("鍵", kanji_rank=8000), 0.0),
        ]
        for label, candidate, penalty in cases:
            with self.subTest(label):
                self.assertAlmostEqual(rare_kanji_penalty(candidate), penalty)
        self.assertEqual(score(adjective("綺麗", common=True, kanji_rank=8000)), score(adjective("綺麗", common=True)),
                         "the score that the floors read leaves the kanji out")
        rare, common = adjective("綺麗", common=True, kanji_rank=8000), adjective("清潔", common=True, kanji_rank=700)
        cases = [
            ("a rare kanji a point ahead falls behind", [(3.5, rare), (3.0, common)], [common, rare]),
            ("a rare kanji two points ahead stays ahead", [(5.0, rare), (3.0, common)], [rare, common]),
            ("the common kanji stay in the order of their scores", [(3.0, common), (2.0, rare)], [common, rare]),
        ]
        for label, scored, expected in cases:
            with self.subTest(label):
                ordered = by_everyday_use(scored)
                self.assertEqual([c for _, c in ordered], expected)
                self.assertEqual(sorted(v for v, _ in ordered), sorted(v for v, _ in scored), "the scores stay")

    def test_the_commonest_wordnet_sense_orders_the_kept_candidates_and_drops_none(self):
        ship, vessel = noun("船", synset_share=0.8), noun("器")
        rare = Candidate(jp.japanese_word("綺麗", "adj-na"), synset_share=0.8, kanji_rank=8000)
        cases = [
            ("a sense of most uses half a point behind goes ahead", [(3.5, vessel), (3.0, ship)], [ship, vessel]),
            ("a point behind it stays behind", [(4.0, vessel), (3.0, ship)], [vessel, ship]),
            ("a sense of few uses gains less",
             [(3.5, vessel), (3.0, noun("容器", synset_share=0.2))], [vessel, noun("容器", synset_share=0.2)]),
            ("rare kanji count against it", [(3.5, vessel), (3.0, rare)], [vessel, rare]),
        ]
        for label, scored, expected in cases:
            with self.subTest(label):
                ordered = by_everyday_use(scored)
                self.assertEqual([c for _, c in ordered], expected)
                self.assertEqual(sorted(v for v, _ in ordered), sorted(v for v, _ in scored), "the scores stay")
        self.assertEqual(score(ship), score(vessel), "the score that the floors read leaves the sense out")


    def test_the_newspaper_band_gains_less_for_each_later_band(self):
        cases = [
            ("the first band", 1, 0.5),
            ("the middle band", 25, 0.25),
            ("the last band", 48, 0.5 / 48),
            ("past the last band", 60, 0.0),
            ("no band", 0, 0.0),
        ]
        for label, band, gain in cases:
            with self.subTest(label):
                self.assertAlmostEqual(newspaper_gain(noun("本", newspaper_band=band)), gain)
        self.assertEqual(score(noun("本", common=True, newspaper_band=1)), score(noun("本", common=True)),
                         "the score that the floors read leaves the band out")

    def test_the_newspaper_band_orders_the_kept_candidates_after_the_first_if_asked(self):
        first, second, banded = noun("書物"), noun("書籍"), noun("図書", newspaper_band=1)
        scored = [(3.2, first), (3.1, second), (2.9, banded)]
        cases = [
            ("the band lifts a word over those a little ahead", scored, False, [banded, first, second]),
            ("the first stays when asked", scored, True, [first, banded, second]),
            ("a word a point ahead stays ahead", [(4.0, first), (3.5, second), (2.9, banded)], True,
             [first, second, banded]),
            ("a band on the first changes nothing", [(3.2, banded), (3.1, second), (3.0, first)], True,
             [banded, second, first]),
            ("one candidate", [(2.9, banded)], True, [banded]),
            ("none", [], True, []),
        ]
        for label, pairs, first_stays, expected in cases:
            with self.subTest(label):
                ordered = by_everyday_use(pairs, first_stays=first_stays)
                self.assertEqual([c for _, c in ordered], expected)
                self.assertEqual(sorted(v for v, _ in ordered), sorted(v for v, _ in pairs), "the scores stay")


    def test_an_adverb_written_in_kana_alone_goes_ahead_of_one_a_little_better(self):
        def adverb(written, **features):
            return Candidate(jp.japanese_word(written, "adv"), **features)
        cases = [
            ("a hiragana adverb", adverb("とても"), 1.0),
            ("a katakana adverb", adverb("ウッカリ"), 1.0),
            ("an adverb in kanji", adverb("全く"), 0.0),
            ("kanji and kana", adverb("既に"), 0.0),
            ("an i-adjective's adverb", Candidate(jp.adverb_of(jp.japanese_word("はやい", "adj-i"))), 0.0),
            ("a noun in kana", noun("ほん"), 0.0),
        ]
        for label, candidate, gain in cases:
            with self.subTest(label):
                self.assertAlmostEqual(kana_adverb_gain(candidate), gain)
        kanji, kana = adverb("全く", common=True), adverb("すっかり", common=True)
        self.assertEqual(score(kana), score(adverb("全部", common=True)), "the score that the floors read leaves it out")
        cases = [
            ("most of a point ahead", [(3.9, kanji), (3.0, kana)], [kana, kanji]),
            ("more than a point ahead", [(4.1, kanji), (3.0, kana)], [kanji, kana]),
        ]
        for label, scored, expected in cases:
            with self.subTest(label):
                ordered = by_everyday_use(scored, first_stays=True)
                self.assertEqual([c for _, c in ordered], expected, "the first place is the kana's to take")

class RankTest(unittest.TestCase):
    def test_cut_offs(self):
        cases = [
            ("within two of the best", [noun("本", common=True), noun("書籍", common=True, gloss=3)], ["本", "書籍"]),
            ("more than two below the best, backed by its mark",
             [noun("本", common=True, frequency=1000), noun("書籍", common=True, sense=3)], ["本", "書籍"]),
            ("backed, below the floor but above the backed floor",
             [noun("本", common=True), noun("書籍", common=True, sense=4)], ["本", "書籍"]),
            ("backed but below the backed floor",
             [noun("本", common=True), noun("書籍", common=True, sense=5, glosses=2)], ["本"]),
            ("only backed candidates below the floor", [noun("書籍", common=True, sense=4)], ["書籍"]),
            ("more than two below the best, backed by FreeDict",
             [noun("本", common=True, frequency=1000), noun("書籍", freedict_sense=2)], ["本", "書籍"]),
            ("more than two below the best, backed by message pairs",
             [noun("本", common=True, frequency=1000), noun("書籍", frequency=10, association=BACKING_ASSOCIATION)],
             ["本", "書籍"]),
            ("the same without the message pairs",
             [noun("本", common=True, frequency=1000), noun("書籍", frequency=10)], ["本"]),
            ("more than two below the best, unbacked",
             [noun("本", common=True, frequency=1000), noun("書籍", frequency=1000)], ["本"]),
            ("more than two below the best, a katakana word below a common native one",
             [noun("本", common=True, frequency=1000), noun("ブック", common=True)], ["本"]),
            ("below the floor", [noun("書籍", glosses=2)], []),
            ("only obsolete senses", [noun("本", common=True, misc=frozenset({"obs"}))], []),
            ("an obsolete sense beside a current one",
             [noun("本", common=True, misc=frozenset({"obs"})), noun("本", common=True, sense=2)], ["本"]),
            ("a word once, with its best score", [noun("本", common=True, sense=3), noun("本", common=True)], ["本"]),
            ("at most ten", [noun(w, common=True) for w in "一二三四五六七八九十百"], list("一七三九二五八六十四")),
        ]
        for label, candidates, expected in cases:
            with self.subTest(label):
                self.assertEqual(order(candidates), expected)

    def test_a_changed_copy_leaves_the_candidate_alone(self):
        original = noun("本", common=True, extra={"written": "本"})
        copy = original.with_changes(sense=3, common=False)
        self.assertEqual((copy.sense, copy.common, copy.japanese, copy.extra), (3, False, original.japanese, original.extra))
        self.assertEqual((original.sense, original.common), (1, True))
        with self.assertRaises(TypeError):
            original.with_changes(sens=3)

    def test_marks_follow_the_backing(self):
        self.assertTrue(noun("本", common=True).backed)
        self.assertTrue(noun("本", freedict_sense=2).backed)
        self.assertTrue(noun("本", association=BACKING_ASSOCIATION).backed)
        self.assertFalse(noun("本", association=BACKING_ASSOCIATION / 2).backed)
        self.assertFalse(noun("本").backed)

    def test_readings_kept_by_their_best_score(self):
        cases = [
            (3.0, False, False, True), (2.9, False, False, False), (2.0, True, False, True),
            (1.9, True, False, False), (2.0, False, True, True), (1.9, False, True, False),
            (2.5, True, True, True),
        ]
        for best, counted, backed, kept in cases:
            with self.subTest(best=best, counted=counted, backed=backed):
                self.assertEqual(reading_kept(best, counted, backed), kept)

    def test_finepos_weights(self):
        cases = [
            ("dominant part of speech", (40, 40), 0),
            ("a tenth of the counts", (9, 99), -1024),
            ("floor", (0, 9999), -2048),
            ("no counts", (0, 0), 0),
        ]
        for label, (count, top), weight in cases:
            with self.subTest(label):
                self.assertEqual(finepos_weight(count, top), weight)
        self.assertEqual(finepos_weight(0, 0, freedict_only=True), -512)
        self.assertEqual(finepos_weight(0, 0, words=3), 256)


if __name__ == "__main__":
    unittest.main()
