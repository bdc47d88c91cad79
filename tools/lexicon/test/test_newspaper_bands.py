"""The newspaper bands of FreeDict Japanese-English: the written forms of an article's first
line with their marks, and the reading of a dictd index and its articles."""

import gzip
import os
import tempfile
import unittest

from lexicon.errors import SourceLineError
from lexicon.newspaper_bands import parse_header, read_bands
from test.support import base64_number


def write_articles(folder, articles, index_lines):
    """A dictd index and compressed articles: index_lines are (key, article number) pairs,
    so that two keys may name one article."""
    bodies = [article.encode("utf-8") for article in articles]
    offsets = [sum(len(body) for body in bodies[:number]) for number in range(len(bodies))]
    index_path, dict_path = os.path.join(folder, "je.index"), os.path.join(folder, "je.dict.dz")
    with open(index_path, "w", encoding="utf-8") as stream:
        for key, number in index_lines:
            stream.write(f"{key}\t{base64_number(offsets[number])}\t{base64_number(len(bodies[number]))}\n")
    with gzip.open(dict_path, "wb") as stream:
        stream.write(b"".join(bodies))
    return index_path, dict_path


class HeaderTest(unittest.TestCase):
    def test_forms_and_their_bands(self):
        cases = [
            ("every mark before each form", " [ichi1]  [news1]  [nf10]  買う /kˈäɯᵝ/,  [ichi1]  [news1]  [nf10] かう /kˈäɯᵝ/",
             [("買う", 10), ("かう", 10)]),
            ("a form without a band", " [ichi1]  本 /hˈo̞ɴ/,  [ichi1] ほん /hˈo̞ɴ/", [("本", 0), ("ほん", 0)]),
            ("a note in brackets before a form",
             " [spec1]  綺麗 /kiɽˈe̞i/,  (word containing out-dated kanji)  暉麗 /kiɽˈe̞i/,  [nf22] きれい /kiɽˈe̞i/",
             [("綺麗", 0), ("暉麗", 0), ("きれい", 22)]),
            ("no marks at all", "々 /nˈo̞mä/, のま /nˈo̞mä/", [("々", 0), ("のま", 0)]),
            ("a band of two digits past the first", " [news2]  [nf48]  経路 /ke̞ːɽo̞/", [("経路", 48)]),
        ]
        for label, line, expected in cases:
            with self.subTest(label):
                self.assertEqual(parse_header(line), expected)

    def test_a_line_that_names_no_form_is_refused(self):
        for line in ("", "1. (noun (common) (futsuumeishi))", "[nf01]"):
            with self.subTest(line=line):
                with self.assertRaises(SourceLineError):
                    parse_header(line)


class ReadBandsTest(unittest.TestCase):
    ARTICLES = [
        "00-database-info\nJapanese-English\n",
        " [ichi1]  [news1]  [nf05]  元 /mˈo̞to̞/,  [ichi1]  本 /mˈo̞to̞/,  [nf05] もと /mˈo̞to̞/\n1. origin\n",
        " [ichi1]  本 /hˈo̞ɴ/,  [nf30] ほん /hˈo̞ɴ/\n1. book\n",
        " [nf12]  本 /hˈo̞ɴ/\n1. main\n",
        "1. an article whose first line names no form\n",
    ]

    def read(self, index_lines):
        with tempfile.TemporaryDirectory() as folder:
            return read_bands(*write_articles(folder, self.ARTICLES, index_lines))

    def test_each_form_keeps_its_commonest_band(self):
        index = [("00databaseinfo", 0), ("元", 1), ("本", 1), ("もと", 1), ("ほん", 2), ("本", 3)]
        bands, skipped = self.read(index)
        self.assertEqual(bands, {"元": 5, "もと": 5, "ほん": 30, "本": 12},
                         "本 takes nf12 of the third article; the second and first give it none")
        self.assertEqual(skipped, 0, "a key naming an article read already reads it once")

    def test_what_cannot_be_read_is_skipped_and_counted(self):
        index = [("元", 1), ("書き", 4), ("ほん", 2)]
        with tempfile.TemporaryDirectory() as folder:
            index_path, dict_path = write_articles(folder, self.ARTICLES, index)
            with open(index_path, "a", encoding="utf-8") as stream:
                stream.write("a line without offsets\n")
            bands, skipped = read_bands(index_path, dict_path)
        self.assertEqual(bands, {"元": 5, "もと": 5, "ほん": 30})
        self.assertEqual(skipped, 2, "the formless article and the index line without offsets")


if __name__ == "__main__":
    unittest.main()
