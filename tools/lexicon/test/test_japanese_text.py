"""Real Japanese text split into its words: MeCab's base forms, runs of content words
joined into the compounds EDICT writes as one word, and Latin letters left out."""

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

    def test_a_folder_without_a_dictionary_is_refused(self):
        with tempfile.TemporaryDirectory() as folder, self.assertRaises(japanese_text.MecabError):
            japanese_text.Segmenter(folder)


if __name__ == "__main__":
    unittest.main()
