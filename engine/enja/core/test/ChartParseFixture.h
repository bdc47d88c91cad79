// A small English grammar and lexicon for the chart-parse tests: articles, nouns and
// transitive verbs that agree in number, noun and verb phrases, a clause and a sentence
// ended by a period. A sentence's words are entered into a context's chart as leaves, and
// the parse's cells are shown as category names and derivation trees.
#pragma once

#include "engine/enja/core/parse/ChartParser.h"
#include "engine/enja/core/test/FixtureGrammar.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace enja::test {

inline constexpr WORD kArt = 8;
inline constexpr WORD kN = 22;
inline constexpr WORD kS = 42;
inline constexpr WORD kPrd = 40;
inline constexpr WORD kVt = 54;
inline constexpr WORD kNp = 60;
inline constexpr WORD kVp = 61;
inline constexpr WORD kS0 = 62;
inline constexpr WORD kNx = 63;
inline constexpr WORD kSetCategory = 99;

// The number type: one word with one two-bit field, 'S' singular, 'P' plural, 'B' both.
inline constexpr WORD kNumberType = 1;
inline constexpr WORD kSingular = 1; // constraint records
inline constexpr WORD kPlural = 2;

inline WORD Op(int opcode, int subKind, int destination, int source)
{
    return static_cast<WORD>(opcode << 12 | subKind << 7 | destination << 5 | source);
}

// The fixture's rules: ART N -> NP with number agreement, ART N -> NX preferred less,
// N -> NP for plurals, VT01 NP -> VP from the second word on, NP VP -> S0 when both are
// singular or both plural, S0 PRD -> S.
inline std::vector<RuleSpec> SentenceRules()
{
    std::vector<RuleSpec> rules = {Rule(kNp, kArt, kN), Rule(kNx, kArt, kN), Rule(kNp, kN), Rule(kVp, kVt, kNp),
                                   Rule(kS0, kNp, kVp), Rule(kS0, kNp, kVp), Rule(kS, kS0, kPrd)};
    rules[0].program = {Op(1, 1, 0, 0), 0, 0, Op(3, 0, 0, 0)};
    rules[1].preference = -4096;
    rules[2].firstConstraints = {kPlural, 0, 0};
    rules[2].program = {Op(2, 0, 0, 0)};
    rules[3].lowestStartWord = 1;
    rules[3].program = {Op(2, 0, 0, 0)};
    rules[4].firstConstraints = rules[4].secondConstraints = {kSingular, 0, 0};
    rules[5].firstConstraints = rules[5].secondConstraints = {kPlural, 0, 0};
    return rules;
}

class ChartParseFixture {
public:
    explicit ChartParseFixture(const std::vector<RuleSpec>& rules = SentenceRules()) : grammar_(rules)
    {
        types_[kNumberType] = {1, 0, 1, 0, {}};
        FeatureFieldRecord number;
        number.width = 2;
        number.letterCount = 4;
        const std::array<BYTE, 8> letters = {'0', 0, 'S', 1, 'P', 2, 'B', 3};
        std::copy(letters.begin(), letters.end(), number.pairs.begin());
        fields_ = {number};
        for (WORD category : {kArt, kN, kVt, kNp, kVp, kNx})
            slotTypes_[category].types = {kNumberType, 0, 0};
        set.featureTypes = types_;
        set.featureFields = fields_;
        set.categorySlotTypes = slotTypes_;
        set.constraintPool = constraints_;
        Install();
        for (const auto& [word, category, number] : Words())
            AddWord(word, category, number);
    }
    ~ChartParseFixture() { InstallGrammarTables(BuiltInGrammarTables()); }
    ChartParseFixture(const ChartParseFixture&) = delete;
    ChartParseFixture& operator=(const ChartParseFixture&) = delete;

    void Install()
    {
        grammar_.Into(set);
        InstallGrammarTables(set);
    }

    FinePOS_EX AddWord(const std::string& word, WORD category, const std::string& number)
    {
        const FinePOS_EX reading = AddSense(dictionary_, word, {category, SourceSubPOS::From(number), 0, {"x"}});
        lexicon_[word].push_back(reading);
        return reading;
    }

    // The readings the fixture's lexicon gives a word.
    const std::vector<FinePOS_EX>& ReadingsOf(const std::string& word) { return lexicon_[word]; }

