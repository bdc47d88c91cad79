#!/usr/bin/env python3
"""Compiles a scanner rule file under data/grammar/scanner/ into the tables of a
table-driven deterministic scanner over UTF-16 code units.

A rule file holds three kinds of statement; a line that starts with white space
continues the statement above it, and "#" starts a comment outside a quoted text:

    set NAME = [ ... ]              a named character set
    pattern NAME = EXPR             a named sub-pattern
    rule N KIND [OPTIONS] : EXPR    a rule; rules are listed in priority order

A character set [ ... ] is the union of its items, minus the union of the items after
"except": U+XXXX, U+XXXX-U+XXXX, "text" (each of its characters), "a"-"z" (a range
between two one-character texts), the name of a set, and "any" (every code unit).
Letters in quoted texts stand for both their capital and small forms.

An expression is a sequence of atoms with "|" for alternation, "( )" for grouping and
the postfix operators "*", "+", "?" and "{n}". Atoms: "text" (its characters in order),
U+XXXX, [ ... ], and the name of a set or a pattern. A rule's expression may contain
one top-level "/": the part after it is trailing context, which must follow for the
rule to match but is not part of the token.

KIND is a token kind of engine/framework/TokenCode.h without its "kToken" prefix, or
SpaceOrTab (a blank run whose kind the scanner decides). OPTIONS:

    at-end      the rule matches only when its match ends at the end of the input
    keep N      the token is the match's first N characters
    drop N      the token is the match without its last N characters

The output is a C++ source file defining one ScannerTables object: a class for every
code unit, the transitions of the minimal automaton, and per state the rules that
accept there and the trailing-context rules whose head ends there.
"""

import argparse
import re
import sys

MAX_UNIT = 0xFFFF


class RuleError(Exception):
    pass


# ---------------------------------------------------------------- character sets

def normalise(ranges):
    """Sorted, merged, disjoint (lo, hi) ranges."""
    out = []
    for lo, hi in sorted(ranges):
        if out and lo <= out[-1][1] + 1:
            out[-1] = (out[-1][0], max(out[-1][1], hi))
        else:
            out.append((lo, hi))
    return out


def subtract(ranges, removed):
    out = []
    for lo, hi in ranges:
        pieces = [(lo, hi)]
        for rlo, rhi in removed:
            next_pieces = []
            for plo, phi in pieces:
                if rhi < plo or rlo > phi:
                    next_pieces.append((plo, phi))
                    continue
                if plo < rlo:
                    next_pieces.append((plo, rlo - 1))
                if phi > rhi:
                    next_pieces.append((rhi + 1, phi))
            pieces = next_pieces
        out.extend(pieces)
    return normalise(out)


def folded(ch):
    """The code units a character of a quoted text stands for."""
    if ch.isascii() and ch.isalpha():
        return [ord(ch.upper()), ord(ch.lower())]
    return [ord(ch)]


# ---------------------------------------------------------------- tokens

TOKEN = re.compile(r'''\s*(?:
    (?P<text>"(?:[^"\\]|\\.)*")
  | (?P<unit>U\+[0-9A-Fa-f]{4})
  | (?P<count>\{[0-9]+\})
  | (?P<name>[A-Za-z][A-Za-z0-9_]*)
  | (?P<punct>[\[\]()|*+?/:=-])
)''', re.VERBOSE)


def tokenize(text):
    tokens = []
    pos = 0
    while pos < len(text):
        if text[pos:].strip() == '':
            break
        m = TOKEN.match(text, pos)
        if not m:
            raise RuleError('cannot read from: ' + text[pos:].strip())
        pos = m.end()
        kind = m.lastgroup
        value = m.group(kind)
        if kind == 'text':
            value = re.sub(r'\\(.)', r'\1', value[1:-1])
            if value == '':
                raise RuleError('an empty text')
        elif kind == 'unit':
            value = int(value[2:], 16)
        elif kind == 'count':
            value = int(value[1:-1])
        tokens.append((kind, value))
    return tokens


class Tokens:
    def __init__(self, tokens):
        self.tokens = tokens
        self.pos = 0

    def peek(self):
        return self.tokens[self.pos] if self.pos < len(self.tokens) else (None, None)

    def take(self):
        token = self.peek()
        if token[0] is None:
            raise RuleError('unexpected end')
        self.pos += 1
        return token

    def expect(self, punct):
        kind, value = self.take()
        if kind != 'punct' or value != punct:
            raise RuleError('expected "%s", found %s' % (punct, value))

    def at(self, punct):
        kind, value = self.peek()
        return kind == 'punct' and value == punct


