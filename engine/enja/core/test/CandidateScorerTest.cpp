/*
 * Checks how candidates of a parse are scored, part by part and then as weighted sums. The fixture
 * installs a small set of grammar tables in place of the built-in ones, and each fixture test then
 * builds a context, readings or candidate nodes and compares a feature's value with a sum worked
 * out by hand. Feature functions give raw values, while the scorer multiplies them by weights such
 * as 0.178 for the rule, 0.18 for the dictionary and 0.034 for capitals. Stored scores and weights
 * are fixed point, with 2048 standing for 1.0. The tables are shared by whatever scores next, so
 * they must be installed before scoring and put back afterwards.
 */
#include "engine/enja/core/parse/CandidateScorer.h"
#include "engine/enja/front/test/RewriteTestSupport.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace enja::test {
namespace {

// Dictionary 1 comes first, the user dictionary 10000 second; temporary ones after both.
TranslationSettings RankedSettings()
{
    TranslationSettings settings;
    // The rank set here turns into a penalty of 0.1 a step: dictionary 1 costs nothing, 10000
    // costs 0.1, and the unlisted 30002 and 30003 used below cost 0.2 each.
    settings.dictionaryPriorities.Add(1, 0);
    settings.dictionaryPriorities.Add(10000, 1);
    settings.dictionaryPriorities.Normalize();
    return settings;
}

// Owns the rule tables, settings and dictionaries that a test's contexts and readings draw on.
// Tests may change a table entry, but must install the set again before they expect a new score.
class CandidateScoring : public ::testing::Test {
protected:
    CandidateScoring()
    {
        // Rules are numbered by their index here, and grammarRule is in turn an index into
        // grammarRules_. Index 0 is left blank in both arrays, so the tests start at rule 1.
        rules_[1].grammarRule = 1;
        rules_[2].grammarRule = 2;
        // A conditional rule takes its score from the active mode when that mode lists its grammar
        // line. With no mode, or no entry for the line, it falls back on the grammar rule's own
        // score.
        rules_[2].flags = kRuleConditionalScore;
        rules_[3].grammarRule = 3;
        rules_[3].flags = kRuleConditionalScore;
        // Points past the four entries of grammarRules_, to show that such a rule scores 0 instead
        // of reading outside the table.
        rules_[4].grammarRule = 99;
        // These weights matter to the balance tests, where the weight of the rule joining two
        // parts multiplies the drop in size between them.
        rules_[1].weight = 1.0f;
        rules_[2].weight = 2.0f;
        // The program is one word long and is the last word of programs_, behind four zero words.
        // The other rules keep a length of zero and so select nothing.
        rules_[1].programStart = 1;
        rules_[1].programLength = 1;
        set_.programPool = programs_;
        grammarRules_[1].grammarLine = 7;
        grammarRules_[1].score = 1024;
        grammarRules_[2].grammarLine = 49;
        grammarRules_[2].score = 512;
        grammarRules_[3].grammarLine = 18969;
        grammarRules_[3].score = 512;
        modes_[0] = {49, 2048, "paren_at_end"};
        modes_[1] = {18969, -2665, "dialog"};
        set_.analysisRules = rules_;
        set_.grammarRules = grammarRules_;
        set_.modeRuleScores = modes_;
        // Comes last, once the set is filled, because the functions under test take no tables as
        // arguments and read whichever set is installed.
        InstallGrammarTables(set_);
    }
    // The installed set refers to arrays that are members of this fixture. A destructor's body
    // runs before its members are destroyed, so the built-in tables are back before those arrays
    // go away.
    ~CandidateScoring() override { InstallGrammarTables(BuiltInGrammarTables()); }

    // A context over words whose one-word cells carry the given flags.
    std::unique_ptr<SentenceContext> Context(std::vector<BYTE> cellFlags = {0, 0})
    {
        // Option bytes and domain votes are left for the test to set. The number of flags decides
        // the number of words, so the default makes a sentence of two plain words.
        auto context = std::make_unique<SentenceContext>(settings_);
        context->chart.Allocate(cellFlags.size());
        for (std::size_t i = 0; i < cellFlags.size(); ++i)
            context->chart.Cell(i, i).wordFlags = cellFlags[i];
        return context;
    }

