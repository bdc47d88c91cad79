#include "engine/enja/core/chains/test/FirstGrammarChain.h"
#include "engine/enja/core/test/PatternTableFixture.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace enja {
namespace {

// The plain chain over the first grammar's fixture dictionary, in which the first grammar
// parses the test's sentence whole; the installed tables are the built-in grammar's with
// the pattern rules the test adds.
class PlainChainPatternLimit : public test::PatternTableFixture {
protected:
    static std::u16string Translate(const std::u16string& text)
    {
        const std::vector<testing::Written> written = testing::TranslateWithFirstGrammarDictionary(text).written;
        EXPECT_EQ(written.size(), 1u);
        return written.empty() ? std::u16string() : written.front().output;
    }
};

TEST_F(PlainChainPatternLimit, ASentenceWhoseTreeOutgrowsItsBoundPassesThroughUntranslated)
{
    const std::u16string sentence = u"The boy reads a book.";
    const std::u16string translated = Translate(sentence);
    EXPECT_NE(translated.find(u"本"), std::u16string::npos) << text::ToUtf8(translated);

    // Every noun gets a noun inserted after it, which the rule matches again.
    AddRule({{{Condition(1, "N"), Action(1, "N", {}, 0, 0, kPatternInsertAfter)}, 0}});
    EXPECT_EQ(Translate(sentence), sentence);
}

} // namespace
} // namespace enja
