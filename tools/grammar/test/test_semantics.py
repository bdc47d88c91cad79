"""The semantic hierarchy: closure of "isa" weighed by specificity, associated categories,
the relation to "all", human flags, atoms, and the errors of bad sources."""

import unittest

from grammar_tables import Table
from grammarc.compiler import compile_grammar
from grammarc.semantics import Semantics, read_atoms
from grammarc.source import SourceReader
from test.support import DATA, GrammarFolderTest, SourceFolderTest

NAMES = ["<<BAD>>", "all", "entity", "animate", "animal", "human", "group", "dospeak", "stone"]


class SemanticsTest(SourceFolderTest):
    def semantics(self, text, humans=("human",)):
        self.write("semantics.sem", text)
        human_table = Table("list", "char* const", "kHumans", "humans.txt", 1)
        for line, name in enumerate(humans, 2):
            human_table.add(line, [name])
        return Semantics.from_statements(SourceReader().read(self.path("semantics.sem")), NAMES, human_table)

    def relations(self, semantics, name):
        return [(NAMES[c], kind, weight) for c, kind, weight in semantics.relations[NAMES.index(name)]]

    def test_the_closure_is_weighed_by_specificity_and_includes_all(self):
        semantics = self.semantics("sem all spec 0\nsem entity spec 1\nsem animate spec 20 isa entity\n"
                                   "sem animal spec 40 isa animate\nsem group spec 60 isa entity\n"
                                   "sem human spec 90 isa animal group human assoc dospeak 59.4\n"
                                   "sem dospeak spec 60 isa animate\n")
        self.assertEqual(self.relations(semantics, "human")[:4],
                         [("all", 0, 0.0), ("entity", 0, 1.0), ("animate", 0, 20.0), ("animal", 0, 40.0)])
        self.assertEqual(self.relations(semantics, "human")[4:6], [("human", 0, 90.0), ("group", 0, 60.0)])
        dospeak = self.relations(semantics, "human")[6]
        self.assertEqual(dospeak[:2], ("dospeak", 1))
        self.assertAlmostEqual(dospeak[2], 59.4, places=5)
        self.assertNotEqual(dospeak[2], 59.4)  # held as a 32-bit float
        self.assertEqual(self.relations(semantics, "entity"), [("all", 0, 0.0), ("entity", 0, 1.0)])
        self.assertEqual(self.relations(semantics, "stone"), [])
        self.assertEqual(semantics.specificity[NAMES.index("animal")], 40)
        self.assertEqual(semantics.flags[NAMES.index("human")], 1)
        self.assertEqual(semantics.flags[NAMES.index("animal")], 0)

    def test_records_chain_the_relation_list(self):
        semantics = self.semantics("sem entity spec 1\nsem all spec 0\n")
        records, relations = semantics.flat_relations(None)
        self.assertEqual(records[1], (0, 1))
        self.assertEqual(records[2], (1, 2))
        self.assertEqual(len(relations), 3)

    def test_bad_sources_give_their_line(self):
        cases = [
            ("unknown", "sem all spec 0\nsem human spec 9 isa people\n", 2, 'unknown semantic category "people"'),
            ("twice", "sem all spec 0\nsem all spec 1\n", 2, "declared twice"),
            ("cycle", "sem all spec 0\nsem animal spec 1 isa human\nsem human spec 2 isa animal\n", 3,
             "falls under itself"),
            ("assoc to an ancestor", "sem all spec 0\nsem entity spec 1\nsem human spec 2 isa entity assoc entity 3\n",
             3, 'already falls under "entity"'),
            ("weight", "sem all spec 0\nsem human spec 2 assoc dospeak heavy\n", 2, '"heavy" is not a weight'),
            ("no spec", "sem all\n", 1, "sem NAME spec N"),
            ("stray word", "sem all spec 0 entity\n", 1, '"entity" is neither'),
        ]
        self.assertRefusals(cases, self.semantics)


