"""Patterns: their elements and operations, the gates of "when", the trigger ids and their
tries, the patterns "conj" makes, the new nodes' texts that patterns must rewrite, and the
errors of bad patterns."""

import os

from grammarc.compiler import compile_grammar
from grammarc.gates import read_gate
from grammarc.errors import Place
from test.support import GrammarFolderTest
from grammarc.triggers import TRIGGER_KINDS


def mark_word_bits(nodes, root, text, backwards):
    """The values a text marks in a trie, walked as the engine walks it."""
    data = text.encode("cp932")[::-1] if backwards else text.encode("cp932")
    marked, node = set(), nodes[root]
    for position, byte in enumerate(data):
        _, _, _, count, first = node
        child = next((c for c in range(first, first + count) if nodes[c][0] == byte), None)
        if child is None:
            break
        node = nodes[child]
        marked.add(node[2])
        if position == len(data) - 1:
            marked.add(node[1])
        elif not node[3]:
            break
    return marked - {0}


class PatternTest(GrammarFolderTest):
    def patterns(self, text, rules=None):
        folder = self.path(os.path.join("grammar", "patterns"))
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        self.relist("patterns", ["first.pat"])
        self.write(os.path.join("grammar", "patterns", "first.pat"), text)
        if rules is not None:
            self.replace_rules(rules)
        return compile_grammar(self.path("grammar")).patterns

    def test_a_pattern_compiles_its_elements_operations_and_texts(self):
        self.patterns("pattern ancestors ( up \"NP VP*\" first \"\" last NP' collect * )\n")
        tables = self.patterns('pattern a ( label NP fstr 1 "S*" ) ..( head of => @+1 ins-after paste 2 )\n'
                               '  *&( jtext "-wo" ) ~( kids 2+ => @up2 relabel GONE @chain+1 jsub "ni" "de" )&\n'
                               'pattern b number ( label NUMBER* => fset 0 "**2" )\n'
                               'pattern c ( jtext 少年 => mark 3 @common setjcat N )\n')
        self.assertEqual([(row.number, row.pattern.name) for row in tables.rows[1:]], [(1, "a"), (2, "c"), (3, "b")])
        self.assertEqual(tables.first_number, 3)
        self.assertEqual(tables.elements[1:5], [(1, 2, 0), (3, 2, 1), (5, 1, 3 | 1 << 2), (6, 3, 2 | 2 << 2)])

        def text(offset):
            return bytes(tables.texts[offset:tables.texts.index(0, offset)]).decode("cp932")

        # A feature string operation's second operand is the string's number; others' are texts.
        operations = [(text(a), b if flags >> 8 & 0xFF == 2 else text(b), flags) for a, b, flags in tables.operations[1:]]
        self.assertEqual(operations, [
            ("NP", "", 0x100), ("S*", 1, 0x200),
            ("of", "", 0xE00), ("2", "", 0x1 | 0x2 | 1 << 16 | 1 << 19 | 21 << 8),
            ("-wo", "", 0xD00),
            ("2+", "", 0x1600), ("GONE", "", 0x101 | 2 << 19), ("ni", "de", 0x1B01 | 3 << 16 | 0x1F << 19),
            ("少年", "", 0xD00), ("3", "", 0xE01), ("N", "", 0xB01 | 4 << 16),
            ("NUMBER*", "", 0x100), ("**2", 0, 0x201)])
        self.assertEqual(tables.texts[0], 0)

    def test_when_gives_the_gate_flags_and_masks(self):
        cases = [("style=23", 4, {}, 0), ("style=21 opt1=1", 2 | 16, {}, 0), ("opt1=0", 8, {}, 0),
                 ("g5=2", 0, {"B": 128}, 0), ("flag30.1", 0, {}, 2), ("flag34.3", 0, {}, 1 << 19),
                 ("g8=1 g9=2", 0, {"D": 16384, "C": 16384}, 0), ("g8=2", 0, {"D": 1}, 0), ("g8=5", 0, {"E": 64}, 0),
                 ("g11=2", 0, {"C": 32768}, 0), ("g11=6", 0, {"E": 1}, 0), ("g16=4", 0, {"H": 8192}, 0),
                 ("g0=3 g1=1 g3=2", 0, {"A": 4 | 8 | 512}, 0), ("g15=6 g12=1", 0, {"G": 2, "F": 1}, 0),
                 ("g20=3 g26=4", 0, {"I": 4096, "J": 2048}, 0)]
        for terms, flags, masks, mask_k in cases:
            with self.subTest(terms):
                gate = read_gate(terms.split(), Place("t.pat", 1))
                self.assertEqual((gate.flags, {m: v for m, v in gate.masks.items() if v}, gate.mask_k),
                                 (flags, masks, mask_k))

    def test_triggers_take_the_positive_text_conditions_into_both_tries(self):
        tables = self.patterns('pattern a ( label NUMBER* jtext *ドル head of sem human ) ( sem -animate jcat * )\n'
                               '  *( trans volume ) ( trans *ume )\n'
                               'pattern b ( head of label NUMBER* fstr 0 S )\n')
        ids = {key: number for key, number in tables.tries.ids.items()}
        self.assertEqual(ids, {("label", 0, b"NUMBER", 1): 1, ("jtext", 1, "ドル".encode("cp932")[::-1], 1): 2,
                               ("head", 0, b"of", 0): 3, ("sem", 0, b"human", 0): 4,
                               ("trans", 1, b"emu", 1): 5})
        self.assertEqual([row.triggers for row in tables.rows[1:]], [[1, 2, 3, 4, 5], [3, 1]])

        def root(kind, suffix):
            return tables.roots[2 * TRIGGER_KINDS.index(kind) + suffix]

        walks = [("label", 0, "NUMBERdollar", {1}), ("label", 0, "NUMBE", set()), ("label", 0, "NUMBER", {1}),
                 ("jtext", 1, "百ドル", {2}), ("jtext", 1, "ドル", {2}), ("head", 0, "of", {3}),
                 ("head", 0, "off", set()), ("head", 0, "o", set()), ("sem", 0, "human", {4}),
                 ("trans", 1, "volume", {5}), ("trans", 0, "volume", set())]
        for kind, suffix, text, marked in walks:
            with self.subTest(kind=kind, text=text):
                self.assertEqual(mark_word_bits(tables.nodes, root(kind, suffix), text, suffix), marked)
        for byte, _, _, count, first in tables.nodes:
            children = [tables.nodes[c][0] for c in range(first, first + count)]
            self.assertEqual(children, sorted(children, reverse=True))

    def test_conj_makes_one_pattern_per_class_with_the_stem_boundary(self):
        tables = self.patterns("conj Present ~( label Present )\nconj Past\n  ~( label Past )\n"
                               "conj Attributive ( label N )\n")
        made = {}
        for row in tables.rows[1:]:
            first, second = row.pattern.elements
            (condition,), (inflect,) = first.conditions, first.actions
            form = row.pattern.name.rsplit(".", 1)[1]
            self.assertEqual((condition.code, inflect.code, second.gap, second.conditions[0].first),
                             (11, 12, 0, "N") if form == "Attributive" else (11, 12, 2, form))
            made[row.pattern.name] = (condition.first, inflect.first, inflect.second)
        expected = {"conj.VV.Present": ("VV", "-", "-ru"), "conj.VCm.Present": ("VCm", "m-", "m-u"),
                    "conj.VCm.Past": ("VCm", "m-", "N-da"), "conj.Vsu.Present": ("Vsu", "su-", "su-ru"),
                    "conj.Vku.Past": ("Vku", "u-", "i-ta"), "conj.ADJ.Present": ("ADJ", "-", "-i"),
                    "conj.ADJ.Past": ("ADJ", "-", "-kaQta"), "conj.NAna.Present": ("NAna", "-", "-dearu"),
                    # Verb-form translations of adjectives start from the dictionary's stem
                    # (開k-), whatever form their family writes first.
                    "conj.ADJTAteck.Present": ("ADJTAteck", "k-", "i-teiru"),
                    "conj.ADJTAteck.Attributive": ("ADJTAteck", "k-", "i-teiru"),
                    "conj.ADJTAcw.Attributive": ("ADJTAcw", "w-", "Q-ta"),
                    "conj.ADJTAcw.Past": ("ADJTAcw", "w-", "Q-teita"),
                    "conj.ADJRUTAcr.Present": ("ADJRUTAcr", "r-", "r-u")}
        self.assertEqual({name: made[name] for name in expected}, expected)
        self.assertNotIn("conj..Present", made)

    def test_a_new_node_text_is_allowed_once_a_pattern_rewrites_it(self):
        rules = "rule s S -> S0\n  act 60\n"
        self.patterns('pattern nom ( jtext Nom_ga => jtext ga )\n', rules)
        cases = [("no pattern", "pattern x ( label S )\n"),
                 ("a pattern by prefix", "pattern x ( jtext Nom* => jtext ga )\n"),
                 ("an action elsewhere", "pattern x ( jtext Nom_ga => @+1 jtext ga )\n")]
        for label, text in cases:
            with self.subTest(label):
                with self.assertRaises(Exception) as caught:
                    self.patterns(text, rules)
                self.assertIn('conversion code 60 makes "Nom_ga", which no pattern rewrites', str(caught.exception))

    def test_bad_patterns_give_their_line(self):
        element = "( label NP ) "
        cases = [
            ("unknown condition", "pattern a ( frob x )\n", 1, 'unknown pattern condition "frob"'),
            ("unknown action", "pattern a ( label NP => frob )\n", 1, 'unknown pattern action "frob"'),
            ("relabel name", "pattern a ( label NP => relabel NPX )\n", 1, 'unknown category "NPX"'),
            ("label name", "pattern a ( label NPX )\n", 1, 'unknown category "NPX"'),
            ("ancestor name", "pattern a ( up \"NP VP* SX\" )\n", 1, 'unknown category "SX"'),
            ("filler ancestor name", "pattern a ( first NPX' )\n", 1, 'unknown category "NPX"'),
            ("collected ancestor name", "pattern a ( collect Q* ) ( common ) ( last QX )\n", 1,
             'unknown category "QX"'),
            ("setjcat name", "pattern a ( label NP => setjcat VCq )\n", 1, 'unknown Japanese category "VCq"'),
            ("jcat name", "pattern a ( jcat VCq )\n", 1, 'unknown Japanese category "VCq"'),
            ("semantic name", "pattern a ( sem zorble )\n", 1, 'unknown semantic category "zorble"'),
            ("semantic set name", "pattern a ( sem1 \"N human zorble\" )\n", 1, 'unknown semantic category "zorble"'),
            ("eighteen elements", "pattern a " + element * 18 + "\n", 1, "has 18 elements; a pattern has at most 17"),
            ("open element", "pattern a ( label NP\n", 1, 'an element without its ")"'),
            ("no element", "pattern a\n", 1, 'pattern "a" has no element'),
            ("stray word", "pattern a label NP\n", 1, 'expected an element "(" with its gap, not "label"'),
            ("repeat with actions", "pattern a " + element + "*( label N => relabel GONE )\n", 1,
             'an element of gap "*" captures no node and takes no actions'),
            ("paste in place", "pattern a ( label NP => paste 1 )\n", 1, "paste inserts its copy"),
            ("copy slot", "pattern a ( capture 6 )\n", 1, '"6" is not a copy slot (1 to 5)'),
            ("mark", "pattern a ( label NP => mark 7 )\n", 1, '"7" is not a mark (1 to 6)'),
            ("feature string", "pattern a ( fstr 3 S )\n", 1, '"3" is not a feature string (0 to 2)'),
            ("child count", "pattern a ( kids two )\n", 1, '"two" is not a child count'),
            ("operand missing", "pattern a ( label NP => inflect x )\n", 1, '"inflect" needs 2 operands'),
            ("bad target", "pattern a ( label NP => @left relabel GONE )\n", 1, '"@left" is not a target'),
            ("far target", "pattern a ( label NP => @+16 relabel GONE )\n", 1, "a distance runs from -16 to 15"),
            ("target alone", "pattern a ( label NP => relabel GONE @+1 )\n", 1,
             "a target or an insertion without its action"),
            ("both overlaps", "pattern a " + element + "&( label N )&\n", 1, "not both"),
            ("twice", "pattern a " + element + "\npattern a " + element + "\n", 2, 'pattern "a" is defined twice'),
            ("element first", element + "\n", 1, 'expected "pattern" or "conj", not "("'),
            ("conj form", "conj Presently ( label Present )\n", 1, 'no conjugation table has the form "Presently"'),
            ("conj twice", "conj Past ~( label Past )\nconj Past ~( label Past )\n", 2,
             'pattern "conj.VV.Past" is defined twice'),
            ("gate term", "pattern a when g5 " + element + "\n", 1, '"g5" is not a gate term'),
            ("gate value", "pattern a when g0=4 " + element + "\n", 1, "the gate has no bit for that setting"),
            ("gate style", "pattern a when style=20 " + element + "\n", 1, "the gate tests the values 21, 22, 23"),
            ("gate flag", "pattern a when flag35.0 " + element + "\n", 1, "flags are settings 30 to 34"),
            ("gate twice", "pattern a when g5=1 g5=2 " + element + "\n", 1, "names a setting that the gate already"),
            ("element line", "pattern a " + element + "\n  ( label N\n", 2, 'an element without its ")"'),
        ]
        self.assertRefusals(cases, self.patterns)
