/*
 * Checks how long sentences are cut into parts at split patterns and how bracketed, quoted and
 * dashed spans are protected from such cuts. The fixture installs a small pattern table in place
 * of the built-in one, Context turns plain texts into a sentence with an allocated chart, and the
 * splitter records its result as kIsland flags on chart cells. Units reads those flags back as
 * pairs of first and last word. No dictionary lookup takes place, so the words matter only as
 * pattern text and as length.
 */
#include "engine/enja/core/parse/LongSentenceSplitter.h"
#include "engine/enja/core/parse/ChartParser.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace enja {
namespace {

using Words = std::vector<std::string>;

Words operator+(Words first, const Words& then)
{
    // The first list was taken by value, so the caller's own list stays unchanged.
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The offset is where the second part starts, counted from the start of the match. With a match at
// word 30, offset 1 starts it at 31, past the colon, and offset 0 starts it at 30, on the comma
// itself.
SplitPattern Pattern(const char* text, WORD kindFlags = 0, SHORT offset = 0)
{
    SplitPattern pattern;
    std::strncpy(pattern.text, text, sizeof(pattern.text) - 1);
    pattern.kindFlags = kindFlags;
    pattern.offset = offset;
    return pattern;
}

// ":" splits unless a number 1 or 2 comes before it; "; and" splits with its second part
// two words on; ", which" splits unless a "*ING" word follows "which".
class LongSentenceSplitting : public ::testing::Test {
protected:
    LongSentenceSplitting()
    {
        // Order carries meaning: a context entry belongs to the splitting pattern before it, so
        // "1" and "2" restrict ":" and "*ING" restricts ", which".
        general_ = {Pattern(":", 0, 1),          Pattern("1", PreparedSplitPattern::kContextBefore),
                    Pattern("2", PreparedSplitPattern::kContextBefore), Pattern(";  and", 0, 2),
                    Pattern(", which"),          Pattern("*ING", PreparedSplitPattern::kContextAfter)};
        set_.generalSplitPatterns = general_;
        InstallGrammarTables(set_);
    }
    // The installed tables outlive the fixture object, so the built-in ones are put back for later
    // tests. This body runs before the members are destroyed, while general_ and set_ still exist.
    ~LongSentenceSplitting() override { InstallGrammarTables(BuiltInGrammarTables()); }

    std::unique_ptr<SentenceContext> Context(const Words& texts)
    {
        auto context = std::make_unique<SentenceContext>(settings_);
        for (const std::string& text : texts) {
            SentenceWord word;
            word.text = text;
            context->words.push_back(word);
        }
        // The splitter sets flags on cells, so the chart must have its size before any splitter
        // runs.
        context->chart.Allocate(texts.size());
        return context;
    }

    // count filler words, then the given ones.
    static Words Filler(std::size_t count, Words then = {})
    {
        Words words;
        for (std::size_t i = 0; i < count; ++i)
            words.push_back("w" + std::to_string(i));
        words.insert(words.end(), then.begin(), then.end());
        return words;
    }

    static std::vector<std::pair<std::size_t, std::size_t>> Units(const SentenceContext& context)
    {
        std::vector<std::pair<std::size_t, std::size_t>> units;
        const std::size_t n = context.chart.WordCount();
        // Spans come out by first word and then by last, the order in which the expected lists are
        // written.
        for (std::size_t first = 0; first < n; ++first)
            for (std::size_t last = first; last < n; ++last)
                if (context.chart.Cell(first, last).wordFlags & ChartParser::kIsland)
                    units.emplace_back(first, last);
        return units;
    }

    std::vector<SplitPattern> general_;
    GrammarTableSet set_;
    TranslationSettings settings_;
};

TEST_F(LongSentenceSplitting, PatternTextsAreCutIntoTheirElements)
{
    const std::vector<PreparedSplitPattern> prepared = PrepareSplitPatterns(general_);
    ASSERT_EQ(prepared.size(), 6u);
    // The two blanks in the pattern text leave no empty element between ";" and "and".
    EXPECT_EQ(prepared[3].elements, (std::vector<std::string_view>{";", "and"}));
    EXPECT_EQ(prepared[3].offset, 2);
    EXPECT_TRUE(prepared[1].IsContext());
    EXPECT_FALSE(prepared[0].IsContext());
}

TEST_F(LongSentenceSplitting, LongSentencesAreMarkedInParts)
{
    using UnitList = std::vector<std::pair<std::size_t, std::size_t>>;
    struct Case {
        const char* name;
        Words words;
        UnitList units;
    };
    // Positions count from 0. In the 60-word case the colon is word 30 and lies in neither part,
    // and the second unit ends at 58, one before the last word; a final period at 59 moves that
    // end to 57. With "; and" at 30 and 31 the second part starts at 32.
    const std::vector<Case> cases = {
        {"59 words", Filler(30, Filler(28, {":"})), {}},
        {"60 words", Filler(30, {":"}) + Filler(29), {{0, 29}, {31, 58}}},
        {"final period outside", Filler(30, {":"}) + Filler(28, {"."}), {{0, 29}, {31, 57}}},
        {"number before the colon", Filler(29, {"2", ":"}) + Filler(29), {}},
        {"second part of a semicolon", Filler(30, {";", "and"}) + Filler(28), {{0, 29}, {32, 58}}},
        {"veto after the match", Filler(30, {",", "which", "making"}) + Filler(27), {}},
        {"split after the match", Filler(30, {",", "which", "make"}) + Filler(27), {{0, 29}, {30, 58}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto context = Context(c.words);
        LongSentenceSplitter splitter(*context);
        splitter.Run();
        EXPECT_EQ(Units(*context), c.units);
    }
}

TEST_F(LongSentenceSplitting, APartOfTenWordsIsNotSplit)
{
    // The colon is word 5 of 66, so the sentence is long enough for Run, and the calls below can
    // narrow the range around it.
    const auto context = Context(Filler(5, {":"}) + Filler(60));
    LongSentenceSplitter splitter(*context);
    splitter.Run();
    // The end of the range is exclusive: 0, 10 covers ten words and is left whole, while 0, 11 is
    // one word longer and splits at the colon.
    ASSERT_FALSE(splitter.FindSplit(0, 10, false, false, 0, 64).has_value());
    const auto split = splitter.FindSplit(0, 11, false, false, 0, 64);
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(split->position, 5);
    EXPECT_EQ(split->second, 6);
    // Away from the edges the search keeps two words from each end.
    EXPECT_FALSE(splitter.FindSplit(4, 20, false, false, 0, 64).has_value());
    // This call and the next differ only in the fourth argument: with true a match on the first
    // word of the range is refused, with false it is taken.
    EXPECT_FALSE(splitter.FindSplit(5, 20, false, true, 5, 64).has_value());
    EXPECT_EQ(splitter.FindSplit(5, 20, false, false, 5, 64)->position, 5);
}

TEST_F(LongSentenceSplitting, BracketQuoteAndDashSpansAreRecordedAndTheirInsidesMarked)
{
    using Spans = std::vector<LongSentenceSplitter::Span>;
    struct Case {
        const char* name;
        Words words;
        // A span is the opening mark and the position after the closing one, so "(" at 1 and ")"
        // at 4 give 1, 5. A period before a closing quote ends it sooner, at 4 where the quote
        // itself is word 4.
        Spans spans;
        bool leftOpen;
        bool dashSpan;
    };
    // Nested spans are listed as they close, the inner one first. Nine brackets can be open at a
    // time: the tenth is passed over, so its closing mark pairs with nothing and the result is
    // left open.
    const std::vector<Case> cases = {
        {"two words inside", {"x", "(", "a", "b", ")", "y"}, {{1, 5}}, false, false},
        {"one word inside", {"(", "a", ")"}, {}, false, false},
        {"period before the closing quote", {"zxjOPENQ", "a", "b", "zxjPRDor0", "zxjCLOSEQ"}, {{0, 4}}, false, false},
        {"mismatched closing", {"(", "a", "b", "]"}, {}, true, false},
        {"dash pair", {"zxjDASH", "a", "b", "zxjDASH"}, {{0, 4}}, false, true},
        {"nested", {"(", "[", "a", "b", "]", "c", ")"}, {{1, 5}, {0, 7}}, false, false},
        {"tenth opening ignored", Words(9, "(") + Words{"[", "a", "b", "]"}, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto context = Context(c.words);
        LongSentenceSplitter splitter(*context);
        EXPECT_EQ(splitter.RecordProtectedSpans(0, static_cast<int>(c.words.size())), c.leftOpen);
        EXPECT_EQ(splitter.ProtectedSpans(), c.spans);
        EXPECT_EQ(splitter.InDashSpan(), c.dashSpan);
        // From s + 1 to e - 2 are the words between the marks: for 1, 5 that is cell 2, 3, the
        // words a and b.
        for (const auto& [s, e] : c.spans)
            EXPECT_TRUE(context->chart.Cell(s + 1, e - 2).wordFlags & ChartParser::kIsland);
    }
}

TEST_F(LongSentenceSplitting, ASplitMayTouchASpanButNotCutIt)
{
    const auto context = Context({"x", "(", "a", "b", ")", "y", "z"});
    LongSentenceSplitter splitter(*context);
    // Records the span 1, 5, which the checks below are measured against.
    splitter.RecordProtectedSpans(0, 7);
    // Ranges that end at the opening bracket or just after the closing one are fine. Ending at 3
    // parts a from b, and starting at 2 begins inside the brackets, so both are refused. With the
    // last argument false, even touching the span at 1 is refused.
    EXPECT_TRUE(splitter.KeepsSpansWhole(0, true, 1, true));
    EXPECT_TRUE(splitter.KeepsSpansWhole(0, true, 5, true));
    EXPECT_FALSE(splitter.KeepsSpansWhole(0, true, 3, true));
    EXPECT_FALSE(splitter.KeepsSpansWhole(0, true, 1, false));
    EXPECT_FALSE(splitter.KeepsSpansWhole(2, true, 6, true));
    EXPECT_TRUE(splitter.KeepsSpansWhole(5, true, 6, true));
}

TEST_F(LongSentenceSplitting, AUnitIsNotMarkedOverAFixedPhraseOrAcrossAMark)
{
    const auto context = Context(Filler(6));
    LongSentenceSplitter splitter(*context);
    context->chart.Cell(0, 1).wordFlags |= ChartCell::kFixedPhrase;
    splitter.MarkUnit(0, 1);
    EXPECT_FALSE(context->chart.Cell(0, 1).wordFlags & ChartParser::kIsland);
    // The mark covers words 1 to 3. A unit over 2 to 4 would take two of them and leave the first
    // outside, so it is refused, while a unit with exactly the same bounds is accepted.
    context->chart.Cell(1, 3).readingFlags |= ChartCell::kLockedToClassFour;
    splitter.MarkUnit(2, 4);
    EXPECT_FALSE(context->chart.Cell(2, 4).wordFlags & ChartParser::kIsland);
    splitter.MarkUnit(1, 3);
    EXPECT_TRUE(context->chart.Cell(1, 3).wordFlags & ChartParser::kIsland);
    // Word 9 is past the end of the six-word sentence; the unit is dropped and not shortened to
    // end at word 5.
    splitter.MarkUnit(3, 9);
    EXPECT_FALSE(context->chart.Cell(3, 5).wordFlags & ChartParser::kIsland);
}

TEST_F(LongSentenceSplitting, TheBuiltInPatternsDoNotSplitAColonAfterANumberUpToTwelve)
{
    // Replaces the fixture's patterns, which stop the colon only after 1 and 2.
    InstallGrammarTables(BuiltInGrammarTables());
    for (const char* number : {"1", "7", "12", "13", "x"}) {
        SCOPED_TRACE(number);
        // The number is word 29 and the colon word 30 of 60, so length and position allow a split
        // and the number alone decides.
        const auto context = Context(Filler(29, {number, ":"}) + Filler(29));
        LongSentenceSplitter splitter(*context);
        splitter.Run();
        // After 1, 7 and 12 the colon is kept whole; 13 and the plain word "x" let it split.
        const bool split = std::string(number) == "13" || std::string(number) == "x";
        EXPECT_EQ(Units(*context).empty(), !split);
    }
}

} // namespace
} // namespace enja
