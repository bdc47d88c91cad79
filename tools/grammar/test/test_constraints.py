"""Constraints: value sets compiled to require and forbid masks, the sets those masks
cannot tell, the pool's layout around pinned records, and the comma-list member test."""

from grammarc.compiler import compile_grammar
from grammarc.constraints import compile_value_sets
from grammarc.errors import Place
from grammarc.features import FeatureTypes
from grammarc.pools import RecordPool
from grammarc.source import SourceReader
from test.support import GrammarFolderTest, SourceFolderTest

TYPES = ("type XA 3 words=2 display=1\n"
         "  field num 2 S=1 P=2 C=0 _=3\n"
         "  field mark 1 _=0 1=1\n"
         "  field case 3 @14 n=0 a=1 d=2 g=4 x=7\n")
PLACE = Place("rules/x.gr", 7)


class ValueSetTest(SourceFolderTest):
    def setUp(self):
        super().setUp()
        self.write("features.ftr", TYPES)
        self.xa = FeatureTypes.from_statements(SourceReader().read(self.path("features.ftr"))).by_name["XA"]

    def record(self, *texts):
        return compile_value_sets(self.xa, list(texts), PLACE)

    def test_sets_the_masks_tell_exactly(self):
        cases = [
            # (value sets, record: head, require words, forbid words)
            ((), (3,)),
            (("num=S",), (3 | 0x300, 0x4000, 0, 0x8000, 0)),
            (("num=C",), (3 | 0x200, 0xC000, 0)),
            (("num=_|S",), (3 | 0x100, 0x4000, 0)),
            (("num=S|_|P|C",), (3,)),
            (("mark=1",), (3 | 0x100, 0x2000, 0)),
            # case runs over the word boundary: bits 14, 15 and 16.
            (("case=g",), (3 | 0x300, 0x0002, 0, 0x0001, 0x8000)),
            (("case=n|a",), (3 | 0x200, 0x0003, 0)),
            (("num=P", "mark=_"), (3 | 0x300, 0x8000, 0, 0x6000, 0)),
        ]
        for texts, record in cases:
            with self.subTest(texts):
                self.assertEqual(self.record(*texts), record)

    def test_sets_the_masks_cannot_tell_are_refused(self):
        cases = [
            ("either of two codes without a shared bit", ("num=S|P",), "the values S|P of \"num\" cannot be told"),
            ("three of four codes", ("num=S|P|C",), "the values S|P|C"),
            ("two codes differing in two bits", ("case=a|d",), "the values a|d"),
            ("no such letter", ("num=Q",), '"Q" is no letter of the field "num"'),
            ("no such field", ("gender=m",), 'XA has no field "gender"'),
            ("a field twice", ("num=S", "num=P"), 'the field "num" is constrained twice'),
            ("no value", ("num=",), 'expected FIELD=VALUE|VALUE..., not "num="'),
        ]
        for label, texts, message in cases:
            with self.subTest(label):
                with self.assertRaises(Exception) as caught:
                    self.record(*texts)
                self.assertEqual(caught.exception.line, 7)
                self.assertIn(message, caught.exception.message)


class RecordPoolTest(SourceFolderTest):
    def test_records_fill_the_pool_around_pinned_ones_and_are_stored_once(self):
        pool = RecordPool("constraint")
        pool.pin(3, (8,), PLACE)
        long_record = (5 | 0x300,) + (1,) * 10  # 11 words take three indexes
        self.assertEqual(pool.add((6 | 0x100, 1, 2, 3), PLACE), 1)
        self.assertEqual(pool.add((6 | 0x100, 1, 2, 3, 4), PLACE), 4)  # index 2 is free, but too short
        self.assertEqual(pool.add((7 | 0x100, 9, 9), PLACE), 6)
        self.assertEqual(pool.add((6 | 0x100, 1, 2, 3), PLACE), 1)
        self.assertEqual(pool.add(long_record, PLACE), 7)
        words = pool.words()
        self.assertEqual(len(words), 4 * 10)
        self.assertEqual(words[0:4], [0, 0, 0, 0])
        self.assertEqual(words[4:8], [6 | 0x100, 1, 2, 3])
        self.assertEqual(words[8:16], [0] * 4 + [8, 0, 0, 0])
        self.assertEqual(words[16:24], [6 | 0x100, 1, 2, 3, 4, 0, 0, 0])
        self.assertEqual(words[28:39], list(long_record))

    def test_pinned_records_keep_to_the_pool(self):
        pool = RecordPool("constraint")
        pool.pin(10, (8, 1, 2, 3, 4), PLACE)
        cases = [
            ("overlap", 11, "constraint 11 overlaps another pinned record"),
            ("index 0", 0, "constraint 0 is outside the pool's 16-bit indexes"),
            ("past 16 bits", 0x10000, "outside the pool's 16-bit indexes"),
        ]
        for label, index, message in cases:
            with self.subTest(label):
                with self.assertRaises(Exception) as caught:
                    pool.pin(index, (8,), PLACE)
                self.assertIn(message, caught.exception.message)


class CommaListConstraintTest(GrammarFolderTest):
    def test_the_comma_list_member_test_sits_at_2428_on_slot_2(self):
        grammar = compile_grammar(self.path("grammar"))
        xnp3 = grammar.types.by_name["XNP3"].number
        self.assertEqual(grammar.constraints.words()[4 * 2428:4 * 2428 + 4], [xnp3, 0, 0, 0])

    def test_bad_constraint_statements_give_their_line(self):
        self.assertEditsRefused([
            ("rules/constraints.gr", "constraint 2428 XNP3 {}", "constraint 2428 XNP2 {}",
             "constraint 2428 tests slot 2 of NP, which is of type 8"),
            ("rules/constraints.gr", "constraint 2428 XNP3 {}", "constraint 2428 XNP9 {}",
             'unknown feature type "XNP9"'),
            ("rules/constraints.gr", "constraint 2428 XNP3 {}", "constraint 2428 XNP3 {f0=1|2}",
             'the values 1|2 of "f0" cannot be told'),
            ("rules/constraints.gr", "constraint 2428 XNP3 {}", "constraint 2428 XNP3 f0=0",
             'expected a value set in braces, not "f0=0"'),
            ("rules/constraints.gr", "constraint 2428 XNP3 {}", "constraint XNP3 {}",
             "constraint INDEX TYPE {field=value|value ...}"),
            ("rules/constraints.gr", "constraint 2428 XNP3 {}", "constraints 2428 XNP3 {}",
             '"constraints" before the first rule'),
        ])

    def test_a_pinned_record_may_not_overlap_another(self):
        # 2427 with require and forbid masks of 7 words each covers indexes 2427 to 2430.
        self.edit("rules/constraints.gr", "constraint 2428 XNP3 {}", "constraint 2427 XNP3 {f0=1}")
        with open(self.path("grammar/rules/constraints.gr"), "a", encoding="utf-8") as stream:
            stream.write("constraint 2428 XNP3 {}\n")
        error = self.compile_error()
        self.assertEqual(error.line, 7)
        self.assertIn("constraint 2428 overlaps another pinned record", error.message)

    def test_a_grammar_without_the_comma_list_member_test_is_refused(self):
        self.edit("rules/constraints.gr", "constraint 2428 XNP3 {}", "constraint 2427 XNP3 {}")
        self.assertIn("no constraint 2428, the comma-list member test", self.compile_error().message)
