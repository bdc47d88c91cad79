/*
 * A small grammar that builds "NP , NP" in two ways is used to test the marking of punctuation
 * positions and the check a comma list must pass. The fixture installs the grammar, its category
 * names, a constraint and the rules marked as comma lists. Each test then makes a sentence and
 * marks its positions, and the last one goes on to parse it and check the items spanning the first
 * three words.
 */
#include "engine/enja/core/parse/CommaLists.h"
#include "engine/enja/core/test/ChartParseFixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace enja::test {
namespace {

constexpr WORD kComma = 14;
constexpr WORD kNpList = 64;
constexpr WORD kCommaTail = 15000; // a comma and the listed part
constexpr WORD kCommaHead = 15001; // a part and a comma

// "NP , NP" as NP_CommaList through a comma and the listed part, and as a keyed NP
// through a part and its comma; nouns are noun phrases. The listed part must be plural.
std::vector<RuleSpec> ListRules()
{
    // The fixture refers to these rules by their place here: 1 joins a noun phrase to a comma and
    // listed part, 3 joins a part with its comma to a noun phrase, and 4 makes a noun a noun
    // phrase. Keep the order when adding rules.
    std::vector<RuleSpec> rules = {Rule(kCommaTail, kComma, kNp), Rule(kNpList, kNp, kCommaTail),
                                   Rule(kCommaHead, kNp, kComma), Rule(kNp, kCommaHead, kNp), Rule(kNp, kN)};
    rules[3].flags = kRuleKeyBit;
    // The list test looks at the third slot.
    rules[4].program = {Op(2, 0, 0, 0), Op(2, 0, 2, 0)};
    return rules;
}

class CommaListFixture : public ChartParseFixture {
public:
    // With periodNamedVerb the names of the full stop's and the verb's categories change
    // places: the verb's category is the break category "PRD".
    explicit CommaListFixture(bool flagged, bool periodNamedVerb = false) : ChartParseFixture(ListRules())
    {
        // Categories not named below get an empty string, so that no entry is a null pointer.
        names_.fill("");
        names_[kComma] = "CMA";
        names_[kN] = "N";
        names_[kPrd] = periodNamedVerb ? "VT01" : "PRD";
        names_[kVt] = periodNamedVerb ? "PRD" : "VT01";
        // The index lists categories in the order of their names, with PRD before VT01 in places 4
        // and 5. When the two names change places, these entries must follow or the index would no
        // longer be sorted.
        if (periodNamedVerb)
            std::swap(nameIndex_[4], nameIndex_[5]);
        names_[kNp] = "NP";
        names_[kNpList] = "NP_CommaList";
        set.categoryNames = names_;
        set.categoryNameIndex = nameIndex_;
        // Records are four words long, so this size makes record 2428 the last one; only its first
        // two words are set.
        constraints_.resize(4 * 2429);
        constraints_[4 * 2428] = kNumberType | 0x100;
        constraints_[4 * 2428 + 1] = 0x8000;
        set.constraintPool = constraints_;
        listRules_.assign(Grammar().Rules().size(), 0);
        // The flags are indexed by installed rule number, which NumberOf finds from a rule's place
        // in ListRules. Only the two rules that complete a list are marked.
        if (flagged)
            listRules_[Grammar().NumberOf(1)] = listRules_[Grammar().NumberOf(3)] = 1;
        set.commaListRules = listRules_;
        Install();
        AddWord(",", kComma, "");
        AddWord("mice", kN, "P");
    }

private:
    std::array<const char*, 100> names_{};
    std::vector<WORD> nameIndex_ = {kComma, kN, kNp, kNpList, kPrd, kVt};
    std::vector<WORD> constraints_;
    std::vector<BYTE> listRules_;
};

TEST(CommaLists, BreakAndCommaPositionsComeFromTheOneWordReadings)
{
    CommaListFixture fixture(true);
    const auto context = fixture.Sentence({"dogs", ",", "cats", "."});
    MarkPunctuationPositions(*context);
    // Four words give five positions, and the one after the last word counts as a break. The comma
    // is both a break and a comma position, the full stop only a break.
    EXPECT_EQ(context->breakPositions, (std::vector<BYTE>{0, 1, 0, 1, 1}));
    EXPECT_EQ(context->commaPositions, (std::vector<BYTE>{0, 1, 0, 0, 0}));
}

TEST(CommaLists, TheBreakCategoriesFollowTheInstalledTables)
{
    const auto breaks = [](bool periodNamedVerb) {
        CommaListFixture fixture(true, periodNamedVerb);
        const auto context = fixture.Sentence({"dogs", "see", "cats", "."});
        MarkPunctuationPositions(*context);
        return context->breakPositions;
    };
    const std::vector<BYTE> byPeriod = {0, 0, 0, 1, 1};
    const std::vector<BYTE> byVerb = {0, 1, 0, 0, 1};
    EXPECT_EQ(breaks(false), byPeriod);
    EXPECT_EQ(breaks(true), byVerb);
    // The first tables are installed once more, so break categories remembered from an earlier set
    // would show here.
    EXPECT_EQ(breaks(false), byPeriod);
}

TEST(CommaLists, AListItemPassesWhenItJoinsAListedPartAcrossAComma)
{
    struct Case {
        const char* name;
        std::vector<std::string> words;
        bool flagged;
        bool passes;
    };
    // The first case passes. Each of the others changes one thing: a full stop right after the
    // list, the singular "cat" as the listed part, or rules without the comma-list mark.
    const std::vector<Case> cases = {
        {"a list inside the sentence", {"dogs", ",", "cats", "see", "mice"}, true, true},
        {"a list before a break", {"dogs", ",", "cats", "."}, true, false},
        {"a listed part that fails the list test", {"dogs", ",", "cat", "see", "mice"}, true, false},
        {"rules not marked as comma lists", {"dogs", ",", "cats", "see", "mice"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommaListFixture fixture(c.flagged);
        const auto context = fixture.Sentence(c.words);
        MarkPunctuationPositions(*context);
        ChartParser parser(*context);
        parser.ParseAllSpans();
        std::vector<std::string> checked;
        for (const ChartDerivation& item : context->chart.Cell(0, 2).packed)
            if (item.category == kNpList || item.category == kNp)
                checked.push_back(std::string(item.category == kNpList ? "list" : "keyed") +
                                  (PassesCommaListCheck(*context, 2, 2, item) ? " passes" : " fails"));
        // Sorted because the order of the packed items does not matter here. The comparison still
        // requires exactly one item of each kind, so a parse that builds neither cannot pass.
        std::sort(checked.begin(), checked.end());
        const std::string result = c.passes ? " passes" : " fails";
        EXPECT_EQ(checked, (std::vector<std::string>{"keyed" + result, "list" + result}));
    }
}

} // namespace
} // namespace enja::test
