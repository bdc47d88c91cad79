"""The builder as the build runs it: a missing package file names its package, and the
fixtures give a source, the expected forms and particles and a report."""

import contextlib
import gzip
import io
import os
import tempfile
import unittest

import build_lexicon
from test.support import FIXTURES, HAND_ROWS, SUFFIXES, catalogue_bytes, fixture_text, write_dictd
from test.test_japanese_text import DICTIONARY


class ProgramTest(unittest.TestCase):
    def arguments(self, folder, **changes):
        index, articles = write_dictd(folder, fixture_text("freedict.txt"))
        bands_index, bands_articles = write_dictd(
            folder, " [ichi1]  [news1]  [nf05]  本 /hˈo̞ɴ/,  [nf05] ほん /hˈo̞ɴ/\n1. book\n\n1. no form\n", "je")
        edict_path = os.path.join(folder, "edict")
        with open(edict_path, "wb") as stream:
            stream.write(fixture_text("edict.txt").encode("euc_jp"))
        kanjidic_path = os.path.join(folder, "kanjidic")
        with open(kanjidic_path, "wb") as stream:
            stream.write("# KANJIDIC\n本 4B5C U672c G1 F10 {book}\n食 3F29 U98df G2 F328 {eat}\n".encode("euc_jp"))
        ipadic_path = os.path.join(folder, "ipadic")
        os.mkdir(ipadic_path)
        with open(os.path.join(ipadic_path, "Noun.csv"), "wb") as stream:
            stream.write("本,1285,1285,5947,名詞,一般,*,*,*,*,本,ホン,ホン\n本,1285\n".encode("euc_jp"))
        manual_pages = os.path.join(folder, "man")
        os.makedirs(os.path.join(manual_pages, "man1"))
        with gzip.open(os.path.join(manual_pages, "man1", "read.1.gz"), "wt", encoding="utf-8") as stream:
            stream.write(".SH 説明\n本を読む\n")
        reference = os.path.join(folder, "reference.txt.gz")
        with gzip.open(reference, "wt", encoding="utf-8") as stream:
            stream.write("本を食べない\n")
        catalogue = os.path.join(folder, "messages.mo")
        with open(catalogue, "wb") as stream:
            stream.write(catalogue_bytes([("Read the book", "本を読む"), ("Books", "本")]))
        options = {"--edict": edict_path, "--kanjidic": kanjidic_path, "--ipadic": ipadic_path,
                   "--manual-pages": manual_pages, "--reference": reference, "--mecab-dictionary": DICTIONARY,
                   "--catalogue": f"messages={catalogue}",
                   "--freedict-index": index,
                   "--freedict-dict": articles,
                   "--bands-index": bands_index, "--bands-dict": bands_articles,
                   "--wordnet": os.path.join(FIXTURES, "wordnet"), "--hand": HAND_ROWS, "--suffixes": SUFFIXES,
                   "--out": os.path.join(folder, "out", "lexicon.dsrc"), "--forms": os.path.join(folder, "forms.tsv"),
                   "--frames": os.path.join(folder, "frames.tsv"),
                   "--report": os.path.join(folder, "report.txt")}
        options.update(changes)
        return [part for pair in options.items() for part in pair]

    def run_builder(self, arguments):
        output, errors = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(output), contextlib.redirect_stderr(errors):
            code = build_lexicon.main(arguments)
        return code, output.getvalue(), errors.getvalue()

    def test_a_missing_package_file_names_its_package(self):
        cases = [("--edict", "edict", ""), ("--freedict-dict", "dict-freedict-eng-jpn", ""),
                 ("--bands-index", "dict-freedict-jpn-eng", ""), ("--bands-dict", "dict-freedict-jpn-eng", ""),
                 ("--wordnet", "wordnet-base", ""), ("--kanjidic", "kanjidic", ""),
                 ("--ipadic", "mecab-ipadic", "Noun.csv"), ("--mecab-dictionary", "mecab-ipadic-utf8", "dicrc"),
                 ("--manual-pages", "manpages-ja", "man1"), ("--reference", "debian-reference-ja", "")]
        for option, package, inside in cases:
            with self.subTest(option), tempfile.TemporaryDirectory() as folder:
                missing = os.path.join(folder, "not-installed")
                code, _, errors = self.run_builder(self.arguments(folder, **{option: missing}))
                named = os.path.join(missing, inside) if inside else missing
                self.assertEqual(code, 1)
                self.assertIn(f"{named} is missing: install the Debian package {package}", errors)

    def test_a_missing_catalogue_names_its_package(self):
        with tempfile.TemporaryDirectory() as folder:
            missing = os.path.join(folder, "tar.mo")
            code, _, errors = self.run_builder(self.arguments(folder, **{"--catalogue": f"tar={missing}"}))
        self.assertEqual(code, 1)
        self.assertIn(f"{missing} is missing: install the Debian package tar", errors)

    def test_a_catalogue_without_its_package_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            errors = io.StringIO()
            with contextlib.redirect_stderr(errors), self.assertRaises(SystemExit) as exit_status:
                build_lexicon.main(self.arguments(folder, **{"--catalogue": os.path.join(folder, "tar.mo")}))
        self.assertEqual(exit_status.exception.code, 2)
        self.assertIn("is not PACKAGE=FILE", errors.getvalue())

    def test_arguments_may_come_from_a_file(self):
        with tempfile.TemporaryDirectory() as folder:
            arguments = self.arguments(folder)
            listed = os.path.join(folder, "sources.args")
            with open(listed, "w", encoding="utf-8") as stream:
                stream.write("\n".join(arguments[:-2]) + "\n")
            code, output, _ = self.run_builder(["@" + listed] + arguments[-2:])
        self.assertEqual(code, 0)
        self.assertIn("message catalogue lines skipped: 0\n", output)

    def test_the_fixtures_give_a_source_forms_frames_and_a_report(self):
        with tempfile.TemporaryDirectory() as folder:
            code, output, _ = self.run_builder(self.arguments(folder))
            self.assertEqual(code, 0)
            with open(os.path.join(folder, "out", "lexicon.dsrc"), encoding="utf-8") as stream:
                self.assertIn('entry "book"', stream.read())
            with open(os.path.join(folder, "forms.tsv"), encoding="utf-8") as stream:
                self.assertIn("eat\tVT01\tVV\t食べ-\t食べる\n", stream.read())
            with open(os.path.join(folder, "frames.tsv"), encoding="utf-8") as stream:
                self.assertIn("(NP* :+wo:Acc)\two\n", stream.read())
            with open(os.path.join(folder, "report.txt"), encoding="utf-8") as stream:
                report = stream.read()
        self.assertEqual(report, output)
        self.assertIn("EDICT lines skipped: 1\n", report)
        self.assertIn("FreeDict Japanese-English lines skipped: 1\n", report, "the article that names no form")
        self.assertIn("WordNet lines skipped: 2\n", report)
        self.assertIn("KANJIDIC lines skipped: 0\n", report)
        self.assertIn("IPAdic lines skipped: 1\n", report)
        self.assertIn("message catalogue lines skipped: 0\n", report)
        counts = dict(line.rsplit(": ", 1) for line in report.splitlines())
        self.assertGreater(int(counts["paraphrases from EDICT"]), 0)
        self.assertGreater(int(counts["paraphrases from FreeDict"]), 0, "the FreeDict words book adds")


if __name__ == "__main__":
    unittest.main()
