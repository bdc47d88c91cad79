"""Category codes: pinned codes, free names in file order, the name index, the names the
given tables and affix sources need, and the errors of bad declarations."""

import os
import re
import unittest

from grammarc.categories import Categories, read_verb_patterns
from grammarc.compiler import compile_grammar
from grammarc.features import ATOM_TYPE
from grammarc.source import SourceReader
from test.support import DATA, GrammarFolderTest, SourceFolderTest


class CategoriesTest(SourceFolderTest):
    def categories(self, text, lower_case_allowed=frozenset()):
        self.write("categories.cat", text)
        return Categories.from_statements(SourceReader().read(self.path("categories.cat")), lower_case_allowed)

    def test_free_names_take_the_lowest_codes_left_in_file_order(self):
        categories = self.categories("cat A\ncat B =1\ncat C\ncat D =3\ncat E\n")
        self.assertEqual(categories.names(), ["A", "B", "C", "D", "E"])
        self.assertEqual(categories.count(), 5)

    def test_unnamed_codes_below_the_highest_are_empty_names(self):
        categories = self.categories("cat A =0\ncat Z =4\n")
        self.assertEqual(categories.names(), ["A", "", "", "", "Z"])

    def test_the_name_index_orders_codes_by_name_bytes(self):
        categories = self.categories("cat b =0\ncat B\ncat <x>\ncat AB\ncat A\n", frozenset(["b"]))
        self.assertEqual([categories.by_code[c].name for c in categories.name_index()], ["<x>", "A", "AB", "B", "b"])

    def test_bad_declarations_give_their_line(self):
        cases = [
            ("doubly defined", "cat A\ncat B\ncat A =7\n", 3, 'category "A" is defined twice'),
            ("pinned code taken", "cat A =5\ncat B\ncat C =5\n", 3, 'code 5 is already taken by "A"'),
            ("phrase code by hand", "cat A\ncat B =15000\n", 2, "phrase code"),
            ("lower-case name", "cat A\ncat zebra\n", 2, "only atoms begin with a lower-case letter"),
            ("not a code", "cat A =x1\n", 1, '"x1" is not a code'),
            ("malformed", "cat A B C\n", 1, "cat NAME [=CODE]"),
            ("not ASCII", 'cat "\uff21"\n', 1, "printable ASCII without blanks"),
        ]
        self.assertRefusals(cases, self.categories)

    def test_a_name_that_is_no_word_is_quoted(self):
        self.assertEqual(self.categories('cat "#NUMBER1000" =2\n').names(), ["", "", "#NUMBER1000"])

    def test_verb_patterns_name_categories(self):
        categories = self.categories("cat VT01\ncat VI01\n")
        self.write("patterns.cat", "verbpattern VI01 3\nverbpattern VT01 -1\n")
        statements = SourceReader().read(self.path("patterns.cat"))
        self.assertEqual(read_verb_patterns(statements, categories), [("VI01", 3), ("VT01", -1)])

        def patterns(text):
            self.write("patterns.cat", text)
            return read_verb_patterns(SourceReader().read(self.path("patterns.cat")), categories)

        self.assertRefusals([("unknown", "verbpattern VT01 1\nverbpattern VT99 2\n", 2, 'unknown category "VT99"'),
                             ("twice", "verbpattern VT01 1\nverbpattern VT01 2\n", 2, "given twice"),
                             ("value", "verbpattern VT01 1\nverbpattern VI01 x\n", 2, "verbpattern NAME VALUE")],
                            patterns)

    def test_lower_case_names_are_taken_from_the_allowed_set(self):
        self.assertEqual(self.categories("cat as\n", frozenset(["as"])).names(), ["as"])


