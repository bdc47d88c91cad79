"""Reads how common each Japanese word is in newspapers from FreeDict Japanese-English in
dictd form, whose articles open with the word's written forms, each after the marks of the
frequency lists that hold it,

    [ichi1]  [news1]  [nf10]  買う /.../,  [ichi1]  [news1]  [nf10] かう /.../
    1. (Godan verb with `u' ending)

into the newspaper band of each written form: nfNN marks the NNth 500 words of a newspaper
word-frequency list (nf01 the commonest)."""

import re

from lexicon.errors import SourceLineError
from lexicon.freedict import read_dictd

_FORM = re.compile(r"((?:\[[a-z0-9]+\]\s*)*)(?:\([^()]*\)\s*)*([^\s,/\[\]()]+)\s*/[^/]*/")
_BAND = re.compile(r"\[nf(\d+)\]")


def parse_header(line):
    """The (written form, band) pairs of an article's first line, band 0 for a form no
    band holds; SourceLineError when the line names no form."""
    found = []
    for match in _FORM.finditer(line):
        band = _BAND.search(match.group(1))
        found.append((match.group(2), int(band.group(1)) if band else 0))
    if not found:
        raise SourceLineError("an article that names no written form")
    return found


def read_bands(index_path, dict_path):
    """(written form -> newspaper band, the articles skipped) of a dictd index and its
    gzip-compressed articles; a form several articles write keeps its commonest band, and
    forms of no band are left out."""
    seen = set()

    def header(data, offset, _length):
        # An article that several headwords name is read at its first.
        if offset in seen:
            return []
        seen.add(offset)
        end = data.find(b"\n", offset)
        return parse_header(data[offset:end if end >= 0 else len(data)].decode("utf-8"))

    headers, skipped = read_dictd(index_path, dict_path, header)
    bands = {}
    for forms in headers:
        for form, band in forms:
            if band:
                bands[form] = min(band, bands.get(form, band))
    return bands, skipped
