/*
 * Checks an alternates object, and two helpers that rank alternatives, against two small
 * dictionaries compiled into a temporary folder. The fixture's Make builds a new object for the
 * fixed word "take" and its translation とった, and each test then goes through the COM methods.
 * Learning weights outlive the object that put them, so tests put a weight through one object and
 * read it back through a new one. The alignment tests pack a sentence into ten VARIANT arrays,
 * call the inflecting method, and unpack the arrays again to compare them as text.
 */
#include "engine/enja/core/test/AlternateFixture.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/services/AlternateWordsInfoObject.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <limits>
#include <map>
#include <thread>

namespace enja {
namespace {

using test::BuiltList;
using test::CompileFixture;
using test::kPlainVerbKey;
using test::RecordOf;
using test::Sjis;

constexpr std::u16string_view kSystemName = u"builtin://Quillmark E to J Dictionary.sdej";
constexpr std::u16string_view kUserName = u"/dictionaries/mine.UDEJ";

// The engine's names of the fixture's dictionaries: 1 the built-in system dictionary,
// 10001 the user dictionary.
class Registry final : public DictionaryNameSource {
public:
    // An id other than the fixture's two gives no name at all, which differs from an empty name.
    std::optional<std::u16string> NameOfId(std::uint32_t id) const override
    {
        if (id == 1)
            return std::u16string(kSystemName);
        if (id == 10001)
            return std::u16string(kUserName);
        return std::nullopt;
    }
};

// The text of a string handed out to the test, which frees it.
std::u16string TextOf(BSTR text)
{
    // SysStringLen gives 0 for null, so a null string reads as empty text. Elsewhere it gives the
    // stored length, so a NUL inside the text doesn't cut the copy. The copy must be made before
    // the string is freed.
    std::u16string copy(text == nullptr ? u"" : text, SysStringLen(text));
    SysFreeString(text);
    return copy;
}

// "take" (current translation とった, a past form of とる) in a system dictionary with
// four verb translations, and once more in a user dictionary with a learning store: the
// list is とる, うける, かく of the system dictionary, the user's とる, and ひきとる.
class AlternateWords : public ::testing::Test {
protected:
    // Both dictionaries are compiled before the body runs. The last argument gives the user
    // dictionary its learning store and leaves the system one without, which is why
    // LearningWeightsPutAndReset finds learning available for entry 3 but not for entry 0.
    AlternateWords()
        : system(CompileFixture(folder.Path(), "system", 1,
                                {
                                    {"take", "VT01", {kPlainVerbKey, "", ""}, {{"tor-", 37}, {"uke-", 42}}},
                                    {"take", "VT01", {kPlainVerbKey, "", ""}, {{"kak-", 34}, {"hikitor-", 37}}},
                                },
                                false)),
          user(CompileFixture(folder.Path(), "user", 10001, {{"take", "VT01", {kPlainVerbKey, "", ""}, {{"tor-", 37}}}},
                              true))
    {
        InstallFrontEndRules(); // as the engine program does at its start
    }

    // Each call gives a new object over the same dictionaries, so it shows what is stored and not
    // what another object has cached. The default names put the user dictionary at position 0 and
    // a built-in name at position 1; the inflection tests that expect dictionary id 1 for a system
    // entry rely on this.
    com::ComPtr<AlternateWordsInfoObject> Make(std::vector<std::u16string> clientNames = {std::u16string(kUserName),
                                                                                          u"builtin://Other.sdej"})
    {
        AlternateWordsContext context;
        context.settings.dictionaries = MakeRunDictionaries({system, user});
        context.registry = std::make_shared<Registry>();
        context.clientDictionaries = std::move(clientNames);
        // The lookup captures the fixture, so the object must not call it after the fixture is
        // gone. operator[] adds an empty text for a name not set, so an absent preference reads as
        // empty.
        context.preferenceText = [this](std::string_view name) { return preferences[std::string(name)]; };
        // atoi of an empty text is 0, so an absent number preference reads as 0, the same as one
        // set to "0".
        context.preferenceNumber = [this](std::string_view name) {
            return std::atoi(preferences[std::string(name)].c_str());
        };
        return AlternateWordsInfoObject::Build(std::move(context), u"take", u"とった", Record());
    }
    // The record of the word being replaced. Its stem and number 37 match the "tor-" entries of
    // both dictionaries, which makes とる the current translation.
    static WordInfoRecord Record() { return RecordOf("tor-", 37, "VT01"); }

