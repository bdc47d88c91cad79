"""The analysis rules of the chart parser, filed for its look-up.

A source rule gives one analysis rule per key bit its children may have. The rules are
filed by their first child's category and key bit, each category's rules in the order:
one-child rules of bit 0, two-child rules of bit 0 grouped by right key, one-child rules of
bit 1, two-child rules of bit 1 grouped the same way; within a group they keep source
order. Record 0 of the table is empty.

The index has one record per category code up to the highest code the rules use: the first
rule, the one-child and two-child counts of bit 0 and of bit 1, and where the right-key
lists of bit 0 and bit 1 start. A right-key list is a run of (right key, rule count) pairs
in ascending key order ended by the key 0xFFFF; pair 0 is the empty list, which every
category without two-child rules of a bit points at.

The program pool holds the programs first and then the feature set texts they name, each
at its own index."""

from grammarc.binarise import TransientCodes, split
from grammarc.selection import TextReference, text_words

MAX_RULE_NUMBER = 0x7FFF
MAX_WORD = 0xFFFF
END_OF_LIST = 0xFFFF
CAPS_ONLY = 0x20
CONDITIONAL_SCORE = 0x80


class AnalysisRule:
    def __init__(self, link, number, first_bit, second_bit, constraints, program):
        self.source = link.source
        self.result = link.result
        self.grammar_rule = number
        self.first_bit = first_bit
        self.second_bit = second_bit
        self.constraints = constraints  # output, first child's and second child's triplets
        self.program = program  # length in words, start index
        self._first = link.first[0]
        self._second = link.second[0] if link.second else 0
        options = link.source.options if link.last else {}
        self.flags = (link.key_bit | (CAPS_ONLY if "capsonly" in options else 0)
                      | (CONDITIONAL_SCORE if "mode" in options else 0))
        self.start_word = link.source.options.get("from", 0)
        # The weight scales the balance penalty of every join the rule makes, its inner
        # links' joins included: the balance walk meets them all under the rule's result.
        self.weight = link.source.options.get("weight", 1.0)
        self.comma_list = "commalist" in options

    def first(self):
        return self._first

    def second(self):
        return self._second

    def right_key(self):
        return self.second() * 2 + self.second_bit

    def filing(self):
        """Where the rule goes: its first child's code, its group, its right key."""
        group = self.first_bit * 2 + (1 if self.second() else 0)
        return self.first(), group, self.right_key() if self.second() else 0


def _triplet(slots, pool):
    """The pool indexes of a triplet of (record, place) constraints; 0 for none."""
    return tuple(pool.add(*slot) if slot else 0 for slot in slots)


class AnalysisTables:
    """The rule records, the index by category code and the right-key pairs."""

    def __init__(self, rules, constraints, programs):
        self.rules = [None]
        sequence = []
        transient_codes = TransientCodes()
        for number, source in enumerate(rules, 1):
            for link in split(source, transient_codes):
                triplets = tuple(_triplet(slots, constraints) for slots in link.constraints)
                words = tuple(link.program)
                program = (len(words), programs.add(words, source.place)) if words else (0, 0)
                for first_bit in link.first[1]:
                    for second_bit in link.second[1] if link.second else (0,):
                        sequence.append(AnalysisRule(link, number, first_bit, second_bit, triplets, program))
        self._place_texts(programs, rules)
        self.rules += sorted(sequence, key=AnalysisRule.filing)
        if len(self.rules) - 1 > MAX_RULE_NUMBER:
            raise self.rules[-1].source.place.error(f"more than {MAX_RULE_NUMBER} analysis rules")
        self.index, self.right_keys = self._file()

    @staticmethod
    def _place_texts(programs, rules):
        """Stores the texts the programs name after them and puts their indexes in their place."""
        indexes = {}
        for rule in rules:
            for entry in rule.selection:
                text = getattr(entry, "text", None)
                if text is not None and text not in indexes:
                    indexes[text] = programs.add(text_words(text), rule.selection_place)
        programs.rewrite(lambda word: indexes[word.text] if isinstance(word, TextReference) else word)

    def _file(self):
        codes = [code for r in self.rules[1:] for code in (r.result, r.first(), r.second())]
        size = max(codes) + 1 if codes else 0
        index = [(0,) * 7 for _ in range(size)]
        pairs = [(END_OF_LIST, 0)]
        number = 1
        while number < len(self.rules):
            code = self.rules[number].first()
            first = number
            counts = [0, 0, 0, 0]
            lists = [0, 0]
            while number < len(self.rules) and self.rules[number].first() == code:
                counts[self.rules[number].filing()[1]] += 1
                number += 1
            for bit in (0, 1):
                two_child = [r for r in self.rules[first:number] if r.first_bit == bit and r.second()]
                if two_child:
                    lists[bit] = len(pairs)
                    keys = sorted({r.right_key() for r in two_child})
                    pairs += [(key, sum(1 for r in two_child if r.right_key() == key)) for key in keys]
                    pairs.append((END_OF_LIST, 0))
            index[code] = (first, *counts, *lists)
        if len(pairs) > MAX_WORD:
            raise self.rules[-1].source.place.error("the right-key lists run past 16-bit indexes")
        return index, pairs
