// The first grammar's fixture dictionary, compiled from fixtures/first-grammar.dict through
// the grammar's symbol map, read against the tables: every word of "The boy reads a book."
// and of its variants finds the analysis rules, the patterns and the conjugation it needs.
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/KanaRomaji.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace enja;
using enja::test::Sjis;

int Code(const PatternOp& op)
{
    // The shift binds tighter than the mask: the code is moved down first and then cut to its low
    // 8 bits.
    return static_cast<int>(op.flags >> kPatternCodeShift & 0xFF);
}

// Whether some analysis rule takes the category as its first or its second child.
bool IsAChildOfSomeRule(const GrammarTableSet& tables, int category)
{
    // The four counts answer at once when some rule starts with the category. They say nothing of
    // a category that occurs only as a second child, which is why the rules themselves are
    // searched afterwards.
    const AnalysisRuleIndex index = tables.RuleIndex(category);
    if (index.oneChildBit0 + index.twoChildBit0 + index.oneChildBit1 + index.twoChildBit1 > 0)
        return true;
    for (std::size_t number = 1; number < tables.analysisRules.size(); ++number) {
        if (tables.analysisRules[number].secondChild == static_cast<DWORD>(category))
            return true;
    }
    return false;
}

// The inflect action of the pattern whose first element takes the Japanese category and
// whose second takes a node of the tense label, as its ending and replacement.
std::pair<std::string, std::string> Inflection(const GrammarTableSet& tables, std::string_view category,
                                               std::string_view tense)
{
    // Numbering starts at 1, so record 0 is passed over, and the first pattern that fits wins. It
    // must have exactly two elements: the verb's with two operations, category test then code 12,
    // and the label's with one. When none fits, both strings come back empty, which the caller
    // takes as a miss.
    for (std::size_t number = 1; number < tables.patternRules.size(); ++number) {
        const auto elements = tables.ElementsOf(tables.patternRules[number]);
        if (elements.size() != 2)
            continue;
        const auto verb = tables.OperationsOf(elements[0]);
        const auto label = tables.OperationsOf(elements[1]);
        if (verb.size() == 2 && label.size() == 1 && tables.PatternText(verb[0].first) == category &&
            tables.PatternText(label[0].first) == tense && Code(verb[1]) == 12)
            return {std::string(tables.PatternText(verb[1].first)), std::string(tables.PatternText(verb[1].second))};
    }
    return {};
}

class FirstGrammar : public testing::Test {
protected:
    // Entries are counted from 0 in dictionary order, so index 1 of "read" is its past tense. The
    // index must name an existing entry, as the steps forward are not checked.
    FinePOS_EX FinePOSOf(std::string_view headword, int index = 0) const
    {
        auto finePOSes = dictionary.LookupByText(headword).Current().GetFinePOSes();
        for (int i = 0; i < index; ++i)
            finePOSes.Advance();
        return finePOSes.Current();
    }
    Paraphrase_EX ParaphraseOf(std::string_view headword, int finePOS = 0) const
    {
        return FinePOSOf(headword, finePOS).GetParaphrases().Current();
    }

    const GrammarTableSet& tables = BuiltInGrammarTables();
    // The test framework makes a new fixture object for each test, so each one opens the
    // dictionary again and none sees another's position in it.
    Dictionary_EX dictionary = OpenCompiledDictionaryFile(FIRST_GRAMMAR_DICTIONARY);
};

