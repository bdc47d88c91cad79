"""The report of everyday words without a reading: which words a headword holds, and the
most frequent words left over."""

import collections
import importlib.util
import os
import unittest

_SPEC = importlib.util.spec_from_file_location(
    "missing_words", os.path.join(os.path.dirname(__file__), os.pardir, "missing_words.py"))
missing_words = importlib.util.module_from_spec(_SPEC)
_SPEC.loader.exec_module(missing_words)


class MissingWordsTest(unittest.TestCase):
    KNOWN = missing_words.headwords('entry "city"\n  finepos\nentry "stop"\nentry "big"\nentry "Make"\n'
                                    'entry "quick"\nentry "post office"\n')

    def test_a_word_is_held_as_written_or_through_a_regular_ending(self):
        cases = [("city", True), ("cities", True), ("stopped", True), ("stopping", True), ("bigger", True),
                 ("biggest", True), ("make", True), ("making", True), ("quickly", True), ("post", False),
                 ("posted", False), ("s", False), ("tropical", False)]
        for word, held in cases:
            with self.subTest(word):
                self.assertEqual(missing_words.held(word, self.KNOWN), held)

    def test_the_most_frequent_words_without_a_reading_come_first(self):
        counts = collections.Counter({"the": 9, "tropical": 5, "cities": 4, "x": 3, "fern": 2, "rare": 1})
        self.assertEqual(missing_words.missing(counts, self.KNOWN | {"the"}, 5), [("tropical", 5), ("fern", 2)])

    def test_a_wordnet_data_line_gives_its_gloss(self):
        self.assertEqual(missing_words.gloss_text("00001740 03 n 01 entity 0 003 | that which exists"),
                         "that which exists")
        self.assertEqual(missing_words.gloss_text("a line of a licence"), "a line of a licence")


if __name__ == "__main__":
    unittest.main()
