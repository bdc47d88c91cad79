/*
 * Compares the results of a PercolationMemo with the same rule applications computed from scratch,
 * and checks how many entries the memo holds. Each test installs the built-in tables first,
 * because the sample helpers read their rules and feature types from the installed set. One helper
 * computes the expected outcome by running the rule's program and packing the work, while another
 * asks the memo; both answer with copied words, or with nothing for a refusal, so a single
 * equality covers both outcomes. The samples are deterministic, so a failing case comes back on
 * every run.
 */
#include "engine/enja/core/parse/PercolationMemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace enja::test {
namespace {

using Words = std::vector<WORD>;

// What an application of a rule makes without the memo: the packed result of its
// program, or nothing when the program refuses the children.
std::optional<Words> Direct(const AnalysisRuleRecord& rule, FeatureVector left, FeatureVector right)
{
    FeatureVectorWork work;
    // A rule without a program skips the run and so is never refused; its result is packed from
    // the untouched work and the rule's output constraints alone.
    if (rule.programLength != 0 && !RunPercolationProgram(work, rule, left, right))
        return std::nullopt;
    PackedFeatureVector out;
    // The words are copied out before returning, so the result does not lean on the local work or
    // packing buffer.
    const FeatureVector made = PackFeatureVector(work, rule.outputConstraints, out);
    return Words(made.Words().begin(), made.Words().end());
}

// The number serves both to find the rule and as the memo's key, so it must name an existing rule:
// the looked-up pointer is dereferenced unchecked.
std::optional<Words> Remembered(PercolationMemo& memo, WORD number, FeatureVector left, FeatureVector right)
{
    const AnalysisRuleRecord& rule = *GrammarTables().AnalysisRuleAt(number);
    const std::optional<FeatureVector> made = memo.Make(rule, number, left, right);
    if (!made)
        return std::nullopt;
    return Words(made->Words().begin(), made->Words().end());
}

// The vector is built over a span of the caller's words, so callers keep those words alive while
// they use it.
FeatureVector VectorOf(const Words& words) { return FeatureVector(std::span<const WORD>(words)); }

// Vectors of the built-in feature types, each slot of a type in turn with bits spread
// over its words, and no vector; as many as asked for.
std::vector<Words> SampleVectors(std::size_t wanted = 64)
{
    const std::span<const FeatureTypeRecord> types = GrammarTables().featureTypes;
    // The empty vector comes first and counts towards the wanted number: asking for 5 gives it and
    // at most four others.
    std::vector<Words> vectors{Words{}};
    std::uint32_t bits = 0x9E3779B9u;
    // Type 0 is skipped, and types stop at 15 because a type number has to fit the four bits of
    // its slot.
    for (std::size_t type = 1; type < types.size() && type < 16; ++type)
        for (int slot = 0; slot < kFeatureSlotCount && vectors.size() < wanted; ++slot) {
            // The first word holds the type in its slot's four bits, slot 0 being the highest:
            // type 3 in slot 1 gives 3 << 8, or 0x0300. The words of that slot's bits follow it.
            Words words{static_cast<WORD>(type << (12 - 4 * slot))};
            for (std::size_t i = 0; i < std::min<std::size_t>(types[type].wordCount, kMaxFeatureSlotWords); ++i) {
                // The unsigned arithmetic wraps by definition, and the upper half is taken because
                // the low bits of such a generator vary least.
                bits = bits * 1664525u + 1013904223u;
                words.push_back(static_cast<WORD>(bits >> 16));
            }
            vectors.push_back(words);
        }
    return vectors;
}

// The first built-in rules with percolation programs and the first without.
std::vector<WORD> SampleRules()
{
    std::vector<WORD> programs;
    std::vector<WORD> plain;
    const std::span<const AnalysisRuleRecord> rules = GrammarTables().analysisRules;
    for (std::size_t number = 1; number < rules.size(); ++number) {
        std::vector<WORD>& list = rules[number].programLength != 0 ? programs : plain;
        // Each kind stops at 40, so at most 80 numbers come back. Those with programs are put
        // first, which makes the front rule one with a program whenever the tables have any.
        if (list.size() < 40)
            list.push_back(static_cast<WORD>(number));
    }
    programs.insert(programs.end(), plain.begin(), plain.end());
    return programs;
}

TEST(PercolationMemo, GivesWhatThePercolationAndPackingGiveAndAgainWhenAskedAgain)
{
    InstallGrammarTables(BuiltInGrammarTables());
    // Few enough applications for the memo to hold them all.
    const std::vector<Words> vectors = SampleVectors(5);
    const std::vector<WORD> rules = SampleRules();
    ASSERT_GT(vectors.size(), 3u);
    // Since either kind gives at most 40, more than 40 rules means that both kinds are present.
    ASSERT_GT(rules.size(), 40u);
    ASSERT_LE(rules.size() * vectors.size() * vectors.size(), PercolationMemo::kMaxApplications);
    PercolationMemo memo;
    std::size_t refused = 0;
    std::size_t made = 0;
    for (const int round : {0, 1}) {
        SCOPED_TRACE(round);
        for (const WORD number : rules)
            for (const Words& left : vectors)
                for (const Words& right : vectors) {
                    const std::optional<Words> expected =
                        Direct(*GrammarTables().AnalysisRuleAt(number), VectorOf(left), VectorOf(right));
                    ASSERT_EQ(Remembered(memo, number, VectorOf(left), VectorOf(right)), expected)
                        << "rule " << number;
                    (expected ? made : refused) += 1;
                }
        // The counts start over, so the final expectations speak of the second round, when every
        // application had been asked before.
        if (round == 0)
            made = refused = 0;
    }
    // Both outcomes were met, and the second round added nothing.
    EXPECT_GT(made, 0u);
    EXPECT_GT(refused, 0u);
    const std::size_t held = memo.Applications();
    // The empty vector is among the samples, so this pair was already asked in both rounds and
    // must not add an entry.
    EXPECT_EQ(Remembered(memo, rules.front(), VectorOf(vectors.back()), {}),
              Direct(*GrammarTables().AnalysisRuleAt(rules.front()), VectorOf(vectors.back()), {}));
    EXPECT_EQ(memo.Applications(), held);
}

TEST(PercolationMemo, ARuleWithoutAProgramKeepsOneEntryWhateverItsChildren)
{
    InstallGrammarTables(BuiltInGrammarTables());
    const std::vector<Words> vectors = SampleVectors();
    WORD plain = 0;
    const std::span<const AnalysisRuleRecord> rules = GrammarTables().analysisRules;
    // Zero can mark "not found yet" because the search starts at rule 1.
    for (std::size_t number = 1; number < rules.size() && plain == 0; ++number)
        if (rules[number].programLength == 0)
            plain = static_cast<WORD>(number);
    ASSERT_NE(plain, 0);
    PercolationMemo memo;
    for (const Words& left : vectors)
        EXPECT_EQ(Remembered(memo, plain, VectorOf(left), VectorOf(vectors.back())),
                  Direct(rules[plain], VectorOf(left), VectorOf(vectors.back())));
    EXPECT_EQ(memo.Applications(), 1u);
}

TEST(PercolationMemo, StaysWithinItsBoundAndRightPastIt)
{
    InstallGrammarTables(BuiltInGrammarTables());
    const std::vector<Words> vectors = SampleVectors();
    const std::vector<WORD> rules = SampleRules();
    PercolationMemo memo;
    std::size_t asked = 0;
    std::size_t most = 0;
    // The bound is tested only between passes, so a started pass always runs to its end. With rule
    // 7, successive passes ask under the keys 7, 2007, 4007 and so on.
    for (std::size_t pass = 0; asked <= 3 * PercolationMemo::kMaxApplications; ++pass)
        for (const WORD number : rules)
            for (const Words& left : vectors)
                for (const Words& right : vectors) {
                    // A rule's number is only the memo's key: other numbers for the same
                    // rule make further applications to remember.
                    const auto key = static_cast<WORD>(number + 2000 * pass);
                    const AnalysisRuleRecord& rule = *GrammarTables().AnalysisRuleAt(number);
                    const std::optional<FeatureVector> made = memo.Make(rule, key, VectorOf(left), VectorOf(right));
                    const std::optional<Words> expected = Direct(rule, VectorOf(left), VectorOf(right));
                    ASSERT_EQ(made.has_value(), expected.has_value());
                    if (made) {
                        ASSERT_EQ(Words(made->Words().begin(), made->Words().end()), *expected);
                    }
                    // The peak is taken after every request, as the count at the end alone would
                    // not show whether the bound was reached or exceeded on the way.
                    most = std::max(most, memo.Applications());
                    ++asked;
                }
    // Equality shows that the memo really fills up to its bound, so the comparisons above also
    // covered requests made after it was full.
    EXPECT_EQ(most, PercolationMemo::kMaxApplications);
    EXPECT_LE(memo.Applications(), PercolationMemo::kMaxApplications);
}

TEST(PercolationMemo, KeepsNoMoreVectorsThanItsBound)
{
    InstallGrammarTables(BuiltInGrammarTables());
    const std::vector<Words> samples = SampleVectors();
    const std::vector<WORD> rules = SampleRules();
    ASSERT_GT(samples.size(), 1u);
    // The first sampled vector of one word or more, its words varied into ever new ones.
    const auto sample = std::find_if(samples.begin(), samples.end(), [](const Words& w) { return w.size() > 1; });
    ASSERT_NE(sample, samples.end());
    PercolationMemo memo;
    std::size_t most = 0;
    for (std::size_t i = 0; i < 3 * PercolationMemo::kMaxVectors; ++i) {
        Words varied = *sample;
        varied[1] = static_cast<WORD>(i);
        // With two words, the last is also index 1, and both steps act on it: i = 0x0102 gives
        // 0x0102 ^ 0x0001 = 0x0103. Distinct values of i below 65536 still give distinct words
        // there.
        varied.back() = static_cast<WORD>(varied.back() ^ (i >> 8));
        const WORD number = rules[i % rules.size()];
        const AnalysisRuleRecord& rule = *GrammarTables().AnalysisRuleAt(number);
        ASSERT_EQ(Remembered(memo, number, VectorOf(varied), {}), Direct(rule, VectorOf(varied), {})) << i;
        most = std::max(most, memo.Vectors());
    }
    EXPECT_LE(most, PercolationMemo::kMaxVectors);
    // The lower limit keeps the test from passing with a memo that holds hardly any vectors.
    EXPECT_GT(most, PercolationMemo::kMaxVectors / 2);
}

TEST(PercolationMemo, AVectorAtAPlaceThatHeldOtherWordsIsTakenByItsWords)
{
    InstallGrammarTables(BuiltInGrammarTables());
    const std::vector<Words> samples = SampleVectors(12);
    const std::vector<WORD> rules = SampleRules();
    ASSERT_GT(samples.size(), 4u);
    // One place holds each sample in turn, as a cell's storage holds one vector after
    // another, and a second place holds the right child likewise.
    std::size_t longest = 0;
    for (const Words& words : samples)
        longest = std::max(longest, words.size());
    // Both buffers get the longest sample's length up front, so they are never resized and each
    // vector starts at the same address as the one before.
    Words place(longest);
    Words other(longest);
    // Overwrites the front of the buffer and covers just the new words; leftovers of a longer
    // predecessor stay behind the end of the span.
    const auto at = [](Words& buffer, const Words& words) {
        std::copy(words.begin(), words.end(), buffer.begin());
        return FeatureVector(std::span<const WORD>(buffer.data(), words.size()));
    };
    PercolationMemo memo;
    std::size_t made = 0;
    for (std::size_t round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < samples.size(); ++i)
            for (std::size_t j = 0; j < samples.size(); j += 3) {
                const WORD number = rules[(i + j + round) % rules.size()];
                const AnalysisRuleRecord& rule = *GrammarTables().AnalysisRuleAt(number);
                const FeatureVector left = at(place, samples[i]);
                const FeatureVector right = at(other, samples[j]);
                // The expected result is computed from the samples themselves, not from the shared
                // places, so it cannot be affected by their reuse.
                const std::optional<Words> expected = Direct(rule, VectorOf(samples[i]), VectorOf(samples[j]));
                ASSERT_EQ(Remembered(memo, number, left, right), expected) << round << " " << i << " " << j;
                made += expected ? 1 : 0;
            }
        // Between rounds the memo starts again: ever new vectors at the same place fill it.
        for (std::size_t k = 0; k < 2 * PercolationMemo::kMaxVectors; ++k) {
            Words varied = samples[1];
            varied.back() = static_cast<WORD>(k);
            const FeatureVector vector = at(place, varied);
            ASSERT_EQ(Remembered(memo, rules.front(), vector, {}),
                      Direct(*GrammarTables().AnalysisRuleAt(rules.front()), VectorOf(varied), {}))
                << round << " " << k;
        }
    }
    EXPECT_GT(made, 0u);
}

TEST(PercolationMemo, TheThreadsMemoIsRenewedWithTheTables)
{
    InstallGrammarTables(BuiltInGrammarTables());
    const std::vector<WORD> rules = SampleRules();
    PercolationMemo& before = ThreadPercolationMemo();
    Remembered(before, rules.front(), {}, {});
    EXPECT_EQ(before.Applications(), 1u);
    EXPECT_EQ(&ThreadPercolationMemo(), &before);
    // Installing the same built-in tables again is enough to renew the memo; the contents need not
    // differ. The memo is then fetched anew instead of through the earlier reference.
    InstallGrammarTables(BuiltInGrammarTables());
    EXPECT_EQ(ThreadPercolationMemo().Applications(), 0u);
}

} // namespace
} // namespace enja::test
