"""Feature types and fields: the bit layout, letters and defaults, the checks against the
shared code sets, the code strings of the templates, and the errors of bad declarations."""

import os

from grammarc.features import FeatureTypes
from grammarc.source import SourceReader
from test.support import GrammarFolderTest, SourceFolderTest


class FieldLayoutTest(SourceFolderTest):
    def types(self, text):
        self.write("features.ftr", text)
        return FeatureTypes.from_statements(SourceReader().read(self.path("features.ftr")))

    def test_fields_follow_each_other_unless_placed(self):
        types = self.types("type XB 2 words=2 display=3\n  field a 3 0=0 _=7 default _\n"
                           "  field b 1 @10 1=1\n  field c 6 X=63\n"
                           "type XA 1 words=1 display=1\n  field d 2 S=2 P=1\n")
        xb = types.by_name["XB"]
        self.assertEqual([(f.position, f.width) for f in xb.fields], [(0, 3), (10, 1), (11, 6)])
        self.assertEqual(xb.end(), 17)
        self.assertEqual(xb.fields[0].default, "_")
        self.assertIsNone(xb.fields[1].default)
        self.assertEqual(xb.fields[0].letters, [("0", 0), ("_", 7)])
        # Fields are numbered in type order, whatever the order of the source.
        self.assertEqual([f.name for f in types.fields], ["d", "a", "b", "c"])
        self.assertEqual(xb.first_field, 1)

    def test_the_first_matching_letter_is_the_one_a_code_renders_as(self):
        field = self.types("type XA 1 words=1 display=1\n  field a 2 0=0 _=0 1=1\n").fields[0]
        self.assertEqual(next(l for l, c in field.letters if c == 0), "0")
        self.assertEqual(field.code_of("_"), 0)
        self.assertIsNone(field.code_of("2"))

    def test_bad_declarations_give_their_line(self):
        head = "type XA 1 words=1 display=1\n"
        cases = [
            ("field before a type", "field a 1 0=0\n", 1, "a field before its type"),
            ("code too wide", head + "  field a 2 0=0 X=4\n", 2, 'the code of "X" does not fit in 2 bits'),
            ("letter twice", head + "  field a 2 0=0 0=1\n", 2, "a letter is given twice"),
            ("default not a letter", head + "  field a 1 0=0 1=1 default _\n", 2, 'the default "_" is not a letter'),
            ("overlap", head + "  field a 4 0=0\n  field b 1 @2 0=0\n", 3, "overlaps the field before"),
            ("past the words", head + "  field a 6 0=0\n  field b 6 0=0\n  field c 6 0=0\n", 4,
             "past the 1 words"),
            ("width", head + "  field a 7 0=0\n", 2, "1 to 6 bits wide"),
            ("reserved letter", head + "  field a 1 ?=0\n", 2, 'expected LETTER=CODE, not "?=0"'),
            ("atom type number", "type XA 15 words=1 display=1\n", 1, "types are numbered 1 to 13"),
            ("type twice", head + "type XA 2 words=1 display=1\n", 2, "defined twice"),
            ("field twice", head + "  field a 1 0=0\n  field a 1 0=0\n", 3, 'field "a" is defined twice'),
            ("missing keyword", "type XA 1 words=1 size=1\n", 1, 'expected display=NUMBER, not "size=1"'),
        ]
        self.assertRefusals(cases, self.types)


class SharedCodeSetsTest(GrammarFolderTest):
    def test_a_type_must_keep_its_field_count_and_last_bit(self):
        self.edit("features.ftr", "  field f5       1 _=0 1=1 default _\n\n# Clauses.", "\n# Clauses.")
        error = self.compile_error()
        self.assertEqual(error.line, self.line_of("features.ftr", "type XPLUS"))
        self.assertIn("XPLUS has words=1 display=6, 5 fields from field 244 ending at bit 7", error.message)

    def test_a_type_must_end_at_its_last_bit(self):
        self.edit("features.ftr", "  field f14      1 @33 _=0 1=1 default _\n",
                  "  field f14      1 @32 _=0 1=1 default _\n")
        self.assertIn("ending at bit 33", self.compile_error().message)

    def test_the_telling_fields_are_kept_as_given(self):
        self.edit("features.ftr", "type XS 13 words=1 display=1\n  field f0       1 _=0 1=1",
                  "type XS 13 words=1 display=1\n  field f0       1 1=1 _=0")
        error = self.compile_error()
        self.assertEqual(os.path.basename(error.path), "features.ftr")
        self.assertIn("field 263 differs from the descriptor", error.message)

    def test_code_strings_their_fields_refuse_are_refused_at_their_line(self):
        self.assertEditsRefused([
            ("entry-features.txt", '"adj." 3 0 ("00000000000_____', '"adj." 3 0 ("0000000000X_____',
             '"X" at 10 is no letter of XADJ field 10'),
            ("affixes/templates.txt", 'output 1 "CPP$$$$02131"', 'output 1 "CPP$$$$0213Q"',
             "XNP1 field 11 (class)"),
            ("entry-features.txt", '"adj." 3 0 ("00000000000_____________" ""',
             '"adj." 3 0 ("00000000000_____________" "1"', "text 2"),
        ])
