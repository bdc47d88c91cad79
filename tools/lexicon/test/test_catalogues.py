"""Compiled message catalogues read into their message pairs: either byte order, contexts
and plural forms taken off, the header and untranslated messages left out, and damaged
files and entries counted instead of read."""

import os
import struct
import tempfile
import unittest

from lexicon import catalogues
from test.support import catalogue_bytes

PAIRS = [("Open the file", "ファイルを開く"), ("menu\x04Close", "閉じる"),
         ("%d file removed\x00%d files removed", "%d 個のファイルを削除しました\x00unused"), ("Untranslated", "")]
READ = [("%d file removed", "%d 個のファイルを削除しました"), ("Open the file", "ファイルを開く"), ("Close", "閉じる")]


class CatalogueTest(unittest.TestCase):
    def test_both_byte_orders_give_the_messages(self):
        for order in "<>":
            with self.subTest(order):
                found = catalogues.read_catalogue(catalogue_bytes(PAIRS, order))
                self.assertEqual(found.pairs, READ)
                self.assertEqual(found.skipped, 0)

    def test_translations_are_read_in_the_encoding_the_header_names(self):
        cases = [("EUC-JP", "EUC-JP", READ, 0), ("Shift_JIS", "Shift_JIS", READ, 0),
                 ("a charset left as msginit writes it", "CHARSET", READ, 0)]
        for label, charset, pairs, skipped in cases:
            with self.subTest(label):
                found = catalogues.read_catalogue(catalogue_bytes(PAIRS, charset=charset))
                self.assertEqual(found.pairs, pairs)
                self.assertEqual(found.skipped, skipped)

    def test_damaged_files_and_entries_are_counted(self):
        whole = catalogue_bytes(PAIRS)
        first_translation = struct.unpack_from("<I", whole, 16)[0] + 8  # the first message after the header
        beyond = whole[:first_translation] + struct.pack("<II", 5, len(whole)) + whole[first_translation + 8:]
        text_at = struct.unpack_from("<I", whole, first_translation + 4)[0]
        undecodable = whole[:text_at] + b"\xff" + whole[text_at + 1:]
        cases = [("no catalogue at all", b"plain text, not a catalogue", [], 1),
                 ("shorter than its header", whole[:12], [], 1),
                 ("tables cut off", whole[:40], [], 5),
                 ("a count far beyond the file", whole[:8] + struct.pack("<I", 2 ** 32 - 1) + whole[12:], READ,
                  2 ** 32 - 1 - 5),
                 ("a translation beyond the end", beyond, READ[1:], 1),
                 ("a translation that is no UTF-8", undecodable, READ[1:], 1)]
        for label, data, pairs, skipped in cases:
            with self.subTest(label):
                found = catalogues.read_catalogue(data)
                self.assertEqual(found.pairs, pairs)
                self.assertEqual(found.skipped, skipped)

    def test_files_are_read_in_the_given_order(self):
        with tempfile.TemporaryDirectory() as folder:
            paths = []
            for name, pairs in (("b.mo", [("Save", "保存")]), ("a.mo", [("Quit", "終了")]), ("c.mo", [])):
                paths.append(os.path.join(folder, name))
                with open(paths[-1], "wb") as stream:
                    stream.write(catalogue_bytes(pairs) if pairs else b"broken")
            found = catalogues.read_files(paths)
        self.assertEqual(found.pairs, [("Save", "保存"), ("Quit", "終了")])
        self.assertEqual(found.skipped, 1)


if __name__ == "__main__":
    unittest.main()
