// The look-up of a sentence's spans against a dictionary that, as a compiled one, tells a
// longer text may be found only when one of its headwords begins with the text: every span
// that finds entries when it is looked up by itself has their readings, and the spans
// after a key of several words that finds nothing and tells nothing are not looked up.
#include "engine/enja/core/prepare/RewritingDictionaries.h"
#include "engine/enja/core/test/ChartTestSupport.h"
#include "engine/enja/dict/TemporaryDictionary.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/test/RewriteTestSupport.h"
#include "platform/text/CaseFold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace enja::test {
namespace {

WordSpec Sp(std::string text) { return {std::move(text), true}; }

bool BeginsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return text::AsciiToLower(a) == text::AsciiToLower(b);
           });
}

// Tells a longer text may be found when an entry is found or a headword begins with the
// text, and keeps every text it is asked for.
class PrefixTellingDictionary : public DictionaryRep_EX_Temporary {
public:
    void CollectByText(const char* text, std::size_t length, MaybeAnyLongerCallback* callback,
                       std::vector<Entry_EX>& entries) override
    {
        const std::string_view key(text, length);
        asked.emplace_back(key);
        const std::size_t before = entries.size();
        DictionaryRep_EX_Temporary::CollectByText(text, length, nullptr, entries);
        const bool begins = std::any_of(headwords.begin(), headwords.end(),
                                        [&](const std::string& headword) { return BeginsWithIgnoringCase(headword, key); });
        if (callback && (entries.size() != before || begins))
            callback->MaybeAnyLonger();
    }

    std::vector<std::string> headwords;
    std::vector<std::string> asked;
};

// The dictionary with its headwords, and the rewriting dictionary the analysis looks up.
struct Fixture {
    Fixture(WORD id, const std::vector<std::string>& headwords)
        : rep(new PrefixTellingDictionary), wrapped(Filled(rep, id, headwords)), lookup(MakeRewritingDictionary(wrapped))
    {
        // Adding the entries looked their headwords up.
        rep->asked.clear();
    }

    static Dictionary_EX Filled(PrefixTellingDictionary* rep, WORD id, const std::vector<std::string>& headwords)
    {
        InstallFrontEndRules();
        Dictionary_EX dictionary(rep);
        dictionary.SetId(id);
        for (const std::string& headword : headwords) {
            rep->headwords.push_back(headword);
            AddSense(dictionary, headword, {kNoun, NounTexts(), 0, {"x"}});
        }
        return dictionary;
    }

    PrefixTellingDictionary* rep;
    Dictionary_EX wrapped;
    Dictionary_EX lookup;
};

// The headwords of the entries a key finds.
std::set<std::string> HeadwordsFound(const Dictionary_EX& dictionary, const std::string& key)
{
    std::set<std::string> found;
    for (auto it = dictionary.LookupByText(key); !it.AtEnd(); it.Advance())
        found.insert(it.Current().GetHeadword());
    return found;
}

std::set<std::string> HeadwordsOfCell(const Analysis& analysis, std::size_t first, std::size_t last)
{
    std::set<std::string> shown;
    for (const ChartItem& item : analysis.context.chart.Cell(first, last).Items())
        shown.insert(analysis.context.chart.ReadingOf(item).GetEntry().GetHeadword());
    return shown;
}

// The key of words first to last written as the sentence writes them.
std::string WrittenSpan(const std::vector<WordSpec>& words, std::size_t first, std::size_t last)
{
    std::string key;
    for (std::size_t w = first; w <= last; ++w) {
        key += words[w].text;
        if (w != last && words[w].spaceAfter)
            key += ' ';
    }
    return key;
}

