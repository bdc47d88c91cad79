/*
 * Checks the steps that turn a parse tree into one in Japanese order. RuleTables installs small
 * hand-written grammars, Named() and Ruled() build trees, and Names() prints a tree so that a test
 * can compare it as one string. ApplyGrammarRules adds and nests constituents, PlaceholderStage
 * moves phrases into the slots this leaves, and ApplyRuleActions reorders children; they change
 * the tree in place and are run in that order. The grammar tables are shared state, so a
 * RuleTables must be alive while a tree using the tests' own names or rules is processed or
 * printed.
 */
#include "engine/enja/core/transfer/GrammarMachine.h"
#include "engine/enja/core/shared/CoreDiagnostics.h"
#include "engine/enja/core/test/ParseTreeFixture.h"
#include "engine/enja/core/test/TreeBuilding.h"
#include "engine/enja/core/transfer/PlaceholderStage.h"
#include "engine/enja/core/transfer/RuleActions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace enja::test {
namespace {

// The built-in grammar's category names and a few of these tests' own after them.
const std::vector<const char*>& TestNames()
{
    // Built on first use, because kN1Rule and kVpqRule look up codes during static initialisation.
    // The tests' own names go at the end, so each built-in name keeps its index, which is its
    // category code.
    static const std::vector<const char*> names = [] {
        const auto builtIn = BuiltInGrammarTables().categoryNames;
        std::vector<const char*> all(builtIn.begin(), builtIn.end());
        for (const char* own : {"COMPADJ", "5AttrAdj", "5Passive", "@TEMPAUX1", "@SMALLS", "@TEMPNOR"})
            all.push_back(own);
        return all;
    }();
    return names;
}

// An unknown name fails the running test and gives 0, so a typing mistake shows up as a failure
// naming the label. Entries without a name are skipped.
int Code(const char* name)
{
    const auto& names = TestNames();
    for (std::size_t code = 0; code < names.size(); ++code)
        if (names[code] && std::string_view(names[code]) == name)
            return static_cast<int>(code);
    ADD_FAILURE() << name;
    return 0;
}

// In the cases below, a labelled item with operation 21 or 22 stands for a child the node already
// has. Operations 25, 26 and 28 add <t>, <t2> and <t4>, operation 23 leaves a GONE node, and 0
// ends the rule.
struct ItemSpec {
    const char* label; // null for a made-up constituent or the terminator
    BYTE operation;
    std::vector<TemplateRecord> records;
};

TemplateRecord Record(const char* kind, BYTE childCount, BYTE mark = 21)
{
    // The mark comes before the child count in the table's record, the reverse of this function's
    // parameters.
    return {static_cast<DWORD>(Code(kind)), mark, childCount};
}

// Grammar rules written as their items, over the built-in names and classes; installed
// while the fixture lives. Rule numbers start at 1.
class RuleTables {
public:
    explicit RuleTables(const std::vector<std::vector<ItemSpec>>& rules) : set_(BuiltInGrammarTables())
    {
        // Index 0 of each table is a filler, so the first rule gets number 1 and its items and
        // records start at index 1 as well.
        rules_.resize(1);
        items_.resize(1);
        records_.resize(1);
        for (const auto& rule : rules) {
            GrammarRule record;
            // The line number is derived from the rule number: rule 1 gets 101, which is the
            // number the logging test expects.
            record.grammarLine = static_cast<WORD>(100 + rules_.size());
            record.itemCount = static_cast<WORD>(rule.size());
            // Items and records of all rules lie end to end, and a rule or item finds its own by
            // first index and count. For kN1Rule alone that is first item 1 with 5 items, the
            // terminator included; the COMPADJ record is at 1 and the 5AttrAdj record at 2.
            record.firstItem = static_cast<DWORD>(items_.size());
            for (const ItemSpec& item : rule) {
                items_.push_back({static_cast<WORD>(item.label ? Code(item.label) : 0), item.operation,
                                  static_cast<BYTE>(item.records.size()), static_cast<WORD>(records_.size())});
                records_.insert(records_.end(), item.records.begin(), item.records.end());
            }
            rules_.push_back(record);
        }
        Install();
    }
    ~RuleTables() { InstallGrammarTables(BuiltInGrammarTables()); }
    // A copy's destructor would bring back the built-in tables while the other object is still in
    // use.
    RuleTables(const RuleTables&) = delete;
    RuleTables& operator=(const RuleTables&) = delete;

