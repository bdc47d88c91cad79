"""Real Japanese text split into its words and counted: MeCab's base forms, runs of content
words joined into the compounds EDICT writes as one word, Latin letters left out, and the
running text of a manual page taken out of its roff."""

import gzip
import os
import tempfile
import unittest

from lexicon import japanese_text

DICTIONARY = "/var/lib/mecab/dic/ipadic-utf8"


class SegmenterTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.segmenter = japanese_text.Segmenter(DICTIONARY)

    @classmethod
    def tearDownClass(cls):
        cls.segmenter.close()

    def test_words_come_with_their_base_forms(self):
        words = self.segmenter.words("昨日は駅まで走った。")
        self.assertEqual([(surface, base) for surface, _, base in words],
                         [("昨日", "昨日"), ("は", "は"), ("駅", "駅"), ("まで", "まで"), ("走っ", "走る"),
                          ("た", "た"), ("。", "。")])
        self.assertEqual(words[4][1], "動詞")

    def test_keys_join_runs_of_content_words(self):
        cases = [("a noun compound", "郵便局", ["郵便", "郵便局", "局"]),
                 ("a verb after its noun, by the verb's base form", "本を読んだ", ["本", "を", "読む", "だ"]),
                 ("a run longer than three", "国立大学病院長", ["国立", "国立大学", "国立大学病院", "大学",
                                                                 "大学病院", "大学病院長", "病院", "病院長", "長"]),
                 ("Latin letters count under nothing", "USB メモリ", ["メモリ"])]
        for label, line, expected in cases:
            with self.subTest(label):
                self.assertEqual(japanese_text.word_keys(self.segmenter.words(line)), expected)

    def test_lines_are_counted_by_key(self):
        counts = japanese_text.count_lines(self.segmenter, ["犬が走った", "", "犬と猫が走る"])
        self.assertEqual(counts["走る"], 2)
        self.assertEqual(counts["犬"], 2)
        self.assertEqual(counts["猫"], 1)
        self.assertNotIn("走っ", counts)

    def test_a_folder_without_a_dictionary_is_refused(self):
        with tempfile.TemporaryDirectory() as folder, self.assertRaises(japanese_text.MecabError):
            japanese_text.Segmenter(folder)


class ManualPageTest(unittest.TestCase):
    def test_the_running_text_is_kept(self):
        page = "\n".join([r'.\" 著作権表示', ".TH CP 1", ".SH 名前", r"cp \- ファイルをコピーする",
                          r".B \-r", r"\fBディレクトリ\fR を\(em再帰的に", ".PP", r'.BR "ls" (1)'])
        self.assertEqual(japanese_text.manual_page_lines(page),
                         ["CP 1", "名前", "cp  ファイルをコピーする", "r", "ディレクトリ を再帰的に", " ls  (1)"])

    def test_pages_are_read_once_each_in_path_order(self):
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "man8"))
            os.makedirs(os.path.join(folder, "man1"))
            for name, text in (("man8/b.8.gz", ".SH 二番目"), ("man1/a.1.gz", ".SH 一番目")):
                with gzip.open(os.path.join(folder, name), "wt", encoding="utf-8") as stream:
                    stream.write(text + "\n")
            os.symlink("a.1.gz", os.path.join(folder, "man1", "c.1.gz"))
            with open(os.path.join(folder, "man1", "notes.txt"), "w", encoding="utf-8") as stream:
                stream.write("読まない\n")
            self.assertEqual(japanese_text.manual_pages(folder), ["一番目", "二番目"])

    def test_plain_text_is_read_by_line(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "reference.txt.gz")
            with gzip.open(path, "wt", encoding="utf-8") as stream:
                stream.write("第一章\n\n本文\n")
            self.assertEqual(japanese_text.plain_text(path), ["第一章", "", "本文"])


if __name__ == "__main__":
    unittest.main()
