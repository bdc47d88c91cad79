"""Writes the entries as one dictc source: the header (id, punctuation idioms,
grammatical-form words), then the entries sorted by headword, each FinePOS of a CF group
with its members on their own entries. Everything is sorted, so equal input gives equal
bytes."""

DICTIONARY_ID = 1
GRAMMATICAL_FORM_CATEGORIES = frozenset({"PREP", "ART", "CONJ"})
# The punctuation idiom classes 0-7 by the character they hold.
PUNCTUATION_CLASSES = ".?!-\"')]"


def fnv1a32(data):
    value = 0x811C9DC5
    for byte in data:
        value = ((value ^ byte) * 0x01000193) & 0xFFFFFFFF
    return value


def paraphrase_word(text, category):
    """A 31-bit FNV-1a hash of the stored text (Shift-JIS), a tab and the Japanese
    category name: the key by which learned weights find a paraphrase again."""
    return fnv1a32(text.encode("cp932") + b"\t" + category.encode("ascii")) & 0x7FFFFFFF


def assign_words(finepos):
    """The paraphrase words of a FinePOS: the hash, plus one while it clashes."""
    taken = set()
    for paraphrase in finepos.paraphrases:
        word = paraphrase_word(paraphrase.text, paraphrase.category)
        while word in taken:
            word = (word + 1) & 0x7FFFFFFF
        taken.add(word)
        paraphrase.word = word


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def _sort_key(headword):
    return (headword.lower(), headword)


def grammatical_forms(entries):
    return sorted({entry.headword for entry in entries
                   if any(f.pos in GRAMMATICAL_FORM_CATEGORIES for f in entry.finepos)}, key=_sort_key)


def punctuation_idioms(entries):
    """(class, headword, byte offset) for every punctuation character in a headword
    (headwords are ASCII, so characters are bytes). A headword without a letter or digit
    (the rows of "?" or "." themselves) is no idiom: it would match every such mark, and
    no sentence would end at one."""
    idioms = []
    for entry in entries:
        if not any(c.isalnum() for c in entry.headword):
            continue
        for offset, c in enumerate(entry.headword):
            if c in PUNCTUATION_CLASSES:
                idioms.append((PUNCTUATION_CLASSES.index(c), entry.headword, offset))
    return sorted(idioms, key=lambda idiom: (idiom[0], _sort_key(idiom[1]), idiom[2]))


def _finepos_lines(finepos, label, leader):
    lines = [f"  finepos {label}" if label else "  finepos", f"    pos {finepos.pos}"]
    if any(finepos.subpos):
        lines.append("    subpos " + " ".join(quote(s) for s in finepos.subpos))
    if finepos.reading_class:
        lines.append(f"    class {finepos.reading_class}")
    if finepos.flags:
        lines.append("    flags " + " ".join(sorted(finepos.flags)))
    if finepos.grade:
        lines.append(f"    grade {finepos.grade}")
    if finepos.weight:
        lines.append(f"    weight {finepos.weight}")
    if leader:
        lines.append(f"    cf {leader}")
        return lines
    for domain, score in finepos.items:
        lines.append(f"    item {domain} {score}")
    assign_words(finepos)
    for paraphrase in finepos.paraphrases:
        lines.append("  paraphrase " + quote(paraphrase.text))
        lines.append(f"    pattern {paraphrase.category}")
        if paraphrase.weight:
            lines.append(f"    weight {paraphrase.weight}")
        if paraphrase.marked:
            lines.append("    flags A")
        lines.append(f"    word {paraphrase.word}")
        if paraphrase.sets:
            lines.append("    sets " + quote(paraphrase.sets))
        if paraphrase.note:
            lines.append("    note " + quote(paraphrase.note))
    return lines


def write_source(entries):
    """The dictc source of the entries, as text."""
    entries = sorted(entries, key=lambda entry: _sort_key(entry.headword))
    lines = ["# The English-to-Japanese system dictionary, written by tools/lexicon.", f"id {DICTIONARY_ID}"]
    for punctuation_class, headword, offset in punctuation_idioms(entries):
        lines.append(f"idiom {punctuation_class} {quote(headword)} {offset}")
    lines.extend("form " + quote(headword) for headword in grammatical_forms(entries))
    # Labels follow the output order; a member names its leader's label.
    labels, members = {}, {}
    for entry in entries:
        for finepos in entry.finepos:
            if finepos.members:
                labels[id(finepos)] = f"g{len(labels) + 1}"
                for _, member in finepos.members:
                    members[id(member)] = labels[id(finepos)]
    for entry in entries:
        lines.append("")
        lines.append("entry " + quote(entry.headword))
        for finepos in entry.finepos:
            lines.extend(_finepos_lines(finepos, labels.get(id(finepos)), members.get(id(finepos))))
    return "\n".join(lines) + "\n"


def expected_forms(entries):
    """The dictionary form each stored text must conjugate back to, one line each:
    headword, category, Japanese category, stored text and form, tab-separated."""
    rows = set()
    for entry in entries:
        for finepos in entry.finepos:
            for paraphrase in finepos.paraphrases:
                if paraphrase.form:
                    rows.add((entry.headword, finepos.pos, paraphrase.category, paraphrase.text, paraphrase.form))
    return "".join("\t".join(row) + "\n" for row in sorted(rows))



def expected_particles(entries):
    """The particle each case frame gives the object, one line per frame text: the frame
    and the particle, tab-separated."""
    rows = {(paraphrase.note, paraphrase.particle)
            for entry in entries for finepos in entry.finepos for paraphrase in finepos.paraphrases
            if paraphrase.note}
    return "".join("\t".join(row) + "\n" for row in sorted(rows))
