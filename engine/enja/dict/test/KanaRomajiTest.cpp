/*
 * Exercises the conversions between kana and romaji in both directions, and the helpers that step
 * through the text. The one-shot functions run over tables of input and expected output.
 * RomajiToKana is fed in pieces instead: it carries an unfinished syllable and the end of its
 * output from one call to the next, so the order of calls decides the result. Japanese literals go
 * through Sjis because offsets and sizes here count Shift-JIS bytes, two for a kanji or full-width
 * kana.
 */
#include "engine/enja/dict/KanaRomaji.h"

#include "engine/enja/dict/DictionaryData.h"
#include "engine/enja/dict/test/DictTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace enja;
using enja::test::Sjis;

TEST(KanaTables, HoldTheGivenCounts)
{
    // Other code receives a table as a pointer with its count, so adding or removing a row has to
    // be matched here.
    EXPECT_EQ(data::kHiraganaSinglesCount, 83u);
    EXPECT_EQ(data::kKatakanaSinglesCount, 87u);
    EXPECT_EQ(data::kHiraganaSyllablesCount, 116u);
}

TEST(KanaToRomaji, RomanisesKanaAndCopiesTheRest)
{
    // The flag decides whether きゃ is looked up as one syllable, giving kya, or kana by kana,
    // giving ki and a. Text with no romaji, such as kanji and half-width ｱ, is copied byte for
    // byte.
    const struct {
        std::u8string_view kana;
        bool twoCharacter;
        std::string romaji;
    } cases[] = {
        {u8"きゃ", true, "kya"},       {u8"きゃ", false, "kia"},     {u8"たべる", true, "taberu"},
        {u8"カード", true, "ka:do"},   {u8"ヴ", true, "vu"},          {u8"を", true, "wo"},
        {u8"漢a字", true, Sjis(u8"漢") + "a" + Sjis(u8"字")}, {u8"ぁっん", true, "AQN"},
        {u8"ヶ月", false, "KE" + Sjis(u8"月")}, {u8"ｱ", true, Sjis(u8"ｱ")},
    };
    for (const auto& [kana, twoCharacter, romaji] : cases)
        EXPECT_EQ(KanaToRomaji(Sjis(kana), twoCharacter).text, romaji) << romaji;
}

TEST(KanaToRomaji, MapsEachSyllableToItsInputOffset)
{
    const auto taberu = KanaToRomaji(Sjis(u8"見たべる"), true);
    EXPECT_EQ(taberu.text, Sjis(u8"見") + "taberu");
    // The map has one entry per output byte. The first byte of a syllable holds its input offset
    // and the others 0, so た at offset 2 gives 2, 0.
    EXPECT_EQ(taberu.map, (std::vector<WORD>{0, 0, 2, 0, 4, 0, 6, 0}));
    const auto kya = KanaToRomajiOffsets(Sjis(u8"きゃ"));
    EXPECT_EQ(kya.text, "kia");
    // In this variant the other bytes of a syllable repeat the offset as well: k and i come from
    // 0, a from ゃ at 2.
    EXPECT_EQ(kya.map, (std::vector<WORD>{0, 0, 2}));
    const auto mixed = KanaToRomajiOffsets(Sjis(u8"aたべ"));
    EXPECT_EQ(mixed.map, (std::vector<WORD>{0, 1, 1, 3, 3}));
}

TEST(RomajiToKanaText, ConvertsSyllables)
{
    // A hyphen yields no kana itself, but w-o gives お where wo gives を. Case matters: A is the
    // small ぁ, not あ.
    const struct {
        std::string romaji;
        std::u8string_view kana;
    } cases[] = {
        {"kya", u8"きゃ"},     {"ka", u8"か"},         {"N", u8"ん"},           {"Q", u8"っ"},
        {"wo", u8"を"},        {"w-o", u8"お"},        {"tabe-ru", u8"たべる"}, {"yoNda", u8"よんだ"},
        {"kiQte", u8"きって"}, {"A", u8"ぁ"},          {"si-ta", u8"した"},     {"ha-si", u8"はし"},
    };
    for (const auto& [romaji, kana] : cases)
        EXPECT_EQ(RomajiToKanaText(romaji, false), Sjis(kana)) << romaji;
}

TEST(RomajiToKanaText, KeepsShiftJisAndBraceGroups)
{
    EXPECT_EQ(RomajiToKanaText(Sjis(u8"読") + "m-u", false), Sjis(u8"読む"));
    EXPECT_EQ(RomajiToKanaText("{" + Sjis(u8"書") + "}k-u", false), Sjis(u8"書く"));
    // Braces keep letters from being converted; a bare A would become ぁ. A group that begins with
    // zxj disappears along with its braces.
    EXPECT_EQ(RomajiToKanaText("{ABC}no", false), "ABC" + Sjis(u8"の"));
    EXPECT_EQ(RomajiToKanaText("{zxjPRD}da", false), Sjis(u8"だ"));
    EXPECT_EQ(RomajiToKanaText("a{b", false), Sjis(u8"あ") + "{"); // no "}" follows: an ordinary character
    EXPECT_EQ(RomajiToKanaText("da.", false), Sjis(u8"だ") + ".");
}

TEST(RomajiToKanaText, KeepsASingleTrailingLetterOnlyWhenAsked)
{
    EXPECT_EQ(RomajiToKanaText("kak", false), Sjis(u8"か"));
    EXPECT_EQ(RomajiToKanaText("kak", true), Sjis(u8"か") + "k");
    // Two letters are left over after か here, and they are dropped even with the flag set.
    EXPECT_EQ(RomajiToKanaText("kasy", true), Sjis(u8"か"));
}

