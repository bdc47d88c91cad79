"""Helpers of the compiler's tests: a temporary folder of source files, a copy of the
shipped grammar to change, and the checks of refused sources."""

import os
import shutil
import tempfile
import unittest

from grammarc.compiler import compile_grammar
from grammarc.errors import GrammarError

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "grammar")


class SourceFolderTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def write(self, name, text):
        path = self.path(name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as stream:
            stream.write(text.encode("utf-8") if isinstance(text, str) else text)
        return path

    def assertRefusals(self, cases, compile_source):
        """Each case, (label, source, line, message), is refused at its line with its message."""
        for label, source, line, message in cases:
            with self.subTest(label):
                with self.assertRaises(GrammarError) as caught:
                    compile_source(source)
                self.assertEqual(caught.exception.line, line)
                self.assertIn(message, caught.exception.message)


class GrammarFolderTest(SourceFolderTest):
    """Compiles a copy of the shipped grammar with one file changed."""

    def setUp(self):
        super().setUp()
        shutil.copytree(DATA, self.path("grammar"))

    def replace_rules(self, text):
        """Puts the given rules in place of the grammar's own, keeping its pinned constraints."""
        folder = self.path(os.path.join("grammar", "rules"))
        for name in os.listdir(folder):
            if name != "constraints.gr":
                os.remove(os.path.join(folder, name))
        self.relist("rules", ["constraints.gr", "test.gr"])
        return self.write(os.path.join("grammar", "rules", "test.gr"), text)

    def relist(self, sub_folder, names):
        """Lists the named files, in order, as the sources of the folder (rules or patterns)
        in the grammar's source list, in place of those listed before."""
        path = self.path(os.path.join("grammar", "sources.lst"))
        with open(path, encoding="utf-8") as stream:
            lines = [line for line in stream.read().splitlines() if not line.startswith(sub_folder + "/")]
        with open(path, "w", encoding="utf-8") as stream:
            stream.write("\n".join(lines + [f"{sub_folder}/{name}" for name in names]) + "\n")

    def edit(self, name, old, new):
        path = self.path(os.path.join("grammar", name))
        with open(path, encoding="utf-8") as stream:
            text = stream.read()
        self.assertTrue(old in text, f"{name} holds no {old!r}")
        with open(path, "w", encoding="utf-8") as stream:
            stream.write(text.replace(old, new, 1))

    def line_of(self, name, text):
        with open(self.path(os.path.join("grammar", name)), encoding="utf-8") as stream:
            return next(n for n, line in enumerate(stream, 1) if text in line)

    def compile_error(self):
        with self.assertRaises(GrammarError) as caught:
            compile_grammar(self.path("grammar"))
        return caught.exception

    def assertEditsRefused(self, cases):
        """Each case, (file, old text, new text, message), changes a fresh copy of the grammar,
        which is then refused at the changed line of that file with the message."""
        for file_name, old, new, message in cases:
            with self.subTest(message):
                self.setUp()
                self.edit(file_name, old, new)
                error = self.compile_error()
                self.assertEqual(os.path.basename(error.path), os.path.basename(file_name))
                self.assertEqual(error.line, self.line_of(file_name, new))
                self.assertIn(message, error.message)
