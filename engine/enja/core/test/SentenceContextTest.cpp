/*
 * Checks how translation settings become the core's option values and how a sentence context takes
 * them over, is filled, queried and reset. Run settings are first derived into the core's
 * settings; a context is then constructed from those, and Fill adds words and works out status,
 * flags and domains. Token text, dictionary weights and range settings are all asked for through
 * the context, the ranges by way of a builder that works on it. The last test covers the copy
 * rules of a single word, where construction and assignment treat the flags differently.
 */
#include "engine/enja/core/shared/TranslationSettings.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/core/transfer/ParseTreeBuilder.h"
#include "engine/framework/BasicTranslator.h"
#include "engine/framework/TokenCode.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using framework::TokenCode;

TEST(CoreTranslationSettings, DefaultsOfTheCore)
{
    const TranslationSettings settings;
    EXPECT_EQ(settings.UserWeight().percentage, 20);
    // The weight is the percentage taken of 0.11, here 0.022.
    EXPECT_FLOAT_EQ(settings.UserWeight().weight, 0.11f * 0.2f);
    EXPECT_EQ(settings.candidatesPerNode, 1);
    EXPECT_EQ(settings.OptionBytes(), (std::array<BYTE, 4>{0, 0, 0, 1}));
    EXPECT_EQ(settings.EffortLevel(), 10);
    EXPECT_EQ(settings.AnalysisLevel(), 13);
    EXPECT_EQ(settings.GenerationSwitch(), 1);
    EXPECT_EQ(settings.ReadingGrade().Code(), ')');
    EXPECT_EQ(settings.OptionByte(), 0);
    EXPECT_EQ(settings.OutputStyle().code, 23);
    EXPECT_EQ(settings.OptionWords(), (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ(settings.Options(), GenerationOptions{});
    EXPECT_FALSE(settings.dictionaryPriorities.IsNormalized());
    // Without any priorities added or normalized, the span is this negative value and not zero.
    EXPECT_EQ(settings.dictionaryPriorities.Span(), -32768.0);
    EXPECT_TRUE(settings.dictionaryPriorities.Priorities().empty());
}

TEST(CoreTranslationSettings, RunSettingsGiveTheCoresOptions)
{
    framework::RunSettings run;
    run.breadth = 0;
    run.speed = 100;
    run.properNouns = 0;
    run.politeness = 2;
    run.theyTransType = 1;
    run.digitTranslation = 0;
    run.translationOfYou = 1;
    run.transDialog = true;
    run.showArts = true;
    run.showGLOMs = false;
    run.auxiliaryVerbs[0] = 7;
    run.auxiliaryVerbs[27] = 9;
    run.technicalFields[0] = true;
    run.technicalFields[9] = true;
    run.technicalFields[19] = true;
    TranslationSettings settings;
    // Fields not assigned above keep their defaults, so the expectations below depend on those as
    // well.
    framework::DeriveTranslationSettings(run, settings);

    EXPECT_EQ(settings.UserWeight().percentage, 8);
    EXPECT_EQ(settings.EffortLevel(), 100);
    EXPECT_EQ(settings.AnalysisLevel(), 11);
    EXPECT_EQ(settings.OutputStyle().code, 23);
    EXPECT_TRUE(settings.ReadingGrade().Allows(1));
    EXPECT_FALSE(settings.ReadingGrade().Allows(2));
    EXPECT_EQ(settings.OptionWords(), (std::array<std::int32_t, 2>{1, 2}));
    EXPECT_EQ(settings.OptionBytes(), (std::array<BYTE, 4>{1, 0, 0, 1}));
    EXPECT_EQ(settings.OptionByte(), 1);
    EXPECT_EQ(settings.GenerationSwitch(), 0);
    const GenerationOptions options = settings.Options();
    // The 28 auxiliary verbs fill options 0 to 27 one to one. Technical fields follow from option
    // 28, four to an option and one per byte: field 9 is in option 28 + 9 / 4 = 30, byte 9 % 4 =
    // 1, and field 19 in option 32, byte 3.
    EXPECT_EQ(options[0], 7);
    EXPECT_EQ(options[27], 9);
    EXPECT_EQ(options[28], 0x01);
    EXPECT_EQ(GenerationOptionByte(options[30], 1), 1); // technical field 9
    EXPECT_EQ(static_cast<std::uint32_t>(options[32]), 0x01000000u); // technical field 19
}

TEST(CoreTranslationSettings, CloneCopiesTheWholeBlock)
{
    TranslationSettings settings;
    settings.candidatesPerNode = 4;
    settings.fragmentFallback = 0;
    settings.politenessCode = 21;
    const std::unique_ptr<framework::TranslationSettings> base = settings.Clone();
    // Clone returns the framework's base type, so the cast proves that the copy is still the
    // core's own type. The values set above differ from the defaults, so a freshly constructed
    // object would not pass.
    const auto* copy = dynamic_cast<const TranslationSettings*>(base.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->candidatesPerNode, 4);
    EXPECT_EQ(copy->fragmentFallback, 0);
    EXPECT_EQ(copy->OutputStyle().code, 21);
}

TEST(CoreTranslationSettings, OptionBytesCountFromTheLeastSignificant)
{
    const std::int32_t value = 0x04030201;
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(GenerationOptionByte(value, k), k + 1);
    // The byte comes back as 255, not as a sign-extended -1.
    EXPECT_EQ(GenerationOptionByte(-1, 3), 0xFF);
}

// Sets the first and last character position and leaves text, flags and marks at their defaults.
SentenceWord Word(WORD start, WORD end)
{
    SentenceWord word;
    word.start = start;
    word.end = end;
    return word;
}

TEST(SentenceContext, StartsFromTheSettings)
{
    TranslationSettings settings;
    settings.candidatesPerNode = 3;
    settings.politenessCode = 22;
    SentenceContext context(settings);
    EXPECT_EQ(context.CandidatesPerNode(), 3);
    EXPECT_EQ(context.outputStyle, 22);
    EXPECT_EQ(context.effortLevel, 10);
    EXPECT_EQ(context.analysisSwitches, (std::array<BYTE, 3>{1, 1, 0}));
    EXPECT_EQ(context.tokenDictionary.GetId(), 30003);
    EXPECT_EQ(context.guessDictionary.GetId(), 30002);
    EXPECT_TRUE(context.domains.IsNeutral());
    EXPECT_FALSE(context.sourceTextDescent);
    // The setter returns the width it replaces, which lets a caller restore it later.
    EXPECT_EQ(context.SetCandidatesPerNode(1), 3);
    EXPECT_EQ(context.CandidatesPerNode(), 1);
}

TEST(SentenceContext, FillSetsStatusFlagsAndDomains)
{
    struct Case {
        const char* name;
        bool isLong;
        bool domainOneFits;
        bool marked;
        std::int32_t status;
        BYTE flags;
        DWORD mode;
        bool domainTwoCarried;
    };
    // A long sentence sets both the status and a flag. The domain 1 switch changes the mode
    // without activating domain 2, whereas a marked technical field activates domain 2 and leaves
    // the mode normal.
    const Case cases[] = {
        {"short", false, false, false, 0, 0, DomainState::kNormalMode, false},
        {"long", true, false, false, 1, SentenceContext::kLongSentence, DomainState::kNormalMode, false},
        {"domain 1 fits", false, true, false, 0, 0, DomainState::kDomainOneFitsMode, false},
        {"marked", false, false, true, 0, 0, DomainState::kNormalMode, true},
    };
    for (const Case& c : cases) {
        TranslationSettings settings;
        settings.technicalFields[9] = c.marked; // byte 1 of generation option 30
        SentenceContext context(settings);
        // The switch has to be set between construction, which resets it to 0, and Fill, which
        // reads it.
        context.analysisSwitches[2] = c.domainOneFits ? 1 : 0;
        context.Fill({Word(0, 2), Word(3, 5)}, {{3, "", 0, 1}}, {}, c.isLong);
        EXPECT_EQ(context.WordCount(), 2) << c.name;
        EXPECT_EQ(context.status, c.status) << c.name;
        EXPECT_EQ(context.flags, c.flags) << c.name;
        EXPECT_EQ(context.domains.Mode(), c.mode) << c.name;
        EXPECT_EQ(context.domains.ActiveSet().test(1), c.domainTwoCarried) << c.name;
        EXPECT_EQ(context.spanMarks.size(), 1u) << c.name;
    }
}

TEST(SentenceContext, EmptySentenceFillsAndResets)
{
    // Braces are needed here: with parentheses the line would declare a function.
    SentenceContext context{TranslationSettings()};
    context.Fill({}, {}, {}, false);
    EXPECT_EQ(context.WordCount(), 0);
    context.Reset();
    EXPECT_TRUE(context.words.empty());
}

TEST(SentenceContext, TemporaryDictionariesWeighAfterAllOthers)
{
    TranslationSettings settings;
    settings.dictionaryPriorities.Add(5, 2.0);
    settings.dictionaryPriorities.Add(30002, 7.0);
    settings.dictionaryPriorities.Add(10001, 1.0);
    // Normalizing subtracts the smallest priority, 1, from each, giving 1, 6 and 0 with a span of
    // 7 - 1 = 6.
    settings.dictionaryPriorities.Normalize();
    SentenceContext context(settings);
    EXPECT_DOUBLE_EQ(context.DictionaryWeight(5), 1.0);
    EXPECT_DOUBLE_EQ(context.DictionaryWeight(10001), 0.0);
    EXPECT_DOUBLE_EQ(context.DictionaryWeight(30002), 7.0); // span 6 plus 1, not the stored 6
    // Dictionary 30003 was never given a priority and still weighs 7, one above the highest
    // normalized weight.
    EXPECT_DOUBLE_EQ(context.DictionaryWeight(30003), 7.0);
}

TEST(SentenceContext, TextOfTokensQuotesContentTokensOfTheSpan)
{
    framework::TokenTextTable texts;
    // Packs the serial above an 8-bit kind and enters the text under the whole code. An empty text
    // is not entered, as for the end of the sentence.
    const auto token = [&](std::uint32_t serial, std::uint32_t kind, std::u16string_view text) {
        const TokenCode code = serial << 8 | kind;
        if (!text.empty())
            texts.Add(code, text);
        return code;
    };
    SentenceContext context{TranslationSettings()};
    context.source = SentenceSource(
        {token(1, framework::kTokenWord, u"Say"), token(2, framework::kTokenSpace, u" "),
         token(3, framework::kTokenOpenQuote, u"\u201C"), token(4, framework::kTokenWord, u"hi"),
         token(5, framework::kTokenPOSNoun, u"x"), token(6, framework::kTokenNewline, u"\r\n"),
         token(7, framework::kTokenWord, u"there"), token(8, framework::kTokenEndOfSentence, u"")},
        &texts);
    // The bounds carry a kind of zero, so tokens are matched by serial. The quote becomes its two
    // Shift-JIS bytes, the part-of-speech token "x" is left out and the line break turns into one
    // space.
    EXPECT_EQ(context.TextOfTokens(3 << 8, 7 << 8), "\x81\x67hi there");
    EXPECT_EQ(context.TextOfTokens(1 << 8, 1 << 8), "Say");
    EXPECT_EQ(context.BracedTextOfTokens(4 << 8, 6 << 8), "{hi }");
    EXPECT_EQ(context.TextOfTokens(9 << 8, 9 << 8), "");
    // With the last serial before the first, the text runs on to the end of the sentence.
    EXPECT_EQ(context.TextOfTokens(7 << 8, 2 << 8), "there"); // the last serial never comes
}

TEST(ParseTreeBuilder, RangesAreEnteredOverTheContextsWords)
{
    SentenceContext context{TranslationSettings()};
    context.Fill({Word(0, 2), Word(3, 5), Word(6, 8)}, {}, {}, false);
    ParseTreeBuilder builder(context);
    RangeSetting out;
    // Position 4 is inside the second word, so the range widens to that word's bounds, 3 to 5.
    EXPECT_EQ(builder.AddRangeSetting({kRangeNoun, 4, 4}, out), 0);
    EXPECT_EQ(out, (RangeSetting{kRangeNoun, 3, 5}));
    // Positions 1 to 7 widen to all three words and would enclose the noun range, which is refused
    // with a code other than 0.
    EXPECT_EQ(builder.AddRangeSetting({kRangeVerb, 1, 7}, out), kRangeNestsInWordKind);
    std::vector<RangeSetting> copy;
    // The result is 6 after one accepted range, so it is not a count of settings.
    EXPECT_EQ(builder.GetRangeSettings(copy), 6u);
    // The ranges belong to the context: resetting it empties them for a builder that is still in
    // use.
    context.Reset();
    EXPECT_EQ(builder.GetRangeSettings(copy), 0u);
}

TEST(SentenceWord, CopiesCarryTheLowFlagBitsOnly)
{
    SentenceWord word = Word(2, 9);
    word.flags = 0xFF;
    word.text = "ab";
    word.marks = 0xC0;
    const SentenceWord copy(word);
    // Construction masks the flags with 0x1F, while the marks come over whole.
    EXPECT_EQ(copy.flags, 0x1F);
    EXPECT_EQ(copy.text, "ab");
    EXPECT_EQ(copy.marks, 0xC0);
    SentenceWord target;
    target.flags = 0xE0;
    target = Word(1, 1);
    // Assignment keeps the target's own top three bits and takes just the low five from the
    // source, here all clear.
    EXPECT_EQ(target.flags, 0xE0);
    EXPECT_EQ(target.end, 1);
}

} // namespace
} // namespace enja