    // A new context whose chart holds the words' readings as leaves.
    std::unique_ptr<SentenceContext> Sentence(const std::vector<std::string>& words, WORD width = 0)
    {
        auto context = std::make_unique<SentenceContext>(settings_);
        context->pruningWidth = width;
        context->chart.Allocate(words.size());
        for (std::size_t i = 0; i < words.size(); ++i)
            for (const Reading& reading : lexicon_[words[i]])
                AddLeaf(*context, i, i, reading);
        return context;
    }

    static ChartItem& AddLeaf(SentenceContext& context, std::size_t first, std::size_t last, const Reading& reading)
    {
        ChartItem& leaf = context.chart.Cell(first, last).Append();
        leaf.kind = ChartItem::kLeafKind;
        leaf.index = context.chart.AddReading(reading);
        leaf.category = reading.GetCategory();
        return leaf;
    }

    // The categories of a cell's usable derivations (the first of each entry), sorted.
    static std::vector<std::string> Categories(const SentenceContext& context, std::size_t first, std::size_t last)
    {
        std::vector<std::string> shown;
        for (const ChartDerivation& d : context.chart.Cell(first, last).packed)
            if (!(d.flags & kDerivationInactive))
                shown.push_back(Name(d.category));
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    // The trees of a cell's derivations of a category, sorted.
    static std::vector<std::string> Trees(const SentenceContext& context, std::size_t first, std::size_t last,
                                          WORD category)
    {
        std::vector<std::string> shown;
        for (const ChartDerivation& d : context.chart.Cell(first, last).packed)
            if (d.category == category)
                shown.push_back(Tree(context, d, first, last));
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    static std::string Name(WORD category)
    {
        static const std::map<WORD, std::string> names = {
            {kArt, "ART"}, {kN, "N"},   {kS, "S"},   {kPrd, "PRD"}, {kVt, "VT01"},
            {kNp, "NP"},   {kVp, "VP"}, {kS0, "S0"}, {kNx, "NX"},   {kSetCategory, "NSET"},
            {19, "GLOM"},  {20, "GLOMTOP"}, {38, "RAWWORDS"}};
        const auto found = names.find(category);
        return found != names.end() ? found->second : std::to_string(category);
    }

    static std::string Tree(const SentenceContext& context, const ChartDerivation& d, std::size_t first,
                            std::size_t last)
    {
        const std::string name = Name(d.category);
        if (d.kind == ChartItem::kLeafKind)
            return name;
        const auto child = [&](std::size_t from, std::size_t to, std::size_t index) {
            return Tree(context, context.chart.Cell(from, to).packed[index], from, to);
        };
        if (d.kind == kOneChildSplit)
            return name + "(" + child(first, last, static_cast<WORD>(d.index)) + ")";
        const std::size_t rightFirst = last - d.kind;
        return name + "(" + child(first, rightFirst - 1, static_cast<WORD>(d.index)) + " " +
               child(rightFirst, last, d.first) + ")";
    }

    GrammarTableSet set;
    FixtureGrammar& Grammar() { return grammar_; }

private:
    struct WordSpec {
        const char* word;
        WORD category;
        const char* number;
    };
    static std::vector<WordSpec> Words()
    {
        return {{"a", kArt, "S"},  {"the", kArt, "B"}, {"dog", kN, "S"}, {"dogs", kN, "P"}, {"cat", kN, "S"},
                {"cats", kN, "P"}, {"sees", kVt, "S"}, {"see", kVt, "P"}, {".", kPrd, ""}};
    }

    FixtureGrammar grammar_;
    std::array<FeatureTypeRecord, 16> types_{};
    std::vector<FeatureFieldRecord> fields_;
    std::array<CategorySlotTypes, 100> slotTypes_{};
    // 1 requires singular, 2 requires plural.
    std::vector<WORD> constraints_ = {0, 0, 0, 0, kNumberType | 0x100, 0x4000, 0, 0, kNumberType | 0x100, 0x8000, 0, 0};
    TranslationSettings settings_;
    Dictionary_EX dictionary_ = DictionaryNumbered(1);
    std::map<std::string, std::vector<Reading>> lexicon_;
};

} // namespace enja::test
