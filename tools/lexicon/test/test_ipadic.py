"""IPAdic's source files read into the words its corpus attests: the costs it gives unseen
words by part of speech and script, base forms only, proper nouns left out, and unreadable
lines counted."""

import io
import os
import tempfile
import unittest

from lexicon import ipadic
from lexicon.ipadic import ATTESTED, LISTED, UNLISTED

NOUN = "名詞,一般,*,*,*,*"
VERB = "動詞,自立,*,*,五段・ラ行"


def noun_line(written, cost, kind="一般"):
    return f"{written},1285,1285,{cost},名詞,{kind},*,*,*,*,{written},ヨミ,ヨミ"


def verb_lines(base, stem, cost):
    """The base form and one conjugated form of a godan verb in る."""
    return [f"{base},762,762,{cost},{VERB},基本形,{base},ヨミ,ヨミ",
            f"{stem}っ,762,762,{cost - 10},{VERB},連用タ接続,{base},ヨミ,ヨミ"]


def unseen_nouns(count, cost):
    """Made-up kanji nouns that all share one cost, as IPAdic gives the words its corpus did
    not show."""
    numerals = "一二三四五六七八九十"
    return [noun_line(numerals[number // 10 % 10] + numerals[number % 10] + "号", cost) for number in range(count)]


def stream(lines, extra=b""):
    return io.BytesIO("\n".join(lines).encode("euc_jp") + b"\n" + extra)


class FrequencyTest(unittest.TestCase):
    def frequencies(self, lines, extra=b""):
        return ipadic.read_words([stream(lines, extra)])

    def test_costs_shared_by_many_words_mark_words_the_corpus_did_not_show(self):
        cost = 5622
        lines = unseen_nouns(ipadic.DEFAULT_COST_ROWS, cost) + [
            noun_line("本棚", cost), noun_line("書架", cost + ipadic.DEFAULT_COST_SPREAD),
            noun_line("本", cost + ipadic.DEFAULT_COST_SPREAD + 1), noun_line("家", 4000),
            noun_line("東京", 3000, kind="固有名詞")]
        frequencies = self.frequencies(lines)
        cases = [("a word of the shared cost", "本棚", LISTED), ("a word within the spread of it", "書架", LISTED),
                 ("a word just outside the spread", "本", ATTESTED), ("a word of a cost of its own", "家", ATTESTED),
                 ("a proper noun", "東京", UNLISTED), ("a word not in the files", "猫", UNLISTED)]
        for label, text, expected in cases:
            with self.subTest(label):
                self.assertEqual(frequencies.of(text), expected)

    def test_fewer_words_of_one_cost_are_seen_words(self):
        lines = unseen_nouns(ipadic.DEFAULT_COST_ROWS - 1, 5622)
        frequencies = self.frequencies(lines)
        self.assertEqual(frequencies.attested, frequencies.listed)
        self.assertEqual(len(frequencies.listed), ipadic.DEFAULT_COST_ROWS - 1)

    def test_costs_are_shared_within_one_part_of_speech_only(self):
        cost = 7150
        lines = unseen_nouns(ipadic.DEFAULT_COST_ROWS, cost) + verb_lines("走る", "走", cost)
        frequencies = self.frequencies(lines)
        self.assertEqual(frequencies.of("走る"), ATTESTED)
        self.assertEqual(frequencies.of("走っ"), UNLISTED, "a conjugated form is no base form")

    def test_unreadable_lines_are_counted_and_skipped(self):
        lines = [noun_line("家", 4000), "短い,1,2", noun_line("犬", 4100).replace(",4100,", ",many,"), ""]
        frequencies = self.frequencies(lines, extra=b"\xff\xfe,1285,1285,10\n")
        self.assertEqual(frequencies.skipped, 4)
        self.assertEqual(frequencies.listed, {"家"})

    def test_a_folder_is_read_from_its_csv_files(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, line in (("Noun.csv", noun_line("家", 4000)), ("Verb.csv", verb_lines("走る", "走", 7000)[0]),
                               ("matrix.def", noun_line("犬", 4000))):
                with open(os.path.join(folder, name), "wb") as out:
                    out.write((line + "\n").encode("euc_jp"))
            frequencies = ipadic.read_folder(folder)
        self.assertEqual(frequencies.listed, {"家", "走る"})


if __name__ == "__main__":
    unittest.main()
