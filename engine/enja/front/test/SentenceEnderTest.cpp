/*
 * Checks the sentence ender by itself, fed with scripted tokens in place of a scanner, and the
 * user rules that add or remove ends. A rig wires source and ender to one id generator and one
 * text table, then draws until the end of input and describes each token as text. The rule tests
 * write a rule file into a temporary folder and pass its path in the run settings, either to an
 * ender directly or to the whole front end. The last test covers the detector that tells line
 * breaks, neutral blanks and content apart.
 */
#include "engine/enja/front/EnglishSentenceEnder.h"
#include "engine/enja/front/test/ScannerTestSupport.h"
#include "engine/enja/front/test/SentenceTestSupport.h"

#include "common/services/test/RuleFileWriting.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

using framework::kTokenContinueSentence;
using framework::kTokenEndOfSentence;
using framework::kTokenEOF;
using framework::kTokenNewline;
using framework::kTokenPeriod;
using framework::kTokenSkippedSent;
using framework::kTokenSpace;
using framework::kTokenWord;

// A scripted source that counts the tokens it has handed out.
class CountingSource : public ScriptedSource {
public:
    using ScriptedSource::ScriptedSource;
    framework::TokenCode NextToken() override
    {
        // Counts requests, so the one answered with the end of input is included.
        ++pulled;
        return ScriptedSource::NextToken();
    }
    std::size_t pulled = 0;
};

// The base ender straight over scripted tokens.
template <class Ender = EnglishSentenceEnder>
class EnderRig {
public:
    // Source and ender have to share the generator and the table: the ender hands on codes made by
    // the source, and their texts are looked up in the same table. The producer is connected last,
    // when both sides are set up.
    explicit EnderRig(std::vector<Upstream> tokens) : source_(std::move(tokens))
    {
        source_.SetTokenIdGenerator(&generator_);
        source_.SetTokenTextTable(&texts_);
        ender_.SetTokenIdGenerator(&generator_);
        ender_.SetTokenTextTable(&texts_);
        ender_.SetProducer(&source_);
    }

    // The output up to and including the first "EOF", described.
    std::string All()
    {
        std::vector<std::string> out;
        framework::TokenCode code;
        do {
            // The loop tests after storing, so the end of input is part of the result. A token
            // without a stored text is described with an empty one, which is why "EndOfSentence"
            // appears without brackets.
            code = ender_.NextToken();
            out.push_back(Describe(framework::TypeOf(code), texts_.TextOf(code).value_or(std::u16string_view())));
        } while (framework::TypeOf(code) != kTokenEOF);
        return Join(out);
    }

    // Lets a test set a filter or run settings after the wiring and before the first token is
    // drawn.
    Ender& Stage() { return ender_; }
    CountingSource& Source() { return source_; }

private:
    // The generator and the table are declared first and so destroyed last; source and ender hold
    // pointers to them.
    framework::TokenIdGenerator generator_;
    framework::TokenTextTable texts_;
    CountingSource source_;
    Ender ender_;
};

struct EnderCase {
    const char* name;
    std::vector<Upstream> input;
    const char* output;
};

void PrintTo(const EnderCase& c, std::ostream* out) { *out << c.name; }

class BaseEnder : public ::testing::TestWithParam<EnderCase> {};

TEST_P(BaseEnder, EndsOnlyAtEndTokensAndTheEndOfInput)
{
    EXPECT_EQ(EnderRig<>(GetParam().input).All(), GetParam().output);
}

