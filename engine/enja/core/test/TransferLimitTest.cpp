#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/test/ParseTreeFixture.h"
#include "engine/enja/tables/PatternRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja::test {
namespace {

// The translator with its emission open to the test.
class DrivenTranslator : public EtoJTranslator {
public:
    using EtoJTranslator::EmitTranslation;
};

// One pattern rule of one element: a node labelled N gets a node labelled N inserted
// after it, which the rule matches again.
struct EndlessInsertion {
    explicit EndlessInsertion(GrammarTableSet& set)
    {
        rules[1].elements = 1;
        rules[1].elementCount = 1;
        elements[1] = {1, 2, 0};
        ops[1] = {1, 0, DWORD{1} << kPatternCodeShift};
        ops[2] = {1, 3, kPatternAction | kPatternInsertAfter | (DWORD{1} << kPatternCodeShift)};
        set.patternRules = rules;
        set.patternElements = elements;
        set.patternOps = ops;
        set.patternTexts = std::span<const char>(texts.data(), texts.size());
    }
    std::vector<PatternRule> rules = std::vector<PatternRule>(2);
    std::vector<PatternElement> elements = std::vector<PatternElement>(2);
    std::vector<PatternOp> ops = std::vector<PatternOp>(3);
    std::string texts = std::string("\0N\0\0", 4);
};

// A sentence the fixture's grammar parses whole: its transfer either comes out as Japanese
// or, when the pattern rules grow the tree past its bound, ends the sentence as an analysis
// limit does, so that the translator's retry passes it through untranslated.
TEST(TransferLimit, APatternRuleThatGrowsAParsedTreeWithoutEndFailsTheSentence)
{
    for (const bool endless : {false, true}) {
        SCOPED_TRACE(endless);
        ParseTreeFixture fixture;
        fixture.InstallObjectFirstRules();
        GrammarTableSet& set = fixture.Charts().set;
        const EndlessInsertion insertion(set);
        if (!endless)
            set.patternRules = {};
        InstallGrammarTables(set);
        const auto context = fixture.Parse({"the", "dog", "sees", "the", "cat", "."});
        ASSERT_FALSE(context->fragmented);
        DrivenTranslator translator;
        translator.SetTokenIdGenerator(&fixture.Rig().generator);
        translator.SetTokenTextTable(&fixture.Rig().texts);
        std::vector<framework::TokenCode> results;
        std::vector<client::DictSourceEntry> records;
        const SentenceSource source = context->source;
        if (endless) {
            EXPECT_THROW(translator.EmitTranslation(results, records, *context, source, false), HitLimitException);
        } else {
            EXPECT_TRUE(translator.EmitTranslation(results, records, *context, source, false));
            EXPECT_FALSE(results.empty());
        }
    }
}

} // namespace
} // namespace enja::test
