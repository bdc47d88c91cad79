#!/usr/bin/env python3
"""build_lexicon: writes the dictc source of the English-to-Japanese system dictionary from
the installed EDICT, FreeDict English-Japanese, WordNet and KANJIDIC files, the newspaper
frequency bands of FreeDict Japanese-English, the English and Japanese message pairs of
installed message catalogues, the Japanese manual pages and the Debian reference (segmented
by MeCab) and the hand-written rows.

    build_lexicon.py --edict FILE --freedict-index FILE --freedict-dict FILE
                     --bands-index FILE --bands-dict FILE --wordnet DIR
                     --kanjidic FILE --ipadic DIR [--catalogue PACKAGE=FILE ...]
                     --manual-pages DIR --reference FILE
                     --mecab-dictionary DIR --hand DIR --suffixes FILE [--symbols FILE]
                     --out SOURCE --forms FORMS --frames FRAMES [--report FILE]

An argument @FILE stands for the arguments of FILE, one a line. FORMS lists the dictionary
form each stored text must conjugate back to, FRAMES the particle each case frame gives the
object; the report counts what was read, skipped and written."""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lexicon import (catalogues, edict, freedict, handrows, ipadic, japanese_text, kanjidic,  # noqa: E402
                     message_evidence, newspaper_bands, wordnet)
from lexicon.symbols import load_symbols  # noqa: E402
from lexicon.builder import Builder, BuildInputs  # noqa: E402
from lexicon.english import PluralRows  # noqa: E402
from lexicon.errors import HandRowError, MissingSourceError  # noqa: E402
from lexicon.writer import expected_forms, expected_particles, write_source  # noqa: E402

PACKAGES = {"edict": "edict", "freedict_index": "dict-freedict-eng-jpn", "freedict_dict": "dict-freedict-eng-jpn",
            "bands_index": "dict-freedict-jpn-eng", "bands_dict": "dict-freedict-jpn-eng",
            "wordnet": "wordnet-base", "kanjidic": "kanjidic"}
IPADIC_PACKAGE = "mecab-ipadic"
MECAB_PACKAGE = "mecab-ipadic-utf8"
MANUAL_PAGES_PACKAGE = "manpages-ja"
REFERENCE_PACKAGE = "debian-reference-ja"


def require(path, package):
    if not os.path.exists(path):
        raise MissingSourceError(path, package)
    return path


def package_file(text):
    """(package, file) of a PACKAGE=FILE argument."""
    package, equals, path = text.partition("=")
    if not equals or not package or not path:
        raise argparse.ArgumentTypeError(f"{text} is not PACKAGE=FILE")
    return package, path


def irregular_plurals(wordnet_data, hand):
    plurals = {}
    for (form, pos), bases in sorted(wordnet_data.exceptions.items()):
        if pos == "n":
            for base in bases:
                plurals.setdefault(base, form)
    plurals.update(hand)
    return plurals


def load(options, names):
    for name, package in PACKAGES.items():
        require(getattr(options, name), package)
    require(os.path.join(options.ipadic, ipadic.REQUIRED_FILE), IPADIC_PACKAGE)
    require(os.path.join(options.mecab_dictionary, "dicrc"), MECAB_PACKAGE)
    require(os.path.join(options.manual_pages, "man1"), MANUAL_PAGES_PACKAGE)
    require(options.reference, REFERENCE_PACKAGE)
    catalogue_files = [require(path, package) for package, path in options.catalogue]
    with open(options.edict, "rb") as stream:
        lines, edict_skipped = edict.read_lines(stream)
    with open(options.kanjidic, "rb") as stream:
        kanji_ranks, kanjidic_skipped = kanjidic.read_ranks(stream)
    wordnet_data = wordnet.read_wordnet(options.wordnet)
    messages = catalogues.read_files(catalogue_files)
    with japanese_text.Segmenter(options.mecab_dictionary) as segmenter:
        evidence = message_evidence.read_pairs(segmenter, messages.pairs)
        text_counts = japanese_text.count_lines(segmenter, japanese_text.manual_pages(options.manual_pages)
                                                + japanese_text.plain_text(options.reference))
    corpus_words = ipadic.read_folder(options.ipadic)
    free = freedict.read_freedict(options.freedict_index, options.freedict_dict)
    bands, bands_skipped = newspaper_bands.read_bands(options.bands_index, options.bands_dict)
    with open(options.suffixes, encoding="utf-8") as stream:
        rows = PluralRows.from_table(stream.read())
    hand = options.hand
    inputs = BuildInputs(
        edict.group_lexemes(lines), free, wordnet_data,
        handrows.read_irregular_verbs(os.path.join(hand, "irregular-verbs.tsv")),
        irregular_plurals(wordnet_data, handrows.read_irregular_plurals(os.path.join(hand, "irregular-plurals.tsv"))),
        rows, handrows.read_overrides(os.path.join(hand, "overrides.tsv")),
        handrows.read_reading_tables(hand, names),
        handrows.read_mass_nouns(os.path.join(hand, "mass-nouns.tsv")),
        handrows.read_left_out(os.path.join(hand, "left-out.tsv")), kanji_ranks, corpus_words, evidence,
        text_counts, bands)
    skipped = {"EDICT": edict_skipped, "FreeDict": free.skipped, "FreeDict Japanese-English": bands_skipped,
               "WordNet": wordnet_data.skipped, "KANJIDIC": kanjidic_skipped, "IPAdic": corpus_words.skipped, "message catalogue": messages.skipped}
    return inputs, skipped


