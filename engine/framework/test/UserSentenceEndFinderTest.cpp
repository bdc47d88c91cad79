/*
 * Checks how user rules for sentence ends are read from tab-separated files and then applied to a
 * list of tokens. The first half writes a rule file in a temporary folder, loads it and looks at
 * the returned count and the entries. The second half skips files: it builds rules and tokens in
 * memory, inserts the rules into a finder and compares the break indices and the flag saying that
 * the trailing sentence end does not hold.
 */
#include "engine/framework/UserSentenceEndFinder.h"

#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include "common/services/RuleFields.h"
#include "common/services/test/RuleFileWriting.h"
#include "platform/base/HResult.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

using namespace framework;

namespace {

// One rule line: the patterns are lists of (type, text) written after their counts.
std::u16string RuleLine(std::u16string_view number, std::u16string_view first, std::u16string_view firstCase,
                        std::u16string_view firstElements, std::u16string_view second, std::u16string_view secondElements,
                        std::u16string_view isBreak, std::u16string_view enabled = u"1")
{
    // Both element arguments bring their own leading tab and begin with the count, so they are
    // appended without a separator. The second case flag is fixed at 1. For kMr the fields come
    // out as 1, 1, Mr, 0, 1, 23, Mr, an empty text, 1, 0, 0.
    std::u16string line(number);
    for (std::u16string_view field : {enabled, first, firstCase}) {
        line += u'\t';
        line += field;
    }
    line += firstElements;
    line += u'\t';
    line += second;
    line += u"\t1";
    line += secondElements;
    line += u'\t';
    line += isBreak;
    return line + u"\r\n";
}

class UserSentenceEndFile : public ::testing::Test {
protected:
    int Load(std::u16string_view text, bool byteOrderMark = true)
    {
        WriteRuleFile(path_, text, byteOrderMark);
        // Passing true drops the rules loaded before, so the count returned belongs to this text
        // alone even when a test loads several times.
        return finder_.USEF_LoadEntries(path_, true);
    }

    TempFolder folder_;
    // Built from folder_, so it has to be declared after it: members are initialized in order of
    // declaration.
    std::filesystem::path path_ = folder_ / "rules.SEFEJ";
    UserSentenceEndFinder finder_;
};

const std::u16string kMr = RuleLine(u"1", u"Mr", u"0", u"\t1\t23\tMr", u"", u"\t0", u"0");

} // namespace

TEST_F(UserSentenceEndFile, AnEmptyFileOrOnlyAMarkLoadsNothing)
{
    EXPECT_EQ(Load(u"", false), 0);
    EXPECT_EQ(Load(u"", true), 0);
    WriteRuleFile(path_, kMr);
    EXPECT_EQ(finder_.USEF_LoadEntries(path_, true), 1);
    WriteRuleFile(path_, u"");
    // With false the earlier rule stays, and the result is the number of rules held, not the
    // number read from this empty file.
    EXPECT_EQ(finder_.USEF_LoadEntries(path_, false), 1);
}

TEST_F(UserSentenceEndFile, ReadsTheFieldsOfARule)
{
    // The count 3 announces three pairs of type and text: 23 with "e", 18 with a period and 21
    // with a space. The file is written without a byte order mark and is still read.
    EXPECT_EQ(Load(RuleLine(u"7", u"e.g.", u"1", u"\t3\t23\te\t18\t.\t21\t ", u"x", u"\t1\t23\tx", u"1"), false), 1);
    const UserSentenceEndEntry& entry = finder_.Entry(0);
    EXPECT_EQ(entry.number, 7);
    EXPECT_TRUE(entry.enabled);
    EXPECT_EQ(entry.firstText, u"e.g.");
    EXPECT_TRUE(entry.firstMatchCase);
    ASSERT_EQ(entry.firstPattern.size(), 2u); // the "Space" element is dropped
    EXPECT_EQ(entry.firstPattern[1].tokenType, 18);
    EXPECT_EQ(entry.secondPattern.size(), 1u);
    EXPECT_TRUE(entry.isBreak);
}

