"""What the compiler writes: the symbol map and the generated source, byte for byte the
same on every run."""

import os
import re
import subprocess
import sys

from grammarc.compiler import compile_grammar
from grammarc.emit import TABLE_SET_MEMBERS, grammar_data_source, table_set_function
from grammarc.listing import listing
from grammarc.symbols import symbol_lines, symbol_map
from test.support import DATA, GrammarFolderTest, SourceFolderTest

COMPILER = __file__.rsplit("/test/", 1)[0] + "/grammarc.py"


class SymbolMapTest(SourceFolderTest):
    def test_each_kind_maps_names_to_their_codes(self):
        lines = {(line[0], line[1]): line[2:] for line in symbol_lines(compile_grammar(DATA))}
        self.assertEqual(lines[("category", "VT01")], (54, "XVP - -"))
        self.assertEqual(lines[("category", "PREP")], (31, "@ XPP2 -"))
        self.assertEqual(lines[("semantic", "human")], (198,))
        self.assertEqual(lines[("japanese", "Vsu")], (194,))
        self.assertEqual(lines[("domain", "technical")], (1,))
        self.assertEqual(lines[("atom", "about")], (2,))
        self.assertEqual(lines[("type", "XART")], (3, "1 76 5"))
        self.assertEqual(lines[("field", "XART.num")], (77, "3 1 - S=4 P=2 C=6 D=1"))
        self.assertEqual(lines[("field", "XS.f0")], (263, "1 0 _ _=0 1=1"))
        self.assertEqual(lines[("pattern", "del.function")], (1,))
        self.assertIn(("pattern", "conj.VCm.Present"), lines)


def run_compiler(test, folder, data=DATA, extra=()):
    """Compiles a grammar in a fresh process into the test's folder; the outputs' bytes."""
    subprocess.run([sys.executable, COMPILER, "--data", data, "--out-dir", test.path(folder),
                    "--symbols", test.path(folder + "/grammar.sym"), "--listing", test.path(folder + "/grammar.lst"),
                    *extra], check=True)
    outputs = {}
    for name in ("GrammarData.cpp", "grammar.sym", "grammar.lst"):
        with open(test.path(f"{folder}/{name}"), "rb") as stream:
            outputs[name] = stream.read()
    return outputs


