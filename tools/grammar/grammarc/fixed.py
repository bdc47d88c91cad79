"""The tables the grammar takes over as given and the engine reads as records: the
conversion codes of the rule actions, the mode-dependent rule scores and the split
patterns of long sentences. Each is checked against the limits of its record."""

from grammarc.errors import GrammarError

NEW_NODE = 0xFFFF
SOURCE_TEXT_TERMS = 99
CONVERSION_TEXT_BYTES = 26
CONVERSION_TEMPLATES = 21
MODE_NAME_BYTES = 20
SPLIT_TEXT_BYTES = 32
SPLIT_ELEMENTS = 6
SPLIT_CONTEXT_KINDS = (2, 4)
SPLIT_TABLES = ("kGeneralSplitPatterns", "kCloseSplitPatterns", "kIngSplitPatterns", "kAndSplitPatterns",
                "kToSplitPatterns", "kToNounSplitPatterns")


def _fits(text, size):
    """Whether a text and its terminating zero fit in a field of size bytes."""
    return len(text.encode("cp932")) < size


def check_conversion_codes(table):
    seen = set()
    for row in table.rows:
        code, terms, _, _, nested, top, text, templates = row.values

        def refuse(message):
            raise GrammarError(table.path, row.line, f"conversion code {code}: {message}")

        if code in seen:
            refuse("given twice")
        seen.add(code)
        if len(templates) >= CONVERSION_TEMPLATES:
            refuse(f"at most {CONVERSION_TEMPLATES - 1} templates, ended by 0")
        if not _fits(text, CONVERSION_TEXT_BYTES):
            refuse(f"a text of at most {CONVERSION_TEXT_BYTES - 1} bytes")
        taken = [t for t in templates if t != NEW_NODE]
        if terms != SOURCE_TEXT_TERMS and any(not 1 <= t <= terms for t in taken):
            refuse(f"a template outside the {terms} data terms")
        if len(set(taken)) != len(taken):
            refuse("a data term is taken twice")
        if NEW_NODE in templates and not text:
            refuse("a new node without a text")
        if top + 1 + abs(nested) > len(templates) and nested:
            refuse("more nested and top templates than templates")


def check_mode_scores(table):
    for row in table.rows:
        key, preference, mode = row.values
        if not (-32768 <= key <= 32767 and -32768 <= preference <= 32767) or not _fits(mode, MODE_NAME_BYTES):
            raise GrammarError(table.path, row.line, "a mode score is two 16-bit numbers and a mode of at most"
                               f" {MODE_NAME_BYTES - 1} bytes")


def check_split_patterns(given):
    for name in SPLIT_TABLES:
        table = given[name]
        for index, row in enumerate(table.rows):
            kind, text, offset = row.values
            elements = text.split()
            if not _fits(text, SPLIT_TEXT_BYTES) or not 1 <= len(elements) <= SPLIT_ELEMENTS:
                raise GrammarError(table.path, row.line, f"a split pattern of at most {SPLIT_TEXT_BYTES - 1} bytes"
                                   f" and 1 to {SPLIT_ELEMENTS} elements")
            if kind in SPLIT_CONTEXT_KINDS and index == 0:
                raise GrammarError(table.path, row.line, "a context record before any pattern")
            if kind not in SPLIT_CONTEXT_KINDS and kind & ~(1 | 8 | 16):
                raise GrammarError(table.path, row.line, f"{kind} is no kind of split pattern")
