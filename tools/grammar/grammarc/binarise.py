"""Splitting rules into the links the chart parser applies, at most two children each.

A rule of n > 2 children is split from the left: link 1 builds a transient from children
1 and 2, link k builds the next transient from the one before and child k + 1, and the
last link builds the rule's result. Every link carries the rule's grammar number; a
child's constraints go on the link where it enters, the output constraints on the last.

A link's program copies the slots that later links need into the transient's three slots,
then runs the combinations placed on it. A combination goes on the link where its later
child enters, and may write a result only there when that is the last link; a copy into
the result runs on the last link, before its combinations. The selection words of a link
follow its percolation words; the feature sets later links read are carried the same way,
four at most (selection.py)."""

from grammarc.rules import COPY_LEFT, COPY_RIGHT, SLOTS, instruction
from grammarc.selection import SETS, check_temporary, link_words, set_reads

FIRST_TRANSIENT = 15000
LAST_TRANSIENT = 32711


class Link:
    """One rule of the parser: result and children as (code, key bits), constraint
    records of the result and the two children, and the program's words."""

    def __init__(self, source, result, key_bit, first, second, constraints, program, last):
        self.source = source
        self.result = result
        self.key_bit = key_bit
        self.first = first
        self.second = second
        self.constraints = constraints
        self.program = program
        self.last = last  # whether the link builds the rule's own result


def _uses(rule):
    """Each (child, slot) read from a link's left side, with the link that reads it."""
    last = len(rule.children) - 1
    uses = [((child, slot), last) for child, slot, _ in rule.copies if child < len(rule.children)]
    uses += [(c.first, c.second[0] - 1) for c in rule.combinations]
    return uses


def _carried(rule, uses, capacity, what):
    """What each transient k (built by link k) carries of the earlier children, in a fixed
    order: every (child, slot or set) that a later link reads from its left side."""
    transients = {k: set() for k in range(1, len(rule.children) - 1)}
    for (child, number), link in uses:
        for k in range(max(1, child - 1), link):
            transients[k].add((child, number))
    carried = {}
    for k, held in transients.items():
        if len(held) > capacity:
            raise rule.place.error(f"the rule needs {len(held)} {what} carried past child {k + 1}; a transient"
                                   f" carries {capacity}")
        carried[k] = sorted(held)
    return carried


def _left_position(carried, link, child, number):
    """Where a slot or set of an earlier child is on a link's left side."""
    return number if link == 1 else carried[link - 1].index((child, number))


def split(rule, transient_codes):
    """The links of a rule, taking the codes of its transients from transient_codes."""
    children = rule.children
    count = len(children)
    check_temporary(rule)
    if count <= 2:
        copies = [instruction(COPY_LEFT if child == 1 else COPY_RIGHT, 0, destination, slot)
                  for child, slot, destination in rule.copies]
        program = (copies + [w for c in rule.combinations for w in c.words(c.first[1], c.second[1])]
                   + link_words(rule, 2, True, [], lambda child, number: number))
        second = (children[1].category.code, children[1].bits) if count == 2 else None
        return [Link(rule, rule.lhs.code, rule.key_bit, (children[0].category.code, children[0].bits), second,
                     (rule.out, rule.needs[0], rule.needs[1] if count == 2 else [None] * SLOTS), program, True)]
    carried = _carried(rule, _uses(rule), SLOTS, "slots")
    carried_sets = _carried(rule, set_reads(rule), SETS, "feature sets")
    links = []
    left = (children[0].category.code, children[0].bits)
    for link in range(1, count):
        last = link == count - 1
        right_child = link + 1
        program = []
        if last:
            program += [instruction(COPY_RIGHT, 0, destination, slot) if child == count else
                        instruction(COPY_LEFT, 0, destination, _left_position(carried, link, child, slot))
                        for child, slot, destination in rule.copies]
        else:
            for position, (child, slot) in enumerate(carried[link]):
                program.append(instruction(COPY_RIGHT, 0, position, slot) if child == right_child else
                               instruction(COPY_LEFT, 0, position, _left_position(carried, link, child, slot)))
        for combination in rule.combinations:
            if combination.second[0] != right_child:
                continue
            if combination.result and not last:
                raise combination.place.error(f"a result is written on the last link only; child {right_child}"
                                              f" enters before the last")
            program += combination.words(_left_position(carried, link, *combination.first), combination.second[1])
        program += link_words(rule, right_child, last, carried_sets.get(link, []),
                              lambda child, number, link=link: _left_position(carried_sets, link, child, number))
        result = rule.lhs.code if last else transient_codes(rule.place)
        needs = (rule.out if last else [None] * SLOTS, rule.needs[0] if link == 1 else [None] * SLOTS,
                 rule.needs[right_child - 1])
        links.append(Link(rule, result, rule.key_bit if last else 0, left,
                          (children[right_child - 1].category.code, children[right_child - 1].bits), needs, program,
                          last))
        left = (result, (0,))
    return links


class TransientCodes:
    """Hands out transient codes in order."""

    def __init__(self):
        self.next = FIRST_TRANSIENT

    def __call__(self, place):
        if self.next > LAST_TRANSIENT:
            raise place.error(f"the rules need more transient codes than {FIRST_TRANSIENT} to {LAST_TRANSIENT}")
        self.next += 1
        return self.next - 1
