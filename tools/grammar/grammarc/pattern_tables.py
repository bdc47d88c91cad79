"""The pattern tables: the rules, their elements, their operations, the text pool and the
trigger tries.

A rule record points at its elements and an element at its operations by index, record 0
of each table empty; an operation's texts are byte offsets into the text pool, whose
offset 0 is the empty text and where equal texts are stored once. A rule's id is its
number in the table."""

from grammarc.triggers import MAX_TRIGGERS, TriggerTries, trigger_key
from grammarc.patterns import REPEAT
from grammarc.selection import SET_WORDS

MAX_RULE_NUMBER = 0x7FFF
MAX_INDEX = 0xFFFFFFFF
TRIGGER_CONDITIONS = {16: "sem", 1: "label", 14: "head", 15: "trans", 11: "jcat", 13: "jtext"}


def _trigger_text(code, text):
    """The text of a trigger condition that the sentence must contain; None for a semantic
    condition that asks for a category's absence."""
    if code != 16:
        return text
    first = next((w for w in text.split() if not w.startswith('"') and w not in SET_WORDS), None)
    if first is None or first.startswith("-"):
        return None
    return first.lstrip("+")


class PatternRow:
    def __init__(self, pattern, number, first_element, triggers):
        self.pattern = pattern
        self.number = number
        self.first_element = first_element
        self.triggers = triggers


class PatternTables:
    def __init__(self, patterns, place):
        self.patterns = patterns
        self.rows = [None]
        self.elements = [(0, 0, 0)]  # first operation, count, mode
        self.operations = [(0, 0, 0)]  # first text, second text or number, flags
        self.texts = bytearray(b"\0")
        self._offsets = {"": 0}
        self.tries = TriggerTries()
        if len(patterns) > MAX_RULE_NUMBER:
            raise patterns[MAX_RULE_NUMBER].place.error(f"more than {MAX_RULE_NUMBER} patterns")
        for pattern in patterns:
            self.rows.append(PatternRow(pattern, len(self.rows), len(self.elements), self._triggers(pattern)))
            for element in pattern.elements:
                operations = element.conditions + element.actions
                self.elements.append((len(self.operations), len(operations), element.mode()))
                self.operations += [(self._text(op.first),
                                     op.second if isinstance(op.second, int) else self._text(op.second),
                                     op.flags()) for op in operations]
        self.first_number = next((n for n, row in enumerate(self.rows[1:], 1) if row.pattern.number), len(self.rows))
        self.nodes, self.roots = self.tries.layout(place)

    def _text(self, text):
        if text not in self._offsets:
            self._offsets[text] = len(self.texts)
            self.texts += text.encode("cp932") + b"\0"
        return self._offsets[text]

    def _triggers(self, pattern):
        ids = []
        for element in pattern.elements:
            if element.gap == REPEAT:
                continue
            for op in element.conditions:
                kind = TRIGGER_CONDITIONS.get(op.code)
                text = _trigger_text(op.code, op.first) if kind else None
                key = trigger_key(kind, text) if text else None
                if key is None:
                    continue
                number = self.tries.trigger(key, op.place)
                if number not in ids and len(ids) < MAX_TRIGGERS:
                    ids.append(number)
        return ids