// When the input stops inside a sentence, the ender adds a Newline without text and then the end;
// if the last token already is a line end, as in "line ends after the last sentence", only the end
// is added. An explicit end with no content before it, or after a continuation, comes out as
// "IgnoredEndOfSentence" and is not dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaseEnder,
    ::testing::Values(
        EnderCase{"empty input", {}, "EOF"},
        // Whatever follows the last sentence, blanks, line ends, a zero or a lone surrogate
        // the scanner passed as a blank, ends a sentence of its own, so it reaches the client.
        EnderCase{"only blanks", {{kTokenSpace, u" "}}, "Space[ ] Newline EndOfSentence EOF"},
        EnderCase{"line ends after the last sentence",
                  {{kTokenWord, u"a"}, {kTokenEndOfSentence, u""}, {kTokenNewline, u"\n"}, {kTokenNewline, u"\n"}},
                  "Word[a] EndOfSentence Newline[\\x{000A}] Newline[\\x{000A}] EndOfSentence EOF"},
        EnderCase{"no end mark", {{kTokenWord, u"a"}, {kTokenSpace, u" "}, {kTokenWord, u"b"}},
                  "Word[a] Space[ ] Word[b] Newline EndOfSentence EOF"},
        EnderCase{"a periods ends nothing", {{kTokenWord, u"a"}, {kTokenPeriod, u"."}, {kTokenNewline, u"\n"}},
                  "Word[a] Period[.] Newline[\\x{000A}] EndOfSentence EOF"},
        EnderCase{"explicit end", {{kTokenWord, u"a"}, {kTokenEndOfSentence, u""}, {kTokenWord, u"b"}},
                  "Word[a] EndOfSentence Word[b] Newline EndOfSentence EOF"},
        EnderCase{"end at the start", {{kTokenEndOfSentence, u""}, {kTokenWord, u"a"}},
                  "IgnoredEndOfSentence Word[a] Newline EndOfSentence EOF"},
        EnderCase{"end after blanks", {{kTokenSpace, u" "}, {kTokenEndOfSentence, u""}, {kTokenWord, u"a"}},
                  "Space[ ] IgnoredEndOfSentence Word[a] Newline EndOfSentence EOF"},
        EnderCase{"end after a continuation",
                  {{kTokenWord, u"a"}, {kTokenContinueSentence, u"%CONT%"}, {kTokenSpace, u" "}, {kTokenEndOfSentence, u""},
                   {kTokenWord, u"b"}},
                  "Word[a] ContinueSentence[%CONT%] Space[ ] IgnoredEndOfSentence Word[b] Newline EndOfSentence EOF"},
        EnderCase{"skipped sentence", {{kTokenWord, u"a"}, {kTokenSkippedSent, u""}, {kTokenWord, u"b"}},
                  "Word[a] SkippedSent Word[b] Newline EndOfSentence EOF"},
        EnderCase{"a zero after the last sentence",
                  {{kTokenWord, u"a"}, {kTokenEndOfSentence, u""}, {kTokenSpace, std::u16string(1, u'\0')}},
                  "Word[a] EndOfSentence Space[\\x{0000}] Newline EndOfSentence EOF"},
        EnderCase{"only blanks and a lone surrogate", {{kTokenSpace, u" "}, {kTokenSpace, u"\xDC00"}},
                  "Space[ ] Space[\\x{DC00}] Newline EndOfSentence EOF"}));

TEST(BaseEnder, GivesEndOfInputAgainWhenAskedAgain)
{
    EnderRig<> rig({{kTokenWord, u"a"}});
    EXPECT_EQ(rig.All(), "Word[a] Newline EndOfSentence EOF");
    // The second round draws a single token, so no further Newline or end may be made up once the
    // input is over.
    EXPECT_EQ(rig.All(), "EOF");
}

// A quote closer that counts the tokens it hands on.
class CountingCloser : public framework::EnglishQuoteCloser {
public:
    framework::TokenCode NextToken() override
    {
        // Counts what passes through the filter, which tells the test whether the ender really
        // reads from it.
        ++handed;
        return EnglishQuoteCloser::NextToken();
    }
    int handed = 0;
};

TEST(BaseEnder, ReadsThroughTheInputFilterItIsGiven)
{
    EnderRig<> rig({{kTokenWord, u"a"}, {kTokenEndOfSentence, u""}, {kTokenWord, u"b"}});
    CountingCloser closer;
    rig.Stage().SetInputFilter(&closer);
    EXPECT_EQ(rig.All(), "Word[a] EndOfSentence Word[b] Newline EndOfSentence EOF");
    // The two words, the explicit end and the end of input make four. The final Newline and the
    // end after it are added by the ender behind the filter and are not counted.
    EXPECT_EQ(closer.handed, 4);
    // Without a filter of its own the ender reads through its quote closer again.
    EnderRig<> other({{kTokenWord, u"c"}});
    other.Stage().SetInputFilter(nullptr);
    EXPECT_EQ(other.All(), "Word[c] Newline EndOfSentence EOF");
}