TEST(SpanLookUp, EverySpanOfSeveralWordsHasTheReadingsItsOwnLookUpFinds)
{
    struct Case {
        const char* name;
        WORD dictionaryId;
        std::vector<std::string> headwords;
        std::vector<WordSpec> words;
        // A span that finds something.
        std::size_t first;
        std::size_t last;
    };
    const std::vector<Case> cases = {
        {"words apart", 1, {"cat sat", "on the mat"}, {Sp("the"), Sp("cat"), Sp("sat"), Sp("on"), Sp("the"), {"mat"}}, 3, 5},
        {"a name whose first words are no headword", 1, {"New York City"}, {Sp("New"), Sp("York"), {"City"}}, 0, 2},
        {"hyphens written apart in the headword", 1, {"verbal tug of war"},
         {Sp("verbal"), {"tug"}, {"-"}, {"of"}, {"-"}, {"war"}}, 0, 5},
        {"a possessive glued to its word", 1, {"bull's eye"}, {{"bull"}, Sp("'s"), {"eye"}}, 0, 2},
        {"a plural at the end", 1, {"ice cream"}, {Sp("ice"), {"creams"}}, 0, 1},
        {"a plural first word in a technical dictionary", 100, {"box of chocolates"},
         {Sp("boxes"), Sp("of"), {"chocolates"}}, 0, 2},
        {"a headword going on after a glued period", 1, {"book. ends"}, {Sp("a"), {"book"}, Sp("."), {"ends"}}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fixture fixture(c.dictionaryId, c.headwords);
        Analysis analysis(c.words);
        analysis.Run(fixture.lookup);
        const Dictionary_EX direct = MakeRewritingDictionary(fixture.wrapped);
        EXPECT_FALSE(HeadwordsFound(direct, WrittenSpan(c.words, c.first, c.last)).empty());
        for (std::size_t first = 0; first < c.words.size(); ++first)
            for (std::size_t last = first + 1; last < c.words.size(); ++last)
                EXPECT_EQ(HeadwordsOfCell(analysis, first, last),
                          HeadwordsFound(direct, WrittenSpan(c.words, first, last)))
                    << WrittenSpan(c.words, first, last);
    }
}

TEST(SpanLookUp, NoSpanGoesOnAfterAKeyOfSeveralWordsThatTellsNothing)
{
    const Fixture fixture(1, {"the", "cat", "sat", "cat sat", "mat"});
    Analysis analysis({Sp("the"), Sp("cat"), Sp("sat"), Sp("on"), Sp("the"), {"mat"}});
    analysis.Run(fixture.lookup);
    const auto asked = [&](std::string_view start) {
        return std::any_of(fixture.rep->asked.begin(), fixture.rep->asked.end(),
                           [&](const std::string& text) { return BeginsWithIgnoringCase(text, start); });
    };
    EXPECT_TRUE(asked("the cat"));
    EXPECT_FALSE(asked("the cat sat"));
    EXPECT_TRUE(asked("cat sat on"));
    EXPECT_FALSE(asked("cat sat on the"));
    EXPECT_TRUE(asked("on the"));
    EXPECT_FALSE(asked("on the mat"));
}

TEST(SpanLookUp, NoSpanGoesOnWithAGluedPeriodUnlessTheWordWithThePeriodHasAVariant)
{
    // "tour." is also tried as "tor.", which "tour" alone is too short to be.
    const Fixture fixture(1, {"book", "tor."});
    Analysis analysis({Sp("the"), {"book"}, Sp("."), Sp("the"), {"tour"}, {"."}});
    analysis.Run(fixture.lookup);
    const std::vector<std::string>& asked = fixture.rep->asked;
    const auto wasAsked = [&](std::string_view text) { return std::find(asked.begin(), asked.end(), text) != asked.end(); };
    EXPECT_TRUE(wasAsked("the book"));
    EXPECT_FALSE(wasAsked("the book."));
    EXPECT_TRUE(wasAsked("the tour"));
    EXPECT_TRUE(wasAsked("the tour."));
    EXPECT_TRUE(wasAsked("the tor."));
}

TEST(SpanLookUp, AKeyThatGoesOnWithoutASpaceIsLookedUpFurther)
{
    // No headword begins with "verbal tug-of-", which only the hyphens written apart find.
    const Fixture fixture(1, {"verbal tug of war"});
    Analysis analysis({Sp("verbal"), {"tug"}, {"-"}, {"of"}, {"-"}, {"war"}});
    analysis.Run(fixture.lookup);
    const std::vector<std::string>& asked = fixture.rep->asked;
    EXPECT_NE(std::find(asked.begin(), asked.end(), "verbal tug-of-"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "verbal tug of war"), asked.end());
}

} // namespace
} // namespace enja::test
