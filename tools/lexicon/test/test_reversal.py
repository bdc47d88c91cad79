"""Glosses reversed into English keys."""

import unittest

from lexicon.reversal import reverse_gloss


class ReversalTest(unittest.TestCase):
    def test_keys_of_glosses(self):
        cases = [
            ("a noun drops its article", "a book", False, ["book"]),
            ("the drops too", "The Hague", False, ["Hague"]),
            ("parentheses go", "bank (of a river)", False, ["bank"]),
            ("nested parentheses go", "bank (of a river (or lake))", False, ["bank"]),
            ("a verb takes only to-glosses", "study", True, []),
            ("a verb gloss", "to eat", True, ["eat"]),
            ("an object at the end", "to look after someone", True, ["look after"]),
            ("a lone (to) gives both keys", "to belong (to)", True, ["belong", "belong to"]),
            ("at most four words", "to go out and buy some bread", True, []),
            ("digits are dropped", "number 10", False, []),
            ("or is dropped", "this or that", False, []),
            ("quotes are dropped", '"next April"', False, []),
            ("unbalanced parentheses", "bank (of a river", False, []),
            ("unbalanced the other way", "bank of a river)", False, []),
            ("a 300-character phrase", " ".join(["riverbank"] * 30), False, []),
            ("a 300-character verb phrase", "to " + " ".join(["wander"] * 42), True, []),
            ("a final period stays", "etc.", False, []),
            ("abbreviations stay", "Mr.", False, ["Mr."]),
        ]
        for label, gloss, verb, expected in cases:
            with self.subTest(label):
                self.assertEqual([key.text for key in reverse_gloss(gloss, verb)], expected)

    def test_notes_of_the_parentheses(self):
        look_after = reverse_gloss("to look after (someone)", True)[0]
        self.assertEqual((look_after.object, look_after.inner_object), ("human", False))
        put = reverse_gloss("to put (something) into", True)[0]
        self.assertEqual((put.text, put.object, put.inner_object), ("put into", "object", True))
        self.assertTrue(reverse_gloss("poem (e.g. a haiku)", False)[0].qualified)
        self.assertTrue(reverse_gloss("work (ger: Arbeit)", False)[0].loan)
        self.assertEqual(reverse_gloss("to get tired", True)[0].stative, "tired")
        self.assertEqual(reverse_gloss("to grow weary", True)[0].stative, "weary")


if __name__ == "__main__":
    unittest.main()