# ---------------------------------------------------------------- the rule file

class RuleFile:
    def __init__(self):
        self.sets = {'any': [(0, MAX_UNIT)]}
        self.patterns = {}
        self.rules = []  # (number, kind, options, head, trail)

    def read(self, path):
        for number, statement in statements(path):
            try:
                self.statement(statement)
            except RuleError as error:
                raise RuleError('%s:%d: %s' % (path, number, error))

    def statement(self, text):
        word = text.split(None, 1)[0]
        if word == 'set':
            name, body = self.definition(text)
            tokens = Tokens(tokenize(body))
            self.sets[name] = self.char_set(tokens)
            if tokens.peek()[0] is not None:
                raise RuleError('text after the set')
        elif word == 'pattern':
            name, body = self.definition(text)
            tokens = Tokens(tokenize(body))
            self.patterns[name] = self.alternation(tokens)
            if tokens.peek()[0] is not None:
                raise RuleError('text after the pattern')
        elif word == 'rule':
            self.rule(text)
        else:
            raise RuleError('unknown statement: ' + word)

    def definition(self, text):
        m = re.match(r'(?:set|pattern)\s+([A-Za-z][A-Za-z0-9_]*)\s*=(.*)$', text, re.S)
        if not m:
            raise RuleError('a definition is "set NAME = ..." or "pattern NAME = ..."')
        name = m.group(1)
        if name in self.sets or name in self.patterns:
            raise RuleError('defined twice: ' + name)
        return name, m.group(2)

    def rule(self, text):
        head, sep, body = text.partition(':')
        if not sep:
            raise RuleError('a rule needs ":" before its pattern')
        words = head.split()
        if len(words) < 3 or not words[1].isdigit():
            raise RuleError('a rule is "rule N KIND [OPTIONS] : PATTERN"')
        number = int(words[1])
        if self.rules and number <= self.rules[-1][0]:
            raise RuleError('rules must be numbered in increasing order')
        options = {'at-end': False, 'keep': 0, 'drop': 0}
        rest = words[3:]
        while rest:
            option = rest.pop(0)
            if option == 'at-end':
                options['at-end'] = True
            elif option in ('keep', 'drop') and rest and rest[0].isdigit():
                options[option] = int(rest.pop(0))
            else:
                raise RuleError('unknown option: ' + option)
        tokens = Tokens(tokenize(body))
        main = self.alternation(tokens)
        trail = None
        if tokens.at('/'):
            tokens.take()
            trail = self.alternation(tokens)
        if tokens.peek()[0] is not None:
            raise RuleError('text after the pattern: %s' % (tokens.peek()[1],))
        self.rules.append((number, words[2], options, main, trail))

    # Sets ----------------------------------------------------------------

    def char_set(self, tokens):
        tokens.expect('[')
        included, excluded, target = [], [], None
        target = included
        while not tokens.at(']'):
            kind, value = tokens.take()
            if kind == 'name' and value == 'except':
                if target is excluded:
                    raise RuleError('"except" twice in one set')
                target = excluded
            elif kind == 'name':
                if value not in self.sets:
                    raise RuleError('not a set: ' + value)
                target.extend(self.sets[value])
            elif kind == 'unit':
                target.append(self.range_end(tokens, value, 'unit'))
            elif kind == 'text':
                if tokens.at('-'):
                    if len(value) != 1:
                        raise RuleError('a range end is one character')
                    target.extend(self.text_range(tokens, value))
                else:
                    for ch in value:
                        target.extend((u, u) for u in folded(ch))
            else:
                raise RuleError('not a set item: %s' % (value,))
        tokens.expect(']')
        return subtract(normalise(included), normalise(excluded))

    def range_end(self, tokens, first, kind):
        if not tokens.at('-'):
            return (first, first)
        tokens.take()
        other_kind, last = tokens.take()
        if other_kind != kind or last < first:
            raise RuleError('a bad range')
        return (first, last)

    def text_range(self, tokens, first):
        tokens.take()
        kind, last = tokens.take()
        if kind != 'text' or len(last) != 1 or last < first:
            raise RuleError('a bad range')
        if first.isalpha() != last.isalpha():
            raise RuleError('a range mixes letters and other characters')
        ranges = [(ord(first), ord(last))]
        if first.isascii() and first.isalpha():
            ranges = [(ord(first.upper()), ord(last.upper())), (ord(first.lower()), ord(last.lower()))]
        return ranges

    # Expressions ---------------------------------------------------------
    # Nodes: ('set', ranges), ('seq', [nodes]), ('alt', [nodes]), ('star', node),
    # ('plus', node), ('opt', node).

    def alternation(self, tokens):
        options = [self.sequence(tokens)]
        while tokens.at('|'):
            tokens.take()
            options.append(self.sequence(tokens))
        return options[0] if len(options) == 1 else ('alt', options)

    def sequence(self, tokens):
        items = []
        while True:
            kind, value = tokens.peek()
            if kind is None or (kind == 'punct' and value in '|)/'):
                break
            items.append(self.postfix(tokens))
        if not items:
            raise RuleError('an empty pattern')
        return items[0] if len(items) == 1 else ('seq', items)

    def postfix(self, tokens):
        node = self.atom(tokens)
        while True:
            kind, value = tokens.peek()
            if kind == 'punct' and value in '*+?':
                tokens.take()
                node = {'*': 'star', '+': 'plus', '?': 'opt'}[value], node
            elif kind == 'count':
                tokens.take()
                node = ('seq', [node] * value)
            else:
                return node

    def atom(self, tokens):
        kind, value = tokens.peek()
        if kind == 'punct' and value == '(':
            tokens.take()
            node = self.alternation(tokens)
            tokens.expect(')')
            return node
        if kind == 'punct' and value == '[':
            return ('set', self.char_set(tokens))
        tokens.take()
        if kind == 'text':
            chars = [('set', normalise((u, u) for u in folded(ch))) for ch in value]
            return chars[0] if len(chars) == 1 else ('seq', chars)
        if kind == 'unit':
            return ('set', [(value, value)])
        if kind == 'name':
            if value in self.sets:
                return ('set', self.sets[value])
            if value in self.patterns:
                return self.patterns[value]
            raise RuleError('not defined: ' + value)
        raise RuleError('unexpected: %s' % (value,))