    static std::u16string TrgText(IAlternateWordsInfo3* info, int idx)
    {
        // The method hands over a string the caller must free; TextOf does so. On a failure the
        // expectation is recorded and the text is simply empty.
        BSTR text = nullptr;
        EXPECT_EQ(info->GetTrgText(idx, &text), S_OK);
        return TextOf(text);
    }
    static float Weight(IAlternateWordsInfo3* info, int idx)
    {
        float weight = 0;
        EXPECT_EQ(info->get_LearningWeight(idx, &weight), S_OK);
        return weight;
    }
    static LONG Enabled(IAlternateWordsInfo3* info, int idx)
    {
        // Starts at a value that is neither on nor off, so a call that succeeds without writing
        // its result can't pass for either.
        LONG enabled = -1;
        EXPECT_EQ(info->GetEnabled(idx, &enabled), S_OK);
        return enabled;
    }

    // Must stay declared before the dictionaries: members are built in declaration order, and both
    // dictionaries are compiled into this folder's path. It is also destroyed after them.
    TempFolder folder;
    Dictionary_EX system;
    Dictionary_EX user;
    // Empty at the start of a test. The lookups given to an object read this map itself, not a
    // copy, so a change here reaches objects already made.
    std::map<std::string, std::string> preferences;
};

// Places in the list.
constexpr int kKaku = 2;
// The same translation as entry 0 but from the user dictionary, so it is the entry whose weight
// can be put and learned.
constexpr int kUserTor = 3;
constexpr int kHikitoru = 4;

// The list holds the core's reports in the core's order, the current translation first;
// the English text is the word itself, the dictionary word length 0.
TEST_F(AlternateWords, TheListIsTheCoresReportsInOrder)
{
    // A list built directly by the core serves as the expected result. It takes the translation in
    // Shift-JIS while the object takes UTF-16, so its Japanese texts are converted from code page
    // 932 before they are compared below.
    const BuiltList core("take", Sjis(u8"とった"), Record(), {system, user});
    const auto info = Make();
    UINT count = 0;
    ASSERT_EQ(info->get_count(&count), S_OK);
    // Asserted rather than expected, since the loop below uses the core's size to index both
    // lists.
    ASSERT_EQ(count, core.reported.size());
    EXPECT_EQ(TrgText(info.Get(), 0), u"とる");
    EXPECT_EQ(TrgText(info.Get(), kKaku), u"かく");
    EXPECT_EQ(TrgText(info.Get(), kUserTor), u"とる");
    EXPECT_EQ(TrgText(info.Get(), kHikitoru), u"ひきとる");
    for (std::size_t i = 0; i < core.reported.size(); ++i) {
        SCOPED_TRACE(i);
        const ReportedAlternative& r = core.reported[i];
        const int idx = static_cast<int>(i);
        BSTR source = nullptr;
        // The word length starts at 1 because the expected value is 0: a method that wrote nothing
        // would fail.
        UINT srcPOS = 0, trgPOS = 0, wordLength = 1;
        ASSERT_EQ(info->GetSrcText(idx, &source), S_OK);
        EXPECT_EQ(TextOf(source), u"take");
        EXPECT_EQ(TrgText(info.Get(), idx), text::ToUtf16(r.japaneseText, 932));
        ASSERT_EQ(info->GetSrcPOS(idx, &srcPOS), S_OK);
        // The client's English part of speech packs five fields: gross class from bit 11, verb
        // subtype from bit 8, verb pattern from bit 4, preposition subtype from bit 2, adjective
        // subtype from bit 0. Class 1, subtype 2 and pattern 3 give 2048 + 512 + 48 = 2608. The
        // fields stay apart only while the subtype is below 8, the pattern below 16 and the last
        // two below 4.
        EXPECT_EQ(srcPOS, static_cast<UINT>(r.descriptor.grossClass << 11 | r.descriptor.verbSubtype << 8 |
                                            r.descriptor.verbPattern << 4 | r.descriptor.prepositionSubtype << 2 |
                                            r.descriptor.adjectiveSubtype));
        ASSERT_EQ(info->GetTrgPOS(idx, &trgPOS), S_OK);
        EXPECT_EQ(trgPOS, static_cast<UINT>(r.japanesePOSNumber));
        ASSERT_EQ(info->GetDictWordLen(idx, &wordLength), S_OK);
        EXPECT_EQ(wordLength, 0u);
        EXPECT_EQ(Enabled(info.Get(), idx), 1);
        EXPECT_EQ(Weight(info.Get(), idx), r.weight);
    }
}

// The client's dictionary id: the position of the dictionary's name in its list; for a
// built-in dictionary not listed by its name, the position of the first built-in name;
// 99999 when the list has neither.
TEST_F(AlternateWords, DictionaryIdsAreTheClientsPositions)
{
    struct Case {
        const char* name;
        std::vector<std::u16string> list;
        UINT system, user;
    };
    // In the first list the names stand at 1 for the user and 2 for the system dictionary. In the
    // second the system name is missing, so the first built-in name, at position 2, stands in for
    // it. In the third the user dictionary has no fallback either, and both get 99999.
    const Case cases[] = {
        {"both listed", {u"other.UDEJ", std::u16string(kUserName), std::u16string(kSystemName)}, 2, 1},
        {"the system by another built-in name", {std::u16string(kUserName), u"x", u"builtin://Other.sdej"}, 2, 0},
        {"neither listed", {u"other.UDEJ"}, 99999, 99999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = Make(c.list);
        UINT system = 0, user = 0;
        // Entry 0 comes from the system dictionary and entry kUserTor from the user one, so the
        // two calls cover both kinds of name.
        ASSERT_EQ(info->GetDictID(0, &system), S_OK);
        ASSERT_EQ(info->GetDictID(kUserTor, &user), S_OK);
        EXPECT_EQ(system, c.system);
        EXPECT_EQ(user, c.user);
    }
}

// Every indexed method refuses an index outside the list and changes nothing.
TEST_F(AlternateWords, IndexesOutsideTheListAreRefused)
{
    const auto info = Make();
    // The list has five entries, so 5 is the first index past its end and -1 the last before its
    // start; the two extremes catch arithmetic on the index that would overflow.
    for (const int idx : {-1, 5, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(idx);
        BSTR text = nullptr;
        UINT value = 0;
        LONG flag = 0;
        float weight = 0;
        EXPECT_EQ(info->GetSrcText(idx, &text), E_INVALIDARG);
        EXPECT_EQ(info->GetTrgText(idx, &text), E_INVALIDARG);
        // Still null after both refusals, so there is no string to free.
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(info->GetSrcPOS(idx, &value), E_INVALIDARG);
        EXPECT_EQ(info->GetTrgPOS(idx, &value), E_INVALIDARG);
        EXPECT_EQ(info->GetDictID(idx, &value), E_INVALIDARG);
        EXPECT_EQ(info->GetDictWordLen(idx, &value), E_INVALIDARG);
        EXPECT_EQ(info->GetEnabled(idx, &flag), E_INVALIDARG);
        EXPECT_EQ(info->LearnChoice(idx), E_INVALIDARG);
        EXPECT_EQ(info->EnableAlternate(idx, 0), E_INVALIDARG);
        EXPECT_EQ(info->get_LearningAvailable(idx, &flag), E_INVALIDARG);
        EXPECT_EQ(info->get_LearningWeight(idx, &weight), E_INVALIDARG);
        EXPECT_EQ(info->put_LearningWeight(idx, 0.5f), E_INVALIDARG);
        EXPECT_EQ(info->ResetLearningWeight(idx), E_INVALIDARG);
        UINT a = 0, b = 0, c = 0, d = 0;
        com::Bstr word(u"とった");
        EXPECT_EQ(info->SimpleGenerateChosenInflection(nullptr, 0, word.Get(), 37, 0, idx, &text, &a, &b, &c, &d),
                  E_INVALIDARG);
    }
    // The refused calls above asked to switch an alternative off, so an index wrongly cut to the
    // list's range would show here as an entry that is no longer enabled.
    for (int idx = 0; idx < 5; ++idx)
        EXPECT_EQ(Enabled(info.Get(), idx), 1);
}

// A word without dictionary translations gives an empty list.
TEST_F(AlternateWords, AWordWithoutTranslationsGivesAnEmptyList)
{
    // Built by hand instead of through Make: only the system dictionary, no client names and no
    // preference lookups. "give" is in neither dictionary, so the lookup finds nothing and Build
    // must still return an object that can be called.
    AlternateWordsContext context;
    context.settings.dictionaries = MakeRunDictionaries({system});
    context.registry = std::make_shared<Registry>();
    const auto info = AlternateWordsInfoObject::Build(std::move(context), u"give", u"あげた", Record());
    UINT count = 1;
    ASSERT_EQ(info->get_count(&count), S_OK);
    EXPECT_EQ(count, 0u);
    BSTR text = nullptr;
    EXPECT_EQ(info->GetTrgText(0, &text), E_INVALIDARG);
}

// The comparison is strict, so equal names give false in both directions, and so do a null name
// and one without a letter.
TEST(CategoryNames, SortFromTheirFirstLetter)
{
    struct Case {
        const char* name;
        const char* other;
        bool before;
    };
    // Leading characters that are not letters are skipped: "_N" sorts before "VT01" by its N,
    // although '_' itself comes after 'V' in ASCII. "12" has no letter and gives false both ways,
    // where a plain text comparison would put it before "N". A name that is the start of another,
    // such as "VT" and "VT01", comes first.
    const Case cases[] = {
        {"N", "VT01", true},   {"VT01", "N", false},   {"_N", "VT01", true}, {"N", "N", false},
        {"VT", "VT01", true},  {"VT01", "VT", false},  {"12", "N", false},   {"N", "12", false},
        {nullptr, "N", false}, {"N", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CategoryNameSortsBefore(c.name, c.other), c.before) << (c.name ? c.name : "null") << " "
                                                                      << (c.other ? c.other : "null");
}

// The representative of an alternative: the last one with the same translation entry whose
// category name sorts before its own; itself without one, or without a key.
TEST_F(AlternateWords, TheRepresentativeAlternative)
{
    const BuiltList core("take", Sjis(u8"とった"), Record(), {system});
    // A copy, so that the noun made from it below can change its sense without touching the core's
    // list.
    const TranslationChoice verb = *core.reported[0].choice;
    // A third dictionary whose only purpose is to yield a sense of category N, which sorts before
    // the verbs' VT01.
    const Dictionary_EX nouns =
        CompileFixture(folder.Path(), "nouns", 2, {{"take", "N", {"", "", ""}, {{"tori", 0}}}}, false);
    const BuiltList nounList("take", Sjis(u8"とり"), RecordOf("tori", 0, "N"), {nouns});
    // Stops the test before the first element is read, should the list be empty.
    ASSERT_FALSE(nounList.reported.empty());
    TranslationChoice noun = verb; // the verb's translation under the noun's sense, category N
    noun.finePOS = nounList.reported[0].choice->finePOS;
    TranslationChoice other = *core.reported[1].choice;
    // Sets only the learning key and leaves the rest at its defaults, as the ranking is expected
    // to depend on the key alone.
    const auto word = [](std::optional<TranslationChoice> key) {
        AlternateWord alternate;
        alternate.learningKey = std::move(key);
        return alternate;
    };
    struct Case {
        const char* name;
        std::vector<AlternateWord> list;
        std::size_t idx, representative;
    };
    // In the first case the noun at 1 shares the verb's translation and N sorts before VT01, so 0
    // is represented by 1. Swapped, the noun at 0 finds only VT01, which sorts after it, and stays
    // itself. With nouns at 0 and 2 around the verb at 1, the later one, 2, wins.
    const Case cases[] = {
        {"a name before, same translation", {word(verb), word(noun), word(other)}, 0, 1},
        {"a name after, same translation", {word(noun), word(verb)}, 0, 0},
        {"the last of two before", {word(noun), word(verb), word(noun)}, 1, 2},
        {"another translation", {word(verb), word(other)}, 0, 0},
        {"no key", {word(std::nullopt), word(noun)}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RepresentativeAlternate(c.list, c.idx), c.representative) << c.name;
}

// A chosen alternative comes in the past form of the word it replaces.
TEST_F(AlternateWords, SimpleInflectionOfAPastForm)
{
    const auto info = Make();
    const com::Bstr word(u"とった");
    const WordInfoRecord record = Record();
    BSTR result = nullptr;
    UINT srcPOS = 0, trgPOS = 0, wordLength = 0, dictId = 0;
    // The number 77 stands for the English part of speech the client passes; it is expected back
    // unchanged and not replaced by the alternative's own.
    ASSERT_EQ(info->SimpleGenerateChosenInflection(nullptr, 77, word.Get(), record.targetPOS, record.romanisedLength,
                                                   kKaku, &result, &srcPOS, &trgPOS, &wordLength, &dictId),
              S_OK);
    EXPECT_EQ(TextOf(result), u"かいた");
    EXPECT_EQ(srcPOS, 77u);
    // The low byte of the target part of speech is the number from the dictionary entry: かく was
    // compiled as "kak-" with 34, while the replaced word has 37.
    EXPECT_EQ(trgPOS & 0xFF, 34u);
    EXPECT_EQ(dictId, 1u); // the built-in dictionary through the client's first built-in name
}

// Putting -1 switches the alternative off, another weight on again; switching on or off
// leaves the weight; a reset gives the dictionary's default back. The learning stores hold
// weights in -1...1: anything else is refused and nothing is stored.
TEST_F(AlternateWords, LearningWeightsPutAndReset)
{
    const auto info = Make();
    LONG available = -1;
    ASSERT_EQ(info->get_LearningAvailable(kUserTor, &available), S_OK);
    EXPECT_EQ(available, 1);
    ASSERT_EQ(info->get_LearningAvailable(0, &available), S_OK);
    EXPECT_EQ(available, 0);

    ASSERT_EQ(info->put_LearningWeight(kUserTor, -1.0f), S_OK);
    EXPECT_EQ(Enabled(info.Get(), kUserTor), 0);
    EXPECT_EQ(Weight(info.Get(), kUserTor), -1.0f);
    // A new object already starts switched off, so the -1 was stored and not just kept in the
    // first object.
    EXPECT_EQ(Enabled(Make().Get(), kUserTor), 0);
    ASSERT_EQ(info->put_LearningWeight(kUserTor, 0.8f), S_OK);
    EXPECT_EQ(Enabled(info.Get(), kUserTor), 1);
    EXPECT_EQ(Weight(info.Get(), kUserTor), 0.8f);

    // Switching off this way is separate from the weight: the entry is disabled while its weight
    // stays 0.8, unlike putting -1, which changes both.
    ASSERT_EQ(info->EnableAlternate(kUserTor, 0), S_OK);
    EXPECT_EQ(Enabled(info.Get(), kUserTor), 0);
    EXPECT_EQ(Weight(info.Get(), kUserTor), 0.8f);
    ASSERT_EQ(info->EnableAlternate(kUserTor, 1), S_OK);
    // Sets a known weight again, in the object and in the store, before the refusals below compare
    // against it.
    ASSERT_EQ(info->put_LearningWeight(kUserTor, 0.8f), S_OK);

    // NaN needs its own check, because it is neither below -1 nor above 1 and a plain range test
    // lets it through. -1.0001 lies just outside, while -1 itself was accepted above.
    for (const float refused : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(), 1.5f, -1.0001f}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(info->put_LearningWeight(kUserTor, refused), E_INVALIDARG);
        EXPECT_EQ(Weight(info.Get(), kUserTor), 0.8f);
        // The store is read through a new object as well, since a refusal must leave both the
        // cached and the stored weight alone.
        EXPECT_EQ(Weight(Make().Get(), kUserTor), 0.8f);
    }

    ASSERT_EQ(info->ResetLearningWeight(kUserTor), S_OK);
    EXPECT_EQ(Weight(info.Get(), kUserTor), 0.0f);
    EXPECT_EQ(Enabled(info.Get(), kUserTor), 1);
    EXPECT_EQ(Weight(Make().Get(), kUserTor), 0.0f);
}

// A chosen alternative learns one to three steps towards 1 by the preferences; a second
// object sees what the first learned. Nothing is learned for a switched-off alternative or
// without the automatic adjustment.
TEST_F(AlternateWords, LearnChoiceByTheStrength)
{
    struct Case {
        const char* name;
        const char* adjust; // null: the preference is absent
        const char* strength;
        float start;
        float learned;
    };
    // Each step covers 1/400 of the distance left to 1. From 0.5 the first adds 0.5 / 400 =
    // 0.00125 and gives 0.50125 (Weak), the second adds 0.49875 / 400 and gives about 0.502497
    // (Normal), the third gives about 0.503741 (Strong). An unknown or absent strength counts as
    // Normal, and letter case is ignored.
    const Case cases[] = {
        {"Weak", "1", "Weak", 0.5f, 0.50125f},
        {"Normal", "1", "Normal", 0.5f, 0.5024969f},
        {"Strong", "1", "Strong", 0.5f, 0.5037406f},
        {"strong in other letters", "1", "sTrOnG", 0.5f, 0.5037406f},
        {"another value", "1", "Fierce", 0.5f, 0.5024969f},
        {"no strength", "1", nullptr, 0.5f, 0.5024969f},
        {"no automatic adjustment", nullptr, "Strong", 0.5f, 0.5f},
        {"automatic adjustment 0", "0", "Strong", 0.5f, 0.5f},
        {"a switched-off alternative", "1", "Strong", -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases of the loop, so a preference left from the case
        // before would count in this one.
        preferences.clear();
        if (c.adjust)
            preferences["AutomaticallyAdjustLearningValuesBasedOnUserActions"] = c.adjust;
        if (c.strength)
            preferences["LearningStrength"] = c.strength;
        const auto info = Make();
        // Also undoes what the case before learned, since the store is kept between the cases.
        ASSERT_EQ(info->put_LearningWeight(kUserTor, c.start), S_OK);
        // Succeeds even where nothing is learned; only the stored weight tells the difference.
        ASSERT_EQ(info->LearnChoice(kUserTor), S_OK);
        EXPECT_EQ(Weight(info.Get(), kUserTor), c.start); // the cached weight is not refreshed
        // The tolerance is far below one step of about 0.00125, so a wrong number of steps can't
        // pass.
        EXPECT_NEAR(Weight(Make().Get(), kUserTor), c.learned, 1e-6);
    }
}

// Whether another occurrence may take the list's replacement.
TEST_F(AlternateWords, CheckWordMatchesWithAndWithoutEachFlag)
{
    const WordInfoRecord record = Record();
    WordInfoRecord noun = RecordOf("tori", 0, "N");
    struct Case {
        const char* name;
        std::u16string source, target;
        WordInfoRecord record;
        LONG any, exactCase;
        LONG matches;
    };
    // "Take" differs from the list's "take" only in case, so it matches with exactCase 0 and not
    // with 1. The last case has the right texts but a noun's record, which alone is enough to
    // refuse it.
    const Case cases[] = {
        {"the word itself", u"take", u"とった", record, 0, 0, 1},
        {"another English word", u"give", u"とった", record, 0, 0, 0},
        {"capitalised, case ignored", u"Take", u"とった", record, 0, 0, 1},
        {"capitalised, case exact", u"Take", u"とった", record, 0, 1, 0},
        {"another family", u"take", u"とった", noun, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = Make();
        const com::Bstr source(c.source), target(c.target);
        LONG result = -1;
        // A mismatch is not an error: the call returns S_OK and answers through the result, which
        // starts at -1 so that an unwritten one is noticed.
        ASSERT_EQ(info->CheckWordMatches(source.Get(), static_cast<UINT>(c.record.sourcePOS), target.Get(),
                                         c.record.targetPOS, c.record.romanisedLength, c.any, c.exactCase, &result),
                  S_OK);
        EXPECT_EQ(result, c.matches);
    }
}

// The ten arrays of a sentence's alignment, owned.
class AlignmentArrays {
public:
    explicit AlignmentArrays(const std::vector<client::DictSourceEntry>& entries)
    {
        // The members start with indeterminate contents, so they must be made empty before
        // anything reads their type or clears them.
        for (VARIANT& v : values_)
            VariantInit(&v);
        client::DictSourceEntriesToArrays(entries, Arrays());
    }
    ~AlignmentArrays()
    {
        // Frees the array each VARIANT holds by then, including one a test put in place of the
        // original.
        for (VARIANT& v : values_)
            VariantClear(&v);
    }
    // A copy would hold the same array pointers, and both destructors would free them.
    AlignmentArrays(const AlignmentArrays&) = delete;
    AlignmentArrays& operator=(const AlignmentArrays&) = delete;

    client::DictSourceArrays Arrays()
    {
        // The pointers lead into this object, so a callee writes straight into its VARIANTs; they
        // must not be used after the object is gone. Their order is the one Fancy relies on when
        // it passes the elements by number.
        VARIANT* v = values_;
        return {&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9]};
    }
    VARIANT& operator[](std::size_t i) { return values_[i]; }
    // The entries as "source ranges > target ranges id/length/srcPOS/trgPOS", one a line.
    std::string Shown()
    {
        std::vector<client::DictSourceEntry> entries;
        // Goes through the arrays again rather than through saved entries, so the text shows what
        // a call left in them. Of the target part of speech only the low byte is shown.
        client::DictSourceEntriesFromArrays(entries, Arrays());
        std::string shown;
        for (const client::DictSourceEntry& e : entries) {
            for (const client::TextRange& r : e.SourceRanges())
                shown += std::to_string(r.start) + "+" + std::to_string(r.length) + " ";
            shown += ">";
            for (const client::TextRange& r : e.TargetRanges())
                shown += " " + std::to_string(r.start) + "+" + std::to_string(r.length);
            shown += " " + std::to_string(e.GetDictID()) + "/" + std::to_string(e.GetDictWordLen()) + "/" +
                     std::to_string(e.GetSrcPOS()) + "/" + std::to_string(e.GetTrgPOS() & 0xFF) + "\n";
        }
        return shown;
    }

private:
    VARIANT values_[10];
};

// "I take it." translated ぼくはそれをとった。: the words I, take, it and the period.
std::vector<client::DictSourceEntry> TakeSentence(const WordInfoRecord& take)
{
    // Ranges are start and length. "take" is 2+4 in the English and とった is 6+3 in the Japanese.
    // The は at 2 and the を at 5 belong to no entry, nor do the spaces, so a start at 1 finds no
    // word.
    return {
        client::DictSourceEntry({0, 1}, {0, 2}, 7, 0, 0, 0),
        client::DictSourceEntry({2, 4}, {6, 3}, 0, take.romanisedLength, static_cast<std::uint32_t>(take.sourcePOS),
                                take.targetPOS),
        client::DictSourceEntry({7, 2}, {3, 2}, 7, 0, 0, 0),
        client::DictSourceEntry({9, 1}, {9, 1}, 7, 0, 0, 0),
    };
}

// The method takes elements 0 to 5 before the index and 6 to 9 after the translation. The
// translation goes in and out: on success the caller owns the new string, on a refusal still the
// one it sent.
HRESULT Fancy(IAlternateWordsInfo3* info, int start, int end, AlignmentArrays& arrays, int idx, BSTR* translation)
{
    const com::Bstr sentence(u"I take it.");
    return info->FancyGenerateChosenInflection(sentence.Get(), start, end, &arrays[0], &arrays[1], &arrays[2],
                                               &arrays[3], &arrays[4], &arrays[5], idx, translation, &arrays[6],
                                               &arrays[7], &arrays[8], &arrays[9]);
}

// The chosen translation takes the word's place in its inflected form; the spans after it
// move by the difference in length, those before stay; the word's attributes become the
// new translation's. An end past the sentence is cut to its end.
TEST_F(AlternateWords, FancyInflectionMovesTheLaterSpans)
{
    const auto info = Make();
    const WordInfoRecord take = Record();
    // 6 is the exact end of "take"; 1000 is cut to the sentence's length, 10. Both must replace
    // only "take", the word at the start position, though the second range also covers "it" and
    // the period.
    for (const int end : {6, 1000}) {
        SCOPED_TRACE(end);
        AlignmentArrays arrays(TakeSentence(take));
        BSTR translation = com::Bstr(u"ぼくはそれをとった。").Detach();
        ASSERT_EQ(Fancy(info.Get(), 2, end, arrays, kHikitoru, &translation), S_OK);
        EXPECT_EQ(TextOf(translation), u"ぼくはそれをひきとった。");
        // The word's length is that of "hikitor"; its English POS stays the sentence's.
        EXPECT_EQ(arrays.Shown(), "0+1 > 0+2 7/0/0/0\n"
                                  "2+4 > 6+5 1/7/" + std::to_string(take.sourcePOS) + "/37\n"
                                  "7+2 > 3+2 7/0/0/0\n"
                                  "9+1 > 11+1 7/0/0/0\n");
    }
}

// Every refusal leaves the ten arrays and the translation as they came.
TEST_F(AlternateWords, FancyRefusalsLeaveTheSentenceAsSent)
{
    const auto info = Make();
    const WordInfoRecord take = Record();
    std::vector<client::DictSourceEntry> noTarget = TakeSentence(take);
    // Entry 1 is "take"; it keeps its source range but has no place in the translation where a new
    // text could go.
    noTarget[1].TargetRanges().clear();
    struct Case {
        const char* name;
        std::vector<client::DictSourceEntry> entries;
        std::u16string translation;
        int start, end, idx;
        HRESULT result;
    };
    // The sentence has 10 characters, so a start of 12 is outside it. Range 1 to 2 is the space
    // after "I". The shortened translation has 7 characters while the span of "take" ends at 6 + 3
    // = 9. Index 5 is one past the five entries.
    const Case cases[] = {
        {"a negative start", TakeSentence(take), u"ぼくはそれをとった。", -1, 6, kKaku, E_INVALIDARG},
        {"an empty range", TakeSentence(take), u"ぼくはそれをとった。", 2, 2, kKaku, E_INVALIDARG},
        {"a reversed range", TakeSentence(take), u"ぼくはそれをとった。", 6, 2, kKaku, E_INVALIDARG},
        {"a start past the sentence", TakeSentence(take), u"ぼくはそれをとった。", 12, 20, kKaku, E_INVALIDARG},
        {"a start in no word", TakeSentence(take), u"ぼくはそれをとった。", 1, 2, kKaku, E_INVALIDARG},
        {"a word without a target span", noTarget, u"ぼくはそれをとった。", 2, 6, kKaku, E_INVALIDARG},
        {"a target span past the translation", TakeSentence(take), u"ぼくはそれをと", 2, 6, kKaku, E_INVALIDARG},
        {"an empty translation", TakeSentence(take), u"", 2, 6, kKaku, E_INVALIDARG},
        {"an index past the list", TakeSentence(take), u"ぼくはそれをとった。", 2, 6, 5, E_INVALIDARG},
        {"a negative index", TakeSentence(take), u"ぼくはそれをとった。", 2, 6, -1, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlignmentArrays arrays(c.entries);
        const std::string before = arrays.Shown();
        // A null BSTR is the COM form of an empty text, so the empty case sends null.
        BSTR translation = c.translation.empty() ? nullptr : com::Bstr(c.translation).Detach();
        const BSTR sent = translation;
        EXPECT_EQ(Fancy(info.Get(), c.start, c.end, arrays, c.idx, &translation), c.result);
        // Compares the pointers: a refusal must neither free nor replace the string. This comes
        // before TextOf, which frees it.
        EXPECT_EQ(translation, sent);
        EXPECT_EQ(TextOf(translation), c.translation);
        EXPECT_EQ(arrays.Shown(), before);
    }
}

// A new array of the type in place of a VARIANT: `count` elements (two rows of them when
// two-dimensional), the 32-bit ones numbered from 0.
void ReplaceWithArray(VARIANT& value, VARTYPE type, UINT dimensions, ULONG count)
{
    // Frees the old array first; overwriting the pointer would leak it.
    VariantClear(&value);
    // Each bound is a count and a lower index of 0. A one-dimensional array uses only the first;
    // with two dimensions, count 4 gives 4 x 2 = 8 elements, which is the count * dimensions of
    // the loop below.
    const SAFEARRAYBOUND bounds[2] = {{count, 0}, {2, 0}};
    value.parray = SafeArrayCreate(type, dimensions, bounds);
    value.vt = VT_ARRAY | type;
    // Arrays of other types keep the zeroed elements SafeArrayCreate gives them, which for texts
    // are null strings.
    if (type != VT_UI4)
        return;
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(value.parray, &data), S_OK);
    for (ULONG i = 0; i < count * dimensions; ++i)
        static_cast<std::uint32_t*>(data)[i] = i;
    // Access locks the array, and a locked array can't be destroyed, so without this the later
    // VariantClear would fail to free it.
    SafeArrayUnaccessData(value.parray);
}

// Arrays that are not what the alignment needs are refused, and left as they came.
TEST_F(AlternateWords, FancyRefusesMalformedArrays)
{
    const auto info = Make();
    struct Case {
        const char* name;
        std::function<void(AlignmentArrays&)> change;
    };
    // The sentence has four entries, so lengths 5 and 3 disagree with the arrays left as they
    // were, and an index of 99 points past them. 0xFFFFFFFF is also out of range and would wrap to
    // 0 if 1 were added to it in 32 bits.
    const Case cases[] = {
        {"a number in place of an array",
         [](AlignmentArrays& a) {
             VariantClear(&a[7]);
             a[7].vt = VT_I4;
             a[7].lVal = 3;
         }},
        {"a two-dimensional array", [](AlignmentArrays& a) { ReplaceWithArray(a[7], VT_UI4, 2, 4); }},
        {"a side's arrays of different lengths", [](AlignmentArrays& a) { ReplaceWithArray(a[6], VT_UI4, 1, 5); }},
        {"the shared arrays of different lengths", [](AlignmentArrays& a) { ReplaceWithArray(a[1], VT_UI4, 1, 3); }},
        {"texts in place of numbers", [](AlignmentArrays& a) { ReplaceWithArray(a[3], VT_BSTR, 1, 4); }},
        {"the word's source in no shared entry",
         [](AlignmentArrays& a) {
             void* data = nullptr;
             ASSERT_EQ(SafeArrayAccessData(a[5].parray, &data), S_OK);
             static_cast<std::uint32_t*>(data)[1] = 99;
             SafeArrayUnaccessData(a[5].parray);
         }},
        {"the word's target in no shared entry",
         [](AlignmentArrays& a) {
             void* data = nullptr;
             ASSERT_EQ(SafeArrayAccessData(a[9].parray, &data), S_OK);
             static_cast<std::uint32_t*>(data)[1] = 0xFFFFFFFF;
             SafeArrayUnaccessData(a[9].parray);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlignmentArrays arrays(TakeSentence(Record()));
        c.change(arrays);
        // Plain copies of the VARIANTs, kept only for comparing. They share the arrays' pointers
        // and must not be cleared, as the arrays object frees them.
        std::vector<VARIANT> sent;
        for (std::size_t i = 0; i < 10; ++i)
            sent.push_back(arrays[i]);
        BSTR translation = com::Bstr(u"ぼくはそれをとった。").Detach();
        const BSTR sentTranslation = translation;
        EXPECT_EQ(Fancy(info.Get(), 2, 6, arrays, kKaku, &translation), E_INVALIDARG);
        EXPECT_EQ(translation, sentTranslation);
        EXPECT_EQ(TextOf(translation), u"ぼくはそれをとった。");
        for (std::size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(arrays[i].vt, sent[i].vt) << i;
            // For an array these bytes hold its pointer, so an equal value means the same array is
            // still in place and was not swapped for a new one.
            EXPECT_EQ(arrays[i].llVal, sent[i].llVal) << i;
        }
    }
}

// Eight threads calling one object: each call sees the object whole.
TEST_F(AlternateWords, EightThreadsCallOneObject)
{
    const auto info = Make();
    const WordInfoRecord record = Record();
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 8; ++t) {
        // The thread number is captured by value, because the loop changes it while threads run;
        // the rest is shared by reference.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                const com::Bstr word(u"とった");
                BSTR result = nullptr;
                UINT a = 0, b = 0, c = 0, d = 0;
                LONG matches = 0;
                const com::Bstr source(u"take");
                // The conditions run in order and stop at the first failure, so the result text is
                // read only after its call succeeded, and a round counts one failure at most. The
                // weights put are 0 to 0.4, within the accepted range and never the -1 that
                // switches an entry off.
                if (info->SimpleGenerateChosenInflection(nullptr, 0, word.Get(), record.targetPOS,
                                                         record.romanisedLength, kKaku, &result, &a, &b, &c,
                                                         &d) != S_OK ||
                    TextOf(result) != u"かいた" ||
                    info->CheckWordMatches(source.Get(), static_cast<UINT>(record.sourcePOS), word.Get(),
                                           record.targetPOS, record.romanisedLength, 0, 0, &matches) != S_OK ||
                    matches != 1 ||
                    info->put_LearningWeight(kUserTor, 0.1f * static_cast<float>(t % 5)) != S_OK)
                    ++failures;
            }
        });
    }
    // All threads must end before the count is read and before the locals they refer to are
    // destroyed.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
} // namespace enja