    // A test that edits the vectors calls this again before it applies any rules, so that the
    // installed set matches the edited tables and their sizes.
    void Install()
    {
        set_.grammarRules = rules_;
        set_.ruleItems = items_;
        set_.templateRecords = records_;
        set_.ruleActions = actions_;
        set_.categoryNames = TestNames();
        InstallGrammarTables(set_);
    }

    std::vector<GrammarRule> rules_;
    std::vector<RuleItem> items_;
    std::vector<TemplateRecord> records_;
    std::vector<RuleAction> actions_;

private:
    GrammarTableSet set_;
};

// A node of a named kind; ids are kept in the last-word field.
ParseNode* Named(const char* kind, WORD id, std::vector<ParseNode*> children = {})
{
    return MakeNode(Code(kind), id, std::move(children));
}

ParseNode* Ruled(const char* kind, WORD rule, WORD id, std::vector<ParseNode*> children)
{
    ParseNode* node = Named(kind, id, std::move(children));
    // The number is an index into the installed rules; 0xFFFF stands for no rule in the tests
    // below.
    node->ruleNumber = rule;
    return node;
}

// A tree as its kinds' names, with the ids of nodes that have one.
std::string Names(const ParseNode* node)
{
    std::string text;
    for (; node; node = node->Next()) {
        if (!text.empty())
            text += " ";
        const char* name = GrammarTables().CategoryName(node->kind);
        text += name ? name : std::to_string(node->kind);
        // The id follows the name directly, so N22 is an N2 with id 2 and CL_than33 is a CL_than3
        // with id 3. Id 0 is not printed.
        if (node->lastWord != 0)
            text += std::to_string(node->lastWord);
        if (node->FirstChild())
            text += "(" + Names(node->FirstChild()) + ")";
        // A "!" marks a next sibling whose back link does not lead here. No expected text contains
        // one, so each comparison of shapes checks the links between siblings too.
        if (node->Next() && node->Next()->BackLink() != node)
            text += "!";
    }
    return text;
}

// An item's records come before its constituent, and each record takes as many of the following
// constituents as its count says. The sequence here is COMPADJ(3), ADJP, <t2>, 5AttrAdj(0), N2,
// CL_than3, so COMPADJ takes ADJP, <t2> and 5AttrAdj, while N2 and CL_than3 stay directly under
// the parent.
const std::vector<ItemSpec> kN1Rule = {{"ADJP", 22, {Record("COMPADJ", 3)}},
                                       {nullptr, 26, {}},
                                       {"N2", 21, {Record("5AttrAdj", 0)}},
                                       {"CL_than3", 21, {}},
                                       {nullptr, 0, {}}};
// Two records on one item nest. The outer VP(2) takes the inner VP(3) and 5Passive; the inner one
// takes VT20, the NP around <t>, and <t4>. The terminator's record comes last in the sequence,
// which is how 5Passive ends up at the end.
const std::vector<ItemSpec> kVpqRule = {{"XBE", 21, {Record("AUX", 1)}},
                                        {"VT20", 21, {Record("VP", 2), Record("VP", 3)}},
                                        {nullptr, 25, {Record("NP", 1)}},
                                        {nullptr, 28, {}},
                                        {nullptr, 0, {Record("5Passive", 0)}}};

TEST(GrammarMachine, RulesAddTheirMadeUpConstituentsAndNestByTheirTemplates)
{
    struct Case {
        const char* name;
        std::vector<std::vector<ItemSpec>> rules;
        std::function<ParseNode*()> tree;
        std::string shape;
    };
    // A rule is applied only if the node has exactly as many children as the rule has found
    // constituents; one too few or too many leaves the node as it was. A skipped item is not
    // counted, so NP alone satisfies the rule of NP and a skipped VP. A record that runs out of
    // constituents is filled up with GONE nodes.
    const std::vector<Case> cases = {
        {"a comparative noun", {kN1Rule},
         [] { return Ruled("N1", 1, 0, {Named("ADJP", 1), Named("N2", 2), Named("CL_than3", 3)}); },
         "N1(COMPADJ(ADJP1 <t2> 5AttrAdj) N22 CL_than33)"},
        {"a passive question", {kVpqRule}, [] { return Ruled("VPQ", 1, 0, {Named("XBE", 1), Named("VT20", 2)}); },
         "VPQ(AUX(XBE1) VP(VP(VT202 NP(<t>) <t4>) 5Passive))"},
        {"found constituents without records keep their order",
         {{{"NP", 21, {}}, {"VP", 21, {}}, {nullptr, 0, {}}}},
         [] { return Ruled("S0", 1, 0, {Named("NP", 1), Named("VP", 2)}); }, "S0(NP1 VP2)"},
        {"children first, then the parent",
         {{{"NP", 21, {}}, {"VP", 21, {Record("AUX", 1)}}, {nullptr, 0, {}}}, {{"NP", 21, {Record("N1", 1)}}, {nullptr, 0, {}}}},
         [] { return Ruled("S0", 1, 0, {Named("NP", 1), Ruled("VP", 2, 2, {Named("NP", 3)})}); },
         "S0(NP1 AUX(VP2(N1(NP3))))"},
        {"a skipped item leaves a GONE node in its place",
         {{{"NP", 21, {}}, {"VP", 23, {}}, {nullptr, 0, {}}}}, [] { return Ruled("S0", 1, 0, {Named("NP", 1)}); },
         "S0(NP1 GONE)"},
        {"a terminator record adopts GONE nodes", {{{"NP", 21, {}}, {nullptr, 0, {Record("VP", 2)}}}},
         [] { return Ruled("S0", 1, 0, {Named("NP", 1)}); }, "S0(NP1 VP(GONE GONE))"},
        {"no rule", {kN1Rule}, [] { return Ruled("N1", 0xFFFF, 0, {Named("ADJP", 1), Named("N2", 2)}); },
         "N1(ADJP1 N22)"},
        {"a rule past the table", {kN1Rule}, [] { return Ruled("N1", 2, 0, {Named("ADJP", 1), Named("N2", 2)}); },
         "N1(ADJP1 N22)"},
        {"fewer children than found constituents", {kN1Rule},
         [] { return Ruled("N1", 1, 0, {Named("ADJP", 1), Named("N2", 2)}); }, "N1(ADJP1 N22)"},
        {"more children than found constituents", {kN1Rule},
         [] {
             return Ruled("N1", 1, 0, {Named("ADJP", 1), Named("N2", 2), Named("CL_than3", 3), Named("NP", 4)});
         },
         "N1(ADJP1 N22 CL_than33 NP4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tables are installed before the tree is built and outlive it, and each case gets a
        // fresh pair because the rules rewrite the tree.
        RuleTables tables(c.rules);
        ParseTree tree(c.tree());
        ApplyGrammarRules(tree.get());
        EXPECT_EQ(Names(tree.get()), c.shape);
    }
}

TEST(GrammarMachine, IndexesPastTheTablesLeaveTheNodeAsItIs)
{
    struct Case {
        const char* name;
        std::function<void(RuleTables&)> spoil;
    };
    // Each change makes one index or count of rule 1 disagree with its table, which holds 6 items
    // and 3 records with the fillers. The whole rule is then dropped: even a bad record range on
    // the first item leaves no half-built COMPADJ behind.
    const std::vector<Case> cases = {
        {"items past the item table", [](RuleTables& t) { t.rules_[1].firstItem = 1000; }},
        {"more items than the table holds", [](RuleTables& t) { t.rules_[1].itemCount = 60; }},
        {"no items", [](RuleTables& t) { t.rules_[1].itemCount = 0; }},
        {"records past the record table", [](RuleTables& t) { t.items_[1].firstRecord = 900; }},
        {"more records than the table holds", [](RuleTables& t) { t.items_[1].recordCount = 200; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuleTables tables({kN1Rule});
        c.spoil(tables);
        tables.Install();
        ParseTree tree(Ruled("N1", 1, 0, {Named("ADJP", 1), Named("N2", 2), Named("CL_than3", 3)}));
        ApplyGrammarRules(tree.get());
        EXPECT_EQ(Names(tree.get()), "N1(ADJP1 N22 CL_than33)");
    }
}

TEST(GrammarMachine, TransientAndTemporaryNodesGiveWayToTheirChildren)
{
    RuleTables tables({});
    ParseTree tree(MakeNode(15000, 0,
                            {MakeNode(15001, 1, {Named("NP", 2), MakeNode(15002, 3, {Named("VP", 4)})}),
                             MakeNode(15003, 5), Named("@TEMPAUX1", 6, {Named("AUX", 7), Named("ADV", 8)}),
                             Named("@SMALLS", 9), Named("S0", 10, {Named("@TEMPNOR", 11, {Named("NP", 12)})})}));
    // The first step dissolves the nodes of kinds 15001 to 15003, nested ones included: children
    // move up in order, and the childless 15003 vanishes. The root keeps its kind 15000. Kinds
    // with @ names are left for GrammarStage, which treats them the same way and so drops the
    // childless @SMALLS.
    EXPECT_TRUE(FlattenTransientNodes(tree.get()));
    EXPECT_EQ(Names(tree.get()), "15000(NP2 VP4 @TEMPAUX16(AUX7 ADV8) @SMALLS9 S010(@TEMPNOR11(NP12)))");
    EXPECT_TRUE(GrammarStage(tree.get()));
    EXPECT_EQ(Names(tree.get()), "15000(NP2 VP4 AUX7 ADV8 S010(NP12))");
}

TEST(GrammarMachine, MadeNounPhrasesLiftTheFirstEntitySetOfANounPhraseChild)
{
    RuleTables tables({});
    const auto set = [](BYTE flags, SHORT code, const char* name) {
        FeatureSet s;
        s.flags = flags;
        s.codes[0] = code;
        FeatureSet::SetName(s.firstName, name);
        return s;
    };
    ParseNode* plain = Named("N", 1);
    // With flags 0 this set is passed over, although it belongs to the first child of target.
    plain->features[0] = set(0, 5, "plain");
    ParseNode* inner = Named("NP", 2, {Named("N", 3)});
    // This node has no set of its own at first. It must take 7 from its child before target is
    // handled; with the parent first, target would find nothing here and take 9 from second.
    inner->flags = ParseNode::kMadeByTransfer;
    inner->FirstChild()->features[0] = set(2, 7, "inner");
    ParseNode* second = Named("NP", 4);
    second->features[0] = set(2, 9, "second");
    ParseNode* target = Named("NP", 5, {plain, inner, second});
    target->flags = ParseNode::kMadeByTransfer;
    // Not marked as made by the transfer, so the set of its child is not lifted.
    ParseNode* untouched = Named("NP", 6, {Named("N", 7)});
    untouched->FirstChild()->features[0] = set(2, 11, "kept");
    ParseTree tree(Named("S", 0, {target, untouched}));
    LiftNounFeatures(*tree);
    EXPECT_EQ(inner->features[0].codes[0], 7); // from its own child, first
    EXPECT_EQ(target->features[0].codes[0], 7);
    EXPECT_EQ(FeatureSet::NameText(target->features[0].firstName), "inner");
    EXPECT_EQ(target->features[0].SlotFlags(), 2);
    EXPECT_EQ(untouched->features[0].codes[0], 0);
}

ParseNode* Made(ParseNode* node)
{
    // The flag is added to those already set, so a node can be both made and movable.
    node->flags |= ParseNode::kMadeByTransfer;
    return node;
}

ParseNode* Movable(ParseNode* node)
{
    node->flags |= ParseNode::kMovableFiller;
    return node;
}

TEST(GrammarMachine, PlaceholdersAreFilledFromTheTree)
{
    struct Case {
        const char* name;
        std::function<ParseNode*()> tree;
        std::string shape;
    };
    // A slot is replaced by the phrase that fills it, and the phrase leaves its old place. Where a
    // fronted phrase moves into <e>, a new RCOMP or QCOMP node keeps its position, depending on
    // whether the clause is an RC1 or a Q1. A slot without a suitable phrase stays in the tree,
    // and the stage still returns true.
    const std::vector<Case> cases = {
        {"<t4> takes the made S1 after an ancestor",
         [] {
             // The S1 is a sibling of VPQ, an ancestor of the slot, not of the slot itself. It
             // also needs the made flag, as the next case shows.
             return Named("S", 0, {Named("VPQ", 1, {Named("VP", 2, {Named("<t4>", 0)})}), Made(Named("S1", 3)),
                                   Named("PRD", 4)});
         },
         "S(VPQ1(VP2(S13)) PRD4)"},
        {"<t4> without a made S1 stays",
         [] { return Named("S", 0, {Named("VP", 2, {Named("<t4>", 0)}), Named("S1", 3)}); },
         "S(VP2(<t4>) S13)"},
        {"<e> takes the fronted phrase of a relative clause",
         [] {
             return Named("RC1", 0, {Named("NP", 1), Named("S0", 2, {Named("NP", 3), Named("VP", 4, {Named("VT01", 5), Named("<e>", 0)})})});
         },
         "RC1(RCOMP S02(NP3 VP4(VT015 NP1)))"},
        {"<e> of a question leaves a QCOMP",
         [] { return Named("Q1", 0, {Named("NP", 1), Named("S0", 2, {Named("VP", 4, {Named("<e>", 0)})})}); },
         "Q1(QCOMP S02(VP4(NP1)))"},
        {"<e> stays when nothing was fronted",
         [] { return Named("RC1", 0, {Named("AUX", 1), Named("S0", 2, {Named("<e>", 0)})}); },
         "RC1(AUX1 S02(<e>))"},
        {"<e> goes to the innermost clause that fronted a phrase",
         [] {
             // Both clauses have a fronted NP, and the slot lies below both. The inner RC1 gives
             // up NP 6, and the outer Q1 keeps NP 1 without a QCOMP.
             ParseNode* relative = Named("RC1", 5, {Named("NP", 6), Named("S0", 7, {Named("<e>", 0)})});
             return Named("Q1", 0, {Named("NP", 1), Named("S0", 2, {Named("VP", 4, {relative})})});
         },
         "Q1(NP1 S02(VP4(RC15(RCOMP S07(NP6)))))"},
        {"each gap of the sentence takes the phrase of its own clause",
         [] {
             // Two questions side by side are each handled on their own: the first slot gets NP 2
             // and the second gets ADVP 6.
             ParseNode* object =
                 Named("Q1", 1, {Named("NP", 2), Named("Q0/", 3, {Named("VP/", 4, {Named("<e>", 0)})})});
             ParseNode* adverb =
                 Named("Q1", 5, {Named("ADVP", 6), Named("Q0/C", 7, {Named("VP/C", 8, {Named("<e>", 0)})})});
             return Named("S", 0, {object, adverb});
         },
         "S(Q11(QCOMP Q0/3(VP/4(NP2))) Q15(QCOMP Q0/C7(VP/C8(ADVP6))))"},
        {"<e> stays when the inner clause does not follow the fronted phrase",
         [] { return Named("Q1", 0, {Named("NP", 1), Named("CMA", 2), Named("S0/", 3, {Named("<e>", 0)})}); },
         "Q1(NP1 CMA2 S0/3(<e>))"},
        {"<e> stays when the fronted word is no phrase",
         [] { return Named("Q1", 0, {Named("WHQ", 1), Named("Q0/", 2, {Named("VP/", 3, {Named("<e>", 0)})})}); },
         "Q1(WHQ1 Q0/2(VP/3(<e>)))"},
        {"<t2> takes a movable comparison clause and <t3> an auxiliary",
         [] {
             // The comparison clause must carry the movable flag to fill <t2>, while the AUX fills
             // <t3> without it. Both leave the end of N1, so only N2 remains beside COMPADJ.
             return Named("N1", 0, {Made(Named("COMPADJ", 0, {Named("ADJP", 1), Named("<t2>", 0), Named("<t3>", 0)})),
                                    Named("N2", 2), Movable(Named("CL_than3", 3)), Named("AUX", 4)});
         },
         "N1(COMPADJ(ADJP1 CL_than33 AUX4) N22)"},
        {"only the last <t2> is filled",
         [] {
             return Named("N1", 0, {Named("<t2>", 5), Made(Named("COMPADJ", 0, {Named("<t2>", 6)})),
                                    Movable(Named("CL_than3", 3))});
         },
         "N1(<t2>5 COMPADJ(CL_than33))"},
        {"slots below a node not made by the transfer are not searched",
         [] { return Named("N1", 0, {Named("COMPADJ", 0, {Named("<t2>", 6)}), Movable(Named("CL_than3", 3))}); },
         "N1(COMPADJ(<t2>6) CL_than33)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuleTables tables({});
        ParseTree tree(c.tree());
        EXPECT_TRUE(PlaceholderStage(tree.get()));
        EXPECT_EQ(Names(tree.get()), c.shape);
    }
}

TEST(GrammarMachine, AnUnfilledSlotIsLoggedWithItsGrammarLine)
{
    RuleTables tables({kN1Rule});
    // The log is shared state, so entries left by earlier tests would upset the count of one
    // below.
    ClearCoreDiagnostics();
    // CL_than3 is not movable here, so the <t2> that rule 1 adds stays empty. The log names it
    // with the rule's grammar line, 100 + 1.
    ParseTree tree(Ruled("N1", 1, 0, {Named("ADJP", 1), Named("N2", 2), Named("CL_than3", 3)}));
    ApplyGrammarRules(tree.get());
    PlaceholderStage(tree.get());
    EXPECT_EQ(Names(tree.get()), "N1(COMPADJ(ADJP1 <t2> 5AttrAdj) N22 CL_than33)");
    const std::vector<CoreDiagnostic> log = CoreDiagnostics();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "nothing to fill <t2> (grammar line 101)");
    EXPECT_EQ(log[0].brief, "<t2>, 101");

    // The same tree with a movable clause fills the slot. The search enters COMPADJ because nodes
    // added by a rule count as made by the transfer.
    ParseTree moved(Ruled("N1", 1, 0, {Named("ADJP", 1), Named("N2", 2), Movable(Named("CL_than3", 3))}));
    ApplyGrammarRules(moved.get());
    PlaceholderStage(moved.get());
    EXPECT_EQ(Names(moved.get()), "N1(COMPADJ(ADJP1 CL_than33 5AttrAdj) N22)");
}

TEST(GrammarMachine, PathToFirstOfKindListsTheEnteredNodes)
{
    RuleTables tables({});
    ParseTree tree(Named("S", 0, {Named("NP", 1, {Named("N", 2)}), Named("VP", 3, {Named("VT01", 4), Named("NP", 5, {Named("<e>", 6)})})}));
    const auto ids = [](const std::vector<ParseNode*>& path) {
        std::vector<WORD> out;
        for (const ParseNode* node : path)
            out.push_back(node->lastWord);
        return out;
    };
    // The path runs from the root to the node found, both included. Branches that were searched in
    // vain leave no trace: NP 1 and N 2 come before the slot but are not listed. A root of the
    // wanted kind gives a path of one, and a kind not in the tree gives an empty path.
    EXPECT_EQ(ids(PathToFirstOfKind(tree.get(), Code("<e>"))), (std::vector<WORD>{0, 3, 5, 6}));
    EXPECT_EQ(ids(PathToFirstOfKind(tree.get(), Code("S"))), (std::vector<WORD>{0}));
    EXPECT_EQ(ids(PathToFirstOfKind(tree.get(), Code("N"))), (std::vector<WORD>{0, 1, 2}));
    EXPECT_TRUE(PathToFirstOfKind(tree.get(), Code("AUX")).empty());
}

TEST(GrammarMachine, RuleActionsComeFromTheInstalledTables)
{
    RuleTables tables({{{"NP", 21, {}}, {"VP", 21, {}}, {nullptr, 0, {}}}, {{"NP", 21, {}}, {"VP", 21, {}}, {nullptr, 0, {}}}});
    // Index 0 is a filler here too. The action at index 1 puts the second child in front of the
    // first.
    tables.actions_ = {{}, {1, 0}};
    tables.rules_[1].firstAction = 1;
    tables.rules_[1].actionCount = 1;
    tables.rules_[2].firstAction = 1;
    // Five actions from index 1 do not fit a table of two, so none is carried out, not even the
    // valid one at index 1. Rule 3 does not exist, and its tree keeps its order as well.
    tables.rules_[2].actionCount = 5; // past the table
    tables.Install();
    for (const WORD rule : {1, 2, 3}) {
        SCOPED_TRACE(rule);
        ParseTree tree(Ruled("S0", rule, 0, {Named("NP", 1), Named("VP", 2)}));
        ApplyGrammarRules(tree.get());
        ApplyRuleActions(tree.get(), 0, InstalledRuleActions, {});
        EXPECT_EQ(Names(tree.get()), rule == 1 ? "S0(VP2 NP1)" : "S0(NP1 VP2)");
    }
}

TEST(GrammarMachine, ATreeFromAParseTakesJapaneseOrder)
{
    ParseTreeFixture fixture;
    fixture.Word("boy", kN, "S", {"shoUneN", 134});
    fixture.Word("book", kN, "S", {"hoN", 134});
    fixture.Word("reads", kVt, "S", {"yom-", 170});
    // The words and rules must be in place before Parse() runs, since the tree is built from the
    // chart it returns.
    fixture.InstallObjectFirstRules();

    const auto context = fixture.Parse({"the", "boy", "reads", "a", "book", "."});
    ParseTree tree = ParseTreeBuilder(*context).Build();
    ASSERT_TRUE(tree);
    // The order matters: transient nodes go first so that rules see their real children, slots are
    // filled once the rules have added them, and the two passes of actions, 0 then 1, reorder the
    // finished tree. The verb thus ends up behind its object.
    EXPECT_TRUE(FlattenTransientNodes(tree.get()));
    EXPECT_TRUE(GrammarStage(tree.get()));
    EXPECT_TRUE(PlaceholderStage(tree.get()));
    EXPECT_TRUE(ApplyRuleActions(tree.get(), 0, InstalledRuleActions, {}));
    EXPECT_TRUE(ApplyRuleActions(tree.get(), 1, InstalledRuleActions, {}));
    EXPECT_EQ(Shape(tree.get()), "S(S0(NP(ART:x N:shoUneN) VP(NP(ART:x N:hoN) VT01:yom-)) PRD:x)");
}

} // namespace
} // namespace enja::test