def statements(path):
    """(line number, text) of each statement, continuation lines joined, comments gone."""
    out = []
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = strip_comment(raw.rstrip('\n'))
            if not line.strip():
                continue
            if line[0].isspace():
                if not out:
                    raise RuleError('%s:%d: a continuation line before any statement' % (path, number))
                out[-1] = (out[-1][0], out[-1][1] + ' ' + line.strip())
            else:
                out.append((number, line.strip()))
    return out


def strip_comment(line):
    quoted = False
    escaped = False
    for i, ch in enumerate(line):
        if escaped:
            escaped = False
        elif ch == '\\' and quoted:
            escaped = True
        elif ch == '"':
            quoted = not quoted
        elif ch == '#' and not quoted:
            return line[:i]
    return line


# ---------------------------------------------------------------- classes

def character_classes(rule_file):
    """Maps every set of the rules to a set of class numbers: two code units are in one
    class when every set holds both or neither."""
    sets = []

    def collect(node):
        kind = node[0]
        if kind == 'set':
            sets.append(node[1])
        elif kind in ('seq', 'alt'):
            for child in node[1]:
                collect(child)
        else:
            collect(node[1])

    for _, _, _, main, trail in rule_file.rules:
        collect(main)
        if trail:
            collect(trail)
    points = {0, MAX_UNIT + 1}
    for ranges in sets:
        for lo, hi in ranges:
            points.add(lo)
            points.add(hi + 1)
    points = sorted(points)
    intervals = list(zip(points[:-1], [p - 1 for p in points[1:]]))
    unique = {}
    for ranges in sets:
        unique.setdefault(tuple(ranges), ranges)
    unique = list(unique.values())
    signature_class = {}
    interval_class = []
    for lo, _ in intervals:
        signature = tuple(contains(ranges, lo) for ranges in unique)
        interval_class.append(signature_class.setdefault(signature, len(signature_class)))
    set_classes = {}
    for ranges in unique:
        set_classes[tuple(ranges)] = frozenset(
            cls for (lo, _), cls in zip(intervals, interval_class) if contains(ranges, lo))
    return intervals, interval_class, len(signature_class), set_classes


def contains(ranges, unit):
    return any(lo <= unit <= hi for lo, hi in ranges)


