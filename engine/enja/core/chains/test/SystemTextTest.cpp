// Texts through the plain chain over the system dictionary the build made, as a user types
// them: where sentences end after ordinary words and after abbreviations, list labels, and
// characters that the core's code page cannot hold.
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/core/chains/test/SystemDictionaryChain.h"
#include "engine/enja/tables/GrammarTables.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace enja {
namespace {

class SystemText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeTranslationCore(BuiltInGrammarTables()); }

    // The sentences the sink was handed, without the blanks around them.
    static std::vector<std::u16string> Translate(const std::u16string& text)
    {
        return testing::TranslateWithSystemDictionary(text);
    }

    static bool HasLatinLetter(std::u16string_view text)
    {
        return std::any_of(text.begin(), text.end(),
                           [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
    }
};

// A period after a word ending in the letters of an abbreviation ("ch.", "p.", "no.") ends
// the sentence as after any word: each pair comes back as two sentences, each translated
// as it is on its own.
TEST_F(SystemText, APeriodAfterAnOrdinaryWordEndsTheSentence)
{
    const std::u16string second = u"She stayed home.";
    const std::u16string alone = Translate(second).at(0);
    for (const char16_t* first : {u"He ate lunch.", u"He sat on the bench.", u"We went to the beach.",
                                  u"He bought a watch.", u"The man is rich.", u"He asked for help.",
                                  u"He broke the cup.", u"He plays the piano.", u"He opened the window.",
                                  u"He walked in the park."}) {
        const std::u16string text = std::u16string(first) + u" " + second;
        SCOPED_TRACE(text::ToUtf8(text));
        const std::vector<std::u16string> sentences = Translate(text);
        ASSERT_EQ(sentences.size(), 2u);
        EXPECT_FALSE(HasLatinLetter(sentences[0])) << text::ToUtf8(sentences[0]);
        EXPECT_TRUE(sentences[0].ends_with(u"\u3002")) << text::ToUtf8(sentences[0]);
        EXPECT_EQ(sentences[1], alone);
    }
}

// The period of a real abbreviation ends nothing, and the abbreviation is translated (a
// title before a name is left to the analysis of names: only the one sentence is checked).
TEST_F(SystemText, AnAbbreviationsPeriodEndsNoSentence)
{
    struct Case {
        const char16_t* english;
        const char16_t* japanese; // what the abbreviation becomes; empty: not checked
    };
    const Case cases[] = {
        {u"Dr. Smith came here.", u""},
        {u"Some fruits, e.g. this apple, are sweet.", u"\u4F8B\u3048\u3070"}, // 例えば
        {u"No. 5 is red.", u"\u7B2C"},                                    // 第
        {u"See p. 12 for the answer.", u"\u30DA\u30FC\u30B8"},             // ページ
        {u"The box weighs approx. 3 kilograms.", u"\u7D04"},              // 約
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.english));
        const std::vector<std::u16string> sentences = Translate(c.english);
        ASSERT_EQ(sentences.size(), 1u);
        EXPECT_NE(sentences[0].find(c.japanese), std::u16string::npos) << text::ToUtf8(sentences[0]);
    }
}

// A list label opening a sentence is kept as a label, its letter as written (no article
// "a", no pronoun "i"), before the item's own translation; a label after a sentence end
// begins a sentence of its own.
TEST_F(SystemText, AListLabelIsKeptAsALabel)
{
    const std::u16string item = u"The boy reads a book.";
    const std::u16string plain = Translate(item).at(0);
    struct Case {
        const char16_t* label;
        const char16_t* written; // the label in the output, blanks left out
    };
    const Case cases[] = {
        {u"a)", u"a\uFF09"},           {u"(a)", u"\uFF08a\uFF09"}, {u"i)", u"i\uFF09"},
        {u"(iv)", u"\uFF08iv\uFF09"}, {u"b.", u"b\u3002"},         {u"B.", u"B\u3002"},
    };
    for (const Case& c : cases) {
        const std::u16string text = std::u16string(c.label) + u" " + item;
        SCOPED_TRACE(text::ToUtf8(text));
        const std::vector<std::u16string> sentences = Translate(text);
        ASSERT_EQ(sentences.size(), 1u);
        std::u16string written = sentences[0];
        std::erase(written, u' ');
        EXPECT_EQ(written, c.written + plain);
    }
    const std::vector<std::u16string> two = Translate(u"a) " + item + u" b) " + item);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_TRUE(two[1].starts_with(u"b\uFF09")) << text::ToUtf8(two[1]);
}

// An emoji, a Korean syllable or an accented letter passes through the engine as itself,
// and the sentence around it is translated as it is without it: never a question.
TEST_F(SystemText, CharactersTheCodePageCannotHoldPassThroughAsThemselves)
{
    const std::u16string plain = Translate(u"The boy reads a book.").at(0);
    for (const std::u16string mark : {u"\U0001F466", u"\U0001F4DA", u"\uD55C", u"\u00E9"}) {
        const std::u16string text = u"The boy " + mark + u" reads a book " + mark + u".";
        SCOPED_TRACE(text::ToUtf8(text));
        const std::vector<std::u16string> sentences = Translate(text);
        ASSERT_EQ(sentences.size(), 1u);
        std::u16string rest = sentences[0];
        std::size_t found = 0;
        for (std::size_t at = rest.find(mark); at != std::u16string::npos; at = rest.find(mark)) {
            rest.erase(at, mark.size());
            ++found;
        }
        EXPECT_EQ(found, 2u) << text::ToUtf8(sentences[0]);
        EXPECT_EQ(rest, plain) << text::ToUtf8(sentences[0]);
    }
}

} // namespace
} // namespace enja