TEST(BaseEnder, ReleasesATextWithoutEndsInPiecesOfTheSearchWindow)
{
    // Three windows of words without a mark, so the ender has to let tokens go several times
    // before the input is over.
    std::vector<Upstream> words(3 * EnglishSentenceEnder::kSearchPositions, {kTokenWord, u"w"});
    EnderRig<> rig(words);
    EXPECT_EQ(framework::TypeOf(rig.Stage().NextToken()), kTokenWord);
    // The first token comes out once the search has looked through its window, long
    // before the text's end.
    EXPECT_LE(rig.Source().pulled, EnglishSentenceEnder::kSearchPositions + 1);
    // Starts at one for the word already drawn above. The total then shows that no word is lost or
    // doubled where one piece meets the next.
    std::size_t wordsOut = 1;
    for (framework::TokenCode code = rig.Stage().NextToken(); framework::TypeOf(code) != kTokenEOF;
         code = rig.Stage().NextToken())
        wordsOut += framework::TypeOf(code) == kTokenWord;
    EXPECT_EQ(wordsOut, words.size());
}

// One rule line of a user sentence-end file: the first pattern's elements as (type,
// text) pairs, no second pattern.
std::u16string RuleLine(std::u16string_view number, std::u16string_view elements, int count, bool isBreak)
{
    // The elements bring their own leading tab. For rule 1 with the word STOP the fields are 1, 1,
    // rule, 1, 1, 23, STOP, an empty one, 1, 0 and 1. The count is written as a single digit, so
    // it has to lie between 0 and 9 and match the number of pairs.
    return std::u16string(number) + u"\t1\trule\t1\t" + std::u16string(1, static_cast<char16_t>(u'0' + count)) +
           std::u16string(elements) + u"\t\t1\t0\t" + (isBreak ? u"1" : u"0") + u"\n";
}

class UserRules : public ::testing::Test {
protected:
    // Each call writes to the same path, so settings returned earlier name the newer rules from
    // then on.
    framework::RunSettings Rules(std::u16string_view lines)
    {
        WriteRuleFile(path_, lines);
        framework::RunSettings settings;
        settings.userSentenceEndFile = path_;
        return settings;
    }

    TempFolder folder_;
    // Built from the folder, so it must be declared after it: members are initialized in the order
    // of declaration.
    std::filesystem::path path_ = folder_ / "rules.SEFEJ";
};

TEST_F(UserRules, ABreakRulePutsAnEndWhereItsPatternEnds)
{
    const auto settings = Rules(RuleLine(u"1", u"\t23\tSTOP", 1, true));
    // The rule cuts after STOP, where there is no mark at all, and the ordinary end after "wait."
    // stays in force.
    EXPECT_EQ(SentencesOf(u"Go now STOP then wait. Next one.", settings), "Go now STOP | then wait. | Next one.");
    // The end of the input is a candidate end too.
    EXPECT_EQ(SentencesOf(u"Go now STOP then wait", settings), "Go now STOP | then wait");
}

TEST_F(UserRules, AContinueRuleJoinsSentencesButNeverHoldsTheEndOfInput)
{
    const auto settings = Rules(RuleLine(u"1", u"\t23\tFig\t18\t.", 2, false));
    // The same text without rules comes first, to show that "Fig." is cut by default and that the
    // join below is the work of the rule.
    EXPECT_EQ(SentencesOf(u"See Fig. Two shows it. Next one.", {}), "See Fig. | Two shows it. | Next one.");
    EXPECT_EQ(SentencesOf(u"See Fig. Two shows it. Next one.", settings), "See Fig. Two shows it. | Next one.");
    EXPECT_EQ(SentencesOf(u"See Fig.", settings), "See Fig.");
}

TEST_F(UserRules, AContinueRuleIgnoresAnExplicitEnd)
{
    EnderRig<> rig({{kTokenWord, u"Fig"}, {kTokenEndOfSentence, u""}, {kTokenWord, u"b"}});
    rig.Stage().SetRunSettings(Rules(RuleLine(u"1", u"\t23\tFig", 1, false)));
    // Makes sure the rule was loaded, so that a failure below points to how it is applied and not
    // to the file.
    EXPECT_EQ(rig.Stage().UserRuleCount(), 1);
    // In the plain case "explicit end" the same kind of token comes out as a real end; here the
    // rule turns it into an ignored one.
    EXPECT_EQ(rig.All(), "Word[Fig] IgnoredEndOfSentence Word[b] Newline EndOfSentence EOF");
}