    // Adds a noun sense with the single translation "x". Readings made with the same id in one
    // test collect in one dictionary, since try_emplace keeps an existing entry and drops the new
    // one.
    FinePOS_EX Reading(WORD dictionaryId, const std::string& headword, SHORT weight = 0)
    {
        const auto made = dictionaries_.try_emplace(dictionaryId, DictionaryNumbered(dictionaryId)).first;
        return AddSense(made->second, headword, {kNoun, NounTexts(), weight, {"x"}});
    }

    // The empty braces clear the fields the constructor doesn't set, which is what leaves rules 2
    // to 4 without a program.
    std::array<AnalysisRuleRecord, 5> rules_{};
    std::array<GrammarRule, 4> grammarRules_{};
    std::array<ModeRuleScore, 2> modes_{};
    // Rule 1's program: the candidate loses 40 when its children's first sets differ.
    std::vector<WORD> programs_ = {0, 0, 0, 0, static_cast<WORD>(1 << 12 | 10 << 7)};
    // Refers to the arrays above instead of copying them: a test can edit grammarRules_ and
    // install this same set again to make the change count.
    GrammarTableSet set_;
    TranslationSettings settings_ = RankedSettings();
    std::map<WORD, Dictionary_EX> dictionaries_;
};

TEST_F(CandidateScoring, RulePreferenceFollowsTheGrammarRuleAndTheModes)
{
    struct Case {
        const char* name;
        WORD category;
        WORD flags;
        int rule;
        BYTE dialog, parenAtEnd;
        float expected;
    };
    // Rule 1 gives 1024 / 2048 = 0.5. Category 12 adds 2, a comma list takes 5 away and crossing a
    // hyphen run another 5, so 0.5 - 5 - 5 = -9.5. A leaf loses the rule's 0.5 but keeps the 2 of
    // its category. With both modes on, the parenthesis mode is used, and as it has no entry for
    // rule 3 the result is that rule's own 512 / 2048 = 0.25.
    const std::vector<Case> cases = {
        {"preference", 5, 0, 1, 0, 0, 0.5f},
        {"capital sequence", 12, 0, 1, 0, 0, 2.5f},
        {"comma list", 5, ScoredCandidate::kCommaList, 1, 0, 0, -4.5f},
        {"comma list across a hyphen run", 5, ScoredCandidate::kCommaList | ScoredCandidate::kCrossesHyphenRun, 1, 0, 0,
         -9.5f},
        {"leaf", 12, ScoredCandidate::kDictionaryLeaf, 1, 0, 0, 2.0f},
        {"phrase", 5, ScoredCandidate::kPhrase, 1, 0, 0, 0.0f},
        {"no rule", 5, 0, kNoRule, 0, 0, 0.0f},
        {"rule past the table", 5, 0, 40, 0, 0, 0.0f},
        {"grammar rule past its table", 5, 0, 4, 0, 0, 0.0f},
        {"conditional without a mode", 5, 0, 2, 0, 0, 0.25f},
        {"conditional, key only in the other mode", 5, 0, 2, 1, 0, 0.25f},
        {"conditional, paren at end", 5, 0, 2, 0, 1, 1.0f},
        {"conditional, dialog", 5, 0, 3, 1, 0, -2665.0f / 2048},
        {"conditional, paren at end replaces dialog", 5, 0, 3, 1, 1, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto context = Context();
        context->optionBytes[0] = c.dialog;
        context->optionBytes[1] = c.parenAtEnd;
        ScoredCandidate candidate;
        candidate.category = c.category;
        candidate.flags = c.flags;
        EXPECT_FLOAT_EQ(RuleScoreFeature(*context, candidate, c.rule), c.expected);
    }
}

TEST_F(CandidateScoring, TheRuleBaseScoreOfAPhraseOrCategoryZeroHasNoPreference)
{
    const auto context = Context();
    const CandidateScorer scorer(*context);
    // The base score is the rule preference already weighted: 0.5 * 0.178 = 0.089.
    EXPECT_FLOAT_EQ(scorer.RuleBaseScore(5, 1), 0.5f * 0.178f);
    EXPECT_FLOAT_EQ(scorer.RuleBaseScore(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(scorer.RuleBaseScore(15000, 1), 0.0f);
    // The high bit is a mark on the rule word and not part of the rule number, so this is still
    // rule 1. It brings no comma-list penalty into the base score.
    EXPECT_FLOAT_EQ(scorer.RuleBaseScore(12, 1 | 0x8000), (0.5f + 2.0f) * 0.178f);
}

TEST_F(CandidateScoring, TheRuleBaseScoreFollowsTheModeOptionsAndTheInstalledTables)
{
    // Asked again and again, as the parse asks, the score follows each change.
    const auto context = Context();
    // One scorer serves all the steps on purpose. If it kept a score from an earlier step without
    // noticing a new mode or new tables, a later step would fail.
    const CandidateScorer scorer(*context);
    const struct {
        const char* name;
        BYTE dialog;
        SHORT ruleThreeScore;
        float expected;
    } steps[] = {
        {"no mode", 0, 512, 0.25f},
        {"again", 0, 512, 0.25f},
        {"dialog", 1, 512, -2665.0f / 2048},
        {"no mode again", 0, 512, 0.25f},
        {"tables installed anew", 0, 1024, 0.5f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Installs only when the score really changes, so the first four steps differ in the
        // option byte alone and the last one in the tables alone.
        if (grammarRules_[3].score != step.ruleThreeScore) {
            grammarRules_[3].score = step.ruleThreeScore;
            InstallGrammarTables(set_);
        }
        context->optionBytes[0] = step.dialog;
        EXPECT_FLOAT_EQ(scorer.RuleBaseScore(5, 3), step.expected * 0.178f);
        EXPECT_FLOAT_EQ(scorer.RuleBaseScore(15000, 3), 0.0f);
        EXPECT_FLOAT_EQ(scorer.RuleBaseScore(12, 3), (step.expected + 2.0f) * 0.178f);
    }
}

TEST_F(CandidateScoring, DictionaryPreferenceWeighsTheDictionaryAndTheSpan)
{
    // spanLength counts the words beyond the first, so 1 means a reading over two words.
    struct Case {
        const char* name;
        WORD dictionary;
        const char* headword;
        SHORT weight;
        WORD spanLength;
        float expected;
    };
    // The expected sums are the reading's weight / 2048, less 0.1 for each rank, plus 0.007 for a
    // second word. The token dictionary has rank 2 and a further -3, taken once for each of its
    // two words: (-0.2 - 3) * 2 + 0.007 = -6.393. The extra 0.001 for a user headword goes to the
    // exact pattern of word, hyphen, word; one more word after it loses the bonus.
    const std::vector<Case> cases = {
        {"first dictionary", 1, "dog", 1024, 0, 0.5f},
        {"longer span", 1, "hot dog", 0, 1, 0.007f},
        {"token dictionary over two words", 30003, "hot dog", 0, 1, (2 * -0.1f - 3.0f) * 2 + 0.007f},
        {"guess dictionary", 30002, "dog", 0, 0, 2 * -0.1f - 0.5f},
        {"user dictionary", 10000, "dog", 0, 0, -0.1f},
        {"user dictionary, word - word", 10000, "on - off", 0, 0, -0.1f + 0.001f},
        {"user dictionary, more words", 10000, "on - off now", 0, 0, -0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto context = Context();
        const FinePOS_EX reading = Reading(c.dictionary, c.headword, c.weight);
        EXPECT_NEAR(DictionaryPreferenceFeature(*context, {c.spanLength, 1, reading}), c.expected, 1e-5);
    }
}

TEST_F(CandidateScoring, ADomainReadingGetsItsBonusUnlessTheDomainsAreNeutral)
{
    struct Case {
        const char* name;
        DWORD mode;
        int votedDomain;
        DWORD readingDomain;
        float bonus;
    };
    // The reading has weight 0, rank 0 and one word, so the bonus is all that is left of the
    // feature. A run without votes is neutral and gives nothing, except that the last mode accepts
    // domain 1 with no vote.
    const std::vector<Case> cases = {
        {"neutral", DomainState::kNormalMode, 0, 5, 0},
        {"active domain", DomainState::kNormalMode, 5, 5, 0.32f},
        {"other domain", DomainState::kNormalMode, 6, 5, 0},
        {"domain 1 in the always-fits mode", DomainState::kDomainOneFitsMode, 0, 1, 0.33f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto context = Context();
        context->domains.SetMode(c.mode);
        if (c.votedDomain != 0)
            context->domains.AddVotes(c.votedDomain, 3);
        const FinePOS_EX reading = Reading(1, "bank");
        reading.SetFinePOSItems({{c.readingDomain, 1}});
        EXPECT_NEAR(DictionaryPreferenceFeature(*context, {0, 0, reading}), c.bonus, 1e-6);
    }
}

TEST_F(CandidateScoring, CapitalisationPenalisesHeadwordsThatDisagreeWithTheWord)
{
    constexpr BYTE kCapital = ChartCell::kCapitalWord;
    constexpr BYTE kInLower = ChartCell::kCapitalInLowerCase;
    constexpr BYTE kFoundUpper = ChartCell::kFoundCapitalised;
    constexpr BYTE kFoundLower = ChartCell::kFoundLowerCase;
    struct Case {
        BYTE flags;
        const char* headword;
        WORD spanLength;
        float expected;
    };
    // A capital word found in lower case costs the headword "Apple" 40, but 8 when kInLower is set
    // too. Without kInLower, "apple" costs 5 if neither form was found, 1.5 if both were and
    // nothing if just one was. The last two rows show that a word without a capital, and a span of
    // two words, are not judged.
    const std::vector<Case> cases = {
        {kCapital | kFoundLower, "apple", 0, 0},
        {kCapital | kFoundLower, "Apple", 0, -40},
        {kCapital, "apple", 0, -5},
        {kCapital, "Apple", 0, 0},
        {kCapital | kInLower | kFoundLower, "Apple", 0, -8},
        {kCapital | kInLower | kFoundLower, "apple", 0, 0},
        {kCapital | kInLower | kFoundUpper, "apple", 0, -10},
        {kCapital | kInLower, "apple", 0, -10},
        {kCapital | kFoundUpper | kFoundLower, "apple", 0, -1.5f},
        {kCapital | kFoundUpper, "apple", 0, 0},
        {kFoundLower, "Apple", 0, 0},
        {kCapital | kFoundLower, "Apple", 1, 0},
    };
    for (const Case& c : cases) {
        // The cast makes the trace print the flags as a number; a BYTE would be streamed as a
        // character.
        SCOPED_TRACE(testing::Message() << int(c.flags) << " " << c.headword << " " << c.spanLength);
        // The flags go on word 1 and word 0 stays plain, so reading the wrong cell would give 0 in
        // the rows that expect a penalty.
        const auto context = Context({BYTE(0), c.flags});
        const FinePOS_EX reading = Reading(1, c.headword);
        EXPECT_FLOAT_EQ(CapitalisationFeature(*context, {c.spanLength, 1, reading}), c.expected);
    }
}

TEST_F(CandidateScoring, TheLeafScoreWeighsPreferenceAndCapitalisation)
{
    const auto context = Context({BYTE(0), BYTE(ChartCell::kCapitalWord | ChartCell::kFoundLowerCase)});
    const FinePOS_EX reading = Reading(1, "Apple", 1024);
    const CandidateScorer scorer(*context);
    // Works out as 0.09 - 1.36 = -1.27: the capital penalty outweighs the reading's own
    // preference.
    EXPECT_FLOAT_EQ(scorer.LeafScore({0, 1, reading}), 0.5f * 0.18f - 40 * 0.034f);
}

// Makes a node that counts as a content part of the given size. Callers that want a phrase clear
// the flags again and attach a derivation.
CandidateNode Content(BYTE count, DWORD category = 5)
{
    CandidateNode node;
    node.category = category;
    node.flags = CandidateFields::kContent;
    node.balanceCount = count;
    return node;
}

TEST_F(CandidateScoring, BalancePenalisesPartsThatShrinkFromLeftToRight)
{
    CandidateNode inner = Content(3, 15000);
    CandidateNode a = Content(3);
    CandidateNode b = Content(1);
    // Joins a and b under rule 2, whose weight is 2. The nodes are linked by address, so they must
    // stay alive and in place until the cases have run.
    DerivationScore innerHead{nullptr, &a, &b, 2, 0, 0};
    inner.scores = &innerHead;
    inner.flags = 0;
    const CandidateNode one = Content(1);
    const CandidateNode two = Content(2);
    // A phrase of a part of 2 and a part of 1 joined by rule 2, under a one-child phrase.
    CandidateNode partOfTwo = Content(2);
    CandidateNode partOfOne = Content(1);
    CandidateNode shrinking = Content(1, 15000);
    shrinking.flags = 0;
    DerivationScore shrinkingHead{nullptr, &partOfTwo, &partOfOne, 2, 0, 0};
    shrinking.scores = &shrinkingHead;
    // A phrase with one child adds no part of its own, so the parts are still found two levels
    // down.
    CandidateNode wrapper = Content(1, 15001);
    wrapper.flags = 0;
    DerivationScore wrapperHead{nullptr, &shrinking, nullptr, 1, 0, 0};
    wrapper.scores = &wrapperHead;
    // Has a word's category but lacks the content flag, which is enough to keep it out of the
    // penalty; its count is still added.
    const CandidateNode function = [] {
        CandidateNode node;
        node.category = 5;
        return node;
    }();
    struct Case {
        const char* name;
        DWORD category;
        const CandidateNode* left;
        const CandidateNode* right;
        float expected;
        BYTE count;
    };
    // The penalties fit -6 * (d / 4)^3, where d is the drop in count times the weight of the
    // joining rule. From 2 to 1 under rule 1, d is 1 and the result -0.09375. From 3 to 1 under
    // rule 2, d is 4 and the result -6. From 2 to 1 under rule 2, d is 2 and the result -0.75.
    const std::vector<Case> cases = {
        {"no left child", 5, nullptr, nullptr, 0, 7},
        {"one child", 5, &two, nullptr, 0, 2},
        {"equal parts", 5, &one, &one, 0, 2},
        {"a larger part before a smaller", 5, &two, &one, -6.0f * 0.25f * 0.25f * 0.25f, 3},
        {"a smaller part before a larger", 5, &one, &two, 0, 3},
        {"parts inside a phrase weighted by their rule", 5, &inner, &one, -6.0f, 4},
        // 2, 2 and 1 joined by rules 1 and 2: the second part's penalty of -1.5 doubled by the
        // rule after it is worse than the first's of -1.5.
        {"parts inside phrases on the right weighted by the rule after each", 5, &two, &wrapper,
         -6.0f * 0.5f * 0.5f * 0.5f, 3},
        {"a part that is no content word", 5, &two, &function, 0, 3},
        {"the top of a fragment chain", 20, &two, &one, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoredCandidate candidate;
        candidate.category = c.category;
        // Starts at a value that no pair of children adds up to, so a 7 afterwards proves that the
        // count was left alone, as it is without a left child and for category 20.
        candidate.balanceCount = 7;
        EXPECT_FLOAT_EQ(BalanceFeature(candidate, c.left, c.right, 1), c.expected);
        EXPECT_EQ(candidate.balanceCount, c.count);
    }
}

TEST_F(CandidateScoring, APhraseHandsOnTheBalanceOfItsContentParts)
{
    const CandidateNode left = Content(3);
    const CandidateNode right = Content(1);
    ScoredCandidate candidate;
    candidate.category = 15000;
    // A phrase is not penalised itself. It records the drop for whatever is built over it: (3 - 1)
    // times the weight 2 of rule 2 gives 4.
    EXPECT_FLOAT_EQ(BalanceFeature(candidate, &left, &right, 2), 0);
    EXPECT_EQ(candidate.balanceLevel, 1);
    EXPECT_FLOAT_EQ(candidate.balanceValue, 2.0f * 2);
}

TEST_F(CandidateScoring, ALeafWeighsItsReadingAndTranslation)
{
    const auto context = Context();
    const FinePOS_EX reading = Reading(1, "dog", 1024);
    const Paraphrase_EX translation = reading.GetParaphrases().Current();
    translation.SetParaphraseWeight(2048);
    ScoredCandidate candidate;
    candidate.category = 5;
    candidate.flags = CandidateFields::kDictionaryLeaf;
    candidate.reading = reading;
    candidate.translation = translation;
    candidate.lastWord = 1;
    // The reading's 1024 / 2048 and the translation's 2048 / 2048 add up to 1.5.
    EXPECT_NEAR(DictionaryPreferenceFeature(*context, candidate), 1.5f, 1e-6);
    CandidateScorer scorer(*context);
    EXPECT_NEAR(scorer.Score(candidate, nullptr, nullptr, kNoRule), 1.5f * 0.18f, 1e-6);

    ScoredCandidate noEntry = candidate;
    // Without the leaf flag the reading and translation are ignored, even though both are still
    // set.
    noEntry.flags = 0;
    EXPECT_FLOAT_EQ(DictionaryPreferenceFeature(*context, noEntry), 0);
    EXPECT_FLOAT_EQ(UserWeightFeature(noEntry), 0);
}

TEST_F(CandidateScoring, OneReadingScoreServesEveryTranslationOfALeaf)
{
    // The word is capitalised where lower case is expected: "caps" gives -5.
    const auto context = Context({0, ChartCell::kCapitalWord});
    const auto dictionary = dictionaries_.try_emplace(1, DictionaryNumbered(1)).first->second;
    const FinePOS_EX reading = AddSense(dictionary, "dog", {kNoun, NounTexts(), 1024, {"inu", "ken", "wan"}});
    std::vector<Paraphrase_EX> translations;
    for (auto it = reading.GetParaphrases(); !it.AtEnd(); it.Advance())
        translations.push_back(it.Current());
    // Stops the test here if a translation is missing, since the indexes 0 to 2 are used below
    // without a check.
    ASSERT_EQ(translations.size(), 3u);
    translations[0].SetParaphraseWeight(2048);
    translations[1].SetParaphraseWeight(-1024);
    ScoredCandidate leaf;
    leaf.category = 5;
    leaf.flags = CandidateFields::kDictionaryLeaf;
    leaf.reading = reading;
    leaf.lastWord = 1;
    CandidateScorer scorer(*context);
    const LeafReadingScore parts = scorer.ScoreLeafReading(leaf);
    // The two parts are kept in different units: the preference is raw, because a translation's
    // weight is still to be added to it, while the capital penalty is already multiplied by its
    // weight.
    EXPECT_NEAR(parts.dictionaryPreference, 0.5f, 1e-6);
    EXPECT_NEAR(parts.capitalisation, -5 * 0.034f, 1e-6);
    // Filled from the reading alone, to show that the translation has no say in a leaf's selection
    // sets.
    FeatureSets readingSets{};
    AssignLeafSelectionSets(readingSets, reading);
    // The reading's preference and each translation's own, with the same "caps".
    const struct {
        std::size_t translation;
        float dictionaryPreference;
    } cases[] = {{0, 1.5f}, {1, 0.0f}, {2, 0.5f}};
    for (const auto& c : cases) {
        ScoredCandidate scored = leaf;
        scored.translation = translations[c.translation];
        // For translation 0 this is 1.5 * 0.18 - 0.17 = 0.1.
        const float expected = c.dictionaryPreference * 0.18f - 5 * 0.034f;
        EXPECT_NEAR(scorer.ScoreLeaf(scored, parts), expected, 1e-6) << c.translation;
        for (std::size_t i = 0; i < readingSets.size(); ++i) {
            EXPECT_EQ(scored.sets[i].SlotFlags(), readingSets[i].SlotFlags()) << i;
            EXPECT_EQ(scored.sets[i].codes, readingSets[i].codes) << i;
            EXPECT_EQ(scored.sets[i].firstName, readingSets[i].firstName) << i;
        }
        // Scored whole, the leaf gets the same sum.
        ScoredCandidate whole = leaf;
        whole.translation = translations[c.translation];
        // Compared exactly, not within a tolerance: a leaf must not rank differently depending on
        // which of the two ways it was scored.
        EXPECT_EQ(scorer.Score(whole, nullptr, nullptr, kNoRule), scorer.ScoreLeaf(scored, parts)) << c.translation;
    }
}

TEST_F(CandidateScoring, ATranslationMarkedWithAnActiveDomainGetsTheBonus)
{
    // Domain d is attribute bit d - 1, over the three attribute words.
    const struct {
        int votedDomain;
        std::size_t word;
        int bit;
        // Domain 40 is bit 39 counted from 0, which is bit 7 of word 1 at 32 bits a word. Bit 8 of
        // that word is domain 41, so a vote for 40 gives it nothing.
        float bonus;
    } cases[] = {
        {5, 0, 4, 0.32f}, {40, 1, 7, 0.32f}, {70, 2, 5, 0.32f}, {80, 2, 15, 0.32f},
        {40, 1, 8, 0}, {0, 0, 4, 0}, // another domain; a neutral run
    };
    for (const auto& c : cases) {
        const auto context = Context();
        if (c.votedDomain != 0)
            context->domains.AddVotes(c.votedDomain, 3);
        // A fresh reading for each row, so that a mark set in one row can't give the next its
        // bonus.
        const FinePOS_EX reading = Reading(1, "bank");
        const Paraphrase_EX translation = reading.GetParaphrases().Current();
        ScoredCandidate candidate;
        candidate.flags = CandidateFields::kDictionaryLeaf;
        candidate.reading = reading;
        candidate.translation = translation;
        EXPECT_NEAR(DictionaryPreferenceFeature(*context, candidate), 0, 1e-6);
        AttributeBits bits;
        bits.words[c.word] = 1u << c.bit;
        // The candidate already holds this translation and isn't assigned again. The mark still
        // reaches it, because both refer to the same stored record.
        translation.SetParaphraseAttributeBits(bits);
        EXPECT_NEAR(DictionaryPreferenceFeature(*context, candidate), c.bonus, 1e-6) << c.votedDomain;
    }
}

TEST_F(CandidateScoring, ARuleCandidateAddsItsRuleSelectionAndBalance)
{
    const auto context = Context();
    CandidateScorer scorer(*context);
    CandidateNode left = Content(1);
    CandidateNode right = Content(1);
    // Rule 1's program compares the children's first sets, so 5 against 6 costs 40, weighted by
    // 0.16 to -6.4. The two counts are equal and add no balance penalty.
    left.sets[0].codes[0] = 5;
    right.sets[0].codes[0] = 6;
    ScoredCandidate candidate;
    candidate.category = 5;
    EXPECT_NEAR(scorer.Score(candidate, &left, &right, 1), 0.5f * 0.178f - 40 * 0.16f, 1e-5);
    right.sets[0].codes[0] = 5;
    EXPECT_NEAR(scorer.Score(candidate, &left, &right, 1), 0.5f * 0.178f, 1e-5);
    // The rule part, worked out once for the candidates of an item, is the rule preference;
    // given another, the sum follows it.
    EXPECT_NEAR(scorer.RulePart(candidate, 1), 0.5f * 0.178f, 1e-6);
    // The rule part is passed in already weighted, so 1.0 goes into the sum as it is.
    EXPECT_NEAR(scorer.Score(candidate, &left, &right, 1, 1.0f), 1.0f, 1e-5);
}

TEST_F(CandidateScoring, AGivenSelectionOutcomeScoresAsTheProgramRunForTheCandidate)
{
    const auto context = Context();
    // Larger than the node after it, so the rows with five before six also have a balance penalty
    // for the two ways of scoring to agree on.
    CandidateNode five = Content(2);
    five.sets[0].codes[0] = 5;
    five.sets[1].firstName = {'a'};
    CandidateNode six = Content(1);
    six.sets[0].codes[0] = 6;
    struct Case {
        const char* name;
        const CandidateNode* left;
        const CandidateNode* right;
        WORD flags;
        int rule;
        float selres;
    };
    const std::vector<Case> cases = {
        {"the same first sets", &five, &five, 0, 1, 0},
        {"first sets that differ", &five, &six, 0, 1, -40},
        {"a comma-list rule word", &six, &five, CandidateFields::kCommaList, 1 | kCommaListMark, -40},
        {"one child", &six, nullptr, 0, 1, -40},
        {"a rule without a program", &five, &six, 0, 2, 0},
        {"a childless group", &five, &six, CandidateFields::kChildlessGroup, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CandidateScorer scorer(*context);
        ScoredCandidate direct;
        direct.category = 5;
        direct.flags = c.flags;
        // A value in a set that rule 1's program doesn't touch; it must survive both ways of
        // scoring.
        direct.sets[2].codes[0] = 9;
        // Copied before anything is scored, so both candidates start out the same and neither sees
        // results of the other.
        ScoredCandidate given = direct;
        const float rulePart = scorer.RulePart(direct, c.rule);
        const float expected = scorer.Score(direct, c.left, c.right, c.rule, rulePart);
        // Runs the selection ahead of the score and fills the candidate's sets, so the outcome has
        // to be used with this same candidate. The comma-list mark in the rule word doesn't hide
        // the rule's program.
        const SelectionOutcome outcome = scorer.RuleSelection(given, c.left, c.right, c.rule);
        EXPECT_FLOAT_EQ(outcome.selres, c.selres);
        EXPECT_EQ(scorer.Score(given, c.left, c.right, c.rule, rulePart, outcome), expected);
        // Compares the sets byte by byte, which covers fields that the test doesn't name.
        EXPECT_EQ(std::memcmp(given.sets.data(), direct.sets.data(), sizeof(FeatureSets)), 0);
        EXPECT_EQ(given.sets[2].codes[0], 9);
        EXPECT_EQ(given.balanceCount, direct.balanceCount);
        EXPECT_EQ(given.balanceLevel, direct.balanceLevel);
        EXPECT_EQ(given.balanceValue, direct.balanceValue);
    }
}

TEST(CandidateScorer, NudgingAWeightMovesItTowardOneAndNeverPast)
{
    // Each nudge covers 0.0025 of the distance to 1: from 0.5 that is 0.5 + 0.5 * 0.0025 =
    // 0.50125. A weight above 1 drops to 1 at once instead of creeping down.
    EXPECT_FLOAT_EQ(NudgeWeightTowardOne(0), 0.0025f);
    EXPECT_FLOAT_EQ(NudgeWeightTowardOne(1), 1.0f);
    EXPECT_FLOAT_EQ(NudgeWeightTowardOne(0.5f), 0.50125f);
    EXPECT_FLOAT_EQ(NudgeWeightTowardOne(1.5f), 1.0f);
}

} // namespace
} // namespace enja::test
