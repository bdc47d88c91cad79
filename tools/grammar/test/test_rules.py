"""Rules: their constraints and percolation programs in the pools, the analysis rules filed
by first child and key bit with their right-key lists, and the errors of bad rules."""

from grammarc.compiler import compile_grammar
from grammarc.emit import grammar_data_source
from test.support import GrammarFolderTest

ADJ, N, NP, PP, S, VP, VT01 = 3, 22, 26, 30, 42, 52, 54
XVP, XNP1, ATOM = 5, 6, 15


class RuleTest(GrammarFolderTest):
    def rules(self, text):
        self.replace_rules(text)
        return compile_grammar(self.path("grammar"))

    def test_a_rule_compiles_its_constraints_and_program(self):
        grammar = self.rules("rule vp.obj VP -> VT01 NP weight 0.5 from 1\n"
                             "  need 1:0 {tense=1|_} ; need 2:0 {num0=S}\n"
                             "  agree 1:0.agr 2:0.num0 => 0.agr ; copy 1:0>0\n")
        rule = grammar.analysis.rules[1]
        self.assertEqual((rule.flags, rule.start_word, rule.source.lhs.code, rule.first(), rule.second()),
                         (0, 1, VP, VT01, NP))
        self.assertEqual(rule.constraints, ((0, 0, 0), (1, 0, 0), (3, 0, 0)))
        self.assertEqual((rule.grammar_rule, rule.program, rule.weight), (1, (7, 1), 0.5))
        constraints = grammar.constraints.words()
        # tense is bits 2-3 of XVP; both values lack the code 2 bit. num0 is bits 0-1 of XNP1.
        self.assertEqual(constraints[4:10], [XVP | 0x200, 0x2000, 0, 0, 0, 0])
        self.assertEqual(constraints[12:19], [XNP1 | 0x300, 0x8000, 0, 0, 0x4000, 0, 0])
        # The copy comes first, then the agreement and the write of its result into agr.
        self.assertEqual(grammar.programs.words()[4:11], [0x2000, 0x1080, 0, 0, 0x4080, 0, VP])

    def test_options_mark_the_last_link_only_but_the_weight_every_link(self):
        grammar = self.rules("rule l NP -> N N N capsonly commalist weight 0.25 from 2\nrule u NP! -> N\n")
        marks = [(r.result, r.flags, r.comma_list, r.weight, r.start_word) for r in grammar.analysis.rules[1:]]
        self.assertEqual(marks, [(NP, 0x01, False, 1.0, 0), (15000, 0, False, 0.25, 2), (NP, 0x20, True, 0.25, 2)])
        source = grammar_data_source(grammar)
        self.assertIn("extern const BYTE kCommaListRules[] = {\n    0,\n    0,\n    0,\n    1,\n};", source)

    def test_slots_combine_into_the_result(self):
        grammar = self.rules("rule pp.same PP -> PP PP\n  same 1:0 2:0 => 0 ; meet 1:1 2:1 => 1\n"
                             "rule pp.atom PP -> PP\n  need 1:0 =\"about\"\n")
        self.assertEqual(grammar.programs.words()[4:8], [0x1180, 0x4000, 0x1121, 0x4020])
        self.assertEqual(grammar.analysis.rules[1].constraints[1], (1, 0, 0))
        self.assertEqual(grammar.constraints.words()[4:6], [ATOM | 0x100, 2])

    def test_selection_words_follow_the_percolation(self):
        grammar = self.rules("rule vp VP -> VT01 NP\n  sem 0 <- 1:0 ; restrict 1:1 2:0 ; copy 1:0>0\n"
                             "  attach 1:0 2:0 ; differ 1:2 2:3 ; sem 3 <- 2:1\n")
        self.assertEqual(grammar.analysis.rules[1].program, (6, 1))
        self.assertEqual(grammar.programs.words()[4:10], [0x2000, 0x2780, 0x1220, 0x1380, 0x1543, 0x37E1])

    def test_every_selection_operation_has_its_word(self):
        grammar = self.rules("rule vp VP -> VT01 NP\n  names 1:1 2:0 ; bind 1:0 2:1 ; merge 1:2 2:2\n"
                             "  distance 1:3 2:3 ; sem 2 <- temp ; place ; nonagent\n")
        self.assertEqual(grammar.programs.words()[4:11], [0x12A0, 0x1301, 0x1442, 0x14E3, 0x47C0, 0x5580, 0x5680])

    def test_a_feature_set_text_follows_the_programs_and_is_named_by_index(self):
        grammar = self.rules("rule a VP -> VT01 NP\n  semtext \"N human\" ; restrict 1:1 2:0\n"
                             "rule b VP -> VT01\n  sem 0 <- 1:0 ; semtext \"N human\"\n")
        words = grammar.programs.words()
        # Program a at index 1, program b at 2, the text after them at 3.
        self.assertEqual(words[4:8], [0x5600, 3, 0x1220, 0])
        self.assertEqual(words[8:11], [0x2780, 0x5600, 3])
        data = b"".join(w.to_bytes(2, "little") for w in words[12:16])
        self.assertEqual(data, b"N human\0")
        self.assertEqual([r.program for r in grammar.analysis.rules[1:]], [(3, 2), (3, 1)])  # b has one child and is filed first

    def test_a_split_rule_carries_the_feature_sets_its_later_links_compare(self):
        grammar = self.rules("rule n NP -> N\n"
                             "rule r VP -> VT01 NP NP\n  restrict 1:1 2:0 ; restrict 1:2 3:0 ; attach 2:1 3:1\n"
                             "  sem 0 <- 1:0 ; sem 1 <- 3:1 ; bind 1:2 3:3 ; sem 2 <- temp ; semtext \"N\"\n")
        self.assertEqual(self.links(grammar), [
            (NP, N, 0, 1, ((0, 0, 0),) * 3, []),
            # The last link finds child 1's sets 0 and 2 and child 2's set 1 where the first
            # carried them, in order; it compares, copies and runs the operations on the result.
            (VP, 15000, NP, 2, ((0, 0, 0),) * 3,
             [0x1220, 0x13C1, 0x2780, 0x37A1, 0x1323, 0x47C0, 0x5600, 4]),
            # The first link carries them into the transient's sets 0 to 2 and compares its
            # two children.
            (15000, VT01, NP, 2, ((0, 0, 0),) * 3, [0x2780, 0x27A2, 0x37C1, 0x1220]),
        ])

    def test_rules_are_filed_by_first_child_and_key_bit(self):
        grammar = self.rules("rule a NP -> N\nrule b NP -> N? PP\nrule c NP -> N ADJ!\n"
                             "rule d NP! -> N!\nrule e NP -> N PP\n")
        analysis = grammar.analysis
        self.assertEqual([(r.source.name, r.first_bit) for r in analysis.rules[1:]],
                         [("a", 0), ("c", 0), ("b", 0), ("e", 0), ("d", 1), ("b", 1)])
        self.assertEqual([r.grammar_rule for r in analysis.rules[1:]], [1, 3, 2, 5, 4, 2])
        self.assertEqual(analysis.rules[5].flags, 1)
        self.assertEqual(analysis.index[N], (1, 1, 3, 1, 1, 1, 4))
        self.assertEqual(analysis.right_keys, [(0xFFFF, 0), (ADJ * 2 + 1, 1), (PP * 2, 2), (0xFFFF, 0),
                                               (PP * 2, 1), (0xFFFF, 0)])
        self.assertEqual(len(analysis.index), PP + 1)
        self.assertEqual(analysis.index[NP], (0,) * 7)

    def links(self, grammar):
        return [(r.result, r.first(), r.second(), r.grammar_rule, r.constraints,
                 grammar.programs.words()[4 * r.program[1]:4 * r.program[1] + r.program[0]])
                for r in sorted(grammar.analysis.rules[1:], key=lambda r: r.result)]

    def test_a_rule_of_three_children_is_split_from_the_left(self):
        grammar = self.rules("rule n NP -> N\n"
                             "rule r VP -> VT01 NP NP weight 2\n  need 3:0 {num0=S}\n"
                             "  copy 1:0>0 ; agree 1:0.agr 3:0.num0 => 0.agr ; agree 1:0.agr 2:0.num0\n")
        self.assertEqual(self.links(grammar), [
            (NP, N, 0, 1, ((0, 0, 0),) * 3, []),
            # The verb's slot is carried in the transient's slot 0; the agreement of the
            # first two children is tested where the second enters.
            (VP, 15000, NP, 2, ((0, 0, 0), (0, 0, 0), (1, 0, 0)), [0x2000, 0x1080, 0, 0, 0x4080, 0, VP]),
            (15000, VT01, NP, 2, ((0, 0, 0),) * 3, [0x2000, 0x1080, 0, 0]),
        ])
        weights = {r.result: r.weight for r in grammar.analysis.rules[1:]}
        self.assertEqual((weights[VP], weights[15000]), (2.0, 2.0))
        self.assertEqual(grammar.analysis.index[15000][:3], (3, 0, 1))
        self.assertEqual(len(grammar.analysis.index), 15001)

    def test_a_rule_of_four_children_carries_the_slots_later_links_read(self):
        grammar = self.rules("rule r VP -> VT01 NP NP NP\n"
                             "  copy 1:0>0 ; agree 2:0.num0 4:0.num0 ; agree 1:0.agr 3:0.num0\n")
        self.assertEqual(self.links(grammar), [
            (VP, 15001, NP, 1, ((0, 0, 0),) * 3, [0x2000, 0x10A0, 0, 0]),
            (15000, VT01, NP, 1, ((0, 0, 0),) * 3, [0x2000, 0x3020]),
            (15001, 15000, NP, 1, ((0, 0, 0),) * 3, [0x2000, 0x2021, 0x1080, 0, 0]),
        ])

    def test_bad_rules_give_their_line(self):
        head = "rule r NP -> N PP\n"
        cases = [
            ("unknown category", "rule r NP -> NX\n", 1, 'unknown category "NX"'),
            ("sentence with key bit", "rule r S! -> S0\n", 1, "a rule that builds S leaves the key bit clear"),
            ("no child", "rule r NP -> weight 2\n", 1, "a rule needs a child"),
            ("bad start word", "rule r NP -> N from 5\n", 1, '"5" is not a start word (0 to 4)'),
            ("unknown option", "rule r NP -> N PP weight 1 fast\n", 1, 'unknown rule option "fast"'),
            ("bad weight", "rule r NP -> N weight heavy\n", 1, '"heavy" is not a weight'),
            ("twice", head + "rule r NP -> N\n", 2, 'rule "r" is defined twice'),
            ("before a rule", "need 1:0 {num0=S}\n", 1, '"need" before the first rule'),
            ("unknown statement", head + "  frob 1:0\n", 2, 'unknown rule statement "frob"'),
            ("atom on fields", head + '  need 1:0 ="about"\n', 2, "an atom constraint on a slot that holds no atom"),
            ("unknown atom", head + '  need 2:0 ="zzz"\n', 2, 'unknown atom "zzz"'),
            ("set on an atom", head + "  need 2:0 {a=1}\n", 2, "a value set on a slot without fields"),
            ("no such child", head + "  need 3:0 {num0=S}\n", 2, '"3" is not a child (1 to 2)'),
            ("inexpressible", head + "  need 1:0 {num0=S|P}\n", 2, 'the values S|P of "num0" cannot be told'),
            ("constrained twice", head + "  need 1:0 {num0=S} ; need 1:0 {num1=S}\n", 2,
             "slot 1:0 is constrained twice"),
            ("copy across types", head + "  copy 2:1>0\n", 2, "slot 0 of NP is not of the type of 2:1"),
            ("one-bit agreement", "rule r VP -> VT01 NP\n  agree 1:0.agr 2:0.count\n", 2,
             '"count" has fewer than the two bits that agreement reads'),
            ("agreement backwards", "rule r VP -> VT01 NP\n  agree 2:0.num0 1:0.agr\n", 2,
             "the first operand is a slot of an earlier child than the second"),
            ("agreement of one child", "rule r VP -> VT01\n  agree 1:0.agr 1:0.agr\n", 2,
             "only a rule of two or more children combines slots"),
            ("same across types", "rule r VP -> VT01 NP\n  same 1:0 2:0 => 0\n", 2,
             "same takes two slots of the type of the result's slot 0"),
            ("four carried slots", "rule r VP -> VT01 NP NP NP\n  agree 1:0.agr 4:0.num0 ;"
             " agree 2:0.num0 4:0.num0 ; agree 3:0.num0 4:0.num0 ; agree 2:2.f0 4:2.f0\n", 1,
             "the rule needs 4 slots carried past child 3; a transient carries 3"),
            ("result before the last link", "rule r VP -> VT01 NP NP\n  agree 1:0.agr 2:0.num0 => 0.agr\n", 2,
             "a result is written on the last link only"),
            ("temporary set before the last link", "rule r VP -> VT01 NP NP\n  copy 1:0>0\n  bind 1:0 2:0\n"
             "  sem 0 <- temp\n", 4, "the temporary set is copied before a comparison of the last child writes it"),
            ("temporary set before it is written", "rule r VP -> VT01 NP\n  sem 0 <- temp ; attach 1:0 2:0\n", 2,
             "the temporary set is copied before a comparison of the last child writes it"),
            ("five carried sets", "rule r VP -> VT01 NP NP NP\n  restrict 1:0 4:0 ; restrict 1:1 4:0 ;"
             " restrict 1:2 4:0 ; restrict 2:0 4:0 ; restrict 3:3 4:0\n", 1,
             "the rule needs 5 feature sets carried past child 3; a transient carries 4"),
            ("semtext unknown", "rule r VP -> VT01 NP\n  semtext \"N human zorble\"\n", 2,
             'unknown semantic category "zorble"'),
            ("semtext unquoted", "rule r VP -> VT01 NP\n  semtext N human\n", 2, 'semtext "FEATURE SET TEXT"'),
            ("semtext codes", "rule r VP -> VT01 NP\n  semtext \"SUBJ " + "human " * 11 + "\"\n", 2,
             "a feature set keeps 10 semantic categories"),
            ("semtext names", "rule r VP -> VT01 NP\n" + r'  semtext "N \"a\" \"b\" \"c\""', 2,
             "a feature set keeps 2 names"),
            ("semtext long name", "rule r VP -> VT01 NP\n" + r'  semtext "N \"abcdefghijk\""', 2,
             "is quoted and at most 10 characters"),
            ("place with operands", "rule r VP -> VT01 NP\n  place 1:0\n", 2, '"place" takes no operands'),
            ("set number", "rule r VP -> VT01 NP\n  sem 4 <- 1:0\n", 2, '"4" is not a feature set (0 to 3)'),
            ("restrict backwards", "rule r VP -> VT01 NP\n  restrict 2:0 1:1\n", 2,
             "restrict compares a set of an earlier child with one of a later child"),
            ("sem syntax", "rule r VP -> VT01 NP\n  sem 0 1:0\n", 2, "sem SET <- CHILD:SET"),
            ("output type", "rule r PP -> PP\n  out 0 {a=1}\n", 2, "a value set on a slot without fields"),
        ]
        self.assertRefusals(cases, self.rules)
