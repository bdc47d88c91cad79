"""How strongly an English word and a Japanese word go together in message pairs: the Dice
coefficient over the pairs, any of the English word's forms counting, and chance meetings
below the floor counting as none."""

import unittest

from lexicon import japanese_text, message_evidence
from lexicon.message_evidence import MessageEvidence
from test.test_japanese_text import DICTIONARY


def evidence(pairs):
    found = MessageEvidence()
    for english, keys in pairs:
        found.add(english, keys)
    return found


class AssociationTest(unittest.TestCase):
    PAIRS = [("Cannot open file", ["ファイル", "開く"]), ("Removed files", ["ファイル", "削除"]),
             ("File is open", ["ファイル", "開く"]), ("Open the door", ["ドア", "開く"]),
             ("Save FILE to disk", ["保存", "ディスク"])]

    def test_the_coefficient_of_the_shared_pairs(self):
        found = evidence(self.PAIRS)
        cases = [("one form in four pairs, the word in three, three shared", ["file"], "ファイル", 2 * 2 / (3 + 3)),
                 ("the forms together", ["file", "files"], "ファイル", 2 * 3 / (4 + 3)),
                 ("capitals count as small letters", ["FILE", "Files"], "ファイル", 2 * 3 / (4 + 3)),
                 ("open and 開く", ["open"], "開く", 2 * 3 / (3 + 3)),
                 ("shared only once is chance", ["door"], "開く", 0.0),
                 ("never together", ["door"], "ファイル", 0.0),
                 ("an unknown word", ["window"], "窓", 0.0)]
        for label, forms, japanese, expected in cases:
            with self.subTest(label):
                self.assertAlmostEqual(found.association(forms, japanese), expected)

    def test_the_tied_words_strongest_first(self):
        found = evidence(self.PAIRS)
        cases = [("every word shared twice", ["open"], 2, 0.0, [("開く", 1.0), ("ファイル", 2 * 2 / (3 + 3))]),
                 ("the floor of shared pairs", ["file", "files"], 3, 0.0, [("ファイル", 2 * 3 / (4 + 3))]),
                 ("the floor of the coefficient", ["open"], 2, 0.7, [("開く", 1.0)]),
                 ("no floor below chance", ["door"], 0, 0.0, []),
                 ("an unknown word", ["window"], 2, 0.0, [])]
        for label, forms, shared, dice, expected in cases:
            with self.subTest(label):
                found_pairs = found.translations(forms, shared, dice)
                self.assertEqual([key for key, _ in found_pairs], [key for key, _ in expected])
                for (_, value), (_, wanted) in zip(found_pairs, expected):
                    self.assertAlmostEqual(value, wanted)

    def test_a_word_twice_in_one_pair_counts_once(self):
        found = evidence([("file file", ["ファイル", "ファイル"]), ("file", ["ファイル"])])
        self.assertEqual(found.pairs, 2)
        self.assertAlmostEqual(found.association(["file"], "ファイル"), 1.0)

    def test_pairs_are_read_through_the_segmenter(self):
        with japanese_text.Segmenter(DICTIONARY) as segmenter:
            found = message_evidence.read_pairs(segmenter, [
                ("Cannot read the file", "ファイルを読めません"), ("Read the files", "ファイルを読む"),
                ("Removed", "削除しました"), ("Removed files", "ファイルを削除しました")])
        self.assertEqual(found.pairs, 4)
        self.assertAlmostEqual(found.association(["file", "files"], "ファイル"), 1.0)
        self.assertAlmostEqual(found.association(["removed"], "削除"), 1.0)
        self.assertAlmostEqual(found.association(["removed"], "ファイル"), 0.0)

if __name__ == "__main__":
    unittest.main()
