#!/usr/bin/env python3
"""idlc: compiles an interface definition (.idl) into a C++ header and a table source.

    idlc.py --root DIR [--root DIR...] --out-dir DIR [--depfile FILE] FILE.idl

FILE.idl is named relative to a root, as imports name files; the outputs go to
OUT-DIR/<same path>.h and OUT-DIR/<same path>_i.cpp."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from idlcompiler.errors import IdlError  # noqa: E402
from idlcompiler.header import write_header  # noqa: E402
from idlcompiler.resolver import Resolver  # noqa: E402
from idlcompiler.tables import write_tables  # noqa: E402


def main(argv):
    arguments = argparse.ArgumentParser(description="Compiles an interface definition into C++.")
    arguments.add_argument("--root", action="append", required=True, help="folder that imports are relative to")
    arguments.add_argument("--out-dir", required=True, help="folder for the generated files")
    arguments.add_argument("--depfile", help="write the files read, for the build's dependency tracking")
    arguments.add_argument("idl", help="the definition, relative to a root")
    options = arguments.parse_args(argv)
    try:
        resolver = Resolver(options.root)
        unit = resolver.compile(options.idl)
    except IdlError as error:
        print(error, file=sys.stderr)
        return 1
    stem = os.path.join(options.out_dir, options.idl[:-4] if options.idl.endswith(".idl") else options.idl)
    os.makedirs(os.path.dirname(stem) or ".", exist_ok=True)
    _write_if_changed(stem + ".h", write_header(unit))
    _write_if_changed(stem + "_i.cpp", write_tables(unit))
    if options.depfile:
        targets = f"{stem}.h {stem}_i.cpp"
        _write_if_changed(options.depfile, f"{targets}: " + " ".join(resolver.dependencies) + "\n")
    return 0


def _write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as stream:
            if stream.read() == text:
                return
    with open(path, "w", encoding="utf-8") as stream:
        stream.write(text)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