def write(path, text):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path + ".tmp", "w", encoding="utf-8", newline="\n") as stream:
        stream.write(text)
    os.replace(path + ".tmp", path)


def report_text(skipped, builder, entries, seconds):
    finepos = [f for entry in entries for f in entry.finepos]
    lines = [f"{name} lines skipped: {count}" for name, count in skipped.items()]
    lines += [f"readings kept: {builder.report.readings}", f"readings dropped: {builder.report.dropped}",
              f"readings kept for words with no other: {builder.report.gaps_filled}",
              f"readings of FreeDict's words alone: {builder.report.freedict_alone}",
              f"readings kept for words with none of their part of speech: {builder.report.parts_filled}",
              f"entries: {len(entries)}", f"FinePOSes: {len(finepos)}",
              f"paraphrases: {sum(len(f.paraphrases) for f in finepos)}", f"seconds: {seconds:.1f}"]
    lines += [f"paraphrases from {source}: {count}" for source, count in sorted(builder.report.paraphrases.items())]
    by_category = {}
    for f in finepos:
        by_category[f.pos] = by_category.get(f.pos, 0) + 1
    lines += [f"FinePOSes of {pos}: {count}" for pos, count in sorted(by_category.items())]
    return "\n".join(lines) + "\n"


def main(argv):
    arguments = argparse.ArgumentParser(description="Writes the source of the system dictionary.",
                                        fromfile_prefix_chars="@")
    arguments.add_argument("--edict", required=True)
    arguments.add_argument("--freedict-index", dest="freedict_index", required=True)
    arguments.add_argument("--freedict-dict", dest="freedict_dict", required=True)
    arguments.add_argument("--bands-index", dest="bands_index", required=True,
                           help="FreeDict Japanese-English's dictd index, for each word's newspaper frequency band")
    arguments.add_argument("--bands-dict", dest="bands_dict", required=True)
    arguments.add_argument("--wordnet", required=True, help="the folder of WordNet's database files")
    arguments.add_argument("--kanjidic", required=True, help="KANJIDIC, for how common each kanji is")
    arguments.add_argument("--ipadic", required=True,
                           help="the folder of IPAdic's source CSV files, for the words a Japanese corpus saw")
    arguments.add_argument("--catalogue", action="append", type=package_file, default=[],
                           help="PACKAGE=FILE: a Japanese message catalogue (.mo) and its package, for the message pairs")
    arguments.add_argument("--manual-pages", dest="manual_pages", required=True,
                           help="the folder of the Japanese manual pages, for how often Japanese text writes a word")
    arguments.add_argument("--reference", required=True,
                           help="the Debian reference in Japanese (gzip-compressed plain text), for the same")
    arguments.add_argument("--mecab-dictionary", dest="mecab_dictionary", required=True,
                           help="the folder of the UTF-8 IPAdic that MeCab segments the Japanese text with")
    arguments.add_argument("--hand", required=True, help="the folder of the hand-written rows")
    arguments.add_argument("--suffixes", required=True, help="the grammar's suffix table")
    arguments.add_argument("--symbols", help="the grammar's symbol map, for the semantic category names")
    arguments.add_argument("--out", required=True)
    arguments.add_argument("--forms", required=True)
    arguments.add_argument("--frames", required=True)
    arguments.add_argument("--report")
    options = arguments.parse_args(argv)
    started = time.monotonic()
    try:
        names = load_symbols(options.symbols) if options.symbols else None
        inputs, skipped = load(options, names)
        builder = Builder(inputs, names.semantic if names else None)
        entries = builder.build()
    except (HandRowError, MissingSourceError, japanese_text.MecabError) as error:
        print(f"build_lexicon: {error}", file=sys.stderr)
        return 1
    write(options.out, write_source(entries))
    write(options.forms, expected_forms(entries))
    write(options.frames, expected_particles(entries))
    report = report_text(skipped, builder, entries, time.monotonic() - started)
    if options.report:
        write(options.report, report)
    print(report, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
