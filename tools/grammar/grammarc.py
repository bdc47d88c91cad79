#!/usr/bin/env python3
"""grammarc: compiles the grammar sources under data/grammar into the constant tables of
the English-to-Japanese engine.

    grammarc.py --data DIR --out-dir DIR --symbols FILE [--listing FILE]

writes OUT-DIR/GrammarData.cpp, the symbol map (tab-separated kind, name, code) and the
listing, which decompiles every table with the file and line of each entry."""

import argparse
import os
import sys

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


def main(argv):
    arguments = argparse.ArgumentParser(description="Compiles the grammar into the engine's tables.")
    arguments.add_argument("--data", required=True, help="the grammar folder")
    arguments.add_argument("--out-dir", required=True, help="folder for the generated sources")
    arguments.add_argument("--symbols", required=True, help="the symbol map to write")
    arguments.add_argument("--listing", help="the listing to write")
    options = arguments.parse_args(argv)
    try:
        grammar = compile_grammar(options.data)
    except GrammarError as error:
        print(error, file=sys.stderr)
        return 1
    write(os.path.join(options.out_dir, "GrammarData.cpp"), grammar_data_source(grammar))
    write(options.symbols, symbol_map(grammar))
    if options.listing:
        write(options.listing, listing(grammar))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
