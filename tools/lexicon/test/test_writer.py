"""The dictc source the writer makes: header lists, CF groups, paraphrase words and the
order that makes two builds alike."""

import unittest

from lexicon.model import Entry, FinePOS, Paraphrase
from lexicon.writer import expected_forms, fnv1a32, paraphrase_word, punctuation_idioms, write_source


def sample_entries():
    run = FinePOS("VI01", ("P1I0__0000", "", ""), paraphrases=[Paraphrase("走r-", "VCr", "走る")])
    ran = FinePOS("VI01", ("C2____0000", "", ""))
    run.members = [("ran", ran)]
    return [
        Entry("run", [run]), Entry("ran", [ran]),
        Entry("of", [FinePOS("PREP", ("of", "00010__________", ""))]),
        Entry("The", [FinePOS("ART")]),
        Entry("Mr.", [FinePOS("N", paraphrases=[Paraphrase("氏", "N")])]),
        Entry("don't", [FinePOS("N")]),
        Entry("?", [FinePOS("QMARK")]), Entry(")", [FinePOS("CLOSEPAREN")]),
    ]


class WriterTest(unittest.TestCase):
    def test_paraphrase_words_are_31_bit_fnv_hashes(self):
        self.assertEqual([fnv1a32(b""), fnv1a32(b"a"), fnv1a32(b"foobar")], [0x811C9DC5, 0xE40C292C, 0xBF9CF968])
        self.assertEqual(paraphrase_word("本", "N"), fnv1a32("本\tN".encode("cp932")) & 0x7FFFFFFF)
        self.assertLess(paraphrase_word("走r-", "VCr"), 2**31)
        self.assertNotEqual(paraphrase_word("走r-", "VCr"), paraphrase_word("走r-", "VCk"))

    def test_a_clash_within_a_finepos_moves_on_by_one(self):
        finepos = FinePOS("N", paraphrases=[Paraphrase("本", "N"), Paraphrase("本", "N")])
        write_source([Entry("book", [finepos])])
        first, second = (p.word for p in finepos.paraphrases)
        self.assertEqual(second, first + 1)

    def test_header_lists(self):
        source = write_source(sample_entries())
        self.assertIn('form "of"\nform "The"\n', source)
        self.assertEqual(punctuation_idioms(sample_entries()), [(0, "Mr.", 2), (5, "don't", 3)])
        self.assertIn('idiom 0 "Mr." 2\nidiom 5 "don\'t" 3\n', source)
        self.assertTrue(source.splitlines()[1] == "id 1")

    def test_members_name_their_leader_and_carry_no_paraphrases(self):
        source = write_source(sample_entries())
        ran = source[source.index('entry "ran"'):source.index('entry "run"')]
        self.assertIn("cf g1", ran)
        self.assertNotIn("paraphrase", ran)
        run = source[source.index('entry "run"'):]
        self.assertIn("finepos g1", run)
        self.assertIn('paraphrase "走r-"\n    pattern VCr\n', run)

    def test_output_is_sorted_whatever_the_input_order(self):
        self.assertEqual(write_source(sample_entries()), write_source(list(reversed(sample_entries()))))
        self.assertEqual(expected_forms(sample_entries()), "run\tVI01\tVCr\t走r-\t走る\n")


if __name__ == "__main__":
    unittest.main()
