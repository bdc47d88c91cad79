#!/usr/bin/env python3
"""Reports the everyday English words the system dictionary gives no reading: the words of
large English texts Debian installs (WordNet's glosses, the licence texts), most frequent
first, that no headword of the dictionary source holds, as written or through a regular
plural, verb form, comparative or adverb ending.

    missing_words.py --source build/.../lexicon.dsrc [--top 3000] [--show 100] TEXT...
"""

import argparse
import collections
import re
import sys

from lexicon.english import held

_WORD = re.compile(r"[a-z]+")
_ENTRY = re.compile(r'^entry "(.*)"$', re.M)


def headwords(source_text):
    return {headword.lower() for headword in _ENTRY.findall(source_text)}


def gloss_text(line):
    """The gloss of a WordNet data line, or the line itself for any other text."""
    return line.split(" | ", 1)[1] if " | " in line else line


def word_counts(paths):
    counts = collections.Counter()
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as stream:
            for line in stream:
                if not line.startswith("  "):
                    counts.update(_WORD.findall(gloss_text(line).lower()))
    return counts


def missing(counts, known, top):
    """(word, count) of the top most frequent words of two letters or more that no
    headword holds."""
    return [(word, count) for word, count in counts.most_common(top) if len(word) > 1 and not held(word, known)]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", required=True, help="the dictionary source the builder wrote")
    parser.add_argument("--top", type=int, default=3000, help="how many of the most frequent words to check")
    parser.add_argument("--show", type=int, default=100, help="how many missing words to list")
    parser.add_argument("texts", nargs="+")
    args = parser.parse_args(argv)
    with open(args.source, encoding="utf-8") as stream:
        known = headwords(stream.read())
    found = missing(word_counts(args.texts), known, args.top)
    print(f"words without a reading among the {args.top} most frequent: {len(found)}")
    for word, count in found[:args.show]:
        print(f"{word}\t{count}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
