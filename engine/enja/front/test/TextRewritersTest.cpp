/*
 * Tests the rule sets that turn a look-up text into the texts to be looked up: forms of hyphenated
 * words, punctuation restored from placeholders, and an acceptor that compares capitals. Each test
 * calls Apply on a rule set and compares the resulting texts, in order, with the expected ones.
 * The acceptor is tested further against entries added to a dictionary, since there the text stays
 * the same and the decision falls on the headword.
 */
#include "engine/enja/front/TextRewriters.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

using Texts = std::vector<std::string>;

class CountingCallback : public MaybeAnyLongerCallback {
public:
    void MaybeAnyLonger() override { ++calls; }
    int calls = 0;
};

// The results are listed in the order in which they are offered. The last field is the number of
// times the callback must be called, which is 1 only for "well-", the text that ends in a hyphen.
struct HyphenCase {
    const char* text;
    Texts results;
    int notified;
};

void PrintTo(const HyphenCase& c, std::ostream* out) { *out << c.text; }

class HyphenRewriter : public ::testing::TestWithParam<HyphenCase> {};

TEST_P(HyphenRewriter, OffersSolidAndSpacedForms)
{
    HyphenRewriter_EX_RewriterRuleSetRep rules;
    CountingCallback callback;
    EXPECT_EQ(TextsOf(rules.Apply(GetParam().text, &callback)), GetParam().results);
    EXPECT_EQ(callback.calls, GetParam().notified);
    // The same rule set is applied again without a callback: the results must not depend on having
    // one, nor on the call before.
    EXPECT_EQ(TextsOf(rules.Apply(GetParam().text, nullptr)), GetParam().results);
}

// Solid and spaced forms come only when letters stand on both sides of every hyphen, so "3-D",
// "-ish" and "a-b-3" yield just themselves. A placeholder turns into a hyphen and adds no further
// forms.
INSTANTIATE_TEST_SUITE_P(
    Cases, HyphenRewriter,
    ::testing::Values(HyphenCase{"e-mail", {"e-mail", "email", "e mail"}, 0},
                      HyphenCase{"well-known-fact", {"well-known-fact", "wellknownfact", "well known fact"}, 0},
                      HyphenCase{"re-enter", {"re-enter", "reenter", "re enter"}, 0},
                      HyphenCase{"3-D", {"3-D"}, 0}, HyphenCase{"-ish", {"-ish"}, 0},
                      HyphenCase{"well-", {"well-"}, 1}, HyphenCase{"a-b-3", {"a-b-3"}, 0},
                      HyphenCase{"xzxqHYPHENy", {"x-y"}, 0}, HyphenCase{"plain", {"plain"}, 0},
                      HyphenCase{"co-zxqHYPHENop", {"co--op"}, 0}));

TEST(PlaceholderRewriter, RestoresPunctuation)
{
    ZXJRewriter_EX_RewriterRuleSetRep rules;
    EXPECT_EQ(TextsOf(rules.Apply("zxjOPENQhellozxjCLOSEQ", nullptr)), Texts({"\"hello\""}));
    EXPECT_EQ(TextsOf(rules.Apply("azxjDASHbzxjDASHc zxjBULLET zxjMINUS1 zxjPLUS", nullptr)),
              Texts({"a--b--c * -1 +"}));
    EXPECT_EQ(TextsOf(rules.Apply("zebra", nullptr)), Texts({"zebra"}));
}

TEST(PlaceholderRewriter, ResultOfAFullLookUpTextNeverGrows)
{
    std::string text;
    // The loop stops at 36 placeholders, 252 characters, because one more would make 259. Each
    // seven characters shrink to two hyphens, so the result has 72.
    while (text.size() + 7 <= 255)
        text += "zxjDASH";
    ZXJRewriter_EX_RewriterRuleSetRep rules;
    const Texts results = TextsOf(rules.Apply(text.c_str(), nullptr));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::string(2 * (text.size() / 7), '-'));
}

TEST(CaseMatching, CapitalsInTheTextAlsoFindLowerCaseHeadwords)
{
    const Dictionary_EX dictionary = DictionaryNumbered(5);
    struct Case {
        const char* text;
        const char* headword;
        bool accepted;
    };
    // The comparison works one way: a capital in the text may meet a small letter in the headword,
    // but a small letter never meets a capital. "NAS" fails because the lengths differ.
    const Case cases[] = {
        {"NASA", "NASA", true}, {"NASA", "Nasa", true},   {"NASA", "nasa", true},   {"nasa", "nasa", true},
        {"nasa", "NASA", false}, {"nasa", "Nasa", false}, {"Apple", "apple", true}, {"apple", "Apple", false},
        {"NASA", "NAS", false},
    };
    for (const auto& c : cases) {
        CaseMatchingAcceptor_EX_RewriterRuleSetRep rules;
        auto results = rules.Apply(c.text, nullptr);
        ASSERT_EQ(results.Current().Text(), c.text);
        Entry_EX entry = dictionary.AddEntry(c.headword);
        // Kept to show that Accept leaves the entry it is handed pointing at the same entry,
        // whether it accepts it or not.
        const Entry_EX before = entry;
        EXPECT_EQ(results.Current().Acceptor().Accept(entry, dictionary), c.accepted) << c.text << " " << c.headword;
        EXPECT_TRUE(entry.IsSameEntry(before));
    }
}

TEST(CaseMatching, DoubleByteCharactersMustBeIdentical)
{
    const Dictionary_EX dictionary = DictionaryNumbered(5);
    // The full-width capital and small A are two-byte characters in Shift-JIS; the tolerance for
    // capitals does not extend to them.
    CaseMatchingAcceptor_EXRep acceptor(Sjis(u8"Ａ"));
    Entry_EX same = dictionary.AddEntry(Sjis(u8"Ａ"));
    Entry_EX other = dictionary.AddEntry(Sjis(u8"ａ"));
    EXPECT_TRUE(acceptor.Accept(same, dictionary));
    EXPECT_FALSE(acceptor.Accept(other, dictionary));
}

} // namespace
} // namespace enja::test
