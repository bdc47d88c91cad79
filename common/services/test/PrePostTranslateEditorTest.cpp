/*
 * Checks the rule editor from the reading of its tab-separated files to the edits and character
 * conversions it makes. The RuleFile fixture writes the text of each test to one temporary file
 * and loads it into the editor, which keeps the rules and flags until the next load, so a load
 * must come before any edit. Pre-edit rules change the source text; post-edit rules change the
 * translation, guided by the source. The Conversion fixture loads a single flags line to test the
 * conversions alone.
 */
#include "common/services/PrePostTranslateEditor.h"
#include "common/services/RuleConversions.h"

#include "RuleFileWriting.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace client;

namespace {

// One rule line: number, enabled, first text and its two flags, second text and its two
// flags, second action and replacement, first action and replacement.
std::u16string Rule(std::u16string_view number, std::u16string_view first, std::u16string_view firstAction,
                    std::u16string_view firstReplacement = u"", std::u16string_view second = u"",
                    std::u16string_view secondAction = u"4", std::u16string_view secondReplacement = u"")
{
    // The arguments put the first text's action before the second text, while the line puts it
    // near the end. Rule(1, a, 1) gives the twelve fields 1, 1, a, 1, 0, empty, 1, 0, 4, empty, 1,
    // empty. The line end is required, as a line without one is not read.
    std::u16string line(number);
    for (std::u16string_view field : {std::u16string_view(u"1"), first, std::u16string_view(u"1"),
                                      std::u16string_view(u"0"), second, std::u16string_view(u"1"),
                                      std::u16string_view(u"0"), secondAction, secondReplacement, firstAction,
                                      firstReplacement}) {
        line += u'\t';
        line += field;
    }
    return line + u"\r\n";
}

class RuleFile : public ::testing::Test {
protected:
    // Loads the text as a rule file into the editor, clearing it first.
    int Load(std::u16string_view text, bool byteOrderMark = true)
    {
        WriteRuleFile(path_, text, byteOrderMark);
        // Returns the number of rules held after the load, or -1 when the file cannot be found.
        return editor_.PPED_LoadEntries(path_, true);
    }

    std::u16string PreEdit(std::u16string_view rules, std::u16string_view source)
    {
        Load(rules);
        // The output starts as a copy of the source, because ApplyPreEdit leaves it alone when no
        // rule applies.
        std::u16string out(source);
        editor_.ApplyPreEdit(source, out);
        return out;
    }

    // Must be declared before path_, whose initialiser uses it.
    TempFolder folder_;
    std::filesystem::path path_ = folder_ / "rules.PREEJ";
    PrePostTranslateEditor editor_;
};

} // namespace

TEST_F(RuleFile, ReadsTheSameRulesWithAndWithoutAByteOrderMark)
{
    const std::u16string text = Rule(u"1", u"colour", u"0", u"color") + Rule(u"2", u"grey", u"0", u"gray");
    EXPECT_EQ(Load(text, true), 2);
    EXPECT_EQ(editor_.Entry(1).firstReplacement, u"gray");
    // Clearing on load keeps the count at 2; otherwise the rules of the first load would still be
    // there.
    EXPECT_EQ(Load(text, false), 2);
    EXPECT_EQ(editor_.Entry(0).firstText, u"colour");
    EXPECT_EQ(editor_.Entry(0).firstAction, kActionReplace);
    EXPECT_TRUE(editor_.Entry(0).enabled);
    EXPECT_EQ(editor_.Entry(0).number, 1);
}

TEST_F(RuleFile, ALastLineWithoutLineEndIsNotRead)
{
    std::u16string last = Rule(u"2", u"b", u"1");
    // Cuts off CR and LF. The next load adds a bare LF, which is enough to end the line.
    last.resize(last.size() - 2);
    EXPECT_EQ(Load(Rule(u"1", u"a", u"1") + last), 1);
    EXPECT_EQ(Load(Rule(u"1", u"a", u"1") + last + u"\n"), 2);
}

TEST_F(RuleFile, ALongLineLoadsAsOneRule)
{
    // With its other fields and its line end the line has 2011 characters, and it must not be
    // split into two rules.
    const std::u16string longText(1990, u'w');
    EXPECT_EQ(Load(Rule(u"1", longText, u"1")), 1);
    EXPECT_EQ(editor_.Entry(0).firstText, longText);
}

TEST_F(RuleFile, CommentsChangeNothingAndEachConversionLineReplacesAllFlags)
{
    // Neither line is a rule, so the count is 0, and the comment after the flags must not reset
    // them.
    EXPECT_EQ(Load(u"#CONVERT\t11111111111111111\n# a comment\n"), 0);
    EXPECT_TRUE(editor_.Conversions().flags[16]);
    // A line with a single digit still speaks for all 17 flags: the 16 it leaves out are turned
    // off.
    Load(u"#CONVERT\t1\n");
    EXPECT_TRUE(editor_.Conversions().flags[0]);
    for (std::size_t i = 1; i < 17; ++i)
        EXPECT_FALSE(editor_.Conversions().flags[i]) << i;
}