# ---------------------------------------------------------------- automata

class Nfa:
    def __init__(self):
        self.eps = []
        self.moves = []  # per state: (frozenset of classes, target) or None

    def state(self):
        self.eps.append([])
        self.moves.append(None)
        return len(self.eps) - 1

    def build(self, node, set_classes):
        """Start and end state of a fragment."""
        kind = node[0]
        if kind == 'set':
            start, end = self.state(), self.state()
            self.moves[start] = (set_classes[tuple(node[1])], end)
            return start, end
        if kind == 'seq':
            start, end = self.build(node[1][0], set_classes)
            for child in node[1][1:]:
                s, e = self.build(child, set_classes)
                self.eps[end].append(s)
                end = e
            return start, end
        if kind == 'alt':
            start, end = self.state(), self.state()
            for child in node[1]:
                s, e = self.build(child, set_classes)
                self.eps[start].append(s)
                self.eps[e].append(end)
            return start, end
        s, e = self.build(node[1], set_classes)
        start, end = self.state(), self.state()
        self.eps[start].append(s)
        self.eps[e].append(end)
        if kind in ('star', 'opt'):
            self.eps[start].append(end)
        if kind in ('star', 'plus'):
            self.eps[e].append(s)
        return start, end


def build_dfa(rule_file, class_count, set_classes):
    nfa = Nfa()
    start = nfa.state()
    accepting = {}  # nfa state -> rule number
    heads = {}      # nfa state -> rule number
    for number, _, _, main, trail in rule_file.rules:
        s, e = nfa.build(main, set_classes)
        nfa.eps[start].append(s)
        if trail:
            heads[e] = number
            ts, te = nfa.build(trail, set_classes)
            nfa.eps[e].append(ts)
            e = te
        accepting[e] = number

    closure_memo = {}

    def closure(state):
        if state not in closure_memo:
            seen = {state}
            todo = [state]
            while todo:
                for t in nfa.eps[todo.pop()]:
                    if t not in seen:
                        seen.add(t)
                        todo.append(t)
            closure_memo[state] = frozenset(seen)
        return closure_memo[state]

    def close(states):
        out = set()
        for s in states:
            out |= closure(s)
        return frozenset(out)

    first = close([start])
    index = {first: 1}
    order = [first]
    transitions = {}
    i = 0
    while i < len(order):
        current = order[i]
        i += 1
        moves = {}
        for s in current:
            move = nfa.moves[s]
            if move:
                classes, target = move
                for cls in classes:
                    moves.setdefault(cls, set()).add(target)
        row = [0] * class_count
        for cls, targets in moves.items():
            target = close(targets)
            if target not in index:
                index[target] = len(order) + 1
                order.append(target)
            row[cls] = index[target]
        transitions[index[current]] = row
    accepts = [()] + [tuple(sorted(accepting[s] for s in d if s in accepting)) for d in order]
    head_marks = [()] + [tuple(sorted(heads[s] for s in d if s in heads)) for d in order]
    transitions = [[0] * class_count] + [transitions[n] for n in range(1, len(order) + 1)]
    return transitions, accepts, head_marks


def minimise(transitions, accepts, head_marks):
    """Merges states that no input tells apart; state 0 stays the dead state, 1 the start."""
    count = len(transitions)
    block_of = {}
    block = []
    for state in range(count):
        key = (state == 0, accepts[state], head_marks[state])
        block.append(block_of.setdefault(key, len(block_of)))
    while True:
        signatures = {}
        refined = []
        for state in range(count):
            key = (block[state], tuple(block[t] for t in transitions[state]))
            refined.append(signatures.setdefault(key, len(signatures)))
        if len(signatures) == len(set(block)):
            break
        block = refined
    # Renumber: the dead state's block is 0, the start state's block 1, the rest in order.
    number = {block[0]: 0, block[1]: 1}
    for state in range(count):
        number.setdefault(block[state], len(number))
    size = len(number)
    new_transitions = [None] * size
    new_accepts = [None] * size
    new_heads = [None] * size
    for state in range(count):
        n = number[block[state]]
        if new_transitions[n] is None:
            new_transitions[n] = [number[block[t]] for t in transitions[state]]
            new_accepts[n] = accepts[state]
            new_heads[n] = head_marks[state]
    return new_transitions, new_accepts, new_heads


# ---------------------------------------------------------------- output

