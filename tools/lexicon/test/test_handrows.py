"""The hand-written rows: the tables as the build reads them, and the rows it refuses with
their file and line."""

import os
import tempfile
import unittest

from lexicon import handrows
from lexicon.errors import HandRowError
from test.support import HAND_ROWS


class HandRowsTest(unittest.TestCase):
    def write(self, text):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "rows.tsv")
        with open(path, "w", encoding="utf-8") as stream:
            stream.write(text)
        return path

    def test_rows_that_fail_name_their_file_and_line(self):
        cases = [
            ("a missing column", "key\tjapanese\nbank\t銀行\n", 1),
            ("a short row", "key\tcategory\tjapanese\n# a comment\n\nbank\tN\n", 4),
            ("an empty field", "key\tcategory\tjapanese\nbank\t\t銀行\n", 2),
        ]
        for label, text, line in cases:
            with self.subTest(label):
                with self.assertRaises(HandRowError) as caught:
                    handrows.read_overrides(self.write(text))
                self.assertEqual((caught.exception.file, caught.exception.line), ("rows.tsv", line))

    def test_overrides_keep_their_order(self):
        overrides = handrows.read_overrides(self.write("key\tcategory\tjapanese\nlook at\tVI03\t見る, 眺める\n"))
        self.assertEqual(overrides[("look at", "VI03")].japanese, ["見る", "眺める"])
        self.assertEqual(overrides[("look at", "VI03")].line, 2)

    def test_the_shipped_tables_read(self):
        overrides = handrows.read_overrides(os.path.join(HAND_ROWS, "overrides.tsv"))
        self.assertEqual(overrides[("bank", "N")].japanese, ["銀行", "岸"])
        verbs = handrows.read_irregular_verbs(os.path.join(HAND_ROWS, "irregular-verbs.tsv"))
        self.assertEqual(verbs["go"].past, "went")


if __name__ == "__main__":
    unittest.main()
