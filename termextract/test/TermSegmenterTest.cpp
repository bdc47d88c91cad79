/*
 * Tests how TermSegmenter cuts a term into segments and which dictionary look-ups it spends on the
 * way. SegmentTerm tries longer texts before single words, gives each segment a code through
 * ClassifySegment and accepts or rejects the term by those codes and the settings. Codes are
 * cached by text, and LookUpAhead can fetch the first answer for many segments in advance. The
 * fake dictionary logs each look-up as text/part of speech, so the tests can compare the exact
 * questions and their order.
 */
#include "termextract/TermSegmenter.h"
#include "termextract/test/FakeDictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace termextract {
namespace {

using test::FakeEntry;

// A noun's code joins the noun bit with a number bit. It is an int, as in the recorded segment
// codes, and is cast where it is compared with the std::uint32_t that SegmentTerm and
// ClassifySegment return.
constexpr int kSingularNoun = static_cast<int>(eTermNoun | eTermSingular);
constexpr int kPluralNoun = static_cast<int>(eTermNoun | eTermPlural);

// One term, the dictionary it meets and the outcome. The words are joined with spaces to form the
// term; segments and codes are compared only when the result says that the term was kept.
struct SegmentCase {
    const char* name;
    std::vector<std::u16string> words;
    std::vector<FakeEntry> entries;
    // Called after learning has been switched off, so a case that needs learning turns it on again
    // here.
    std::function<void(TermSettings&)> adjust;
    std::uint32_t result;
    std::vector<std::u16string> segments;
    std::vector<int> codes;
    // Stands last with a default, so that cases for the usual language pair can leave it out of
    // their braces.
    std::string languagePair = "English to Japanese";
};

// Named in failure messages by its name, not by its bytes.
void PrintTo(const SegmentCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<FakeEntry> PointOfView()
{
    return {test::Noun(u"point", u"points"), test::Noun(u"view", u"views"), test::Preposition(u"of")};
}

// The plural datas is spelled differently from data so that a test can tell the plural code from
// the singular one.
std::vector<FakeEntry> NewData()
{
    return {test::Adjective(u"new"), test::Noun(u"data", u"datas")};
}

// For cases that keep the settings as they are. An empty std::function would throw
// std::bad_function_call when called, so those cases need a real function.
void Defaults(TermSettings&) {}

class SegmentTermTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentTermTest, CutsTheTerm)
{
    const SegmentCase& c = GetParam();
    TermSettings settings;
    settings.learning = false;
    // Has to run before the dictionary and the segmenter are built, because the dictionary takes
    // settings.learning as a constructor argument.
    c.adjust(settings);
    test::FakeDictionary dictionary(c.entries, c.languagePair, settings.learning);
    TermSegmenter segmenter(settings, dictionary);
    std::u16string term;
    for (const std::u16string& word : c.words)
        term += (term.empty() ? u"" : u" ") + word;
    TermRecord record;
    EXPECT_EQ(segmenter.SegmentTerm(term, record), c.result);
    // A kept term has a result with the unknown or the noun bit. For other results the record's
    // contents are not checked.
    const bool kept = (c.result & (eTermUnknown | eTermNoun)) != 0;
    if (kept) {
        EXPECT_EQ(record.segments, c.segments);
        EXPECT_EQ(record.segmentCodes, c.codes);
        // The record's kind is the union of its segment codes. For point of view it holds the
        // noun, singular and preposition bits, while the returned result is the singular noun code
        // alone.
        int kind = 0;
        for (int code : c.codes)
            kind |= code;
        EXPECT_EQ(record.kind, kind);
    }
}

// The cases fix several distinctions. A preposition that opens a term returns its own code, one
// that closes it gives a plain rejection. An adjective may precede a noun but not follow it. This
// and it are stop words, yet IT in capitals is an unknown word. Participles pass only with their
// own setting: ing does not admit hidden. An unknown word with unknown switched off gives 0, not
// eTermRejected. If source code is an entry it stays one segment, otherwise it is cut into two
// nouns.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentTermTest,
    ::testing::Values(
        SegmentCase{"PrepositionAllowed", {u"point", u"of", u"view"}, PointOfView(), Defaults,
                    static_cast<std::uint32_t>(kSingularNoun), {u"point", u"of", u"view"},
                    {kSingularNoun, eTermPreposition, kSingularNoun}},
        SegmentCase{"PrepositionRefused", {u"point", u"of", u"view"}, PointOfView(),
                    [](TermSettings& s) { s.preposition = false; }, eTermPreposition, {}, {}},
        SegmentCase{"PrepositionOpening", {u"of", u"view"}, PointOfView(), Defaults, eTermPreposition, {}, {}},
        SegmentCase{"PrepositionClosing", {u"point", u"of"}, PointOfView(), Defaults, eTermRejected, {}, {}},
        SegmentCase{"AdjectiveAllowed", {u"new", u"data"}, NewData(), Defaults,
                    static_cast<std::uint32_t>(kSingularNoun), {u"new", u"data"}, {eTermAdjective, kSingularNoun}},
        SegmentCase{"AdjectiveRefused", {u"new", u"data"}, NewData(), [](TermSettings& s) { s.adj = false; },
                    eTermRejected, {}, {}},
        SegmentCase{"AdjectiveAfterNoun", {u"data", u"new"}, NewData(), Defaults, eTermRejected, {}, {}},
        SegmentCase{"PluralNoun", {u"new", u"datas"}, NewData(), Defaults, static_cast<std::uint32_t>(kPluralNoun),
                    {u"new", u"datas"}, {eTermAdjective, kPluralNoun}},
        SegmentCase{"UnknownAllowed", {u"zorblat"}, {}, Defaults, eTermUnknown, {u"zorblat"}, {eTermUnknown}},
        SegmentCase{"UnknownRefused", {u"zorblat"}, {}, [](TermSettings& s) { s.unknown = false; }, 0, {}, {}},
        SegmentCase{"UnknownWords", {u"zorb", u"blat"}, {}, Defaults, eTermUnknown, {u"zorb", u"blat"},
                    {eTermUnknown, eTermUnknown}},
        SegmentCase{"StopWordLower", {u"it"}, {}, Defaults, eTermRejected, {}, {}},
        SegmentCase{"StopWordCapital", {u"This"}, {}, Defaults, eTermRejected, {}, {}},
        SegmentCase{"CapitalsNoStopWord", {u"IT"}, {}, Defaults, eTermUnknown, {u"IT"}, {eTermUnknown}},
        SegmentCase{"NoAlphanumeric", {u"--"}, {}, Defaults, eTermRejected, {}, {}},
        SegmentCase{"VerbSecond", {u"data", u"run"}, {test::Noun(u"data", u"datas"), test::Verb(u"run", u"ran", u"run", u"running")},
                    Defaults, eTermRejected, {}, {}},
        SegmentCase{"VerbFirstWithoutParticiples", {u"run"}, {test::Verb(u"run", u"ran", u"run", u"running")},
                    Defaults, eTermRejected, {}, {}},
        SegmentCase{"PresentParticipleAllowed", {u"running", u"data"},
                    {test::Noun(u"data", u"datas"), test::Verb(u"run", u"ran", u"run", u"running")},
                    [](TermSettings& s) { s.ing = true; }, static_cast<std::uint32_t>(kSingularNoun),
                    {u"running", u"data"}, {eTermPresentParticiple, kSingularNoun}},
        SegmentCase{"PastParticipleAllowed", {u"hidden", u"data"},
                    {test::Noun(u"data", u"datas"), test::Verb(u"hide", u"hid", u"hidden", u"hiding")},
                    [](TermSettings& s) { s.pp = true; }, static_cast<std::uint32_t>(kSingularNoun),
                    {u"hidden", u"data"}, {eTermPastParticiple, kSingularNoun}},
        SegmentCase{"PastParticipleNotPresent", {u"hidden", u"data"},
                    {test::Noun(u"data", u"datas"), test::Verb(u"hide", u"hid", u"hidden", u"hiding")},
                    [](TermSettings& s) { s.ing = true; }, eTermRejected, {}, {}},
        SegmentCase{"CompoundWhole", {u"source", u"code"},
                    {test::Noun(u"source code", u"source codes"), test::Noun(u"source", u"sources"),
                     test::Noun(u"code", u"codes")},
                    Defaults, static_cast<std::uint32_t>(kSingularNoun), {u"source code"}, {kSingularNoun}},
        SegmentCase{"CompoundInParts", {u"source", u"code"},
                    {test::Noun(u"source", u"sources"), test::Noun(u"code", u"codes")}, Defaults,
                    static_cast<std::uint32_t>(kSingularNoun), {u"source", u"code"}, {kSingularNoun, kSingularNoun}},
        SegmentCase{"LearnedNeverNounIsUnknown", {u"view"}, {test::Noun(u"view", u"views").Learned(-1.0F)},
                    [](TermSettings& s) { s.learning = true; }, eTermUnknown, {u"view"}, {eTermUnknown}},
        SegmentCase{"LearnedNoun", {u"view"}, {test::Noun(u"view", u"views").Learned(2.0F)},
                    [](TermSettings& s) { s.learning = true; }, static_cast<std::uint32_t>(kSingularNoun), {u"view"},
                    {kSingularNoun}},
        SegmentCase{"OtherPairFindsNoNoun", {u"view"}, {test::Noun(u"view", u"views")}, Defaults, eTermUnknown,
                    {u"view"}, {eTermUnknown}, "Japanese to English"},
        SegmentCase{"OtherPairWithoutUnknown", {u"view"}, {test::Noun(u"view", u"views")},
                    [](TermSettings& s) { s.unknown = false; }, 0, {}, {}, "Japanese to English"},
        SegmentCase{"OtherPairIgnoresLearning", {u"view"}, {test::Noun(u"view", u"views")},
                    [](TermSettings& s) { s.learning = true; }, eTermUnknown, {u"view"}, {eTermUnknown},
                    "Japanese to English"}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

TEST(TermSegmenterTest, ClassifiesEachTextOnce)
{
    TermSettings settings;
    settings.learning = false;
    test::FakeDictionary dictionary({test::Noun(u"view", u"views")}, "English to Japanese", false);
    TermSegmenter segmenter(settings, dictionary);
    TermRecord first;
    ASSERT_EQ(segmenter.SegmentTerm(u"view", first), static_cast<std::uint32_t>(kSingularNoun));
    // AnyPOS comes first to learn whether the word is known at all. The preposition question
    // follows, and the noun question settles the code.
    const std::vector<std::u16string> view{u"view/AnyPOS", u"view/Preposition", u"view/Noun"};
    EXPECT_EQ(dictionary.Lookups(), view);
    TermRecord again;
    // The pair is tried as a whole first and is unknown. It is then cut into two single words, and
    // both take the cached code of view without a look-up.
    EXPECT_EQ(segmenter.SegmentTerm(u"view view", again), static_cast<std::uint32_t>(kSingularNoun));
    EXPECT_EQ(again.segments, (std::vector<std::u16string>{u"view", u"view"}));
    std::vector<std::u16string> expected = view;
    expected.push_back(u"view view/AnyPOS");
    EXPECT_EQ(dictionary.Lookups(), expected) << "only the pair itself is looked up";
    // With the cache empty, the same word costs its three look-ups again.
    segmenter.ClearCache();
    EXPECT_EQ(segmenter.ClassifySegment(u"view", true, true), static_cast<std::uint32_t>(kSingularNoun));
    expected.insert(expected.end(), view.begin(), view.end());
    EXPECT_EQ(dictionary.Lookups(), expected);
}

// The look-ups that classify one segment, and its code.
struct ClassifyCase {
    const char* name;
    std::u16string segment;
    // Whether the segment opens its term. Only an opening segment is asked about as an adjective
    // or a verb in these cases.
    bool first;
    std::vector<FakeEntry> entries;
    std::function<void(TermSettings&)> adjust;
    std::uint32_t code;
    std::vector<std::u16string> lookups;
};

void PrintTo(const ClassifyCase& c, std::ostream* out)
{
    *out << c.name;
}

class ClassifySegmentTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifySegmentTest, AsksOnlyWhatDecides)
{
    const ClassifyCase& c = GetParam();
    TermSettings settings;
    settings.learning = false;
    c.adjust(settings);
    test::FakeDictionary dictionary(c.entries, "English to Japanese", false);
    TermSegmenter segmenter(settings, dictionary);
    // The last argument tells whether the segment is a single word, so it is derived from the
    // absence of a space.
    const bool single = c.segment.find(u' ') == std::u16string::npos;
    EXPECT_EQ(segmenter.ClassifySegment(c.segment, c.first, single), c.code);
    EXPECT_EQ(dictionary.Lookups(), c.lookups);
}

// Questions go in the order AnyPOS, Preposition, Noun, Adjective, Verb and stop at the first that
// decides. An unknown text ends after AnyPOS. A known word that fits no permitted part is
// rejected, not unknown: new inside a term stops after Noun, and running as an opening word stops
// after Adjective unless a participle setting makes the Verb question worthwhile.
INSTANTIATE_TEST_SUITE_P(
    Lookups, ClassifySegmentTest,
    ::testing::Values(
        ClassifyCase{"UnknownWordAsksOnce", u"zorb", true, PointOfView(), Defaults, eTermUnknown, {u"zorb/AnyPOS"}},
        ClassifyCase{"UnknownPairAsksOnce", u"point of", true, PointOfView(), Defaults, eTermUnknown,
                     {u"point of/AnyPOS"}},
        ClassifyCase{"UnknownWordInsideAsksOnce", u"zorb", false, PointOfView(), Defaults, eTermUnknown,
                     {u"zorb/AnyPOS"}},
        ClassifyCase{"Preposition", u"of", false, PointOfView(), Defaults, eTermPreposition,
                     {u"of/AnyPOS", u"of/Preposition"}},
        ClassifyCase{"CompoundNoun", u"source code", true, {test::Noun(u"source code", u"source codes")}, Defaults,
                     static_cast<std::uint32_t>(kSingularNoun),
                     {u"source code/AnyPOS", u"source code/Preposition", u"source code/Noun"}},
        ClassifyCase{"PluralNoun", u"views", false, PointOfView(), Defaults, static_cast<std::uint32_t>(kPluralNoun),
                     {u"views/AnyPOS", u"views/Preposition", u"views/Noun"}},
        ClassifyCase{"Adjective", u"new", true, NewData(), Defaults, eTermAdjective,
                     {u"new/AnyPOS", u"new/Preposition", u"new/Noun", u"new/Adjective"}},
        ClassifyCase{"KnownOtherwiseIsNotAskedAgain", u"new", false, NewData(), Defaults, eTermRejected,
                     {u"new/AnyPOS", u"new/Preposition", u"new/Noun"}},
        ClassifyCase{"VerbOpeningWithIng", u"running", true, {test::Verb(u"run", u"ran", u"run", u"running")},
                     [](TermSettings& s) { s.ing = true; }, eTermPresentParticiple,
                     {u"running/AnyPOS", u"running/Preposition", u"running/Noun", u"running/Adjective",
                      u"running/Verb"}},
        ClassifyCase{"VerbWithoutParticiples", u"running", true, {test::Verb(u"run", u"ran", u"run", u"running")},
                     Defaults, eTermRejected,
                     {u"running/AnyPOS", u"running/Preposition", u"running/Noun", u"running/Adjective"}}),
    [](const ::testing::TestParamInfo<ClassifyCase>& info) { return info.param.name; });

TEST(TermSegmenterTest, UnansweredLookupUnderAnyPartOfSpeechAsksEachPart)
{
    TermSettings settings;
    settings.learning = false;
    test::FakeDictionary dictionary(NewData(), "English to Japanese", false);
    // A look-up that fails is still logged, but it must not be read as the answer that the word is
    // unknown.
    dictionary.FailLookupsUnder(u"AnyPOS");
    TermSegmenter segmenter(settings, dictionary);
    EXPECT_EQ(segmenter.ClassifySegment(u"data", true, true), static_cast<std::uint32_t>(kSingularNoun));
    // After each part has said no, AnyPOS is tried a second time before the word is given up as
    // unknown. For data that is not needed, since the Noun answer already decides.
    EXPECT_EQ(segmenter.ClassifySegment(u"zorb", true, true), eTermUnknown);
    EXPECT_EQ(dictionary.Lookups(),
              (std::vector<std::u16string>{u"data/AnyPOS", u"data/Preposition", u"data/Noun", u"zorb/AnyPOS",
                                           u"zorb/Preposition", u"zorb/Noun", u"zorb/Adjective", u"zorb/AnyPOS"}));
}

TEST(TermSegmenterTest, SegmentsAskedAheadTakeTheAnswer)
{
    TermSettings settings;
    settings.learning = false;
    test::FakeDictionary dictionary(NewData(), "English to Japanese", false);
    TermSegmenter segmenter(settings, dictionary);
    TermRecord data;
    // Classifies data first, so that its cached code makes the later request for it needless.
    EXPECT_EQ(segmenter.SegmentTerm(u"data", data), static_cast<std::uint32_t>(kSingularNoun));
    std::vector<std::u16string> expected{u"data/AnyPOS", u"data/Preposition", u"data/Noun"};
    // Of the six texts only new data, zorb and new cost a look-up here: it is a stop word, the
    // dots hold no letter or digit, and data is already classified.
    segmenter.LookUpAhead({u"new data", u"zorb", u"it", u"...", u"data", u"new"});
    expected.insert(expected.end(), {u"new data/AnyPOS", u"zorb/AnyPOS", u"new/AnyPOS"});
    EXPECT_EQ(dictionary.Lookups(), expected) << "stop words, texts without letters and classified texts are not asked";
    EXPECT_EQ(segmenter.ClassifySegment(u"zorb", true, true), eTermUnknown);
    EXPECT_EQ(segmenter.ClassifySegment(u"new data", true, false), eTermUnknown);
    // The answer fetched ahead says that new is known, so only the two part questions remain. As
    // it does not open the term, the adjective question is left out and the word is rejected.
    EXPECT_EQ(segmenter.ClassifySegment(u"new", false, true), eTermRejected);
    expected.insert(expected.end(), {u"new/Preposition", u"new/Noun"});
    EXPECT_EQ(dictionary.Lookups(), expected) << "the answers asked ahead stand for the first and last look-ups";
    segmenter.LookUpAhead({u"zorb"});
    EXPECT_EQ(dictionary.Lookups(), expected) << "a segment is asked ahead once";
}

TEST(TermSegmenterTest, SegmentsNotAnsweredAheadAreAskedAgain)
{
    TermSettings settings;
    settings.learning = false;
    test::FakeDictionary dictionary(NewData(), "English to Japanese", false);
    dictionary.FailLookupsUnder(u"AnyPOS");
    TermSegmenter segmenter(settings, dictionary);
    // This look-up fails, so no answer may be stored for data. A stored failure would pass for an
    // unknown word.
    segmenter.LookUpAhead({u"data"});
    EXPECT_EQ(segmenter.ClassifySegment(u"data", true, true), static_cast<std::uint32_t>(kSingularNoun));
    // The second AnyPOS entry comes from ClassifySegment asking for itself. It fails too, and the
    // part questions then find the noun.
    EXPECT_EQ(dictionary.Lookups(),
              (std::vector<std::u16string>{u"data/AnyPOS", u"data/AnyPOS", u"data/Preposition", u"data/Noun"}));
}

TEST(TermSegmenterTest, CachedCodeHoldsWhateverThePosition)
{
    TermSettings settings;
    settings.learning = false;
    test::FakeDictionary dictionary(NewData(), "English to Japanese", false);
    TermSegmenter segmenter(settings, dictionary);
    TermRecord dataNew;
    // Here new stands after a noun, so it is classified without the adjective question and cached
    // as rejected.
    EXPECT_EQ(segmenter.SegmentTerm(u"data new", dataNew), eTermRejected);
    TermRecord newData;
    // The cache key is the text without its position, so the result depends on which term came
    // first. Whoever wants a fresh verdict has to call ClearCache, as the next step shows.
    EXPECT_EQ(segmenter.SegmentTerm(u"new data", newData), eTermRejected) << "the first classification of \"new\" stays";
    segmenter.ClearCache();
    EXPECT_EQ(segmenter.SegmentTerm(u"new data", newData), static_cast<std::uint32_t>(kSingularNoun));
}

} // namespace
} // namespace termextract
