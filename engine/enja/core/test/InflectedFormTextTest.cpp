/*
 * Pins down the two low-level text steps of inflection: finding where a word's base ending starts,
 * and switching letters and digits between narrow and wide. The ending cases check position,
 * missing count and logging together, because a misplaced ending is reported but still gets a
 * usable position. Several words are chosen so that plain byte comparison would cut a two-byte
 * character in half.
 */
#include "engine/enja/core/shared/CoreDiagnostics.h"
#include "engine/enja/core/transfer/InflectedFormText.h"
#include "engine/enja/dict/test/DictTestSupport.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using test::Sjis;

// One lookup with its expected outcome. The position counts bytes, and logged tells whether the
// ending was found out of place and reported.
struct EndingCase {
    std::string word;
    std::string ending;
    std::size_t position;
    short missing;
    bool logged;
};

TEST(LocateBaseEnding, FindsTheEndingOrReportsWhatIsMissing)
{
    const std::string yomu = Sjis(u8"読");
    const std::string tabe = Sjis(u8"食べ");
    const std::string benkyou = Sjis(u8"勉強");
    const std::string kuru = Sjis(u8"来");
    const std::string kanji = Sjis(u8"漢字");
    // For "ku" against "kuru" the whole ending counts as missing, 4, and the position is the end
    // of the word. After kanji the letters present are credited: "k" against "kuz" leaves 3 - 1 =
    // 2 missing at 4, the end of the two kanji. If letters of sufficient number are there but
    // differ, as "xy" against "ab", the position moves to the end, 6, and the mismatch is logged.
    const EndingCase cases[] = {
        {"kak", "k", 2, 0, false},                            // the last letter
        {"ku", "kuru", 2, 4, false},                          // word shorter than the ending
        {yomu + "m-", "m-", 2, 0, false},                     // stem boundary kept in the text
        {tabe + "-", "-", 4, 0, false},                       // a stem of kana only
        {benkyou + "su-", "su-", 4, 0, false},                // romanised letters after kanji
        {"{" + Sjis(u8"書") + "}k-", "k-", 4, 0, false},      // braced stem
        {kuru + "-", "u-", 3, 2, true},                       // kanji stem without letters
        {kanji + "k", "kuz", 4, 2, false},                    // fewer letters after the kanji
        {kanji + "xy", "ab", 6, 2, true},                     // ending not in place
        {"", "", 0, 0, false},                                // nothing to find
    };
    for (const EndingCase& c : cases) {
        ClearCoreDiagnostics();
        const BaseEnding found = LocateBaseEnding(c.word, c.ending);
        EXPECT_EQ(found.position, c.position) << c.word << " / " << c.ending;
        EXPECT_EQ(found.missing, c.missing) << c.word << " / " << c.ending;
        EXPECT_EQ(!CoreDiagnostics().empty(), c.logged) << c.word << " / " << c.ending;
    }
}

TEST(LocateBaseEnding, LogsTheMisplacedEndingInBothForms)
{
    ClearCoreDiagnostics();
    // The diagnostic quotes as much of the word's end as the expected ending is long: two letters
    // of "kaku", hence "ku" against "su".
    LocateBaseEnding("kaku", "su");
    const std::vector<CoreDiagnostic> log = CoreDiagnostics();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "In synthesis, word kaku should end with su but ends with ku");
    EXPECT_EQ(log[0].brief, "kaku, su, ku");
}

TEST(LocateBaseEnding, NeverSplitsOrOverrunsACharacter)
{
    const std::string yomu = Sjis(u8"読");
    // A lone lead byte at the end is a character of its own; a lead byte before a NUL too.
    const EndingCase cases[] = {
        {"ab\x93", "\x93", 2, 0, false},
        {yomu, "\xC7", 2, 1, true},
        {std::string("a\x93\0b", 4), "b", 3, 0, false},
        {yomu + yomu, yomu, 2, 0, false},
    };
    for (const EndingCase& c : cases) {
        ClearCoreDiagnostics();
        const BaseEnding found = LocateBaseEnding(c.word, c.ending);
        EXPECT_EQ(found.position, c.position) << c.word;
        EXPECT_EQ(found.missing, c.missing) << c.word;
        EXPECT_EQ(!CoreDiagnostics().empty(), c.logged) << c.word;
    }
}

TEST(LocateBaseEnding, ThousandsOfBytesAreWalkedWhole)
{
    // The 5000 bytes pair up into 2500 two-byte characters. The count has to be even, otherwise
    // the last one would take the k as its second byte.
    const std::string word = std::string(5000, '\x93') + "ku";
    EXPECT_EQ(LocateBaseEnding(word, "ku").position, 5000u);
}

TEST(WidthConvert, ModesOneAndTwoConvertLettersAndDigitsOnly)
{
    struct Case {
        int mode;
        std::u16string text;
        std::u16string converted;
        bool changed;
    };
    // Narrow and wide forms lie 0xFEE0 apart, so 0x41 becomes 0xFF21. The rows with / @ [ ` { and
    // their wide twins hold the characters directly outside the digit and letter ranges, which
    // catches a bound that is off by one. Modes 0 and 3 convert nothing.
    const Case cases[] = {
        {0, u"\uFF21b1", u"\uFF21b1", false},
        {1, u"\uFF21\uFF42\uFF11\u304B", u"Ab1\u304B", true},
        {1, u"\uFF10\uFF19\uFF3A\uFF41\uFF5A", u"09Zaz", true},
        {1, u"ab\u304B", u"ab\u304B", false},
        {1, u"\uFF0F\uFF20\uFF3B\uFF40\uFF5B", u"\uFF0F\uFF20\uFF3B\uFF40\uFF5B", false}, // beside the letters
        {2, u"Ab1\u304B", u"\uFF21\uFF42\uFF11\u304B", true},
        {2, u"09Zaz/@[`{", u"\uFF10\uFF19\uFF3A\uFF41\uFF5A/@[`{", true},
        {2, u"\u304B\u3001", u"\u304B\u3001", false},
        {2, u"\u30A2\u30BB", u"\u30A2\u30BB", false},
        {3, u"ab", u"ab", false},
    };
    for (const Case& c : cases) {
        // WidthConvert edits its argument in place, so it works on a copy. Its return value has to
        // say whether anything was altered, not whether the mode is a converting one.
        std::u16string text = c.text;
        EXPECT_EQ(WidthConvert(c.mode, text), c.changed) << c.mode;
        EXPECT_EQ(text, c.converted) << c.mode;
    }
}

} // namespace
} // namespace enja
