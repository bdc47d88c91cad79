/*
 * Checks the text that a stored translation shows and the length measured for it. SurfaceFormText
 * puts the English word into translations that ask for it, and TranslationSurfaceLength measures
 * the outcome, so the cases of the second test build on the rule of the first.
 */
#include "engine/enja/core/transfer/SurfaceLength.h"
#include "engine/enja/dict/test/DictTestSupport.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using test::Sjis;

TEST(SurfaceFormText, PutsTheEnglishWordInBracesBeforeTheRest)
{
    // A blank follows the word only when more text comes after it: "boy" alone gets none, "check"
    // before "suru" does. The full-width letter gets none even there.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"zxqUSE_SURFACE_FORM", "boy", "{boy}"},
        {"zxqUSE_SURFACE_FORMsuru", "check", "{check }suru"},
        {"zxqUSE_SURFACE_FORMsuru", Sjis(u8"Ｘ"), "{" + Sjis(u8"Ｘ") + "}suru"},
        {"zxqUSE_SURFACE_FORM", "", "{}"},
    };
    for (const auto& [stored, word, text] : cases)
        EXPECT_EQ(SurfaceFormText(stored, word), text) << stored << " / " << word;
}

TEST(TranslationSurfaceLength, MeasuresTheRomanisedKanaInTheChosenWidth)
{
    struct Case {
        std::string stored;
        std::string word;
        int widthMode;
        WORD length;
    };
    // Braces are not counted. "{check }suru" gives 6 for "check " and 4 for "suru", 10 in all.
    // Mode 0 leaves letters in braces as they are, mode 1 measures two letters as 2 bytes and mode
    // 2 as 4.
    const Case cases[] = {
        {"hoN", "book", 0, 3},
        {"syoUneN", "boy", 0, 7},
        {"zxqUSE_SURFACE_FORM", "boy", 0, 3},
        {"zxqUSE_SURFACE_FORMsuru", "check", 0, 10},
        {"{" + Sjis(u8"ＡＢ") + "}", "", 0, 4},
        {"{" + Sjis(u8"ＡＢ") + "}", "", 1, 2},
        {"{AB}", "", 2, 4},
        {"{AB}", "", 1, 2},
        {"", "", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslationSurfaceLength(c.stored, c.word, c.widthMode), c.length) << c.stored << " " << c.widthMode;
}

TEST(TranslationSurfaceLength, BadTextsAreMeasuredAsTheyStand)
{
    // The length is a WORD, so 70000 is held at 0xFFFE and does not wrap round to 4464.
    const std::pair<std::string, WORD> cases[] = {
        {"{abc", 4},                           // an unclosed brace keeps its letters
        {"{zxjDASH}", 0},                      // a placeholder shows nothing
        {std::string(6000, 'a'), 6000},
        {std::string(70000, 'a'), 0xFFFE},     // longer than a length can say
        {"\x93", 1},                           // a lone lead byte
        {"ka\x93", 3},
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(TranslationSurfaceLength(text, "w", 1), length) << text.size();
}

} // namespace
} // namespace enja
