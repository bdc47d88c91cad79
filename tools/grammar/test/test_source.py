"""Reading grammar sources: words, texts, comments, continuation lines and includes, and
the error with file and line that each kind of bad source gives."""

import os

from grammarc.errors import GrammarError
from grammarc.source import SourceReader, Text
from test.support import SourceFolderTest


class SourceReaderTest(SourceFolderTest):
    def read(self, name="main.cat"):
        return SourceReader().read(self.path(name))

    def test_words_texts_and_comments(self):
        self.write("main.cat", 'cat ART =8   # the article\n\n# a whole-line comment\nword "a \\"b\\" #c" x#y\n')
        statements = self.read()
        self.assertEqual([s.words for s in statements], [["cat", "ART", "=8"], ["word", 'a "b" #c', "x"]])
        self.assertEqual([s.place.line for s in statements], [1, 4])
        self.assertIsInstance(statements[1].words[1], Text)
        self.assertNotIsInstance(statements[1].words[2], Text)

    def test_a_trailing_backslash_continues_the_line(self):
        self.write("main.cat", "class 12: A \\\n  B \\\n  C\ncat D\n")
        statements = self.read()
        self.assertEqual([s.words for s in statements], [["class", "12:", "A", "B", "C"], ["cat", "D"]])
        self.assertEqual([s.place.line for s in statements], [1, 4])

    def test_includes_are_relative_to_the_including_file(self):
        self.write("main.cat", 'cat A\ninclude "sub/more.cat"\ncat D\n')
        self.write("sub/more.cat", 'cat B\ninclude "last.cat"\n')
        self.write("sub/last.cat", "cat C\n")
        reader = SourceReader()
        statements = reader.read(self.path("main.cat"))
        self.assertEqual([s.words[1] for s in statements], ["A", "B", "C", "D"])
        self.assertEqual(os.path.basename(statements[2].place.path), "last.cat")
        self.assertEqual(len(reader.files), 3)

    def test_kana_and_kanji_are_allowed_in_texts(self):
        self.write("main.cat", 'word "食べ-" "かな"\n')
        self.assertEqual(self.read()[0].words[1:], ["食べ-", "かな"])

    def test_bad_sources_give_their_file_and_line(self):
        cases = [
            ("missing include", {"main.cat": 'cat A\ninclude "nowhere.cat"\n'}, "main.cat", 2, "does not exist"),
            ("include cycle", {"main.cat": 'include "b.cat"\n', "b.cat": 'cat B\ninclude "main.cat"\n'},
             "b.cat", 2, "includes itself"),
            ("include without a text", {"main.cat": "cat A\ninclude b.cat\n"}, "main.cat", 2, 'include "file"'),
            ("invalid UTF-8", {"main.cat": b"cat A\ncat \xff\n"}, "main.cat", 2, "not valid UTF-8"),
            ("outside code page 932", {"main.cat": 'cat A\n\nword "\u00e9t\u00e9"\n'}, "main.cat", 3, "932"),
            ("unclosed text", {"main.cat": 'word "abc\n'}, "main.cat", 1, "closing quote"),
        ]
        for label, files, file_name, line, message in cases:
            with self.subTest(label):
                for name, text in files.items():
                    self.write(name, text)
                with self.assertRaises(GrammarError) as caught:
                    self.read()
                self.assertEqual(os.path.basename(caught.exception.path), file_name)
                self.assertEqual(caught.exception.line, line)
                self.assertIn(message, caught.exception.message)