TEST(RomajiToKana, EmitRules)
{
    // With true, spaces at the start of the output are dropped; the default converter further down
    // keeps them.
    RomajiToKana converter(true);
    converter.Emit("  (");
    converter.Emit("  x ");
    converter.Emit(")");
    EXPECT_EQ(converter.Output(), "(x)");
    const std::string parallel = "\x81\x61";
    converter.Emit(parallel);
    converter.Emit(parallel);
    converter.Emit("zxjSKIP");
    converter.Emit(parallel);
    EXPECT_EQ(converter.Output(), "(x)" + parallel);
    converter.Emit("y");
    // Emit returns the output's length in bytes: 3 for (x), 2 for the first mark, 1 for y and 2
    // for this mark make 8.
    EXPECT_EQ(converter.Emit(parallel), 8u);

    RomajiToKana untrimmed;
    untrimmed.Emit(" a");
    EXPECT_EQ(untrimmed.Output(), " a");
}

TEST(RomajiToKana, TextAfterABracketOrParallelMarkEndsTheirRules)
{
    const std::string parallel = "\x81\x61";
    const std::string me = Sjis(u8"メ"); // its second byte is the lead byte of full-width brackets
    const struct {
        std::vector<std::string> pieces;
        std::string output;
    } cases[] = {
        {{"(", "ab", " c"}, "(ab c"},
        {{"(", Sjis(u8"か"), " c"}, "(" + Sjis(u8"か") + " c"},
        {{"(", me, " c"}, "(" + me + " c"},
        {{"(", " c"}, "(c"},
        {{Sjis(u8"「"), " c"}, Sjis(u8"「") + "c"},
        {{"a(", " c"}, "a(c"},
        {{"a" + Sjis(u8"「"), " c"}, "a" + Sjis(u8"「") + "c"},
        {{"ab ", ")"}, "ab)"},
        {{parallel, "ab", parallel}, parallel + "ab" + parallel},
        {{parallel, me, parallel}, parallel + me + parallel},
        {{parallel, parallel}, parallel},
        {{"ab", "zxjX", "c"}, "abc"},
        {{"ab", "yz", "c"}, "abyzc"},
    };
    for (const auto& [pieces, output] : cases) {
        // A new converter for each case, since the end of the previous output would affect the
        // first piece.
        RomajiToKana converter;
        for (const auto& piece : pieces)
            converter.Emit(piece);
        EXPECT_EQ(converter.Output(), output) << pieces.size() << " pieces, first " << pieces.front();
    }
}

TEST(RomajiToKana, ConvertsAcrossCallsAndAfterBrackets)
{
    RomajiToKana converter;
    // The k has no vowel yet, so it waits in Pending until the next call supplies the a and か can
    // be written.
    converter.Convert("(k");
    EXPECT_EQ(converter.Pending(), "k");
    converter.Convert("a) N");
    EXPECT_EQ(converter.Output(), "(" + Sjis(u8"か") + ")" + Sjis(u8"ん"));
    converter.Convert("xy");
    converter.Convert("o");
    EXPECT_EQ(converter.Output(), "(" + Sjis(u8"か") + ")" + Sjis(u8"ん") + "x" + Sjis(u8"よ"));
    EXPECT_EQ(converter.Pending(), "");
}

TEST(BraceLiterals, Tests)
{
    EXPECT_TRUE(IsBraceLiteral("{ABC}"));
    EXPECT_TRUE(IsBraceLiteral("{-}"));
    EXPECT_FALSE(IsBraceLiteral("{zxjX}"));
    // A space before zxj does not turn the group into a literal.
    EXPECT_FALSE(IsBraceLiteral("{ zxjX}"));
    EXPECT_FALSE(IsBraceLiteral("{}"));
    EXPECT_FALSE(IsBraceLiteral("{ABC"));
    EXPECT_FALSE(IsBraceLiteral("{" + Sjis(u8"漢") + "}"));
    EXPECT_TRUE(EndsWithBraceLiteral("x{AB}"));
    EXPECT_TRUE(EndsWithBraceLiteral("{a}"));
    EXPECT_FALSE(EndsWithBraceLiteral("{" + Sjis(u8"漢") + "}"));
    EXPECT_FALSE(EndsWithBraceLiteral("ab}"));
    EXPECT_FALSE(EndsWithBraceLiteral("}"));
    // The byte before "}" is the second byte of 表 (95 5C), not a character of its own.
    EXPECT_FALSE(EndsWithBraceLiteral("{" + Sjis(u8"表") + "}"));
}

TEST(KanaRomaji, PreviousCharacterAndFullWidthDigits)
{
    const std::string text = "a" + Sjis(u8"表") + "b";
    // Offset 3 is b. Stepping back one byte would land on 5C, the second half of 表, so the answer
    // has to be offset 1.
    EXPECT_EQ(PreviousCharacterStart(text.c_str(), text.c_str() + 3), text.c_str() + 1);
    EXPECT_EQ(ToFullWidthDigits("12-3"), Sjis(u8"１２{-}３"));
    EXPECT_EQ(ToFullWidthDigits("x"), "x");
    const std::string long100(100, '7');
    // At 100 characters the text stays half-width and gets an ellipsis; 99 digits are still
    // widened, to 2 bytes each, 198 in all.
    EXPECT_EQ(ToFullWidthDigits(long100), long100 + "...");
    EXPECT_EQ(ToFullWidthDigits(std::string(99, '7')).size(), 198u);
}

} // namespace
