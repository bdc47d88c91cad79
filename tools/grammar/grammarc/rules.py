"""Rules: their heads, their feature constraints and their percolation programs.

    rule NAME LHS[!] -> RHS... [pref P] [weight W] [from K] [capsonly] [commalist] [mode KEY]
      need C:S {field=v|v ...}      need C:S ="atom"      out S {field=v|v ...}
      copy C:S>D ...                agree C:S.F C:S.F [=> D.F]
      same C:S C:S => D             meet C:S C:S => D
      sem D <- C:S ...              restrict A:S B:S ...  semtext "TEXT"     (selection.py)
      act CODE[@KIND] ... [| CODE[@KIND] ...]               order K K ...

"mode KEY" makes the rule's score depend on the translation's mode through the rows of
the mode table with that score key. Children count from 1. X is a child of key bit 0, X!
of key bit 1 and X? of either, which makes one analysis rule per bit. <e> <t> <t2> <t3>
<t4> <de> are constituents that the transfer makes up, unseen by the analysis. {K}, {K/n}
and {K'/n} are template records placed before the next item, or after the last one: a
node of kind K adopting the n nodes that follow it, K' marking it a movable filler.
Statements on one line are separated by ";". "act" lists conversion codes, "|" opening the
second pass; "order" names the code whose templates take the node's children in that
order. The first operand of agree, same and meet is a slot of an earlier child than the
second. A program holds its copies first and its combinations after them, since an
agreement's result field is written into a slot that a copy may have filled; the selection
words follow. binarise.py splits the programs of longer rules."""

from grammarc.constraints import compile_value_sets, value_set_words
from grammarc.features import ATOM_TYPE
from grammarc.selection import SelectionReader, instruction
from grammarc.source import Text

SENTENCE = "S"
SLOTS = 3
FLAGS = ("capsonly", "commalist")
VALUED = ("pref", "weight", "from", "mode")
MADE_UP = {"<e>": 24, "<t>": 25, "<t2>": 26, "<t3>": 27, "<t4>": 28, "<de>": 29}
FOUND = 21
FILLER = 22
MAX_ADOPTED = 11
# The options that take a whole number: what it is and its range.
WHOLE_OPTIONS = {"from": ("a start word", 0, 4), "pref": ("a preference", -32768, 32767),
                 "mode": ("a score key", 0, 32767)}

# Percolation instruction words: opcode at bits 14-12, sub-kind at 11-7, destination (or
# left) slot at 6-5, source slot at 1-0.
COPY_LEFT, COPY_RIGHT, COMBINE, SET = 2, 3, 1, 4
AGREE, MEET, SAME = 1, 2, 3


SEPARATOR = 0xFFFF


class Child:
    def __init__(self, category, bits):
        self.category = category
        self.bits = bits  # the key bits the child may have


class Template:
    def __init__(self, category, mark, count):
        self.category = category
        self.mark = mark
        self.count = count


class Item:
    """A constituent of the transfer: a child of the analysis (operation 21) or one made
    up (24 to 29), with the template records placed before it; the terminator has
    operation 0."""

    def __init__(self, operation, label, templates):
        self.operation = operation
        self.label = label
        self.templates = templates


class Rule:
    def __init__(self, name, place, lhs, key_bit, children, items, options):
        self.name = name
        self.place = place
        self.lhs = lhs
        self.key_bit = key_bit
        self.children = children
        self.items = items  # the transfer's items, the terminator last
        self.options = options
        self.actions = []  # (code, target kind) pairs; SEPARATOR between the passes
        self.needs = [[None] * SLOTS for _ in children]  # pool records by child and slot
        self.out = [None] * SLOTS
        self.copies = []  # (child, slot, destination slot)
        self.combinations = []  # Combination, in source order
        self.selection = []  # selection statements (selection.py), in source order
        self.selection_place = None  # where the first selection statement is


class Combination:
    """An instruction over a slot of an earlier child and one of a later child: its sub-kind,
    the words that follow it, and the words that then write its result into the rule's
    result (none for a test only)."""

    def __init__(self, sub_kind, first, second, extra, result, place):
        self.sub_kind = sub_kind
        self.first = first  # (child, slot)
        self.second = second
        self.extra = extra
        self.result = result
        self.place = place

    def words(self, left_slot, right_slot):
        return [instruction(COMBINE, self.sub_kind, left_slot, right_slot)] + self.extra + self.result


def _split(statement):
    """The statements of a line, split at ";"."""
    parts, current = [], []
    for word in statement.words:
        if word == ";" and not isinstance(word, Text):
            parts.append(current)
            current = []
        else:
            current.append(word)
    return [p for p in parts + [current] if p]


def _number(place, word, what, low, high):
    if not word.lstrip("-").isdigit() or not low <= int(word) <= high:
        raise place.error(f'"{word}" is not {what} ({low} to {high})')
    return int(word)


