// Sentences through the plain chain over the system dictionary the build made, checking that
// words the translation keeps from the English come back whole: a run of capitalised words
// as its own words, and numbers that stood apart as separate numbers.
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/core/chains/test/SystemDictionaryChain.h"
#include "engine/enja/tables/GrammarTables.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace enja {
namespace {

class SourceWordsKept : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeTranslationCore(BuiltInGrammarTables()); }

    // The translation of one sentence, without the blanks around it.
    static std::u16string Translate(const std::u16string& text)
    {
        std::u16string output;
        for (const std::u16string& sentence : testing::TranslateWithSystemDictionary(text))
            output += sentence;
        return output;
    }

    // The runs of digits in a text, full-width digits read as ASCII ones, counted.
    static std::map<std::u16string, int> Numbers(std::u16string_view text)
    {
        std::map<std::u16string, int> numbers;
        std::u16string run;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            const char16_t c = i < text.size() ? text[i] : u' ';
            if (c >= u'0' && c <= u'9') {
                run += c;
            } else if (c >= u'\uFF10' && c <= u'\uFF19') {
                run += static_cast<char16_t>(c - u'\uFF10' + u'0');
            } else if (!run.empty()) {
                ++numbers[run];
                run.clear();
            }
        }
        return numbers;
    }
};

// A capital run comes back as its words as they stand, never as the analysis's placeholder
// for the run.
TEST_F(SourceWordsKept, ACapitalRunComesBackAsItsOwnWords)
{
    const struct {
        const char16_t* english;
        const char16_t* run;
    } cases[] = {
        {u"Dr. Smith came here.", u"Dr. Smith"},
        {u"The sign said KEEP OUT in red letters.", u"KEEP OUT"},
        {u"It is allowed (but NOT RECOMMENDED) to wait.", u"NOT RECOMMENDED"},
        {u"Mr. Zorvan Quiltmark opened the shop.", u"Mr. Zorvan Quiltmark"},
    };
    for (const auto& c : cases) {
        const std::u16string output = Translate(c.english);
        SCOPED_TRACE(text::ToUtf8(c.english) + " -> " + text::ToUtf8(output));
        EXPECT_EQ(output.find(u"capseq"), std::u16string::npos);
        EXPECT_NE(output.find(c.run), std::u16string::npos);
    }
}

// Numbers (years, counts, decimals, times) that stood apart in the English stay apart in the
// Japanese: every number of the sentence is found whole in the translation.
TEST_F(SourceWordsKept, NumbersThatStoodApartStayApart)
{
    for (const char16_t* english : {u"In 1990 12 girls sang.", u"He counted 3 4 times.",
                                    u"The price went from 2.5 to 3.5 dollars.", u"Version 4 2 was released.",
                                    u"Sat, 12 Mar 2011 08:30:00 +0100"}) {
        const std::u16string output = Translate(english);
        SCOPED_TRACE(text::ToUtf8(english) + " -> " + text::ToUtf8(output));
        const std::map<std::u16string, int> written = Numbers(output);
        for (const auto& [number, count] : Numbers(english)) {
            const auto found = written.find(number);
            EXPECT_GE(found == written.end() ? 0 : found->second, count) << text::ToUtf8(number);
        }
    }
}

} // namespace
} // namespace enja
