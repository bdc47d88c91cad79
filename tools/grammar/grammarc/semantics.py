"""The semantic hierarchy and the atom table.

    sem NAME spec N [isa NAME...] [assoc NAME WEIGHT...]
    atoms: NAME...

A category's kind-0 relations are itself and the transitive closure of "isa", each weighed
by the related category's specificity, plus "all" when it has any relation; "assoc" adds
kind-1 relations with their own weights. Relations are sorted by related code."""

import struct

from grammarc.errors import GrammarError, Place

ALL = "all"
HUMAN_FLAG = 1
FALLS_UNDER = 0
ASSOCIATED = 1
MAX_RELATIONS = 0xFFFF


def _float32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


class SemanticCategory:
    def __init__(self, code, place, spec, isa, assoc):
        self.code = code
        self.place = place
        self.spec = spec
        self.isa = isa      # codes, with the places of their names
        self.assoc = assoc  # (code, weight)


class Semantics:
    """Per semantic code: its specificity, human flag and relations (code, kind, weight)."""

    def __init__(self, names):
        self.names = names
        self.codes = {name: code for code, name in reversed(list(enumerate(names)))}
        self.declared = {}
        self.relations = [[] for _ in names]
        self.specificity = [0] * len(names)
        self.flags = [0] * len(names)

    def code(self, name, place):
        if name not in self.codes:
            raise place.error(f'unknown semantic category "{name}"')
        return self.codes[name]

    @classmethod
    def from_statements(cls, statements, names, human_names):
        semantics = cls(names)
        for statement in statements:
            semantics._declare(statement)
        for code in semantics.declared:
            semantics.relations[code] = semantics._relations(code)
        for row in human_names.rows:
            semantics.flags[semantics.code(row.values[0], Place(human_names.path, row.line))] |= HUMAN_FLAG
        return semantics

    def _declare(self, statement):
        words = statement.words
        if len(words) < 4 or words[0] != "sem" or words[2] != "spec" or not words[3].isdigit():
            raise statement.error("sem NAME spec N [isa NAME...] [assoc NAME WEIGHT...]")
        code = self.code(words[1], statement.place)
        if code in self.declared:
            raise statement.error(f'semantic category "{words[1]}" is declared twice')
        isa, assoc, section = [], [], None
        rest = words[4:]
        while rest:
            word = rest.pop(0)
            if word in ("isa", "assoc"):
                section = word
            elif section == "isa":
                isa.append(self.code(word, statement.place))
            elif section == "assoc" and rest:
                assoc.append((self.code(word, statement.place), self._weight(statement, rest.pop(0))))
            else:
                raise statement.error(f'"{word}" is neither "isa" nor "assoc" nor a name after them')
        self.declared[code] = SemanticCategory(code, statement.place, int(words[3]), isa, assoc)
        self.specificity[code] = int(words[3])
        if self.specificity[code] > 0x7FFF:
            raise statement.error("a specificity is a signed 16-bit number")

    @staticmethod
    def _weight(statement, word):
        try:
            return float(word)
        except ValueError:
            raise statement.error(f'"{word}" is not a weight')

    def _closure(self, code):
        """The code and every category above it, following "isa". A category may name itself;
        reaching it again through another is a cycle."""
        seen, stack = {code}, [code]
        while stack:
            current = self.declared.get(stack.pop())
            for parent in current.isa if current else []:
                if parent == code and current.code != code:
                    raise current.place.error(f'"{self.names[code]}" falls under itself through "isa"')
                if parent not in seen:
                    seen.add(parent)
                    stack.append(parent)
        return seen

    def _relations(self, code):
        category = self.declared[code]
        under = self._closure(code) | {self.codes[ALL]}
        relations = {c: (FALLS_UNDER, _float32(self.specificity[c])) for c in under}
        for related, weight in category.assoc:
            if related in relations:
                raise category.place.error(f'"{self.names[code]}" already falls under "{self.names[related]}"')
            relations[related] = (ASSOCIATED, _float32(weight))
        return [(c, kind, weight) for c, (kind, weight) in sorted(relations.items())]

    def flat_relations(self, place):
        """The relation list with each code's first index and count."""
        records, flat = [], []
        for relations in self.relations:
            records.append((len(flat), len(relations)))
            flat += relations
        if len(flat) > MAX_RELATIONS:
            raise place.error(f"{len(flat)} relations; the table holds {MAX_RELATIONS}")
        return records, flat


def check_named_codes(names, table):
    for row in table.rows:
        code, name = row.values
        if code >= len(names) or names[code] != name:
            raise GrammarError(table.path, row.line, f'semantic code {code} is not "{name}"')


def read_atoms(statements, built_in):
    """The grammar's atoms in order, each new and beginning with a lower-case letter, with
    the place of each."""
    atoms = []
    known = set(built_in)
    for statement in statements:
        if statement.words[0] != "atoms:":
            raise statement.error('expected "atoms:"')
        for name in statement.words[1:]:
            if not ("a" <= name[:1] <= "z") or not name.isascii():
                raise statement.error(f'atom "{name}" does not begin with a lower-case letter')
            if name in known:
                raise statement.error(f'atom "{name}" is defined twice')
            known.add(name)
            atoms.append((name, statement.place))
    return atoms