TEST_F(FirstGrammar, EveryWordIsOfACategoryTheRulesTakeAndOfAJapaneseCategoryTheTransferKnows)
{
    const struct {
        const char* headword;
        int finePOS;
        const char* category;
        const char* japanese;
    } cases[] = {{"the", 0, "ART", "DET"},  {"a", 0, "ART", "DELETE"},   {"boy", 0, "N", "N"},
                 {"book", 0, "N", "N"},     {"reads", 0, "VT01", "VCm"}, {"read", 0, "VT01", "VCm"},
                 {"read", 1, "VT01", "VCm"}, {".", 0, "PRD", "PRD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.headword << " " << c.finePOS);
        const int category = FinePOSOf(c.headword, c.finePOS).GetSourcePOS();
        // CategoryCode gives an optional, so a name missing from the tables fails here too instead
        // of matching some number.
        EXPECT_EQ(category, tables.CategoryCode(c.category));
        EXPECT_TRUE(IsAChildOfSomeRule(tables, category));
        const char* japanese = JapaneseCategoryName(ParaphraseOf(c.headword, c.finePOS).GetCategory());
        ASSERT_NE(japanese, nullptr);
        EXPECT_STREQ(japanese, c.japanese);
    }
}

TEST_F(FirstGrammar, TheVerbsStemBoundaryTakesThePresentAndThePastIntoTheirKana)
{
    const std::string stem = ParaphraseOf("reads").GetTranslation();
    ASSERT_EQ(stem, Sjis(u8"読m-"));
    const struct {
        const char* headword;
        int finePOS;
        const char* tense;  // the label the clause's tense digit gives
        std::u8string_view kana;
    } cases[] = {{"reads", 0, "Present", u8"読む"}, {"read", 0, "Present", u8"読む"}, {"read", 1, "Past", u8"読んだ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.headword << " " << c.finePOS);
        const auto subPOS = FinePOSOf(c.headword, c.finePOS).GetSourceSubPOSText();
        ASSERT_NE(subPOS, nullptr);
        // Character 1 of the first feature string is the tense digit, 2 for the past and 1
        // otherwise. The label is wrapped in a string_view because comparing two plain char
        // pointers would compare addresses.
        EXPECT_EQ(subPOS->Text(0).substr(1, 1), std::string_view(c.tense) == "Past" ? "2" : "1");
        const auto [ending, replacement] = Inflection(tables, "VCm", c.tense);
        ASSERT_FALSE(ending.empty());
        const std::string text = ParaphraseOf(c.headword, c.finePOS).GetTranslation();
        // This has to hold before the next step: with an ending longer than the text, the unsigned
        // subtraction would wrap and substr would keep the whole text. For entry 1 of "read" the
        // ending comes off 読m-, the Past replacement goes on, and the romaji must turn into 読んだ.
        ASSERT_TRUE(text.ends_with(ending));
        const std::string inflected = text.substr(0, text.size() - ending.size()) + replacement;
        EXPECT_EQ(RomajiToKanaText(inflected, false), Sjis(c.kana));
    }
}

TEST_F(FirstGrammar, TheArticlesTellTheTopicParticleAndTheIndefiniteOneIsEmptied)
{
    // Character 2 of an article's first feature string is 1 for the definite article.
    EXPECT_EQ(FinePOSOf("the").GetSourceSubPOSText()->Text(0).substr(2, 1), "1");
    EXPECT_EQ(FinePOSOf("a").GetSourceSubPOSText()->Text(0).substr(2, 1), "0");
    bool emptied = false;
    for (std::size_t number = 1; number < tables.patternRules.size(); ++number) {
        const auto elements = tables.ElementsOf(tables.patternRules[number]);
        // A pattern of any other length gets an empty span, so the size test below turns it down
        // before an operation is read. DELETE is the Japanese category that the article "a"
        // carries in the word list above.
        const auto ops = elements.size() == 1 ? tables.OperationsOf(elements[0]) : std::span<const PatternOp>{};
        emptied = emptied || (ops.size() == 2 && tables.PatternText(ops[0].first) == "DELETE" &&
                              tables.PatternText(ops[1].first) == "GONE");
    }
    EXPECT_TRUE(emptied);
}

TEST_F(FirstGrammar, TheNounsCarryTheirSemanticCategoriesForTheVerbsRestriction)
{
    for (const auto& [headword, category] : {std::pair{"boy", "human"}, std::pair{"book", "book"}}) {
        SCOPED_TRACE(headword);
        const SemanticSlots slots = ParaphraseOf(headword).GetSemanticSlots();
        EXPECT_EQ(slots[0].SlotFlags(), 3);
        // Both sides must name a real category: SemanticCategoryCode returns an optional, and an
        // empty one equals no code.
        EXPECT_EQ(slots[0].codes[0], SemanticCategoryCode(category));
    }
}

} // namespace