TEST_F(RuleFile, TheSameRuleTwiceLoadsOnce)
{
    std::u16string disabled = Rule(u"7", u"a", u"0", u"b");
    // Index 0 is the number, 1 the tab and 2 the flag. The copy differs in number and flag and
    // still counts as the same rule; the third line has another replacement and is kept, so two
    // remain.
    disabled[2] = u'0'; // the enabled flag
    EXPECT_EQ(Load(Rule(u"1", u"a", u"0", u"b") + disabled + Rule(u"3", u"a", u"0", u"c")), 2);
}

TEST_F(RuleFile, LinesWithoutAValidNumberOrEnabledFlagAreRefused)
{
    // Refused are a negative number, a letter, an empty number, one too large for 32 bits, an
    // enabled flag of 2 and a line of bare carriage returns. Reading goes on after each, so the
    // last rule loads.
    EXPECT_EQ(Load(Rule(u"-1", u"a", u"1") + Rule(u"x", u"b", u"1") + Rule(u"", u"c", u"1") +
                   Rule(u"99999999999", u"d", u"1") + u"5\t2\te\r\n" + u"\r\r\r\n" + Rule(u"6", u"f", u"1")),
              1);
    EXPECT_EQ(editor_.Entry(0).firstText, u"f");
}

TEST_F(RuleFile, MissingFieldsTakeTheirDefaults)
{
    // The line stops after the first text: match case is then on, whole word off, and both actions
    // do nothing.
    EXPECT_EQ(Load(u"1\t1\tabc\r\n"), 1);
    const PPEditEntry& entry = editor_.Entry(0);
    EXPECT_TRUE(entry.firstMatchCase);
    EXPECT_FALSE(entry.firstWholeWord);
    EXPECT_EQ(entry.firstAction, kActionNone);
    EXPECT_EQ(entry.secondAction, kActionNone);
}

TEST_F(RuleFile, AnEmptySecondActionMakesTheNextFieldTheFirstAction)
{
    // This line has eleven fields, not twelve. With the second action empty no field for its
    // replacement follows, so 0 is read as the first action and ABC as its text.
    EXPECT_EQ(Load(u"1\t1\tabc\t1\t0\t\t1\t0\t\t0\tABC\r\n"), 1);
    EXPECT_EQ(editor_.Entry(0).secondAction, kActionNone);
    EXPECT_EQ(editor_.Entry(0).firstAction, kActionReplace);
    EXPECT_EQ(editor_.Entry(0).firstReplacement, u"ABC");
}

TEST_F(RuleFile, AtMost300RulesAreKept)
{
    std::u16string text;
    // Each text is one character longer than the last, so none is dropped as a duplicate, though
    // all share the number 1. Rule 300, at index 299, has 300 characters. The comment line at 200
    // does not count towards the limit.
    for (int i = 0; i < 305; ++i) {
        if (i == 200)
            text += u"# a comment before the limit\n";
        text += Rule(std::u16string(1, u'1'), u"w" + std::u16string(static_cast<std::size_t>(i), u'x'), u"1");
    }
    EXPECT_EQ(Load(text), 300);
    EXPECT_EQ(editor_.Entry(299).firstText.size(), 300u);
}

TEST_F(RuleFile, LoadingWithoutClearingAddsToTheRulesHeld)
{
    Load(Rule(u"1", u"a", u"1"));
    // Written directly, as Load would clear the rule already held.
    WriteRuleFile(path_, Rule(u"2", u"b", u"1"));
    EXPECT_EQ(editor_.PPED_LoadEntries(path_, false), 2);
}

TEST_F(RuleFile, AMissingFileGivesMinusOneAndChangesNothing)
{
    Load(Rule(u"1", u"a", u"1"));
    EXPECT_EQ(editor_.PPED_LoadEntries(folder_ / "missing.PREEJ", false), -1);
    EXPECT_EQ(editor_.GetEntryCount(), 1);
}

TEST_F(RuleFile, AnOddLastByteIsIgnored)
{
    WriteRuleFile(path_, Rule(u"1", u"a", u"1"));
    // The temporary stream closes at the end of this statement, so the extra byte is on disk
    // before the load.
    std::ofstream(path_, std::ios::binary | std::ios::app) << 'z';
    EXPECT_EQ(editor_.PPED_LoadEntries(path_, true), 1);
}

