"""The hand-written rows: the tables as the build reads them, and the rows it refuses with
their file and line."""

import os
import tempfile
import unittest

from lexicon import handrows
from lexicon.errors import HandRowError
from lexicon.symbols import read_symbols
from test.support import HAND_ROWS


class TableTest(unittest.TestCase):
    def write(self, text):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "rows.tsv")
        with open(path, "w", encoding="utf-8") as stream:
            stream.write(text)
        return path


class HandRowsTest(TableTest):
    def test_rows_that_fail_name_their_file_and_line(self):
        cases = [
            ("a missing column", "key\tjapanese\nbank\t銀行\n", 1),
            ("a short row", "key\tcategory\tjapanese\n# a comment\n\nbank\tN\n", 4),
            ("an empty field", "key\tcategory\tjapanese\nbank\t\t銀行\n", 2),
        ]
        for label, text, line in cases:
            with self.subTest(label):
                with self.assertRaises(HandRowError) as caught:
                    handrows.read_overrides(self.write(text))
                self.assertEqual((caught.exception.file, caught.exception.line), ("rows.tsv", line))

    def test_overrides_keep_their_order(self):
        overrides = handrows.read_overrides(self.write("key\tcategory\tjapanese\nlook at\tVI03\t見る, 眺める\n"))
        self.assertEqual(overrides[("look at", "VI03")].japanese, ["見る", "眺める"])
        self.assertEqual(overrides[("look at", "VI03")].line, 2)

    def test_the_shipped_tables_read(self):
        overrides = handrows.read_overrides(os.path.join(HAND_ROWS, "overrides.tsv"))
        self.assertEqual(overrides[("bank", "N")].japanese, ["銀行", "岸"])
        verbs = handrows.read_irregular_verbs(os.path.join(HAND_ROWS, "irregular-verbs.tsv"))
        self.assertEqual((verbs["go"].past, verbs["go"].other_past), ("went", ""))
        self.assertEqual((verbs["learn"].past, verbs["learn"].other_past), ("learnt", "learned"))


if __name__ == "__main__":
    unittest.main()


SYMBOLS = "\n".join([
    "category\tN\t22\tXNP1 XNP2 XNP3",
    "category\tPREP\t31\t@ XPP2 -",
    "category\tPRD\t40\t- - -",
    "japanese\tN\t134",
    "japanese\tPostP\t200",
    "japanese\tPRD\t201",
    "semantic\thuman\t5",
    "type\tXPP2\t10\t2 228 16",
    "field\tXPP2.f0\t228\t1 0 0 0=0 1=1",
    "field\tXPP2.f1\t229\t1 1 0 0=0 1=1 _=3",
])
HEADER = "headword\tcategory\tcodes\tclass\tflags\tjapanese\tpattern\tform\tnote\tsets\n"


