"""Grammar rules of the transfer: items with their template records in preorder, actions
with their passes and reorderings, and the errors of bad rules."""

from grammarc.compiler import compile_grammar
from test.support import GrammarFolderTest

ART, GONE, N, NOM, NP, PRD, S, S0, VP, VT01 = 8, 21, 22, 25, 26, 604, 42, 43, 52, 54

FOUR_RULES = ("rule np NP -> ART N\n"
              "rule vp VP -> VT01 NP\n  act 1\n"
              "rule s0 S0 -> {NP'/2} NP {Nom} VP pref -2048\n"
              "rule s S -> S0 PRD\n")


class TransferRuleTest(GrammarFolderTest):
    def rules(self, text):
        self.replace_rules(text)
        return compile_grammar(self.path("grammar"))

    def test_items_and_templates_of_consecutive_rules_are_consecutive(self):
        transfer = self.rules(FOUR_RULES).transfer
        rows = transfer.rules[1:]
        self.assertEqual([(r.line, r.score, r.source.lhs.code) for r in rows],
                         [(1, 0, NP), (2, 0, VP), (4, 2048 * -1, S0), (5, 0, S)])
        self.assertEqual([r.items for r in rows], [(3, 1), (3, 4), (3, 7), (3, 10)])
        self.assertEqual([r.actions for r in rows], [(0, 1), (1, 1), (0, 2), (0, 2)])
        self.assertEqual(len(transfer.items) - 1, 12)
        # The subject's filler NP adopts the subject and the Nom node placed before VP.
        self.assertEqual(transfer.items[7:10], [(NP, 21, 1, 1), (VP, 21, 1, 2), (0, 0, 0, 3)])
        self.assertEqual(transfer.templates[1:], [(NP, 22, 2), (NOM, 21, 0)])
        self.assertEqual(transfer.actions[1:], [(1, 0)])

    def test_made_up_items_and_terminator_records(self):
        transfer = self.rules("rule r VP -> VT01 <t> {NP/1} <t4> {GONE}\n").transfer
        self.assertEqual(transfer.items[1:], [(VT01, 21, 0, 1), (0, 25, 0, 1), (0, 28, 1, 1), (0, 0, 1, 2)])
        self.assertEqual(transfer.templates[1:], [(NP, 21, 1), (GONE, 21, 0)])

    def test_actions_keep_their_passes_and_order_finds_its_code(self):
        transfer = self.rules("rule r S0 -> {NP'/2} NP {Nom} VP\n  order 2 1 ; act | 19@NP 30\n").transfer
        self.assertEqual(transfer.actions[1:], [(1, 0), (0xFFFF, 0), (19, NP), (30, 0)])

    def test_mode_makes_the_score_key_the_grammar_line_and_the_score_conditional(self):
        grammar = self.rules("rule r VP -> VT01 NP NP mode 49\nrule q VP -> VT01\n")
        self.assertEqual([row.line for row in grammar.transfer.rules[1:]], [49, 2])
        flags = {(r.result, r.grammar_rule): r.flags for r in grammar.analysis.rules[1:]}
        self.assertEqual(flags, {(VP, 1): 0x80, (15000, 1): 0, (VP, 2): 0})

    def test_bad_transfer_rules_give_their_line(self):
        head = "rule r NP -> ART N\n"
        cases = [
            ("adopts too many", "rule r NP -> ART {NP/3} N\n", 1,
             "the template {NP/3} adopts more nodes than follow it"),
            ("terminator adopts", "rule r NP -> ART N {NP/1}\n", 1, "the template {NP/1} adopts more nodes"),
            ("too many items", "rule r NP -> ART" + " <e>" * 14 + "\n", 1, "at most 15 items"),
            ("too many records", "rule r NP ->" + " {NP}" * 8 + " ART\n", 1,
             "an item has at most 7 template records"),
            ("child count", "rule r NP -> {NP/12} ART\n", 1, '"12" is not a child count (0 to 11)'),
            ("template syntax", "rule r NP -> {NP ART\n", 1, 'expected {KIND} or {KIND/COUNT}, not "{NP"'),
            ("template kind", "rule r NP -> {NPX} ART\n", 1, 'unknown category "NPX"'),
            ("pref", "rule r NP -> ART pref 40000\n", 1, '"40000" is not a preference (-32768 to 32767)'),
            ("unknown mode key", "rule r NP -> ART mode 77\n", 1, "no row of the mode table has the score key 77"),
            ("bad mode key", "rule r NP -> ART mode x\n", 1, '"x" is not a score key (0 to 32767)'),
            ("unknown code", head + "  act 2000\n", 2, "unknown conversion code 2000"),
            ("node-making code", head + "  act 60\n", 2, 'conversion code 60 makes "Nom_ga", which no pattern'),
            ("nine actions", head + "  act 1 | 1 1 1\n  act 1 1 1 1\n", 3, "at most 8 actions, the separator included"),
            ("target kind", head + "  act 1@XYZ\n", 2, 'unknown category "XYZ"'),
            ("no reordering", head + "  order 3 1\n", 2, "no conversion code takes 2 children in the order 3 1"),
            ("bad code", head + "  act one\n", 2, '"one" is not a conversion code'),
        ]
        self.assertRefusals(cases, self.rules)
