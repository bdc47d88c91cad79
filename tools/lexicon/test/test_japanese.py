"""The Japanese side: the category, stored text and dictionary form of one word of every
class, and the stative and adverb readings made from them."""

import unittest

from lexicon import japanese as jp


def described(word):
    return None if word is None else (word.stored, word.category, word.form)


class JapaneseWordTest(unittest.TestCase):
    def test_every_class_stores_its_stem_and_marker(self):
        cases = [
            ("食べる", "v1", "食べ-", "VV", "食べる"),
            ("くれる", "v1-s", "くれ-", "VV", "くれる"),
            ("書く", "v5k", "書k-", "VCk", "書く"),
            ("行く", "v5k-s", "行k-", "VCik", "行く"),
            ("泳ぐ", "v5g", "泳g-", "VCg", "泳ぐ"),
            ("遊ぶ", "v5b", "遊b-", "VCb", "遊ぶ"),
            ("読む", "v5m", "読m-", "VCm", "読む"),
            ("死ぬ", "v5n", "死n-", "VCn", "死ぬ"),
            ("話す", "v5s", "話s-", "VCs", "話す"),
            ("待つ", "v5t", "待t-", "VCt", "待つ"),
            ("走る", "v5r", "走r-", "VCr", "走る"),
            ("ある", "v5r-i", "あr-", "VCr", "ある"),
            ("買う", "v5u", "買w-", "VCw", "買う"),
            ("問う", "v5u-s", "問w-", "VCww", "問う"),
            ("来る", "vk", "来-", "Vku", "来る"),
            ("くる", "vk", "ku-", "Vku", "くる"),
            ("勉強", "vs", "勉強su-", "Vsu", "勉強する"),
            ("世話をする", "vs-i", "世話をsu-", "Vsu", "世話をする"),
            ("愛する", "vs-s", "愛s-", "Vsus", "愛する"),
            ("信ずる", "vz", "信zu-", "Vzu", "信ずる"),
            ("高い", "adj-i", "高-", "ADJ", "高い"),
            ("良い", "adj-ix", "良-", "ADJ", "良い"),
            ("いい", "adj-ix", "良-", "ADJ", "良い"),
            ("静か", "adj-na", "静か", "NAna", "静かな"),
            ("木製", "adj-no", "木製", "NAno", "木製の"),
            ("ゆっくり", "adv", "ゆっくり", "ADV", "ゆっくり"),
            ("本", "n", "本", "N", "本"),
            ("明日", "n-t", "明日", "N", "明日"),
        ]
        for written, tag, stored, category, form in cases:
            with self.subTest(f"{written} ({tag})"):
                self.assertEqual(described(jp.japanese_word(written, tag)), (stored, category, form))

    def test_words_that_are_not_taken(self):
        cases = [
            ("v2 classes", "得", "v2a-s"), ("vs-c", "愛す", "vs-c"), ("adj-ku", "無く", "adj-ku"),
            ("a verb ending in the wrong kana", "書く", "v5m"), ("an i-adjective without い", "静か", "adj-i"),
            ("ASCII in the word", "Tシャツ", "n"), ("a particle", "は", "prt"),
        ]
        for label, written, tag in cases:
            with self.subTest(label):
                self.assertIsNone(jp.japanese_word(written, tag))

    def test_stative_and_adverb_readings(self):
        for written, tag, stative in [
            ("疲れる", "v1", ("疲れ-", "ADJTAtevv", "疲れている")),
            ("死ぬ", "v5n", ("死n-", "ADJDAdecn", "死んでいる")),
            ("持って来る", "vk", ("持って来-", "ADJTAteku", "持って来ている")),
            ("やってくる", "vk", ("やってku-", "ADJTAteku", "やってきている")),
        ]:
            with self.subTest(written=written):
                self.assertEqual(described(jp.stative(jp.japanese_word(written, tag))), stative)
        self.assertEqual(described(jp.adverb_of(jp.japanese_word("高い", "adj-i"))), ("高ku", "ADV", "高く"))
        self.assertEqual(described(jp.adverb_of(jp.japanese_word("静か", "adj-na"))), ("静か-ni", "ADV", "静かに"))
        self.assertIsNone(jp.adverb_of(jp.japanese_word("木製", "adj-no")))


if __name__ == "__main__":
    unittest.main()
