"""The semantic hierarchy: closure of "isa" weighed by specificity, associated categories,
the relation to "all", human flags, atoms, and the errors of bad sources."""

from grammar_tables import Table
from grammarc.semantics import Semantics, read_atoms
from grammarc.source import SourceReader
from test.support import GrammarFolderTest, SourceFolderTest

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
