"""Transfer patterns: sequences of node elements with conditions and actions.

    pattern NAME [when TERM...] [number] ELEMENT...
    conj FORM ELEMENT...

An element is written [GAP]( CONDITION... [=> ACTION...] ), on the pattern's or conj's line
or on the lines that follow it. GAP is none for the next node, ".." anywhere after, "~" within the
clause and "*" zero or more; "&(" lets the element match the node of the one before and
")&" lets the next match its node. Conditions:

    label P   fstr K P   jcat P   up P   jtext P   head P   trans P   sem TEXT   first P
    capture N   kids N[+|-]   nobarrier   last P   collect P   common   jwild P   transi P
    sem0 TEXT   sem1 TEXT   sem2 TEXT

and actions, each after an optional target and insertion:

    [@upK | @+K | @-K | @first+K | @chain+K | @common] [ins-after | ins-before]
    relabel NAME   fset K TEXT   setjcat NAME   inflect END REPL   jtext TEXT   mark M
    jprefix OLD NEW   paste N   jsub PATTERN REPLACEMENT

"when" gates the pattern by the translation's settings (gates.py); number patterns come
after all others. "conj FORM" makes one pattern conj.CLASS.FORM per class of the
conjugation tables that has FORM: its first element takes a node of the class's Japanese
category and inflects its text from the base form's ending to the form's, each written
with the "-" of the stem boundary, and the given elements follow."""

import re

from grammarc.gates import read_gate
from grammarc.source import Text

MAX_ELEMENTS = 17
MAX_OPERATIONS = 0xFF
GAPS = {"": 0, "..": 1, "~": 2, "*": 3}
REPEAT = 3
OVERLAP_BEFORE, OVERLAP_AFTER = 1, 2
ARROW = "=>"
# Keyword -> (operation code, operands): "t" a text, "k" a feature string number then a
# text, "n" a copy slot, "m" a mark, "c" a child count.
CONDITIONS = {"label": (1, "t"), "fstr": (2, "kt"), "jcat": (11, "t"), "up": (12, "t"), "jtext": (13, "t"),
              "head": (14, "t"), "trans": (15, "t"), "sem": (16, "t"), "first": (17, "t"), "capture": (20, "n"),
              "kids": (22, "c"), "nobarrier": (23, ""), "last": (24, "t"), "collect": (25, "t"), "common": (26, ""),
              "jwild": (27, "t"), "transi": (28, "t"), "sem0": (50, "t"), "sem1": (51, "t"), "sem2": (52, "t")}
ACTIONS = {"relabel": (1, "t"), "fset": (2, "kt"), "setjcat": (11, "t"), "inflect": (12, "tt"),
           "jtext": (13, "t"), "mark": (14, "m"), "jprefix": (19, "tt"), "paste": (21, "n"), "jsub": (27, "tt")}
SEMANTIC_CONDITIONS = (16, 50, 51, 52)
# Conditions on the labels of ancestors: a list of names (up), or one name that a "'" may
# follow to ask for a movable filler.
ANCESTORS = 12
ANCESTOR_CONDITIONS = (ANCESTORS, 17, 24, 25)
FILLER_MARK = "'"
RELABEL, SET_JAPANESE, INFLECT, PASTE = 1, 11, 12, 21
LABEL, JAPANESE_CATEGORY, JAPANESE_TEXT = 1, 11, 13
GONE = "GONE"
# Actions that give a node's Japanese text a new value.
TEXT_ACTIONS = (INFLECT, 13, 19, 27)
FEATURE_STRINGS = 3
COPY_SLOTS = 5
MARKS = 6
INSERT_AFTER, INSERT_BEFORE = 2, 4
INSERTIONS = {"ins-after": INSERT_AFTER, "ins-before": INSERT_BEFORE}
MIN_DISTANCE, MAX_DISTANCE = -16, 15
_TARGET = re.compile(r"^@(?:(?P<up>up)(?P<k>\d+)|(?P<sibling>[+-]\d+)|first\+(?P<first>\d+)|"
                     r"chain\+(?P<chain>\d+)|(?P<common>common))$")
_OPENER = re.compile(r"^(?P<gap>\.\.|~|\*)?(?P<before>&)?\($")
_CLOSER = re.compile(r"^\)(?P<after>&)?$")
STEM_BOUNDARY = "-"


class Operation:
    def __init__(self, code, action, first, second, place, target=(0, 0), insertion=0):
        self.code = code
        self.action = action
        self.first = first  # a text
        self.second = second  # a text, or a number for a feature string
        self.place = place
        self.target = target  # (selector, distance)
        self.insertion = insertion

    def flags(self):
        selector, distance = self.target
        return (self.code << 8 | (1 | self.insertion | selector << 16 | (distance & 0x1F) << 19 if self.action
                                  else 0))

    def on_itself(self):
        return self.target == (0, 0) and not self.insertion


