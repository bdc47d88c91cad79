"""The given tables: read from their files and held to the counts they must have."""

import os
import shutil

from grammarc.errors import GrammarError
from grammarc.given import GIVEN_TABLES, GivenTables
from test.support import DATA, SourceFolderTest


class GivenTablesTest(SourceFolderTest):
    def copy_given(self):
        for file_name, _, _ in GIVEN_TABLES:
            shutil.copy(os.path.join(DATA, file_name), self.path(file_name))

    def test_the_shipped_tables_have_their_counts(self):
        given = GivenTables(DATA)
        self.assertEqual(given["kSemanticCategoryNames"].texts()[198], "human")
        self.assertEqual(given["kFeatureCodes"].rows[0].values, [2, "ABOUT"])

    def test_a_table_with_a_wrong_count_is_refused_at_its_directive(self):
        self.copy_given()
        with open(self.path("domains.txt"), "a", encoding="utf-8") as stream:
            stream.write('"one too many"\n')
        with self.assertRaises(GrammarError) as caught:
            GivenTables(self.folder.name)
        self.assertEqual(os.path.basename(caught.exception.path), "domains.txt")
        self.assertEqual(caught.exception.line, 4)
        self.assertIn("81 elements, not 80", caught.exception.message)

    def test_a_line_that_is_not_utf8_is_refused_at_its_line(self):
        self.copy_given()
        self.write("free-features.txt", b'@list kBuiltInFreeFeatures\n"about"\n"ab\xffout"\n')
        with self.assertRaises(GrammarError) as caught:
            GivenTables(self.folder.name)
        self.assertEqual((caught.exception.line, caught.exception.message), (3, "the line is not valid UTF-8"))

    def test_a_bad_value_is_refused_at_its_line(self):
        self.copy_given()
        self.write("free-features.txt", '@list kBuiltInFreeFeatures\n"about"\nabout\n')
        with self.assertRaises(GrammarError) as caught:
            GivenTables(self.folder.name)
        self.assertEqual((caught.exception.line, caught.exception.message), (3, "not a value: about"))
