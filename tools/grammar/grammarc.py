#!/usr/bin/env python3
"""grammarc: compiles the grammar sources under data/grammar into the constant tables of
the English-to-Japanese engine.

    grammarc.py --data DIR --out-dir DIR --symbols FILE [--listing FILE]
                [--rules DIR --namespace NAME]

writes OUT-DIR/GrammarData.cpp, the symbol map (tab-separated kind, name, code) and the
listing, which decompiles every table with the file and line of each entry.

A test grammar compiles the grammar folder with the rules of another folder (--rules: its
.gr files in the order of its sources.lst, beside the folder's pinned constraints) into a
namespace of its own inside enja::data (--namespace), with a TableSet function, so that
it links beside the built-in grammar."""

import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from grammarc.compiler import compile_grammar  # noqa: E402
from grammarc.emit import grammar_data_source  # noqa: E402
from grammarc.errors import GrammarError  # noqa: E402
from grammarc.listing import listing  # noqa: E402
from grammarc.symbols import symbol_map  # noqa: E402


def write(path, text):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as stream:
        stream.write(text)


PINNED_CONSTRAINTS = "constraints.gr"


def with_rules_of(data, rules, folder):
    """A copy of the grammar folder in FOLDER whose rule sources are the pinned constraints
    and the .gr files that RULES lists in its sources.lst, in that order."""
    copy = os.path.join(folder, "grammar")
    shutil.copytree(data, copy)
    rule_folder = os.path.join(copy, "rules")
    for name in os.listdir(rule_folder):
        if name != PINNED_CONSTRAINTS:
            os.remove(os.path.join(rule_folder, name))
    with open(os.path.join(rules, "sources.lst"), encoding="utf-8") as stream:
        names = [line.strip() for line in stream if line.strip() and not line.startswith("#")]
    for name in names:
        shutil.copy(os.path.join(rules, name), os.path.join(rule_folder, name))
    listed = os.path.join(copy, "sources.lst")
    with open(listed, encoding="utf-8") as stream:
        kept = [line for line in stream.read().splitlines() if not line.startswith("rules/")]
    with open(listed, "w", encoding="utf-8") as stream:
        stream.write("\n".join([f"rules/{PINNED_CONSTRAINTS}"] + [f"rules/{name}" for name in names] + kept) + "\n")
    return copy


def compile_folder(options):
    if not options.rules:
        return compile_grammar(options.data)
    with tempfile.TemporaryDirectory() as folder:
        return compile_grammar(with_rules_of(options.data, options.rules, folder))


def main(argv):
    arguments = argparse.ArgumentParser(description="Compiles the grammar into the engine's tables.")
    arguments.add_argument("--data", required=True, help="the grammar folder")
    arguments.add_argument("--out-dir", required=True, help="folder for the generated sources")
    arguments.add_argument("--symbols", required=True, help="the symbol map to write")
    arguments.add_argument("--listing", help="the listing to write")
    arguments.add_argument("--rules", help="a folder whose rules replace the grammar's")
    arguments.add_argument("--namespace", help="the namespace inside enja::data of a test grammar's tables")
    options = arguments.parse_args(argv)
    try:
        grammar = compile_folder(options)
    except GrammarError as error:
        print(error, file=sys.stderr)
        return 1
    write(os.path.join(options.out_dir, "GrammarData.cpp"), grammar_data_source(grammar, options.namespace))
    write(options.symbols, symbol_map(grammar))
    if options.listing:
        write(options.listing, listing(grammar))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