class Element:
    def __init__(self, gap, overlap, conditions, actions):
        self.gap = gap
        self.overlap = overlap
        self.conditions = conditions
        self.actions = actions

    def mode(self):
        return self.gap | self.overlap << 2


class Pattern:
    def __init__(self, name, place, gate, number, elements):
        self.name = name
        self.place = place
        self.gate = gate
        self.number = number
        self.elements = elements


def _split_elements(words, place):
    """The words of each element of a pattern, with its gap and overlap mode."""
    elements = []
    while words:
        opener = _OPENER.match(words[0]) if not isinstance(words[0], Text) else None
        if not opener:
            raise place.error(f'expected an element "(" with its gap, not "{words[0]}"')
        try:
            end = next(i for i, w in enumerate(words) if _CLOSER.match(w) and not isinstance(w, Text))
        except StopIteration:
            raise place.error('an element without its ")"')
        after = _CLOSER.match(words[end])["after"]
        if opener["before"] and after:
            raise place.error("an element overlaps the one before or the one after, not both")
        overlap = OVERLAP_BEFORE if opener["before"] else OVERLAP_AFTER if after else 0
        elements.append((GAPS[opener["gap"] or ""], overlap, words[1:end]))
        words = words[end + 1:]
    return elements


def _number(place, word, what, low, high):
    if not word.isdigit() or not low <= int(word) <= high:
        raise place.error(f'"{word}" is not {what} ({low} to {high})')
    return int(word)