FLAG_AT_END = 1
FLAG_TRAILING = 2
FLAG_SPACE_OR_TAB = 4


def emit(rule_file, intervals, interval_class, class_count, transitions, accepts, head_marks,
         include, namespace, table_name):
    if class_count > 256:
        raise RuleError('more than 256 character classes')
    if len(transitions) > 0xFFFF:
        raise RuleError('more than 65535 states')
    rule_count = rule_file.rules[-1][0] + 1
    if rule_count > 256:
        raise RuleError('rule numbers above 255')
    start_row = transitions[1]
    for (lo, _), cls in zip(intervals, interval_class):
        if start_row[cls] == 0:
            raise RuleError('no rule matches U+%04X' % lo)

    out = ['// Generated by tools/grammar/scanner_tables.py from data/grammar/scanner; do not edit.\n',
           '#include "%s"\n\n' % include,
           '#include "engine/framework/TokenCode.h"\n\n',
           'namespace %s {\n\nnamespace {\n\n' % namespace]

    ranges = []
    for (lo, hi), cls in zip(intervals, interval_class):
        if ranges and ranges[-1][2] == cls and ranges[-1][1] + 1 == lo:
            ranges[-1] = (ranges[-1][0], hi, cls)
        else:
            ranges.append((lo, hi, cls))
    out.append('constexpr framework::ScannerClassRange kRanges[] = {\n')
    out += ['    {0x%04X, 0x%04X, %d},\n' % r for r in ranges]
    out.append('};\n\nconstexpr auto kClasses = framework::MakeScannerClassMap(kRanges);\n\n')

    out.append('constexpr std::uint16_t kNext[] = {\n')
    for row in transitions:
        out.append('    ' + ','.join(str(t) for t in row) + ',\n')
    out.append('};\n\n')

    def lists(name, per_state):
        begin = [0]
        flat = []
        for items in per_state:
            flat.extend(items)
            begin.append(len(flat))
        text = 'constexpr std::uint16_t k%sBegin[] = {%s};\n' % (name, ','.join(map(str, begin)))
        text += 'constexpr std::uint8_t k%s[] = {%s};\n\n' % (name, ','.join(map(str, flat)) or '0')
        return text

    out.append(lists('Accepts', accepts))
    out.append(lists('Heads', head_marks))

    rules = ['    {}'] * rule_count
    for number, kind, options, _, trail in rule_file.rules:
        flags = []
        if options['at-end']:
            flags.append('framework::ScannerRule::kAtEndOnly')
        if trail:
            flags.append('framework::ScannerRule::kTrailingContext')
        if kind == 'SpaceOrTab':
            flags.append('framework::ScannerRule::kSpaceOrTab')
            token_kind = 'framework::kTokenSpace'
        else:
            token_kind = 'framework::kToken' + kind
        rules[number] = '    {%s, %s, %d, %d}' % (token_kind, ' | '.join(flags) or '0',
                                                  options['keep'], options['drop'])
    out.append('constexpr framework::ScannerRule kRules[] = {\n%s,\n};\n\n' % ',\n'.join(rules))

    out.append('} // namespace\n\n')
    out.append('extern const framework::ScannerTables %s = {\n' % table_name)
    out.append('    kClasses.data(), %d, %d, kNext, kAcceptsBegin, kAccepts, kHeadsBegin, kHeads, kRules, %d,\n'
               % (class_count, len(transitions), rule_count))
    out.append('};\n\n} // namespace %s\n' % namespace)
    return ''.join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--output', required=True)
    parser.add_argument('--include', required=True, help='header declaring the tables object')
    parser.add_argument('--namespace', required=True)
    parser.add_argument('--name', required=True, help='name of the ScannerTables object')
    parser.add_argument('input')
    args = parser.parse_args()
    try:
        rule_file = RuleFile()
        rule_file.read(args.input)
        if not rule_file.rules:
            raise RuleError('%s: no rules' % args.input)
        intervals, interval_class, class_count, set_classes = character_classes(rule_file)
        transitions, accepts, head_marks = build_dfa(rule_file, class_count, set_classes)
        transitions, accepts, head_marks = minimise(transitions, accepts, head_marks)
        text = emit(rule_file, intervals, interval_class, class_count, transitions, accepts, head_marks,
                    args.include, args.namespace, args.name)
    except RuleError as error:
        print(error, file=sys.stderr)
        return 1
    with open(args.output, 'w', encoding='ascii') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