class DeterminismTest(SourceFolderTest):
    def test_two_compiles_give_identical_bytes(self):
        first = run_compiler(self, "first")
        self.assertEqual(first, run_compiler(self, "second"))
        self.assertIn(b'"VT16bb"', first["GrammarData.cpp"])
        listing = first["grammar.lst"].decode("utf-8")
        self.assertRegex(listing, r"\n +54 VT01 +XVP - - +categories.cat:\d+\n")
        self.assertRegex(listing, r"\n +198 human +90 1 all:0 animal:40 .*semantics.sem:\d+\n")
        self.assertRegex(listing, r"\nclass 19: VT01 +classes.cls:\d+\n")
        self.assertRegex(listing, r"\n +1 del.function gate 0 \[(0 ){10}0\] triggers 1 +patterns/first.pat:\d+\n")

    def test_a_bad_grammar_fails_with_its_error_and_writes_nothing(self):
        result = subprocess.run([sys.executable, COMPILER, "--data", self.folder.name, "--out-dir", self.path("out"),
                                 "--symbols", self.path("out/grammar.sym")], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("categories.cat:0: error: no such file", result.stderr)
        self.assertFalse(os.path.exists(self.path("out")))


class RuleDeterminismTest(GrammarFolderTest):
    def test_rules_compile_to_identical_bytes(self):
        self.replace_rules("rule r VP -> VT01 NP? NP mode 49\n  need 3:0 {num0=S|C}\n"
                                            "  copy 1:0>0 ; agree 1:0.agr 3:0.num0 => 0.agr ; agree 2:0.num0 3:0.num0\n"
                                            "rule s S0 -> {NP'/2} NP {Nom} VP\n  order 2 1\n")
        first = run_compiler(self, "first", self.path("grammar"))
        self.assertEqual(first, run_compiler(self, "second", self.path("grammar")))
        symbols = first["grammar.sym"].decode("utf-8")
        self.assertIn("rule\tr\t1\n", symbols)
        self.assertIn("rule\ts\t2\n", symbols)
        listing = first["grammar.lst"].decode("utf-8")
        self.assertRegex(listing, r"\n +\d+ 0x00 0 #15000 <- VT01:0 NP:1 \[r 1\] .*rules/test.gr:1\n")
        self.assertRegex(listing, r"\n +2 S0 0 -> \{NP'/2\} NP \{Nom/0\} VP 0 ; 1@0 +rules/test.gr:4\n")


class SourceOrderTest(GrammarFolderTest):
    """The order of the rule and pattern sources is the one sources.lst gives, whatever the
    names of the files and however a folder sorts them."""

    SOURCE_FOLDERS = (("rules", ".gr"), ("patterns", ".pat"))

    def listed(self):
        with open(self.path(os.path.join("grammar", "sources.lst")), encoding="utf-8") as stream:
            lines = [line.strip() for line in stream if line.strip() and not line.startswith("#")]
        return {folder: [line.split("/", 1)[1] for line in lines if line.startswith(folder + "/")]
                for folder, _ in self.SOURCE_FOLDERS}

    def outputs(self):
        grammar = compile_grammar(self.path("grammar"))
        return grammar_data_source(grammar), symbol_map(grammar), listing(grammar)

    def test_a_set_whose_names_sort_the_other_way_compiles_the_same(self):
        data, symbols, shipped_listing = self.outputs()
        renamed = {}
        for folder, ending in self.SOURCE_FOLDERS:
            names = self.listed()[folder]
            self.assertGreater(len(names), 1)
            # The first listed file gets the name that sorts last, and so on; the numbers are
            # as wide as the largest, so that they sort as numbers however many files there are.
            width = len(str(len(names)))
            new_names = [f"{len(names) - i:0{width}d}-{name}" for i, name in enumerate(names)]
            self.assertEqual(sorted(new_names), list(reversed(new_names)))
            for old, new in zip(names, new_names):
                os.rename(self.path(os.path.join("grammar", folder, old)), self.path(os.path.join("grammar", folder, new)))
                renamed[f"{folder}/{new}"] = f"{folder}/{old}"
            self.relist(folder, new_names)
        renamed_data, renamed_symbols, renamed_listing = self.outputs()
        self.assertEqual(renamed_data, data)
        self.assertEqual(renamed_symbols, symbols)
        for new, old in renamed.items():
            self.assertIn(new, renamed_listing)
            renamed_listing = renamed_listing.replace(new, old)
        self.assertEqual(renamed_listing, shipped_listing)

    def test_the_list_decides_the_order_of_the_patterns(self):
        def numbers():
            grammar = compile_grammar(self.path("grammar"))
            return {line[1]: line[2] for line in symbol_lines(grammar) if line[0] == "pattern"}

        before = numbers()
        self.assertEqual(before["del.function"], 1)
        names = self.listed()["patterns"]
        self.relist("patterns", [names[-1]] + names[:-1])
        after = numbers()
        self.assertEqual(sorted(after), sorted(before))
        self.assertGreater(after["del.function"], 1)

    def test_a_bad_list_is_refused_at_its_line(self):
        last_line = object()  # the change appends the refused line last
        cases = [
            ("a file left off", lambda: self.relist("rules", self.listed()["rules"][:-1]), 0, "is not listed"),
            ("a file listed twice", lambda: self.relist("rules", self.listed()["rules"] + ["frames.gr"]), last_line,
             "is listed twice"),
            ("a missing file", lambda: self.relist("patterns", self.listed()["patterns"] + ["gone.pat"]), last_line,
             "does not exist"),
            ("another kind of file", lambda: self.relist("rules", self.listed()["rules"] + ["frames.pat"]), last_line,
             "is neither"),
        ]
        for label, change, line, message in cases:
            with self.subTest(label):
                self.setUp()
                change()
                with open(self.path(os.path.join("grammar", "sources.lst")), encoding="utf-8") as stream:
                    line_count = len(stream.read().splitlines())
                error = self.compile_error()
                self.assertEqual(os.path.basename(error.path), "sources.lst")
                self.assertEqual(error.line, line_count if line is last_line else line)
                self.assertIn(message, error.message)


class TestGrammarTest(SourceFolderTest):
    """A test grammar: the grammar folder with another folder's rules, in a namespace of
    its own inside enja::data."""

    def test_the_rules_of_another_folder_replace_the_grammars(self):
        self.write("rules/sources.lst", "# the rules\nsmall.gr\n")
        self.write("rules/small.gr", "rule NP.bare NP -> N\nrule S.np S -> NP PRD\n")
        run_compiler(self, "out", extra=["--rules", self.path("rules"), "--namespace", "small"])
        with open(self.path("out/GrammarData.cpp"), encoding="utf-8") as stream:
            source = stream.read()
        self.assertIn("\nnamespace enja::data::small {\n", source)
        self.assertNotIn("kCategoryCount", source)
        self.assertIn("extern const std::size_t kGrammarRulesCount = 3;\n", source)
        self.assertTrue(source.endswith("} // namespace enja::data::small\n"))

    def test_the_table_set_fills_every_member_the_built_in_set_fills(self):
        tables = os.path.join(DATA, "..", "..", "engine", "enja", "tables", "GrammarTables.cpp")
        with open(tables, encoding="utf-8") as stream:
            built_in = re.findall(r"set\.(\w+) = \{?(?:data::)?(\w+)", stream.read())
        filled = table_set_function()
        self.assertEqual(len(built_in), len(TABLE_SET_MEMBERS) + 1)
        for member, table in built_in:
            with self.subTest(member):
                self.assertIn(f"tables.{member} = " + (f"{{{table}, " if table != "kFirstNumberPattern" else table),
                              filled)