class PatternReader:
    """Reads pattern and conj statements against the name tables and the conjugation tables."""

    def __init__(self, categories, japanese_names, selection, inflection):
        self.categories = categories
        self.japanese = set(japanese_names)
        self.selection = selection  # checks feature set texts
        self.inflection = inflection

    def read(self, statements):
        patterns, names, current = [], {}, []
        for statement in statements:
            keyword = statement.words[0]
            if keyword in ("pattern", "conj"):
                current = [self._head(statement)] if keyword == "pattern" else self._conjugations(statement)
                for pattern in current:
                    if pattern.name in names:
                        raise statement.error(f'pattern "{pattern.name}" is defined twice'
                                              f' (first at {names[pattern.name]})')
                    names[pattern.name] = pattern.place
                    patterns.append(pattern)
            elif current:
                elements = self._elements(statement.words, statement.place)
                for pattern in current:
                    pattern.elements += elements
            else:
                raise statement.error(f'expected "pattern" or "conj", not "{keyword}"')
        for pattern in patterns:
            self._check(pattern)
        return [p for p in patterns if not p.number] + [p for p in patterns if p.number]

    def _head(self, statement):
        words, place = statement.words, statement.place
        if len(words) < 2:
            raise place.error("pattern NAME [when TERM...] [number] ELEMENT...")
        rest = words[2:]
        terms = []
        if rest[:1] == ["when"]:
            rest = rest[1:]
            while rest and rest[0] != "number" and not _OPENER.match(rest[0]):
                terms.append(rest.pop(0))
        number = rest[:1] == ["number"]
        if number:
            rest = rest[1:]
        return Pattern(words[1], place, read_gate(terms, place), number, self._elements(rest, place))

    def _conjugations(self, statement):
        words, place = statement.words, statement.place
        if len(words) < 2:
            raise place.error("conj FORM ELEMENT...")
        form = words[1]
        tables = [t for t in self.inflection if form in t.form_names]
        if not tables:
            raise place.error(f'no conjugation table has the form "{form}"')
        patterns = []
        for table in tables:
            index = table.form_names.index(form)
            for cls in table.classes:
                if not cls.name:
                    continue
                record = cls.primary[index]
                ending = cls.base_ending + STEM_BOUNDARY
                replacement = record.replacement + STEM_BOUNDARY + record.suffix
                first = Element(0, 0, [Operation(JAPANESE_CATEGORY, False, cls.name, "", place)],
                                [Operation(INFLECT, True, ending, replacement, place)])
                patterns.append(Pattern(f"conj.{cls.name}.{form}", place, read_gate([], place), False,
                                        [first] + self._elements(words[2:], place)))
        return patterns

    def _elements(self, words, place):
        elements = []
        for gap, overlap, inside in _split_elements(list(words), place):
            conditions, actions = (inside, []) if ARROW not in inside else \
                (inside[:inside.index(ARROW)], inside[inside.index(ARROW) + 1:])
            element = Element(gap, overlap, self._operations(conditions, CONDITIONS, False, place),
                              self._operations(actions, ACTIONS, True, place))
            if gap == REPEAT and element.actions:
                raise place.error('an element of gap "*" captures no node and takes no actions')
            elements.append(element)
        return elements

    def _operations(self, words, table, action, place):
        operations = []
        target, insertion = (0, 0), 0
        while words:
            word = words.pop(0)
            if action and word.startswith("@"):
                target = self._target(word, place)
                continue
            if action and word in INSERTIONS:
                insertion = INSERTIONS[word]
                continue
            if word not in table:
                raise place.error(f'unknown pattern {"action" if action else "condition"} "{word}"')
            code, operands = table[word]
            if len(words) < len(operands):
                raise place.error(f'"{word}" needs {len(operands)} operand{"s" if len(operands) > 1 else ""}')
            values = [self._operand(kind, words.pop(0), place) for kind in operands]
            if operands == "kt":
                values.reverse()
            first = values[0] if values else ""
            second = values[1] if len(values) > 1 else ""
            operations.append(Operation(code, action, first, second, place, target, insertion))
            target, insertion = (0, 0), 0
        if target != (0, 0) or insertion:
            raise place.error("a target or an insertion without its action")
        return operations

    @staticmethod
    def _operand(kind, word, place):
        if kind == "k":
            return _number(place, word, "a feature string", 0, FEATURE_STRINGS - 1)
        if kind == "n":
            _number(place, word, "a copy slot", 1, COPY_SLOTS)
        elif kind == "m":
            _number(place, word, "a mark", 1, MARKS)
        elif kind == "c" and not re.match(r"^\d+[+-]?$", word):
            raise place.error(f'"{word}" is not a child count (N, N+ or N-)')
        return str(word)

    @staticmethod
    def _target(word, place):
        match = _TARGET.match(word)
        if not match:
            raise place.error(f'"{word}" is not a target (@upK, @+K, @-K, @first+K, @chain+K or @common)')
        if match["common"]:
            return 4, 0
        selector, distance = ((0, int(match["k"])) if match["up"] else (1, int(match["sibling"])) if match["sibling"]
                              else (2, int(match["first"])) if match["first"] else (3, -int(match["chain"])))
        if not MIN_DISTANCE <= distance <= MAX_DISTANCE:
            raise place.error(f'"{word}": a distance runs from {MIN_DISTANCE} to {MAX_DISTANCE}')
        return selector, distance

    def _check(self, pattern):
        if not pattern.elements:
            raise pattern.place.error(f'pattern "{pattern.name}" has no element')
        if len(pattern.elements) > MAX_ELEMENTS:
            raise pattern.place.error(f'pattern "{pattern.name}" has {len(pattern.elements)} elements; a pattern'
                                      f" has at most {MAX_ELEMENTS}")
        for element in pattern.elements:
            if len(element.conditions) + len(element.actions) > MAX_OPERATIONS:
                raise pattern.place.error(f"an element has at most {MAX_OPERATIONS} conditions and actions")
            for op in element.conditions + element.actions:
                self._check_names(op)

    def _check_names(self, op):
        exact = "*" not in op.first
        if op.code in SEMANTIC_CONDITIONS and not op.action:
            self.selection.check_text(op.first, op.place)
        elif op.code in ANCESTOR_CONDITIONS and not op.action:
            names = op.first.split() if op.code == ANCESTORS else [op.first.removesuffix(FILLER_MARK)]
            for name in names:
                if name and not name.endswith("*") and name not in self.categories.by_name:
                    raise op.place.error(f'unknown category "{name}"')
        elif op.action and op.code == RELABEL or not op.action and op.code == LABEL and exact:
            if op.first not in self.categories.by_name:
                raise op.place.error(f'unknown category "{op.first}"')
        elif op.action and op.code == SET_JAPANESE or not op.action and op.code == JAPANESE_CATEGORY and exact:
            if op.first not in self.japanese:
                raise op.place.error(f'unknown Japanese category "{op.first}"')
        elif op.action and op.code == PASTE and not op.insertion:
            raise op.place.error("paste inserts its copy: ins-after or ins-before")


def rewritten_texts(patterns):
    """The Japanese texts that some pattern gives a new value or empties: an element that
    takes a node by its exact text and acts on that node's text."""
    texts = set()
    for pattern in patterns:
        for element in pattern.elements:
            acts = any(op.on_itself() and (op.code in TEXT_ACTIONS or op.code == RELABEL and op.first == GONE)
                       for op in element.actions)
            if acts:
                texts.update(op.first for op in element.conditions
                             if op.code == JAPANESE_TEXT and "*" not in op.first)
    return texts
