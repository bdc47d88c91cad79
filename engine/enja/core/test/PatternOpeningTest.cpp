/*
 * Checks the quick test of whether a node can start a pattern, which is read from the pattern's
 * first condition. A PatternOpening built from a condition on a category admits the same nodes as
 * TestCondition, and one built from another kind of condition, or from none, admits every node.
 * PatternOpenings keeps the openings by rule number, lets rules with the same first condition
 * share one, and records a rule's condition when Of is called. The tests of rules fetch tables and
 * openings after adding their rules, since the answers belong to the tables installed then.
 */
#include "engine/enja/core/transfer/PatternOpening.h"

#include "engine/enja/core/transfer/PatternConditions.h"
#include "engine/enja/tables/NameTables.h"

#include "engine/enja/core/test/PatternTableFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace enja {
namespace {

using PatternOpeningTest = test::PatternTableFixture;

// Every node category and Japanese category, with codes just outside the named ones.
std::vector<int> CodesAround(std::size_t named)
{
    // The value of named is the first code past the names. With these four the result has named +
    // 4 entries, the count that a pattern admitting everything must reach.
    std::vector<int> codes = {-1, static_cast<int>(named), static_cast<int>(named) + 7, kFirstPhraseCode + 3};
    for (std::size_t code = 0; code < named; ++code)
        codes.push_back(static_cast<int>(code));
    return codes;
}

// How many nodes of the codes the opening admits, checking that it admits exactly those
// that pass the condition; a node of each code in turn in the field that the condition reads.
std::size_t CountAdmitted(const PatternOpening& opening, const PatternOp& condition, bool japanese)
{
    const std::size_t named =
        japanese ? JapaneseCategoryNames().size() : GrammarTables().categoryNames.size();
    std::size_t admitted = 0;
    for (const int code : CodesAround(named)) {
        ParseNode node;
        node.kind = japanese ? 0 : code;
        node.japaneseCategory = japanese ? code : 0;
        // A new matcher for each node keeps one test from influencing the next.
        PatternMatcher matcher;
        // TestCondition is the yardstick: Admits and the callable from Tester must both give its
        // answer.
        const bool passes = TestCondition(matcher, node, condition);
        EXPECT_EQ(opening.Admits(node), passes) << PatternFirstText(condition) << " at code " << code;
        EXPECT_EQ(opening.Tester()(node), passes) << PatternFirstText(condition) << " at code " << code;
        admitted += opening.Admits(node) ? 1 : 0;
    }
    return admitted;
}

TEST_F(PatternOpeningTest, AdmitsExactlyTheNodesWhoseCategoryPassesTheFirstCondition)
{
    // Condition code 1 tests kind by its label, and code 11 tests japaneseCategory by its name.
    const struct {
        const char* name;
        int code;
        const char* text;
        bool japanese;
        bool some;  // some code passes
        bool every; // every code passes
    } cases[] = {
        {"a label", 1, "NP", false, true, false},
        {"labels by their head", 1, "N*", false, true, false},
        {"labels by their tail", 1, "*P", false, true, false},
        {"any label", 1, "*", false, true, true},
        {"an unknown label", 1, "NOSUCHLABEL", false, false, false},
        {"the empty label", 1, "", false, true, false},
        {"a Japanese category", 11, "N", true, true, false},
        {"Japanese categories by their head", 11, "V*", true, true, false},
        {"any Japanese category", 11, "*", true, true, true},
    };
    for (const auto& c : cases) {
        const PatternOp condition = Condition(c.code, c.text);
        const PatternOpening opening(&condition);
        const std::size_t named =
            c.japanese ? JapaneseCategoryNames().size() : GrammarTables().categoryNames.size();
        // Even a label that no code has is decided: the opening then admits nothing.
        EXPECT_TRUE(opening.Decides()) << c.name;
        const std::size_t admitted = CountAdmitted(opening, condition, c.japanese);
        EXPECT_EQ(admitted > 0, c.some) << c.name;
        // The star passes the unnamed codes as well, -1 among them, so its count is the whole
        // list.
        EXPECT_EQ(admitted == CodesAround(named).size(), c.every) << c.name;
    }
}

TEST_F(PatternOpeningTest, TheOnlyCodeIsTheOneNamedCodeAdmittedWhenNoOtherIs)
{
    const struct {
        int code;
        const char* text;
        bool japanese;
    } cases[] = {// "GLOM*" and "ADJDAc*" admit a few codes next to each other, in one word of the bits.
                 {1, "NP", false},   {1, "N*", false},   {1, "*P", false},    {1, "", false},
                 {1, "NOSUCHLABEL", false}, {1, "*", false}, {1, "VT0*", false}, {1, "VI0*", false},
                 {1, "ADJ0*", false}, {1, "GLOM*", false}, {11, "N", true},   {11, "V*", true},
                 {11, "ADJDAc*", true}, {11, "", true},    {13, "hon", false}};
    for (const auto& c : cases) {
        const PatternOp condition = Condition(c.code, c.text);
        const PatternOpening opening(&condition);
        const std::size_t named =
            c.japanese ? JapaneseCategoryNames().size() : GrammarTables().categoryNames.size();
        // The codes of nodes the opening admits, unnamed ones counted as -1.
        std::vector<int> admitted;
        for (const int code : CodesAround(named)) {
            ParseNode node;
            node.kind = c.japanese ? 0 : code;
            node.japaneseCategory = c.japanese ? code : 0;
            // Unnamed codes become -1, so a lone one among them would not count as an only code.
            if (opening.Admits(node))
                admitted.push_back(code >= 0 && static_cast<std::size_t>(code) < named ? code : -1);
        }
        const auto& only = opening.OnlyCode();
        if (admitted.size() == 1 && admitted.front() >= 0) {
            // This has to be an assertion, because the checks after it read the optional.
            ASSERT_TRUE(only.has_value()) << c.text;
            EXPECT_EQ(only->code, admitted.front()) << c.text;
            // The field is a pointer to the member that the code belongs to, so a node can be
            // tested by comparing node.*field with the code.
            EXPECT_EQ(only->field, c.japanese ? &ParseNode::japaneseCategory : &ParseNode::kind) << c.text;
        } else {
            EXPECT_FALSE(only.has_value()) << c.text;
        }
    }
    // Every name, of which some stand for more than one code, as the whole pattern.
    for (const bool japanese : {false, true}) {
        const std::size_t named = japanese ? JapaneseCategoryNames().size() : GrammarTables().categoryNames.size();
        for (std::size_t code = 0; code < named; ++code) {
            const char* name = japanese ? JapaneseCategoryName(static_cast<int>(code))
                                        : GrammarTables().CategoryName(static_cast<int>(code));
            // A name with a star would act as a wildcard and not as the name of one category.
            if (!name || !*name || std::string_view(name).find('*') != std::string_view::npos)
                continue;
            const PatternOp condition = Condition(japanese ? 11 : 1, name);
            const PatternOpening opening(&condition);
            // Counts the codes whose names fit: a name held by two codes gives 2, and then there
            // must be no only code.
            std::size_t admitted = 0;
            for (std::size_t other = 0; other < named; ++other) {
                const char* otherName = japanese ? JapaneseCategoryName(static_cast<int>(other))
                                                 : GrammarTables().CategoryName(static_cast<int>(other));
                admitted += otherName && MatchesTextPattern(name, otherName) ? 1 : 0;
            }
            EXPECT_EQ(opening.OnlyCode().has_value(), admitted == 1) << name;
        }
    }
    const PatternOp np = Condition(1, "NP");
    ASSERT_TRUE(PatternOpening(&np).OnlyCode().has_value());
    EXPECT_EQ(PatternOpening(&np).OnlyCode()->code, Kind("NP"));
    EXPECT_FALSE(PatternOpening().OnlyCode().has_value());
}

TEST_F(PatternOpeningTest, ACopyAdmitsTheSameNodesOnceTheOriginalIsGone)
{
    const PatternOp condition = Condition(1, "N*");
    auto original = std::make_unique<PatternOpening>(&condition);
    // A copy that still used the original's bits would, after the reset, probably read the words
    // filled below, in which each bit is set, and admit nodes that the condition rejects. The
    // number of words is rounded up at 64 codes a word, so 130 names would take (130 + 63) / 64 =
    // 3.
    const PatternOpening copy(*original);
    original.reset();
    // Room of the original's size, most likely the original's own, now admits every code.
    const std::vector<std::uint64_t> reused((GrammarTables().categoryNames.size() + 63) / 64, ~std::uint64_t{0});
    EXPECT_TRUE(copy.Decides());
    EXPECT_GT(CountAdmitted(copy, condition, false), 0u);
}

TEST_F(PatternOpeningTest, AConditionOnMoreThanACodeOrNoConditionAdmitsEveryNode)
{
    // Codes 13 and 14 cannot be settled by the category alone. Rejecting a node by its category
    // could lose one that the full condition passes, so the opening has to let all through.
    const PatternOp text = Condition(13, "hon");
    const PatternOp headword = Condition(14, "book");
    for (const PatternOpening& opening : {PatternOpening(&text), PatternOpening(&headword), PatternOpening(nullptr)}) {
        EXPECT_FALSE(opening.Decides());
        for (const int kind : {-1, 0, Kind("NP"), kFirstPhraseCode + 3}) {
            ParseNode node;
            node.kind = kind;
            EXPECT_TRUE(opening.Admits(node)) << kind;
        }
    }
}

TEST_F(PatternOpeningTest, TheFirstConditionComesAfterTheActionsBeforeIt)
{
    // Actions have codes of their own: 11 here is not the condition of that number.
    const std::vector<PatternOp> operations = {Action(11, "VCm"), Condition(1, "NP"), Condition(1, "VP")};
    // The result points into the list and is no copy, so the list must outlive it.
    EXPECT_EQ(FirstCondition(operations), &operations[1]);
    const std::vector<PatternOp> actions = {Action(11, "VCm")};
    EXPECT_EQ(FirstCondition(actions), nullptr);
    EXPECT_EQ(FirstCondition({}), nullptr);
}

TEST_F(PatternOpeningTest, RulesOfTheSameFirstConditionShareTheirOpeningAndEachRuleGetsItsOwn)
{
    const int np = AddRule({{{Condition(1, "NP")}}});
    // The first element starts with an action that the search skips, so its first condition is NP
    // as in the rule before. The VP of the second element plays no part in the opening.
    const int sameNp = AddRule({{{Action(11, "VCm"), Condition(1, "NP")}}, {{Condition(1, "VP")}}});
    const int vp = AddRule({{{Condition(1, "VP")}}});
    const auto& tables = GrammarTables();
    PatternOpenings& openings = InstalledPatternOpenings();
    const auto of = [&](int number) -> const PatternOpening& {
        return openings.Of(static_cast<std::size_t>(number), tables.ElementsOf(tables.patternRules[static_cast<std::size_t>(number)]));
    };
    // Addresses are compared: equal conditions give one opening object, not just two that behave
    // alike.
    EXPECT_EQ(&of(np), &of(sameNp));
    EXPECT_NE(&of(np), &of(vp));
    ParseNode node;
    node.kind = Kind("VP");
    EXPECT_FALSE(of(np).Admits(node));
    EXPECT_TRUE(of(vp).Admits(node));
    // A number past the table, or a rule without elements, admits every node.
    EXPECT_TRUE(openings.Of(tables.patternRules.size(), tables.ElementsOf(tables.patternRules[1])).Admits(node));
    EXPECT_TRUE(openings.Of(0, {}).Admits(node));
}

TEST_F(PatternOpeningTest, EachRuleKeepsTheFirstConditionItsOpeningWasReadFrom)
{
    const int np = AddRule({{{Condition(1, "NP")}}});
    const int sameNp = AddRule({{{Action(11, "VCm"), Condition(1, "NP")}}, {{Condition(1, "VP")}}});
    const int none = AddRule({{{Action(11, "VCm")}}});
    const auto& tables = GrammarTables();
    PatternOpenings& openings = InstalledPatternOpenings();
    const auto elementsOf = [&tables](int number) {
        return tables.ElementsOf(tables.patternRules[static_cast<std::size_t>(number)]);
    };
    // Nothing is kept until Of has been called for the rule, so null here means not yet read.
    EXPECT_EQ(openings.FirstConditionOf(static_cast<std::size_t>(np)), nullptr);
    for (const int number : {np, sameNp, none}) {
        const std::size_t at = static_cast<std::size_t>(number);
        // Asked twice: the second answer is the kept one.
        for (int round = 0; round < 2; ++round) {
            // Called for its effect of keeping the condition; the returned opening is not needed.
            openings.Of(at, elementsOf(number));
            EXPECT_EQ(openings.FirstConditionOf(at), FirstCondition(tables.OperationsOf(elementsOf(number).front())))
                << number << " " << round;
        }
    }
    EXPECT_NE(openings.FirstConditionOf(static_cast<std::size_t>(np)), nullptr);
    // The two rules have equal conditions, but each keeps the pointer to its own operation in the
    // tables.
    EXPECT_NE(openings.FirstConditionOf(static_cast<std::size_t>(np)),
              openings.FirstConditionOf(static_cast<std::size_t>(sameNp)));
    // Null although Of has run, since the rule has only an action. Null alone thus does not tell
    // an unread rule from one without a condition.
    EXPECT_EQ(openings.FirstConditionOf(static_cast<std::size_t>(none)), nullptr);
    EXPECT_EQ(openings.FirstConditionOf(tables.patternRules.size()), nullptr);
}

TEST_F(PatternOpeningTest, TablesInstalledAgainAreReadAgain)
{
    const int rule = AddRule({{{Condition(1, "NP")}}});
    ParseNode node;
    node.kind = Kind("NP");
    const auto& first = GrammarTables();
    EXPECT_TRUE(InstalledPatternOpenings()
                    .Of(static_cast<std::size_t>(rule), first.ElementsOf(first.patternRules[static_cast<std::size_t>(rule)]))
                    .Admits(node));
    ClearRules();
    const int other = AddRule({{{Condition(1, "VP")}}});
    // The new rule has to take the old number, or an opening kept from the first tables would not
    // be asked for.
    ASSERT_EQ(other, rule);
    const auto& second = GrammarTables();
    // An opening left over from the first rule would admit this NP node.
    EXPECT_FALSE(InstalledPatternOpenings()
                     .Of(static_cast<std::size_t>(rule), second.ElementsOf(second.patternRules[static_cast<std::size_t>(rule)]))
                     .Admits(node));
}

} // namespace
} // namespace enja
