"""English forms: the regular spelling rules, irregular verbs from the hand table and
WordNet, and the plurals the suffix rows do not take back."""

import unittest

from lexicon import english
from lexicon.english import PluralRows, VerbForms
from test.support import SUFFIXES


class RegularFormsTest(unittest.TestCase):
    def test_spelling_rules(self):
        cases = [
            (english.third_person, "box", "boxes"), (english.third_person, "city", "cities"),
            (english.third_person, "day", "days"), (english.third_person, "potato", "potatoes"),
            (english.third_person, "a", "as"), (english.past, "bake", "baked"),
            (english.past, "carry", "carried"), (english.past, "look", "looked"),
            (english.gerund, "bake", "baking"), (english.gerund, "see", "seeing"),
        ]
        for rule, word, form in cases:
            with self.subTest(f"{rule.__name__} {word}"):
                self.assertEqual(rule(word), form)


class VerbFormsTest(unittest.TestCase):
    def test_the_hand_table_then_wordnet_then_the_rules(self):
        irregular = {"go": VerbForms("goes", "went", "gone", "going")}
        exceptions = {"write": ["written", "wrote"], "stop": ["stopped", "stopping"]}.get
        cases = [
            ("go", ("goes", "went", "gone", "going")),
            ("write", ("writes", "wrote", "written", "writing")),
            ("stop", ("stops", "stopped", "stopped", "stopping")),
            ("look", ("looks", "looked", "looked", "looking")),
            ("look up", ("looks up", "looked up", "looked up", "looking up")),
        ]
        for base, forms in cases:
            with self.subTest(base):
                self.assertEqual(english.verb_forms(base, irregular, lambda b: exceptions(b, [])), VerbForms(*forms))

    def test_a_listed_variant_keeps_the_regular_past_beside_it(self):
        irregular = {"hold": VerbForms("holds", "held", "held", "holding"),
                     "go": VerbForms("goes", "went", "gone", "going"),
                     "lead": VerbForms("leads", "led", "led", "leading")}
        listed = {"work": ["wrought"], "spell": ["spelt"], "plead": ["pled"], "stop": ["stopped"],
                  "panic": ["panicked"], "forsake": ["forsaken", "forsook"], "behold": ["beheld"],
                  "forgo": ["forgone"], "seed": ["seed"], "shit": ["shat"]}
        cases = [
            ("work", "wrought", "worked"), ("spell", "spelt", "spelled"), ("plead", "pled", "pleaded"),
            ("work out", "wrought out", "worked out"), ("stop", "stopped", ""), ("panic", "panicked", ""),
            ("forsake", "forsook", ""), ("behold", "beheld", ""), ("forgo", "forgone", ""), ("seed", "seed", ""),
            ("shit", "shat", ""), ("look", "looked", ""), ("go", "went", ""),
        ]
        for base, past, other in cases:
            with self.subTest(base):
                forms = english.verb_forms(base, irregular, lambda b: listed.get(b, []))
                self.assertEqual((forms.past, forms.other_past), (past, other))


class ComparisonFormsTest(unittest.TestCase):
    def test_the_exception_list_then_the_rules_for_short_adjectives(self):
        listed = {"big": ["bigger", "biggest"], "good": ["best", "better"], "old": ["elder", "eldest"]}
        cases = [
            ("tall", [("taller", "comparative"), ("tallest", "superlative")]),
            ("large", [("larger", "comparative"), ("largest", "superlative")]),
            ("happy", [("happier", "comparative"), ("happiest", "superlative")]),
            ("gray", [("grayer", "comparative"), ("grayest", "superlative")]),
            ("big", [("bigger", "comparative"), ("biggest", "superlative")]),
            ("good", [("best", "superlative"), ("better", "comparative")]),
            ("old", [("elder", "comparative"), ("eldest", "superlative")]),
            ("beautiful", []), ("modern", []), ("well-known", []),
        ]
        for base, forms in cases:
            with self.subTest(base):
                self.assertEqual(english.comparison_forms(base, lambda b: listed.get(b, [])), forms)


class PluralRowsTest(unittest.TestCase):
    def test_rows_of_the_grammars_suffix_table(self):
        with open(SUFFIXES, encoding="utf-8") as stream:
            rows = PluralRows.from_table(stream.read())
        cases = [("books", "book"), ("boys", "boy"), ("cities", "city"), ("wolves", "wolf"),
                 ("glasses", "glass"), ("potatoes", "potatoe"), ("buses", "busis"), ("s", None)]
        for plural, stem in cases:
            with self.subTest(plural):
                self.assertEqual(rows.singular(plural), stem)


if __name__ == "__main__":
    unittest.main()