class AtomsTest(SourceFolderTest):
    def atoms(self, text):
        self.write("atoms.lst", text)
        return [name for name, _ in read_atoms(SourceReader().read(self.path("atoms.lst")), ["about", "by"])]

    def test_atoms_follow_in_source_order(self):
        self.assertEqual(self.atoms("atoms: on_off x2\natoms: zeta\n"), ["on_off", "x2", "zeta"])

    def test_bad_atoms_give_their_line(self):
        self.assertRefusals([("upper case", "atoms: ok\natoms: Upper\n", 2, "does not begin with a lower-case letter"),
                             ("twice", "atoms: ok\natoms: by\n", 2, 'atom "by" is defined twice'),
                             ("keyword", "atoms: ok\nwords: x\n", 2, 'expected "atoms:"')], self.atoms)


class NamedSemanticCodesTest(GrammarFolderTest):
    def test_a_named_code_must_hold_its_name(self):
        self.assertEditsRefused([("named-semantic-codes.txt", '198 "human"', '199 "human"',
                                  'semantic code 199 is not "human"')])


class ShippedHierarchyTest(unittest.TestCase):
    """The hierarchy of the shipped grammar: every category placed, chains that only grow
    more specific, and a few chains as a lexicographer would draw them."""

    @classmethod
    def setUpClass(cls):
        grammar = compile_grammar(DATA)
        cls.semantics = grammar.semantics
        cls.humans = grammar.given["kHumanCategoryNames"].texts()

    def named(self, name):
        """The relations of a category as {related name: (kind, weight)}."""
        semantics = self.semantics
        return {semantics.names[c]: (kind, weight) for c, kind, weight in semantics.relations[semantics.codes[name]]}

    def test_every_category_is_placed_and_falls_under_all_and_itself(self):
        semantics = self.semantics
        for code, name in enumerate(semantics.names[1:], 1):
            with self.subTest(name):
                relations = self.named(name)
                self.assertEqual(relations["all"], (0, 0.0))
                self.assertEqual(relations[name], (0, float(semantics.specificity[code])))
        self.assertEqual(semantics.relations[0], [])  # "<<BAD>>" is no category

    def test_each_category_is_more_specific_than_all_it_falls_under(self):
        semantics = self.semantics
        for code, relations in enumerate(semantics.relations):
            for related, kind, _ in relations:
                if kind == 0 and related != code:
                    self.assertLess(semantics.specificity[related], semantics.specificity[code],
                                    f"{semantics.names[code]} under {semantics.names[related]}")

    def test_chains_and_associations(self):
        cases = [
            ("dog", {"all": 0, "entity": 1, "animate": 20, "animal": 40, "mammal": 50, "dog": 70},
             {"vsf_agent": 27}),
            ("university", {"all": 0, "entity": 1, "human_group": 60, "organization": 65, "institution": 70,
                            "inanimate": 15, "location": 30, "place": 40, "university": 75}, {"dospeak": 54}),
            ("holiday", {"all": 0, "entity": 1, "abstract": 15, "time": 30, "day": 55, "event": 30,
                         "human_event": 40, "social_event": 50, "holiday": 65}, {}),
            ("personnameini", {"all": 0, "entity": 1, "animate": 20, "animal": 40, "human_group": 60, "human": 90,
                               "proper_name": 92, "personname": 95, "personnameini": 98}, {"dospeak": 59.4}),
            ("100", {"all": 0, "entity": 1, "abstract": 15, "quantity": 30, "number": 40, "100": 60}, {}),
            ("idiom_bone", {"all": 0, "idiom": 20, "idiom_bone": 30}, {}),
            ("asf_color", {"all": 0, "asf_gradable": 20, "asf_inherent": 20, "asf_core": 20, "asf_color": 40}, {}),
        ]
        for name, under, associated in cases:
            with self.subTest(name):
                relations = self.named(name)
                self.assertEqual({n: w for n, (kind, w) in relations.items() if kind == 0}, under)
                self.assertEqual({n: round(w, 4) for n, (kind, w) in relations.items() if kind == 1}, associated)

    def test_every_human_category_falls_under_human_and_speaks(self):
        self.assertEqual(len(self.humans), 43)
        for name in self.humans:
            with self.subTest(name):
                relations = self.named(name)
                self.assertEqual(relations["human"][0], 0)
                self.assertEqual(relations["dospeak"][0], 1)
                self.assertAlmostEqual(relations["dospeak"][1], 59.4, places=5)
                self.assertEqual(self.semantics.flags[self.semantics.codes[name]], 1)
        self.assertNotIn("human", self.named("organization"))