TEST_F(UserSentenceEndFile, ALastLineWithoutLineEndIsNotLoaded)
{
    std::u16string last = kMr;
    // Cuts off the CR and LF that RuleLine appends. A lone LF put back is enough to end the line.
    last.resize(last.size() - 2);
    EXPECT_EQ(Load(last), 0);
    EXPECT_EQ(Load(last + u"\n"), 1);
}

TEST_F(UserSentenceEndFile, KeepsAtMost300RulesWhateverTheComments)
{
    std::u16string text;
    for (int i = 0; i < 305; ++i) {
        if (i == 150)
            text += u"# comment\n";
        // The growing run of x makes each text different, so no rule is lost as a repeat although
        // all share the number 1. The comment line sits after 150 rules; if it used up a place,
        // the count would stop at 299.
        text += RuleLine(u"1", u"w" + std::u16string(static_cast<std::size_t>(i), u'x'), u"1", u"\t0", u"", u"\t0", u"1");
    }
    EXPECT_EQ(Load(text), 300);
}

TEST_F(UserSentenceEndFile, ARepeatedRuleIsRejected)
{
    // Differs from kMr in number, enabled flag and first pattern, yet is still a repeat: those
    // three do not make a rule distinct. Texts, case flags and break flag are the same.
    const std::u16string other = RuleLine(u"9", u"Mr", u"0", u"\t0", u"", u"\t0", u"0", u"0");
    EXPECT_EQ(Load(kMr + other), 1);
}

TEST_F(UserSentenceEndFile, UnreadableLinesAreRejected)
{
    struct Case {
        const char* what;
        std::u16string line;
        int loaded;
    };
    // Only the letter in the case flag is tolerated, and it reads as true. 4294967296 is 2 to the
    // power 32, one more than 32 bits can hold. The count 2000000000 does fit, so that line has to
    // fail because its elements are absent.
    const Case cases[] = {
        {"empty third field", RuleLine(u"1", u"", u"1", u"\t0", u"", u"\t0", u"1"), 0},
        {"letter in the fourth field", RuleLine(u"1", u"A", u"x", u"\t0", u"", u"\t0", u"1"), 1},
        {"negative number", RuleLine(u"-1", u"A", u"1", u"\t0", u"", u"\t0", u"1"), 0},
        {"number beyond 32 bits", RuleLine(u"4294967296", u"A", u"1", u"\t0", u"", u"\t0", u"1"), 0},
        {"count beyond 32 bits", RuleLine(u"1", u"A", u"1", u"\t99999999999", u"", u"\t0", u"1"), 0},
        {"a huge count without elements", RuleLine(u"1", u"A", u"1", u"\t2000000000", u"", u"\t0", u"1"), 0},
        {"missing break flag", u"1\t1\tA\t1\t0\t\t1\t0\r\n", 0},
        {"only CR", u"\r\r\r\n", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.line), c.loaded) << c.what;
        if (c.loaded == 1) {
            EXPECT_TRUE(finder_.Entry(0).firstMatchCase) << c.what;
        }
    }
}

TEST_F(UserSentenceEndFile, UnescapesTexts)
{
    // In the file the text reads A\_B\\C\q. An escaped underscore becomes a space, a doubled
    // backslash becomes one, and before any other letter, here q, the backslash is simply dropped.
    EXPECT_EQ(Load(RuleLine(u"1", u"A\\_B\\\\C\\q", u"1", u"\t0", u"", u"\t0", u"1")), 1);
    EXPECT_EQ(finder_.Entry(0).firstText, u"A B\\Cq");
}

TEST_F(UserSentenceEndFile, AMissingFileGivesMinusOneAfterClearing)
{
    Load(kMr);
    EXPECT_EQ(finder_.USEF_LoadEntries(folder_ / "none.SEFEJ", true), -1);
    EXPECT_EQ(finder_.GetEntryCount(), 0);
}

