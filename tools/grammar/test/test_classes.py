"""Feature classes and the given category lists: members resolved and sorted, and the
errors of bad class sources and unknown names."""

import os

from grammarc.categories import Categories
from grammarc.classes import CLASS_COUNT, FeatureClasses
from grammarc.compiler import compile_grammar
from grammarc.errors import Place
from grammarc.source import SourceReader
from test.support import DATA, GrammarFolderTest, SourceFolderTest

OTHER_CLASSES = "".join(f"class {n}:\n" for n in range(2, CLASS_COUNT))


class FeatureClassesTest(SourceFolderTest):
    def classes(self, text):
        self.write("categories.cat", "cat A =5\ncat B =2\ncat C =9\n")
        categories = Categories.from_statements(SourceReader().read(self.path("categories.cat")))
        self.write("classes.cls", text)
        statements = SourceReader().read(self.path("classes.cls"))
        return FeatureClasses.from_statements(statements, categories, Place(self.path("classes.cls"), 0))

    def test_members_are_sorted_codes_held_once(self):
        classes = self.classes("class 0: C A B A\nclass 1:\n" + OTHER_CLASSES)
        self.assertEqual(classes.members[0], [2, 5, 9])
        self.assertEqual(classes.members[1], [])

    def test_bad_classes_give_their_line(self):
        cases = [
            ("unknown member", "class 0: A\nclass 1: B D\n" + OTHER_CLASSES, 2, 'unknown category "D"'),
            ("twice", "class 0: A\nclass 0: B\n", 2, "class 0 is defined twice"),
            ("out of range", "class 42: A\n", 1, "classes are numbered 0 to 41"),
            ("malformed", "class 0 A\n", 1, "class NUMBER: NAME..."),
            ("missing", "class 0: A\n" + OTHER_CLASSES, 0, "class 1 is not defined"),
        ]
        self.assertRefusals(cases, self.classes)


class CategoryListsTest(GrammarFolderTest):
    def test_the_shipped_lists_resolve(self):
        grammar = compile_grammar(DATA)
        code = grammar.categories.by_name
        self.assertEqual(len(grammar.lists.function_categories), 112)
        self.assertEqual(grammar.lists.function_categories, sorted(grammar.lists.function_categories))
        self.assertEqual(grammar.lists.function_categories.count(code["NOR"].code), 2)
        self.assertIn(code["VT01"].code, grammar.classes.members[14])
        self.assertEqual(grammar.lists.fragment_costs[0], (code["S"].code, 1, False))

    def test_every_scale_label_is_a_category(self):
        self.edit("categories.cat", 'cat "#NUMBER_BILLION"\n', "")
        error = self.compile_error()
        self.assertEqual(os.path.basename(error.path), "scale-labels.txt")
        self.assertEqual(error.line, self.line_of("scale-labels.txt", '"#NUMBER_BILLION"'))

    def test_an_unknown_function_category_is_refused_at_its_line(self):
        self.assertEditsRefused([("function-categories.txt", '"Z_better"', '"Z_bettor"', 'unknown category')])
