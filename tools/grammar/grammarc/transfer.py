"""The grammar rules of the transfer with their items, template records and actions.

A rule's grammar line is its source line, or the score key that "mode KEY" gives it.
Rules are numbered from 1 in source order, the same numbers the analysis rules carry.
Items, template records and actions of consecutive rules are consecutive; record 0 of
each table is empty. A rule's items are its constituents in order and then the
terminator; each item carries the template records placed before it, which with the
constituents form a preorder list: a record adopts the nodes that follow it, as many as its
child count says."""

from grammarc.fixed import NEW_NODE
from grammarc.rules import FOUND, SEPARATOR

MAX_ITEMS = 15
MAX_ACTIONS = 8
MAX_WORD = 0xFFFF
MAX_RECORDS = 7
LHS_MARK = FOUND


class GrammarRuleRow:
    def __init__(self, source, line, items, actions):
        self.source = source
        self.line = line
        self.score = source.options.get("pref", 0)
        self.items = items  # (count, first)
        self.actions = actions  # (count, first)


def top_level_count(rule):
    """The number of nodes the template leaves as the rule node's children; refuses a record
    that adopts more nodes than follow it."""
    sequence = [(t, rule.place) for item in rule.items for t in item.templates + ([None] if item.operation else [])]
    position = 0

    def attach():
        nonlocal position
        template, place = sequence[position]
        position += 1
        for _ in range(template.count if template else 0):
            if position == len(sequence):
                raise place.error(f"the template {{{template.category.name}/{template.count}}} adopts more nodes"
                                  " than follow it")
            attach()

    count = 0
    while position < len(sequence):
        attach()
        count += 1
    return count


class ConversionCodes:
    """The given conversion codes: which exist, which make nodes with texts, and the code of
    a reordering."""

    def __init__(self, table, rewritten):
        self.rows = {row.values[0]: row.values for row in table.rows}
        self.order = [row.values for row in table.rows]
        self.rewritten = rewritten  # the Japanese texts that patterns rewrite

    def check(self, code, place):
        row = self.rows.get(code)
        if row is None:
            raise place.error(f"unknown conversion code {code}")
        if NEW_NODE in row[7] and row[6] not in self.rewritten:
            raise place.error(f'conversion code {code} makes "{row[6]}", which no pattern rewrites')

    def reordering(self, terms, children, place):
        for code, count, extra, wrap, nested, top, text, templates in self.order:
            if count == children and tuple(templates) == terms and not nested and not wrap:
                return code
        raise place.error(f"no conversion code takes {children} children in the order"
                          f" {' '.join(str(t) for t in terms)}")


class TransferTables:
    """The grammar rule rows, the items, the template records and the actions."""

    def __init__(self, rules, conversion_table, mode_table, rewritten):
        codes = ConversionCodes(conversion_table, rewritten)
        self.mode_keys = {row.values[0] for row in mode_table.rows}
        self.rules = [None]
        self.items = [(0, 0, 0, 0)]  # label, operation, record count, first record
        self.templates = [(0, 0, 0)]  # kind, mark, child count
        self.actions = [(0, 0)]  # code, target kind
        for rule in rules:
            self.rules.append(self._rule(rule, codes))

    def _rule(self, rule, codes):
        place = rule.place
        if len(rule.items) > MAX_ITEMS:
            raise place.error(f"a rule has at most {MAX_ITEMS} items, the terminator included")
        line = rule.options.get("mode", place.line)
        if "mode" in rule.options and line not in self.mode_keys:
            raise place.error(f"no row of the mode table has the score key {line}")
        if line > MAX_WORD:
            raise place.error("a rule's line does not fit in 16 bits")
        children = top_level_count(rule)
        first_item = len(self.items)
        for item in rule.items:
            if len(item.templates) > MAX_RECORDS:
                raise place.error(f"an item has at most {MAX_RECORDS} template records")
            if len(self.templates) + len(item.templates) > MAX_WORD:
                raise place.error("the template records run past 16-bit indexes")
            self.items.append((item.label, item.operation, len(item.templates), len(self.templates)))
            self.templates += [(t.category.code, t.mark, t.count) for t in item.templates]
        if len(rule.actions) > MAX_ACTIONS:
            raise rule.actions[MAX_ACTIONS][2].error(f"a rule has at most {MAX_ACTIONS} actions, the separator"
                                                     " included")
        first_action = len(self.actions)
        for code, target, action_place in rule.actions:
            if isinstance(code, tuple):
                code = codes.reordering(code, children, action_place)
            elif code != SEPARATOR:
                codes.check(code, action_place)
            self.actions.append((code, target))
        if len(self.actions) > MAX_WORD:
            raise place.error("the rule actions run past 16-bit indexes")
        return GrammarRuleRow(rule, line, (len(rule.items), first_item),
                              (len(rule.actions), first_action))

