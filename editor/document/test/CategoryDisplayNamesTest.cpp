// Category names and labels in each interface language, and white space trimmed the
// Unicode way.
#include "editor/document/CategoryDisplayNames.h"
#include "editor/document/TrimWhitespace.h"

#include "client/framework/test/AlertCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace editor {
namespace {

struct CategoryCase {
    std::u16string category, englishName, japaneseName, englishLabel, japaneseLabel;
};

const CategoryCase kCategories[] = {
    {u"Noun", u"Noun", u"名詞", u"(n)", u"(名)"},
    {u"Verb", u"Verb", u"動詞", u"(v)", u"(動)"},
    {u"Group", u"Group", u"グループ", u"(group)", u"(ｸﾞﾙｰﾌﾟ)"},
    {u"Adjective", u"Adjective", u"形容詞", u"(adj)", u"(形)"},
    {u"Adverb", u"Adverb", u"副詞", u"(adv)", u"(副)"},
    {u"Conjunction", u"Conjunction", u"接続詞", u"(conj)", u"(接)"},
    {u"Noun Phrase", u"Noun Phrase", u"名詞句", u"(np)", u"(名句)"},
    {u"Verb Phrase", u"Verb Phrase", u"動詞句", u"(vp)", u"(動句)"},
    {u"Adjective Phrase", u"Adjective Phrase", u"形容詞句", u"(adjp)", u"(形句)"},
    {u"Adverb Phrase", u"Adverb Phrase", u"副詞句", u"(advp)", u"(副句)"},
    {u"Auxiliary", u"Auxiliary", u"助動詞", u"(aux)", u"(助)"},
    {u"Untranslated", u"Untranslated", u"原語のまま", u"(untranslated)", u"(原語)"},
    {u"Prepositional Phrase", u"Prepositional Phrase", u"前置詞句", u"(pp)", u"(前句)"},
    // Unknown ones, and a known one in another letter case, as given.
    {u"Interjection", u"Interjection", u"Interjection", u"(Interjection)", u"(Interjection)"},
    {u"noun", u"noun", u"noun", u"(noun)", u"(noun)"},
    {u"", u"", u"", u"()", u"()"},
};

TEST(CategoryDisplayNames, EachCategoryHasItsNameAndLabelInTheInterfaceLanguage)
{
    // 2 is Spanish, which has the Japanese texts.
    for (int language : {0, 1, 2}) {
        client::testing::LanguageScope scope(language);
        for (const CategoryCase& c : kCategories) {
            SCOPED_TRACE(testing::Message() << "language " << language << ": "
                                            << std::string(c.category.begin(), c.category.end()));
            EXPECT_EQ(PhraseCategoryDisplayName(c.category), language == 0 ? c.englishName : c.japaneseName);
            EXPECT_EQ(ShortPOSLabel(c.category), language == 0 ? c.englishLabel : c.japaneseLabel);
        }
    }
}

TEST(TrimWhitespace, LeadingAndTrailingUnicodeWhiteSpaceGoes)
{
    const struct {
        std::u16string text, trimmed;
    } cases[] = {
        {u"  word \t", u"word"},
        {u"   ", u""},
        {u"", u""},
        {u"a b", u"a b"},
        {u"\u3000語\u3000", u"語"},    // ideographic blanks
        {u"\r\n\u00A0x\u2028", u"x"},  // line ends, no-break space, line separator
        {u"\U0001F600 ", u"\U0001F600"}, // a character outside the basic plane stays whole
        {std::u16string{u' ', char16_t(0xDC00), u' '}, std::u16string(1, char16_t(0xDC00))}, // a lone surrogate
        {u"\U000E0020x", u"\U000E0020x"},  // a tag space, outside the basic plane, is no white space
        {u"x\u200B", u"x\u200B"},      // a zero-width space is no white space
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimWhitespace(c.text), c.trimmed);
}

} // namespace
} // namespace editor
