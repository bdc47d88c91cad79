"""The readers of the three packages' files: EDICT's senses and tags, FreeDict's articles and
WordNet's index, synsets, counts and exceptions, and the lines each skips."""

import os
import tempfile
import unittest

from lexicon import edict, freedict, kanjidic, wordnet
from lexicon.errors import SourceLineError
from test.support import FIXTURES, fixture_text, write_dictd


class EdictLineTest(unittest.TestCase):
    def test_senses_carry_their_part_of_speech_until_it_is_restated(self):
        line = edict.parse_line("本 [ほん] /(n) (1) book/volume/(pref) (2) this/(3) main/(P)/")
        self.assertEqual(line.kanji, "本")
        self.assertEqual(line.kana, "ほん")
        self.assertTrue(line.common)
        self.assertEqual([(s.number, s.pos, s.glosses) for s in line.senses],
                         [(1, ("n",), ["book", "volume"]), (2, ("pref",), ["this"]), (3, ("pref",), ["main"])])

    def test_tags_are_sorted_into_misc_field_dialect_and_spelling(self):
        cases = [
            ("misc", "漢 [おとこ] /(n) (arch) (uk) man/", "misc", {"arch", "uk"}),
            ("field", "水素 [すいそ] /(n) (chem) hydrogen/", "fields", {"chem"}),
            ("dialect", "漢 [おとこ] /(n) (ksb:) man/", "dialects", {"ksb:"}),
        ]
        for label, text, attribute, expected in cases:
            with self.subTest(label):
                self.assertEqual(set(getattr(edict.parse_line(text).senses[0], attribute)), expected)
        line = edict.parse_line("勉める [つとめる] /(iK) (v1,vi) to make an effort/")
        self.assertEqual(line.spelling, {"iK"})
        self.assertEqual(line.senses[0].pos, ("v1", "vi"))

    def test_parentheses_of_the_gloss_stay_in_the_gloss(self):
        line = edict.parse_line("岸 [きし] /(n) (something) bank (of a river (or lake))/(railway, bus) route/")
        self.assertEqual(line.senses[0].glosses, ["(something) bank (of a river (or lake))", "(railway, bus) route"])

    def test_lines_that_do_not_parse_are_refused(self):
        cases = [
            ("unknown tag", "壊れた行 /(xyz) broken/"),
            ("unknown tag beside a known one", "壊れた行 /(n,xyz) broken/"),
            ("unknown dialect", "壊れた行 /(n) (zzb:) broken/"),
            ("no slashes", "壊れた行 [こわれたぎょう] broken"),
            ("no part of speech", "壊れた行 /broken/"),
            ("no gloss", "壊れた行 /(n)/"),
        ]
        for label, text in cases:
            with self.subTest(label):
                with self.assertRaises(SourceLineError):
                    edict.parse_line(text)

    def test_reading_skips_and_counts_bad_lines(self):
        good = "本 [ほん] /(n) book/(P)/\n".encode("euc_jp")
        outside_932 = "丂 [こう] /(n) a character of JIS X 0212/\n".encode("euc_jp")
        broken = b"\xff\xfe [x] /(n) broken/\n"
        lines, skipped = edict.read_lines([good, broken, outside_932, b"x /(xyz) y/\n", good])
        self.assertEqual([line.kanji for line in lines], ["本", "本"])
        self.assertEqual(skipped, 3)

    def test_lexemes_take_a_common_plain_spelling_and_kana_for_uk_senses(self):
        lines, _ = edict.read_lines(s.encode("euc_jp") for s in [
            "書籍 [しょじゃく] /(ok) (n) book/publication/\n",
            "書籍 [しょせき] /(n) book/publication/(P)/\n",
            "旨い [うまい] /(iK) (adj-i) (uk) delicious/\n",
            "上手い [うまい] /(adj-i) (uk) delicious/(P)/\n",
            "事 [こと] /(n) (uk) thing/\n",
            "事 [じ] /(n) matter/\n",
            "逢う [あう] /(v5u,vi) to meet/(P)/\n",
            "会う [あう] /(v5u,vi) to meet/(P)/\n",
            "会議 [かいぎ] /(n) meeting/(P)/\n",
        ])
        lexemes = {lexeme.senses[0].glosses[0]: lexeme for lexeme in edict.group_lexemes(lines)}
        self.assertEqual(lexemes["book"].written, "書籍")
        self.assertEqual(lexemes["book"].kana, "しょせき")
        self.assertEqual(len(lexemes["book"].lines), 2)
        delicious = lexemes["delicious"]
        self.assertEqual(delicious.written, "上手い")
        self.assertEqual(delicious.japanese(delicious.senses[0]), "うまい")
        thing = lexemes["thing"]
        self.assertEqual(thing.japanese(thing.senses[0]), "事", "a plain line with the same kanji keeps it")
        self.assertEqual(lexemes["to meet"].written, "会う", "会 is in more written forms than 逢")

    def test_the_fixture_reads_with_its_one_bad_line_skipped(self):
        lines, skipped = edict.read_lines(fixture_text("edict.txt").encode("euc_jp").splitlines(keepends=True))
        self.assertEqual(skipped, 1)
        self.assertIn("本", [line.kanji for line in lines])