TEST_F(UserSentenceEndFile, CreatesAndDeletesRuleFiles)
{
    const auto path = folder_ / "new.SEFEJ";
    // The calls build on each other: the second create meets the file made by the first and
    // refuses it, and the second delete finds it gone. Zero means success, other results are Win32
    // error codes.
    EXPECT_EQ(UserSentenceEndFinder::CreateEntriesFile(path), 0u);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(UserSentenceEndFinder::CreateEntriesFile(path), ERROR_FILE_EXISTS);
    EXPECT_EQ(UserSentenceEndFinder::DeleteEntriesFile(path), 0u);
    EXPECT_EQ(UserSentenceEndFinder::DeleteEntriesFile(path), ERROR_FILE_NOT_FOUND);
}

namespace {

// A candidate sentence made on a token context of its own.
class Candidate {
public:
    Candidate& Add(std::uint32_t type, std::u16string_view text = u"")
    {
        const TokenCode code = generator_.NewId(type);
        // The text is stored under the code just generated, which ties it to this one token.
        // Tokens added without a text, such as the sentence end, get no table entry.
        if (!text.empty())
            table_.Add(code, text);
        tokens_.push_back(code);
        return *this;
    }
    std::pair<std::vector<int>, bool> Breaks(const UserSentenceEndFinder& finder) const
    {
        std::vector<int> breaks;
        // Starts as true, so a false in the result can only have been set by the call.
        bool noSentenceEnd = true;
        EXPECT_TRUE(finder.FindSentenceBreaks(table_, tokens_, breaks, noSentenceEnd));
        return {breaks, noSentenceEnd};
    }
    SentenceEndPatternMatcher Matcher() const { return SentenceEndPatternMatcher(table_, tokens_); }

private:
    TokenIdGenerator generator_;
    TokenTextTable table_;
    std::vector<TokenCode> tokens_;
};

UserSentenceEndPattern Pattern(std::initializer_list<std::pair<std::int32_t, std::u16string>> elements)
{
    UserSentenceEndPattern pattern;
    for (const auto& [type, text] : elements) {
        UserSentenceEndPatternElement element;
        element.tokenType = type;
        element.text = text;
        pattern.push_back(element);
    }
    return pattern;
}

std::unique_ptr<UserSentenceEndEntry> Rule(UserSentenceEndPattern first, bool isBreak,
                                           UserSentenceEndPattern second = {}, bool matchCase = true)
{
    // The texts of the entry stay unset, since these tests match by the patterns alone. One flag
    // serves both patterns.
    auto entry = std::make_unique<UserSentenceEndEntry>();
    entry->enabled = true;
    entry->firstPattern = std::move(first);
    entry->secondPattern = std::move(second);
    entry->firstMatchCase = entry->secondMatchCase = matchCase;
    entry->isBreak = isBreak;
    return entry;
}

} // namespace

TEST(SentenceEndPatternMatcher, SearchesForwardAndBackwardPassingOverSkippedTokens)
{
    Candidate candidate;
    candidate.Add(kTokenWord, u"a").Add(kTokenSpace, u" ").Add(kTokenWord, u"b").Add(kTokenPeriod, u".");
    const auto matcher = candidate.Matcher();
    const auto ab = Pattern({{kTokenWord, u"a"}, {kTokenWord, u"b"}});
    // Forward results are the index just past the match: a at 0, the space passed over, b at 2, so
    // 3. An empty pattern matches where the search starts.
    EXPECT_EQ(matcher.FindPatternForward(0, ab, true), 3);
    EXPECT_EQ(matcher.FindPatternForward(1, ab, true), -1);
    EXPECT_EQ(matcher.FindPatternForward(2, {}, true), 2);
    EXPECT_EQ(matcher.FindPatternForward(0, Pattern({{kTokenPeriod, u"!"}}), true), 4); // by type
    // Backward results count tokens from the end to the start of the match: a at index 0 of four
    // tokens gives 4, b at index 2 gives 2. At the end, the period blocks the match until an
    // offset of 1 leaves it out.
    EXPECT_EQ(matcher.FindPatternBackward(0, ab, true), 4);
    EXPECT_EQ(matcher.MatchPatternAtEnd(0, ab, true), -1);
    EXPECT_EQ(matcher.MatchPatternAtEnd(1, ab, true), 4);
    EXPECT_EQ(matcher.FindPatternBackward(0, Pattern({{kTokenWord, u"B"}}), false), 2);
}