class ReadingTablesTest(TableTest):
    def read(self, rows):
        return handrows.read_readings(self.write(HEADER + rows), read_symbols(SYMBOLS))

    def test_rows_make_finepos_with_texts_in_row_order(self):
        readings = self.read("of\tPREP\tof|01\t\t\tno\tPostP\t\t\t\n"
                             "of\tPREP\tof|01\t\t\tnituite\tPostP\t\t\t\n"
                             ".\tPRD\t\t\tB\t。\tPRD\t\t\t\n"
                             "man\tN\t\t5\tE F\t男\tN\t男\t\tN human\n")
        self.assertEqual([(r.headword, r.line) for r in readings], [("of", 2), (".", 4), ("man", 5)])
        of = readings[0].finepos
        self.assertEqual((of.pos, of.subpos), ("PREP", ("of", "01", "")))
        self.assertEqual([(p.text, p.weight) for p in of.paraphrases], [("no", 0), ("nituite", -256)])
        self.assertEqual(readings[1].finepos.flags, {"B"})
        man = readings[2].finepos
        self.assertEqual((man.reading_class, man.flags, man.paraphrases[0].form, man.paraphrases[0].sets),
                         (5, {"E", "F"}, "男", "N human"))

    def test_rows_of_other_semantic_sets_make_a_reading_of_their_own(self):
        readings = self.read("hand\tN\t\t\t\t手\tN\t手\t\tN\n"
                             "hand\tN\t\t\t\t手先\tN\t手先\t\tN\n"
                             "hand\tN\t\t\t\t人手\tN\t人手\t\tN human\n"
                             "hand\tN\t\t\t\t働き手\tN\t働き手\t\tN human\n")
        self.assertEqual([[(p.text, p.sets) for p in r.finepos.paraphrases] for r in readings],
                         [[("手", "N"), ("手先", "N")], [("人手", "N human"), ("働き手", "N human")]])

    def test_notes_are_frames_the_builder_makes_and_carry_their_particle(self):
        cases = [
            ("(NP* :+wo:Acc)", "wo"),
            ("(NP* :+ni:PostP)", "ni"),
            ("(NP* :+nituite:PostP) (PREP :=DEL03)", "nituite"),
            ("(NP* :+no:Gen) (PREP :=DEL03)", "no"),
            ("(NP* :+wo:Acc) (?ADVP*) (NP* :+ni:PostP) (PREP :=DEL03)", "ni"),
            ("(NP* :+ni:PostP) (?ADVP*) (NP* :+wo:Acc) (PREP :=DEL03)", "wo"),
            ("(NP* :+ni:PostP) (?ADVP*) (NP* :+ni:PostP) (PREP :=DEL03)", None),
            ("(NCOMP :=koto-wo:Acc)", "koto-wo"),
            ("", ""),
            ("(NP* :+wo:PostP)", None),
            ("(NP* :+ni:Acc)", None),
            ("(NP* :+wo:Acc", None),
            ("(NP* :+wo:Acc)  (PREP :=DEL03)", None),
            ("(PREP :=DEL03)", None),
            ("(NP* :+ga:Obj)", None),
        ]
        for note, particle in cases:
            with self.subTest(note):
                row = f"x\tN\t\t\t\t木\tN\t\t{note}\t\n"
                if particle is None:
                    with self.assertRaises(HandRowError) as caught:
                        self.read(row)
                    self.assertEqual(caught.exception.line, 2)
                    self.assertIn("is no case frame", caught.exception.message)
                else:
                    paraphrase = self.read(row)[0].finepos.paraphrases[0]
                    self.assertEqual((paraphrase.note, paraphrase.particle), (note, particle))

    def test_romanised_parts_are_syllables_or_a_stem_marker(self):
        cases = [
            ("書k-", ""), ("受け取r-", ""), ("勉強su-", ""), ("静か-ni", ""), ("dekinakaQta", ""),
            ("{zxj}", ""), ("r-", "r"), ("受け取x-", "x"), ("受け取rr-", "rr"), ("書k-ka", ""),
            ("hotondonai", "hotondonai"), ("chikaku", "chikaku"), ("SoSite", "SoSite"),
        ]
        for text, fault in cases:
            with self.subTest(text):
                self.assertEqual(handrows.romaji_fault(text), fault)

    def test_rows_naming_what_the_grammar_lacks_fail_with_their_line(self):
        cases = [
            ("unknown category", "x\tNOUN\t\t\t\t木\tN\t\t\t\n", "unknown category NOUN"),
            ("unknown Japanese category", "x\tN\t\t\t\t木\tNN\t\t\t\n", "unknown Japanese category NN"),
            ("a code string the fields refuse", "of\tPREP\tof|02\t\t\tno\tPostP\t\t\t\n", '"2" is no letter'),
            ("a code string where the category has none", ".\tPRD\tX\t\t\t。\tPRD\t\t\t\n", "no feature type"),
            ("an atom that is not a word", "of\tPREP\tOf\t\t\tno\tPostP\t\t\t\n", "lower-case"),
            ("unknown semantic category", "x\tN\t\t\t\t木\tN\t\t\tN animal\n", "unknown semantic category animal"),
            ("flag A", "x\tN\t\t\tA\t木\tN\t\t\t\n", "flags are letters"),
            ("class 8", "x\tN\t\t8\t\t木\tN\t\t\t\n", "reading class 8"),
            ("Hepburn romaji", "of\tPREP\tof|01\t\t\tnochikaku\tPostP\t\t\t\n", "nochikaku in nochikaku is no"),
            ("a lower-case n for ん", "x\tN\t\t\t\tnihansuru\tN\t\t\t\n", "nihansuru"),
            ("a frame without its colon", "x\tN\t\t\t\t木\tN\t\t(NP* +wo:Acc)\t\n", "(NP* +wo:Acc) is no case frame"),
            ("a 300-character headword", " ".join(["riverbank"] * 30) + "\tN\t\t\t\t木\tN\t\t\t\n", "longer than 255"),
        ]
        for label, row, message in cases:
            with self.subTest(label):
                with self.assertRaises(HandRowError) as caught:
                    self.read("# a comment\n" + row)
                self.assertEqual((caught.exception.file, caught.exception.line), ("rows.tsv", 3))
                self.assertIn(message, caught.exception.message)