TEST(FindRuleText, FindsWithTheRulesOptions)
{
    struct Case {
        std::u16string_view text, rule;
        bool matchCase, wholeWord;
        std::ptrdiff_t found;
    };
    // A result of -1 means not found. In "aab" the match starts at 1 although the first "a" looks
    // like a beginning. Whole word refuses "cat" inside "concatenate" but accepts it between a
    // space and a full stop.
    const Case cases[] = {
        {u"aab", u"ab", true, false, 1},
        {u"concatenate", u"cat", true, true, -1},
        {u"a cat.", u"cat", true, true, 2},
        {u"ABC", u"abc", false, false, 0},
        {u"ABC", u"abc", true, false, -1},
        {u"Ａ", u"ａ", false, false, -1},            // only ASCII letters fold
        {u"ねこだ", u"ねこ", true, true, -1},        // kana are word characters
        {u"「ねこ」", u"ねこ", true, true, 1},
        {u"ab", u"abc", true, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindRuleText(c.text, c.rule, c.matchCase, c.wholeWord, 0), c.found)
            << std::string(c.rule.begin(), c.rule.end());
    // The search starts at 1, but the result still counts from the start of the text.
    EXPECT_EQ(FindRuleText(u"abab", u"ab", true, false, 1), 2);
}

TEST_F(RuleFile, PreEditActionsReplaceDeleteAndEnclose)
{
    // Actions 2 and 3 put these marks around the text. As the cases show, 0 replaces, 1 deletes, 2
    // encloses and 3 replaces and encloses, at each place where the rule matches.
    editor_.SetNoTranslateMarks(u"<", u">");
    EXPECT_EQ(PreEdit(Rule(u"1", u"colour", u"0", u"color"), u"a colour, a colour"), u"a color, a color");
    EXPECT_EQ(PreEdit(Rule(u"1", u"very ", u"1"), u"very very big"), u"big");
    EXPECT_EQ(PreEdit(Rule(u"1", u"IBM", u"2"), u"IBM and IBM"), u"<IBM> and <IBM>");
    EXPECT_EQ(PreEdit(Rule(u"1", u"ibm", u"3", u"IBM"), u"ibm"), u"<IBM>");
}

TEST_F(RuleFile, EnclosingTextAlreadyEnclosedAddsNoMarksButReportsAChange)
{
    editor_.SetNoTranslateMarks(u"<", u">");
    Load(Rule(u"1", u"IBM", u"2"));
    std::u16string out;
    // The result is true although the text comes out the same, so a true result does not prove a
    // difference.
    EXPECT_TRUE(editor_.ApplyPreEdit(u"<IBM>", out));
    EXPECT_EQ(out, u"<IBM>");
}

TEST_F(RuleFile, PreEditWithASecondTextActsOnBoth)
{
    // Each of the two texts has its own action and replacement.
    EXPECT_EQ(PreEdit(Rule(u"1", u"x", u"0", u"X", u"y", u"0", u"Y"), u"x and y"), u"X and Y");
    // The second text is looked for from the first match on, so one before it does nothing.
    std::u16string out = u"unchanged";
    Load(Rule(u"1", u"x", u"0", u"X", u"y", u"0", u"Y"));
    EXPECT_FALSE(editor_.ApplyPreEdit(u"y x", out));
    EXPECT_EQ(out, u"unchanged");
}

TEST_F(RuleFile, ASecondTextInsideTheFirstMatchIsLookedForAfterIt)
{
    // "b" occurs inside the first match "abc"; the one after it is the second match.
    EXPECT_EQ(PreEdit(Rule(u"1", u"abc", u"1", u"", u"b", u"0", u"B"), u"abc b"), u" B");
    // With no second text after the first match, the rule does nothing.
    std::u16string out;
    Load(Rule(u"1", u"abc", u"1", u"", u"b", u"0", u"B"));
    EXPECT_FALSE(editor_.ApplyPreEdit(u"abc", out));
}

TEST_F(RuleFile, PostEditPairsEachFoundTextWithTheNextSourceOccurrence)
{
    // The first text is looked for in the source and the second in the translation. The source has
    // one "cat", so the first 猫 is replaced and the second stays.
    Load(Rule(u"1", u"cat", u"4", u"", u"猫", u"0", u"ネコ"));
    std::u16string out;
    EXPECT_TRUE(editor_.ApplyPostEdit(u"a cat", u"猫と猫", out));
    EXPECT_EQ(out, u"ネコと猫");
    // With an empty first text the rule needs nothing from the source and deletes です wherever it
    // stands.
    Load(Rule(u"1", u"", u"4", u"", u"です", u"1"));
    EXPECT_TRUE(editor_.ApplyPostEdit(u"", u"本ですです", out));
    EXPECT_EQ(out, u"本");
    // Action 4 changes nothing, so the call reports false and does not write to the output.
    Load(Rule(u"1", u"", u"4", u"", u"本", u"4"));
    out = u"untouched";
    EXPECT_FALSE(editor_.ApplyPostEdit(u"", u"本", out));
    EXPECT_EQ(out, u"untouched");
}

TEST_F(RuleFile, TheOutputMayBeTheInput)
{
    Load(Rule(u"1", u"a", u"0", u"bb"));
    std::u16string text = u"aa";
    // The same string is read and written while it grows from two characters to four.
    EXPECT_TRUE(editor_.ApplyPreEdit(text, text));
    EXPECT_EQ(text, u"bbbb");
}

namespace {

struct ConversionCase {
    std::u16string_view flags, input, output;
};

// The editor with only a conversion line.
class Conversion : public RuleFile {
protected:
    std::u16string Apply(std::u16string_view flags, std::u16string_view text)
    {
        // Digit n of the line is flag n, counted from 0; flags beyond the given digits are off.
        Load(u"#CONVERT\t" + std::u16string(flags) + u"\n");
        std::u16string out(text);
        editor_.ApplyConversions(out);
        return out;
    }
};

} // namespace

TEST_F(Conversion, EachKindConvertsItsRuns)
{
    // Half-width kana have no small ヴ or ヰ of their own, so ヴ becomes ｳ with a mark and ヰ becomes
    // ｲ, while ヽ stays. Going back, ｲﾞ joins to ヸ but ｱﾞ has no joined form. Flag 11 groups digits
    // by four: 1, 2345 and 6789 give 一億二三四五万六七八九. Flag 12 names each place, so 105 is 百五. Flag 16
    // turns two or more spaces, wide ones included, into one ASCII space, but a single wide space
    // keeps its width.
    const ConversionCase cases[] = {
        // letters: flags 0 to 4
        {u"11100", u"ＡＢｃ x", u"ABc x"},
        {u"10000", u"Ab", u"Ａｂ"},
        {u"11010", u"aＢc", u"AＢC"},
        {u"11001", u"ABｃ", u"abｃ"},
        // katakana: flags 5 to 7
        {u"00000101", u"ガッヴ・ヰヽ", u"ｶﾞﾂｳﾞ･ｲヽ"},
        {u"0000011", u"ｶﾞｲﾞｱﾞｯﾟ", u"ガヸアﾞｯﾟ"},
        // digits: flags 8 to 12
        {u"000000001", u"1,000 and 1, 2", u"1000 and 1 2"},
        {u"0000000011", u"12３", u"１２３"},
        {u"00000000101", u"１２3", u"123"},
        {u"000000001001", u"123456789", u"一億二三四五万六七八九"},
        {u"000000001001", u"100,000,000", u"一億"},
        {u"000000001001", u"0", u"〇"},
        {u"0000000010001", u"10 1000 105 110000 10000 1000000", u"十 一千 百五 十一万 一万 百万"},
        {u"0000000010001", u"2024", u"二千二十四"},
        // a run of zeros stays in the text, once
        {u"0000000010001", u"0 and 000", u"〇 and 〇"},
        // more than 24 digits stay digits, without their commas
        {u"0000000010001", u"1,234567890123456789012345", u"1234567890123456789012345"},
        // symbols: flags 13 to 15
        {u"0000000000000101", u"（a）!", u"(a)!"},
        {u"000000000000011", u"(a)", u"（a）"},
        // spaces: flag 16
        {u"00000000000000001", u"a  b\x3000\x3000" u"c d\x3000", u"a b c d\x3000"},
    };
    for (const ConversionCase& c : cases)
        EXPECT_EQ(Apply(c.flags, c.input), c.output) << std::string(c.flags.begin(), c.flags.end());
}

TEST_F(Conversion, ReportsWhetherAnythingChanged)
{
    Load(u"#CONVERT\t00000000000000001\n");
    // A single space is already in its final form, so nothing changes; two are joined and
    // reported.
    std::u16string text = u"a b";
    EXPECT_FALSE(editor_.ApplyConversions(text));
    text = u"a  b";
    EXPECT_TRUE(editor_.ApplyConversions(text));
}

TEST(KanjiNumerals, WritesPlacesAndMyriads)
{
    // Ten is written without a leading 一, while a thousand keeps it. Empty places are skipped, so
    // 1001 is 一千一, and 100010000 splits into 1, 0001 and 0000, where the last group writes
    // nothing.
    EXPECT_EQ(KanjiNumerals(u"10"), u"十");
    EXPECT_EQ(KanjiNumerals(u"1001"), u"一千一");
    EXPECT_EQ(KanjiNumerals(u"100010000"), u"一億一万");
    EXPECT_EQ(KanjiDigitsWithMyriads(u"10000"), u"一万");
}