TEST(UserSentenceEndFinder, AContinueRuleSkipsTheTrailingSentenceEnd)
{
    UserSentenceEndFinder finder;
    finder.USEF_InsertEntry(-1, Rule(Pattern({{kTokenWord, u"Mr"}}), false, {}, false));
    Candidate candidate;
    candidate.Add(kTokenWord, u"mr").Add(kTokenEndOfSentence);
    // The rule ignores case, so "mr" matches, and the sentence end token behind it does not keep
    // the match from counting as final. "mrs" fails because a token's whole text is compared.
    EXPECT_EQ(candidate.Breaks(finder), std::make_pair(std::vector<int>{}, true));
    Candidate other;
    other.Add(kTokenWord, u"mrs").Add(kTokenEndOfSentence);
    EXPECT_FALSE(other.Breaks(finder).second);
}

TEST(UserSentenceEndFinder, AContinueRuleWithASecondPatternNeedsItToReachTheEnd)
{
    UserSentenceEndFinder finder;
    finder.USEF_InsertEntry(-1, Rule(Pattern({{kTokenWord, u"No"}}), false, Pattern({{kTokenPeriod, u"."}})));
    Candidate candidate;
    candidate.Add(kTokenWord, u"No").Add(kTokenPeriod, u".");
    EXPECT_TRUE(candidate.Breaks(finder).second);
}

TEST(UserSentenceEndFinder, BreakRulesGiveAscendingIndicesWithDuplicates)
{
    UserSentenceEndFinder finder;
    finder.USEF_InsertEntry(-1, Rule(Pattern({{kTokenSemicolon, u";"}}), true));
    finder.USEF_InsertEntry(0, Rule(Pattern({{kTokenWord, u"then"}}), true));
    finder.USEF_InsertEntry(-1, Rule(Pattern({{kTokenWord, u"a"}}), true, Pattern({{kTokenSemicolon, u";"}})));
    Candidate candidate;
    candidate.Add(kTokenWord, u"a").Add(kTokenSemicolon, u";").Add(kTokenWord, u"then").Add(kTokenSemicolon, u";");
    // A break index lies just past the match. The semicolons give 2 and 4, "then" gives 3, and "a"
    // followed by its second pattern gives another 2, which is kept. The order is by index, not by
    // rule.
    EXPECT_EQ(candidate.Breaks(finder).first, (std::vector<int>{2, 2, 3, 4}));
}

TEST(UserSentenceEndFinder, ABreakRuleWithoutAFirstPatternMatchesNowhere)
{
    UserSentenceEndFinder finder;
    // The matcher accepts an empty pattern at any start, so a break rule has to treat it as no
    // match or it would break everywhere. A pattern holding only a skipped type behaves the same,
    // even with a space among the tokens.
    finder.USEF_InsertEntry(-1, Rule({}, true));
    finder.USEF_InsertEntry(-1, Rule(Pattern({{kTokenSpace, u" "}}), true)); // a skipped type only
    Candidate candidate;
    candidate.Add(kTokenWord, u"x").Add(kTokenSpace, u" ");
    EXPECT_EQ(candidate.Breaks(finder), std::make_pair(std::vector<int>{}, false));
}

TEST(UserSentenceEndFinder, DisabledRulesAreNotApplied)
{
    UserSentenceEndFinder finder;
    auto rule = Rule(Pattern({{kTokenWord, u"x"}}), true);
    // Rule returns enabled entries, so the flag is cleared here, before the entry is moved into
    // the finder.
    rule->enabled = false;
    finder.USEF_InsertEntry(-1, std::move(rule));
    Candidate candidate;
    candidate.Add(kTokenWord, u"x");
    EXPECT_TRUE(candidate.Breaks(finder).first.empty());
}