class RequiredCategoriesTest(GrammarFolderTest):
    def test_the_shipped_grammar_pins_its_codes(self):
        categories = compile_grammar(DATA).categories
        pinned = {0: "<<BAD>>", 22: "N", 54: "VT01", 55: "STARTLITERAL", 56: "ENDLITERAL", 198: "CONJ",
                  1121: "VT07e", 1383: "NALLCAPWORD"}
        for code, name in pinned.items():
            self.assertEqual(categories.by_code[code].name, name)

    def test_every_feature_name_must_be_a_category(self):
        self.edit("categories.cat", "cat VT16f slots XVP\n", "")
        error = self.compile_error()
        self.assertEqual(os.path.basename(error.path), "feature-codes.txt")
        self.assertEqual(error.line, self.line_of("feature-codes.txt", '"VT16f"'))
        self.assertIn('"VT16f" is no category', error.message)

    def test_every_template_source_part_of_speech_must_be_named(self):
        self.edit("entry-features.txt", '"N_YEAR" 734', '"N_YEAR" 5000')
        error = self.compile_error()
        self.assertEqual(os.path.basename(error.path), "entry-features.txt")
        self.assertEqual(error.line, self.line_of("entry-features.txt", '"N_YEAR" 5000'))
        self.assertIn("source part of speech 5000", error.message)

    def test_an_affix_source_that_is_not_utf8_is_refused_at_its_line(self):
        path = self.path("grammar/affixes/suffixes.txt")
        with open(path, "ab") as stream:
            stream.write(b"# \xff\n")
        with open(path, "rb") as stream:
            last_line = len(stream.read().split(b"\n")) - 1
        error = self.compile_error()
        self.assertEqual(os.path.basename(error.path), "suffixes.txt")
        self.assertEqual(error.line, last_line)
        self.assertEqual(error.message, "the line is not valid UTF-8")

    def test_affix_categories_must_resolve_at_their_line(self):
        self.edit("categories.cat", "cat VT16g slots XVP\n", "")
        error = self.compile_error()
        self.assertEqual(os.path.basename(error.path), "prefixes.txt")
        self.assertEqual(error.line, self.line_of("affixes/prefixes.txt", "category=VT16g"))
        self.assertIn('unknown category "VT16g"', error.message)


class ShippedSlotTypesTest(unittest.TestCase):
    """The slot types of the shipped grammar follow the kind that a category's name gives."""

    @classmethod
    def setUpClass(cls):
        grammar = compile_grammar(DATA)
        cls.categories = grammar.categories
        cls.type_names = {number: t.name for number, t in grammar.types.by_number.items()}

    def slots(self, name):
        slots = self.categories.by_name[name].slots
        return " ".join("@" if n == ATOM_TYPE else self.type_names.get(n, "-") for n in slots)

    def test_each_kind_named_by_its_prefix_has_the_types_of_its_kind(self):
        noun = "XNP1 XNP2 XNP3"
        kinds = [  # a name pattern, the pattern its slot types must match
            (r"V[IT]\d\d", r"XVP( @)*( -)*"),
            (r"(ADJ|HOWADJ|HOW2ADJ)\d\d", r"XADJ( @)?( -)*"),
            (r"ADJP", r"XADJ( @)?( -)*"),
            (r"(ADV|HyphAdv|NEG-ADV|WHQADV|NEG-WHQADV)", r"XADV - -"),
            (r"(ART|NEG-DET|PREDET|WHQART|NEG-WHQART)", r"XART - -"),
            (r"AUX", r"XAUX - -"),
            (r"CONJ", r"- - -"),  # a conjunction carries no features
            (r"(PREP|PP|LOC\d*$)", r"@ XPP2 -"),
            (r"(NP(?!POS1$)|N\d|N'|N_|PRN|NUMBER\d|NUMBER_|NumNUMBER|TITLE)", noun),
            (r"(RC\d|S0|Q\d|CL_)", r"XS0 - -"),
            (r"VP", r"XVP - -"),
            (r"(BUT|OR|NOR|PLUS)$", r"XPLUS - -"),
        ]
        for pattern, types in kinds:
            with self.subTest(pattern):
                names = [n for n in self.categories.by_name if re.match(pattern, n)]
                self.assertTrue(names)
                self.assertEqual([n for n in names if not re.fullmatch(types, self.slots(n))], [])

    def test_slot_types_of_single_categories(self):
        cases = [
            ("VT1right", "XVP - -"), ("BEPast", "XVP - -"), ("VPIdiomL8b", "XVP - -"), ("HAVETO", "XAUX - -"),
            ("ADJP04", "XADJ @ -"), ("HyphAdjOrd", "XADJ - -"), ("HyphAdv2", "XADV - -"), ("PREDETone", "XART - -"),
            ("Z_the", "XART - -"), ("TIMEHR/bare", "XNP1 XNP2 XNP3"), ("MONTH_PL", "XNP1 XNP2 XNP3"),
            ("RCOMP1Human", "XNP1 XNP2 XNP3"), ("PPGR", "@ XPP2 -"), ("PLUSandorbut", "XPLUS - -"),
            ("QShowto", "XS0 - -"), ("NPPOS1", "XNPPOS1 - -"), ("S", "XS - -"), ("CMA", "- - -"), ("Nom", "- - -"),
        ]
        for name, types in cases:
            with self.subTest(name):
                self.assertEqual(self.slots(name), types)