class FreeDictTest(unittest.TestCase):
    def test_articles_give_their_senses_in_order(self):
        entry = freedict.parse_article("bank //bæŋk// /[beɪŋk]/ <n>\n1. 貯金箱\ndevice\n2. 銀行, バンク 2.\n"
                                       "institution\n 3.\nbranch\n3. 岸, バンク\nedge\n")
        self.assertEqual((entry.headword, entry.pos), ("bank", "n"))
        self.assertEqual(entry.senses, [["貯金箱"], ["銀行", "バンク"], ["岸", "バンク"]])
        unnumbered = freedict.parse_article("look after /lˈʊk ˈaftə/ <v>\n世話をする, 面倒を見る\nto watch\n")
        self.assertEqual((unnumbered.headword, unnumbered.pos, unnumbered.senses),
                         ("look after", "v", [["世話をする", "面倒を見る"]]))

    def test_index_numbers_are_base_64(self):
        self.assertEqual(freedict.parse_index_line("book\tBN\tc\n"), ("book", 1 * 64 + 13, 28))
        with self.assertRaises(SourceLineError):
            freedict.parse_index_line("book\t!!\tc\n")

    def test_the_fixture_reads_through_its_index(self):
        with tempfile.TemporaryDirectory() as folder:
            free = freedict.read_freedict(*write_dictd(folder, fixture_text("freedict.txt")))
        self.assertEqual(free.lists("book", "n", "書籍"), 1)
        self.assertEqual(free.lists("bank", "n", "岸"), 2)
        self.assertEqual(free.lists("book", "v", "本"), 0, "the part of speech must agree")
        self.assertEqual(free.lists("Look After", "v", "面倒を見る"), 1)


class WordNetTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.net = wordnet.read_wordnet(os.path.join(FIXTURES, "wordnet"))

    def test_lines_out_of_format_are_skipped_and_counted(self):
        self.assertEqual(self.net.skipped, 2)

    def test_senses_counts_and_lexicographer_files(self):
        self.assertEqual(self.net.sense_counts("book", "n"), [40, 6])
        self.assertEqual(self.net.count("book", "v"), 0)
        self.assertEqual(self.net.count("quick", "a"), 10, "satellites count as adjectives")
        self.assertEqual([s.lexname for s in self.net.lemma_synsets("book", "n")],
                         ["noun.communication", "noun.artifact"])
        self.assertTrue(self.net.has("high school", "n"))
        self.assertFalse(self.net.has("high school", "v"))

    def test_gloss_words_count_the_glosses_of_the_lines_read(self):
        cases = [("food", 2, "in two glosses"), ("book", 1, "a lemma of two synsets, in one gloss"),
                 ("eat", 0, "a lemma in no gloss"),
                 ("a", 13, "the gloss of the line out of format, 'a country', is not counted")]
        for word, count, why in cases:
            with self.subTest(word):
                self.assertEqual(self.net.gloss_words[word], count, why)

    def test_verb_frames_pertainyms_and_exceptions(self):
        self.assertEqual(self.net.verb_frames("eat"), {2, 8, 11})
        self.assertEqual(self.net.verb_frames("learn"), {2, 8})
        self.assertEqual(self.net.pertainym_adverbs("quick"), ["quickly"])
        self.assertEqual(self.net.pertainym_adverbs("fast"), [], "the pointer names its source word")
        self.assertEqual(self.net.base_forms("went", "v"), ["go"])
        self.assertEqual(self.net.irregular_forms("write", "v"), ["written", "wrote"])

    def test_hypernyms_lead_up_to_the_lemmas_above(self):
        net = wordnet.WordNet()
        for line in ("00000201 06 n 01 musical_instrument 0 000 | an instrument that makes music",
                     "00000202 06 n 01 keyboard_instrument 0 001 @ 00000201 n 0000 | played with keys",
                     "00000203 06 n 01 piano 0 002 @ 00000202 n 0000 ~ 00000204 n 0000 | a keyboard instrument",
                     "00000204 06 n 01 grand_piano 0 001 @ 00000203 n 0000 | a large piano",
                     "00000205 06 n 01 loop 0 001 @ 00000206 n 0000 | a pointer loop",
                     "00000206 06 n 01 ring 0 001 @i 00000205 n 0000 | back to the loop"):
            pos, offset, synset = wordnet.parse_data_line(line)
            net.synsets[(pos, offset)] = synset
        piano = net.synsets[("n", 203)]
        self.assertEqual(piano.hypernyms, [202], "a hyponym pointer leads down, not up")
        self.assertTrue(net.falls_under(piano, "n", {"musical instrument"}))
        self.assertTrue(net.falls_under(net.synsets[("n", 204)], "n", {"musical instrument"}))
        self.assertTrue(net.falls_under(piano, "n", {"piano"}), "a synset falls under its own lemmas")
        self.assertFalse(net.falls_under(net.synsets[("n", 201)], "n", {"piano"}))
        self.assertFalse(net.falls_under(net.synsets[("n", 205)], "n", {"piano"}), "a loop of pointers ends")

    def test_lexicographer_files_are_the_45_of_wordnet(self):
        self.assertEqual(len(wordnet.LEXNAMES), 45)
        self.assertEqual((wordnet.LEXNAMES[3], wordnet.LEXNAMES[29], wordnet.LEXNAMES[44]),
                         ("noun.Tops", "verb.body", "adj.ppl"))
        with self.assertRaises(SourceLineError):
            wordnet.parse_data_line("00000001 99 n 01 word 0 000 | a lexicographer file past the last")


if __name__ == "__main__":
    unittest.main()


class KanjidicTest(unittest.TestCase):
    def test_ranks_come_from_the_newspaper_field_and_bad_lines_are_counted(self):
        text = ("# KANJIDIC JIS X 0208 Kanji Dictionary\n"
                "亜 3021 U4e9c B1 C7 G8 S7 XJ05033 F1509 J1 N43 {Asia}\n"
                "唖 3022 U5516 B30 S10 N939 {mute}\n"
                "本 4B5C U672c B75 G1 S5 F10 {book}\n"
                "\n"
                "abc 0000 {no kanji first}\n")
        lines = text.encode("euc_jp").splitlines(keepends=True) + [b"\xff\xfe broken\n"]
        ranks, skipped = kanjidic.read_ranks(lines)
        self.assertEqual(ranks, {"亜": 1509, "唖": kanjidic.UNRANKED, "本": 10})
        self.assertEqual(skipped, 3)

    def test_the_rarest_kanji_of_a_word(self):
        ranks = {"本": 10, "綺": 2413, "麗": 1758}
        cases = [
            ("one kanji", "本", 10),
            ("the rarer of two", "綺麗", 2413),
            ("kana around a kanji", "お本だ", 10),
            ("kana only", "きれい", 0),
            ("a kanji no line lists", "本曇", kanjidic.UNLISTED),
            ("an empty text", "", 0),
        ]
        for label, text, expected in cases:
            with self.subTest(label):
                self.assertEqual(kanjidic.rarest_rank(text, ranks), expected)