class RuleReader:
    """Reads rule statements against the categories, the feature types and the atoms."""

    def __init__(self, categories, types, atoms, semantic_codes):
        self.categories = categories
        self.types = types
        self.atoms = atoms  # name -> index
        self.selection = SelectionReader(semantic_codes)

    def read(self, statements):
        rules, names = [], {}
        for statement in statements:
            if statement.words[0] == "rule":
                rule = self._head(statement)
                if rule.name in names:
                    raise statement.error(f'rule "{rule.name}" is defined twice (first at {names[rule.name]})')
                names[rule.name] = rule.place
                rules.append(rule)
            elif not rules:
                raise statement.error(f'"{statement.words[0]}" before the first rule')
            else:
                for words in _split(statement):
                    self._statement(rules[-1], words, statement.place)
        return rules

    def _category(self, place, word):
        category = self.categories.by_name.get(word)
        if category is None:
            raise place.error(f'unknown category "{word}"')
        return category

    def _head(self, statement):
        place = statement.place
        words = statement.words
        if len(words) < 5 or words[3] != "->":
            raise place.error("rule NAME LHS -> RHS... [options]")
        name, lhs = words[1], words[2]
        key_bit = 1 if lhs.endswith("!") else 0
        lhs_category = self._category(place, lhs.rstrip("!"))
        if key_bit and lhs_category.name == SENTENCE:
            raise place.error(f"a rule that builds {SENTENCE} leaves the key bit clear: the forest evaluation"
                              " never collects key-bit items")
        rest = words[4:]
        children, items, templates = [], [], []
        while rest and rest[0] not in FLAGS + VALUED:
            word = rest.pop(0)
            if word.startswith("{"):
                templates.append(self._template(place, word))
            elif word in MADE_UP:
                items.append(Item(MADE_UP[word], 0, templates))
                templates = []
            else:
                bits = (1,) if word.endswith("!") else (0, 1) if word.endswith("?") else (0,)
                children.append(Child(self._category(place, word.rstrip("!?")), bits))
                items.append(Item(FOUND, children[-1].category.code, templates))
                templates = []
        items.append(Item(0, 0, templates))
        if not children:
            raise place.error("a rule needs a child")
        options = {}
        while rest:
            word = rest.pop(0)
            if word in options:
                raise place.error(f'"{word}" is given twice')
            if word in FLAGS:
                options[word] = True
            elif word in VALUED:
                if not rest:
                    raise place.error(f'"{word}" needs a value')
                options[word] = rest.pop(0)
            else:
                raise place.error(f'unknown rule option "{word}"')
        for option, (what, low, high) in WHOLE_OPTIONS.items():
            if option in options:
                options[option] = _number(place, options[option], what, low, high)
        if "weight" in options:
            try:
                options["weight"] = float(options["weight"])
            except ValueError:
                raise place.error(f'"{options["weight"]}" is not a weight')
        return Rule(name, place, lhs_category, key_bit, children, items, options)

    def _template(self, place, word):
        """A template record written {K}, {K/n} or {K'/n}."""
        if not word.endswith("}"):
            raise place.error(f'expected {{KIND}} or {{KIND/COUNT}}, not "{word}"')
        kind, slash, count = word[1:-1].partition("/")
        mark = FILLER if kind.endswith("'") else FOUND
        count = _number(place, count, "a child count", 0, MAX_ADOPTED) if slash else 0
        return Template(self._category(place, kind.rstrip("'")), mark, count)

    def _statement(self, rule, words, place):
        keyword, arguments = words[0], words[1:]
        handler = {"need": self._need, "out": self._out, "copy": self._copy, "agree": self._agree,
                   "same": self._combine, "meet": self._combine, "act": self._act,
                   "order": self._order}.get(keyword)
        if keyword in SelectionReader.KEYWORDS:
            handler = self.selection.read
        if handler is None:
            raise place.error(f'unknown rule statement "{keyword}"')
        handler(rule, keyword, arguments, place)

    def _slot(self, rule, place, text):
        """A child and slot written C:S, with the slot's type."""
        child, colon, slot = text.partition(":")
        if not colon:
            raise place.error(f'expected CHILD:SLOT, not "{text}"')
        child = _number(place, child, "a child", 1, len(rule.children))
        slot = _number(place, slot, "a slot", 0, SLOTS - 1)
        return child, slot, rule.children[child - 1].category.slots[slot]

    def _constraint(self, arguments, slot_type, place):
        if len(arguments) == 2 and arguments[0] == "=" and isinstance(arguments[1], Text):
            if slot_type != ATOM_TYPE:
                raise place.error("an atom constraint on a slot that holds no atom")
            if arguments[1] not in self.atoms:
                raise place.error(f'unknown atom "{arguments[1]}"')
            return ATOM_TYPE | 0x100, self.atoms[arguments[1]]
        feature_type = self.types.by_number.get(slot_type)
        if feature_type is None:
            raise place.error("a value set on a slot without fields")
        return compile_value_sets(feature_type, value_set_words(arguments, place), place)

    def _need(self, rule, keyword, arguments, place):
        if not arguments:
            raise place.error("need CHILD:SLOT CONSTRAINT")
        child, slot, slot_type = self._slot(rule, place, arguments[0])
        if rule.needs[child - 1][slot] is not None:
            raise place.error(f"slot {child}:{slot} is constrained twice")
        rule.needs[child - 1][slot] = (self._constraint(arguments[1:], slot_type, place), place)

    def _out(self, rule, keyword, arguments, place):
        if not arguments:
            raise place.error("out SLOT CONSTRAINT")
        slot = _number(place, arguments[0], "a slot", 0, SLOTS - 1)
        if rule.out[slot] is not None:
            raise place.error(f"the result's slot {slot} is constrained twice")
        rule.out[slot] = (self._constraint(arguments[1:], rule.lhs.slots[slot], place), place)

    def _copy(self, rule, keyword, arguments, place):
        if not arguments:
            raise place.error("copy CHILD:SLOT>SLOT ...")
        for text in arguments:
            source, arrow, destination = text.partition(">")
            if not arrow:
                raise place.error(f'expected CHILD:SLOT>SLOT, not "{text}"')
            child, slot, slot_type = self._slot(rule, place, source)
            destination = _number(place, destination, "a slot", 0, SLOTS - 1)
            if slot_type != rule.lhs.slots[destination]:
                raise place.error(f"slot {destination} of {rule.lhs.name} is not of the type of {source}")
            rule.copies.append((child, slot, destination))

    def _two_bit_field(self, place, slot_type, name):
        """The index within its type of a field that agreement reads as two flags: its first
        two bits."""
        feature_type = self.types.by_number.get(slot_type)
        fields = feature_type.fields if feature_type else []
        index = next((i for i, f in enumerate(fields) if f.name == name), None)
        if index is None:
            raise place.error(f'the slot has no field "{name}"')
        if fields[index].width < 2:
            raise place.error(f'"{name}" has fewer than the two bits that agreement reads')
        return index

    def _pair(self, rule, place, left, right):
        """The two operands of a combining statement: a slot of a child and one of a later child."""
        if len(rule.children) < 2:
            raise place.error("only a rule of two or more children combines slots")
        operands = [self._slot(rule, place, text) for text in (left, right)]
        if operands[0][0] >= operands[1][0]:
            raise place.error("the first operand is a slot of an earlier child than the second")
        return operands

    def _agree(self, rule, keyword, arguments, place):
        if len(arguments) not in (2, 4) or (len(arguments) == 4 and arguments[2] != "=>"):
            raise place.error("agree 1:S.FIELD 2:S.FIELD [=> SLOT.FIELD]")
        texts = [a.partition(".") for a in arguments[:2]]
        if any(not dot for _, dot, _ in texts):
            raise place.error("agree 1:S.FIELD 2:S.FIELD [=> SLOT.FIELD]")
        (a, left, left_type), (b, right, right_type) = self._pair(rule, place, texts[0][0], texts[1][0])
        extra = [self._two_bit_field(place, left_type, texts[0][2]),
                 self._two_bit_field(place, right_type, texts[1][2])]
        result = []
        if len(arguments) == 4:
            slot, dot, field = arguments[3].partition(".")
            if not dot:
                raise place.error(f'expected SLOT.FIELD, not "{arguments[3]}"')
            slot = _number(place, slot, "a slot", 0, SLOTS - 1)
            result = [instruction(SET, AGREE, slot, 0), self._two_bit_field(place, rule.lhs.slots[slot], field),
                      rule.lhs.code]
        rule.combinations.append(Combination(AGREE, (a, left), (b, right), extra, result, place))

    def _combine(self, rule, keyword, arguments, place):
        if len(arguments) != 4 or arguments[2] != "=>":
            raise place.error(f"{keyword} 1:S 2:S => SLOT")
        (a, left, left_type), (b, right, right_type) = self._pair(rule, place, arguments[0], arguments[1])
        destination = _number(place, arguments[3], "a slot", 0, SLOTS - 1)
        if not left_type == right_type == rule.lhs.slots[destination]:
            raise place.error(f"{keyword} takes two slots of the type of the result's slot {destination}")
        rule.combinations.append(Combination(SAME if keyword == "same" else MEET, (a, left), (b, right), [],
                                             [instruction(SET, 0, destination, 0)], place))

    def _act(self, rule, keyword, arguments, place):
        if not arguments:
            raise place.error("act CODE[@KIND] ... [| CODE[@KIND] ...]")
        for word in arguments:
            if word == "|":
                rule.actions.append((SEPARATOR, 0, place))
                continue
            code, at, kind = word.partition("@")
            if not code.isdigit():
                raise place.error(f'"{code}" is not a conversion code')
            target = self._category(place, kind).code if at else 0
            rule.actions.append((int(code), target, place))

    def _order(self, rule, keyword, arguments, place):
        if not arguments or not all(a.isdigit() for a in arguments):
            raise place.error("order TERM TERM ...")
        rule.actions.append((tuple(int(a) for a in arguments), 0, place))