TEST_F(UserRules, AMissingOrEmptyFileLeavesNoRules)
{
    EnglishSentenceEnder ender;
    // One rule is loaded first, so the zero after the next settings proves that old rules are
    // dropped and not just that none were added.
    ender.SetRunSettings(Rules(RuleLine(u"1", u"\t23\tFig", 1, false)));
    EXPECT_EQ(ender.UserRuleCount(), 1);
    framework::RunSettings missing;
    missing.userSentenceEndFile = folder_ / "missing.SEFEJ";
    ender.SetRunSettings(missing);
    EXPECT_EQ(ender.UserRuleCount(), 0);
    framework::RunSettings unreadable;
    // A folder in place of a file: the path exists but cannot be read as rules.
    unreadable.userSentenceEndFile = folder_.Path();
    ender.SetRunSettings(unreadable);
    EXPECT_EQ(ender.UserRuleCount(), 0);
    // Loaded again so that the settings without a file have a rule to clear.
    ender.SetRunSettings(Rules(RuleLine(u"1", u"\t23\tFig", 1, false)));
    ender.SetRunSettings({});
    EXPECT_EQ(ender.UserRuleCount(), 0);
}

TEST_F(UserRules, ALastLineWithoutALineEndIsNotLoaded)
{
    std::u16string lines = RuleLine(u"1", u"\t23\tFig", 1, false);
    lines += RuleLine(u"2", u"\t23\tSTOP", 1, true);
    // Takes off the line end of the second rule. Only the first line is complete, hence the count
    // of 1.
    lines.pop_back();
    EnglishSentenceEnder ender;
    ender.SetRunSettings(Rules(lines));
    EXPECT_EQ(ender.UserRuleCount(), 1);
}

TEST(NewlineLikeTokenDetector, TellsLineBreaksFromContent)
{
    framework::TokenTextTable texts;
    const EnglishSentenceEnder::NewlineLikeTokenDetector detector;
    std::uint32_t serial = 1;
    const auto code = [&texts, &serial](std::uint32_t kind, std::u16string_view text) {
        // A fresh serial for each token keeps the table entries apart, even for two tokens of the
        // same kind.
        const framework::TokenCode made = (serial++ << 8) | kind;
        texts.Add(made, text);
        return made;
    };
    using Detector = EnglishSentenceEnder::NewlineLikeTokenDetector;
    EXPECT_EQ(detector.Classify(code(kTokenNewline, u"\n"), &texts), Detector::kLineBreak);
    EXPECT_EQ(detector.Classify(code(kTokenSpace, u" "), &texts), Detector::kNeutral);
    EXPECT_EQ(detector.Classify(code(framework::kTokenTab, u"\t"), &texts), Detector::kNeutral);
    // The text counts as well as the type: a word token made only of blanks, here a space and an
    // ideographic space, is neutral.
    EXPECT_EQ(detector.Classify(code(kTokenWord, u" \u3000"), &texts), Detector::kNeutral);
    EXPECT_EQ(detector.Classify(code(kTokenWord, u"a"), &texts), Detector::kContent);
    EXPECT_EQ(detector.Classify(code(kTokenPeriod, u"."), &texts), Detector::kContent);
    // A PRE start tag breaks a line only for a detector that knows SGML markup.
    const framework::TokenCode pre = code(framework::kTokenStartTag, u"<pre class=x>");
    EXPECT_EQ(detector.Classify(pre, &texts), Detector::kContent);
    // Declared before the detector that keeps a pointer to it, so it is destroyed after it.
    framework::SGMLMarkupTags tags;
    Detector markupDetector;
    markupDetector.SetMarkupTags(&tags);
    EXPECT_EQ(markupDetector.Classify(pre, &texts), Detector::kLineBreak);
    // Even with markup known, only the start tag breaks a line; the end tag of the same element
    // and the start tag of a paragraph remain content.
    EXPECT_EQ(markupDetector.Classify(code(framework::kTokenEndTag, u"</pre>"), &texts), Detector::kContent);
    EXPECT_EQ(markupDetector.Classify(code(framework::kTokenStartTag, u"<p>"), &texts), Detector::kContent);
}

} // namespace
} // namespace enja::test
