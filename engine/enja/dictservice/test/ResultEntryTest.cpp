/*
 * Tests DictionaryBrowsingSingleEntry through its COM methods, over small temporary dictionaries
 * built in memory. VerbFixture joins the forms of one verb into a group, MakeEntry wraps a
 * translation from that group together with a table of dictionary names, and the Text, List, Count
 * and Recorded helpers check the HRESULT and unpack the result, so the tests compare plain C++
 * values. The entry reads the same stored records that the tests hold handles to, so a mark set
 * through a handle after the entry was made shows in its next answer. Successful learning changes
 * also go outward, to listeners that watch the entry's dictionary by name.
 */
#include "engine/enja/dictservice/DictionaryBrowsingSingleEntry.h"

#include "engine/enja/dict/UserSemantics.h"
#include "engine/enja/dictservice/DictionaryChangeBroadcast.h"
#include "engine/enja/dictservice/test/BrowsingEntryFixtures.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace enja {
namespace {

using test::AddSense;
using test::AddTranslation;
using Texts = std::vector<std::u16string>;

// Entries made without an explicit id belong to this dictionary, so their name is
// /home/user/Words.WQUEJ. The value has to stay different from the small ids in DictionarySet,
// because names are looked up by id.
constexpr WORD kTemporaryId = 30001;

std::shared_ptr<const client::DictionaryIDTable> DictionarySet()
{
    auto set = std::make_shared<client::DictionaryIDTable>();
    set->Add("builtin://Quillmark E to J Dictionary.sdej", 1);
    set->Add("builtin://Quillmark E to J Proper Noun.sdej", 2);
    // The path added here is not the name callers get: for id 3 the name test expects the Extended
    // Dictionary .sdej name.
    set->Add("builtin://Law.td", 3);
    // One path stands under two ids. Looking up kTemporaryId must still give this path, whatever
    // the second row adds.
    set->Add("/home/user/Words.WQUEJ", kTemporaryId);
    set->Add("/home/user/Words.WQUEJ", 4);
    return set;
}

// The part of speech comes from the paraphrase itself, so the pair handed to Create belongs
// together. The table is built anew for each entry and no test keeps a handle to it, so the
// entry's own share has to keep it alive.
com::ComPtr<DictionaryBrowsingSingleEntry> MakeEntry(const Paraphrase_EX& paraphrase, WORD id = kTemporaryId)
{
    return DictionaryBrowsingSingleEntry::Create(DictionarySet(), paraphrase.GetFinePOS(), paraphrase, id);
}

// Taking a pointer to member lets one helper serve every getter whose only parameter is a BSTR
// result. A failed call is reported without ending the test, so the comparison in the caller still
// runs.
std::u16string Text(HRESULT (DictionaryBrowsingSingleEntry::*getter)(BSTR*), DictionaryBrowsingSingleEntry& entry)
{
    com::Bstr text;
    EXPECT_EQ((entry.*getter)(text.ReleaseAndGetAddressOf()), S_OK);
    return text.String();
}

// Serves the getters that take a name and answer with a list. The type check holds for empty
// answers too: a name that matches nothing must give an array of BSTR with no elements, not an
// empty VARIANT.
Texts List(HRESULT (DictionaryBrowsingSingleEntry::*getter)(BSTR, VARIANT*), DictionaryBrowsingSingleEntry& entry,
           const char16_t* name)
{
    const com::Bstr argument(name);
    com::Variant value;
    EXPECT_EQ((entry.*getter)(argument.Get(), value.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(value.Type(), VT_ARRAY | VT_BSTR);
    Texts texts;
    EXPECT_EQ(com::ReadVariantArray(*value.Get(), &texts), S_OK);
    return texts;
}

// "write" with its forms: "wrote" (past), "written" (past participle), "writes" (third
// person), "writing" (present participle), an excluded past "writ", and a phrasal form.
struct VerbFixture {
    // The order of these three members matters: base is added to dictionary and translation to
    // base, and members are initialised in the order they are declared.
    Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    FinePOS_EX base = AddSense(dictionary, "write", "VT01", "00I0");
    Paraphrase_EX translation = AddTranslation(base, u"{書}k-", "VCk");

    VerbFixture()
    {
        Join(AddSense(dictionary, "wrote", "VT01", "020"));
        Join(AddSense(dictionary, "written", "VT01", "000D"));
        Join(AddSense(dictionary, "writes", "VT01", "S"));
        Join(AddSense(dictionary, "writing", "VT01", "00G"));
        // "writ" has the same codes as "wrote", so flag B alone tells them apart. Tests that list
        // the past expect only "wrote", which shows that a flagged form stays in the group but out
        // of the lists.
        const FinePOS_EX excluded = AddSense(dictionary, "writ", "VT01", "020");
        excluded.SetFinePOSFlagB(true);
        Join(excluded);
    }
    // The form joins the base and not the other way round, which keeps "write" as the group's
    // leader and so first in the lists. The method can be const because it changes stored records
    // through handles, not the fixture's own members.
    void Join(const FinePOS_EX& form) const { form.JoinCF(base); }
};

TEST(ResultEntry, NamesItsDictionaryAsThePreferencesListIt)
{
    VerbFixture verb;
    struct Case {
        WORD id;
        const char16_t* name;
    };
    // Id 77 is in no row of DictionarySet. An unknown id is not an error: the getter returns S_OK
    // with an empty name.
    const Case cases[] = {
        {1, u"builtin://Quillmark E to J Dictionary.sdej"},
        {2, u"builtin://Quillmark E to J Proper Noun.sdej"},
        {3, u"builtin://Quillmark E to J Extended Dictionary.sdej"},
        {kTemporaryId, u"/home/user/Words.WQUEJ"},
        {77, u""},
    };
    for (const Case& c : cases) {
        com::ComPtr<DictionaryBrowsingSingleEntry> entry = MakeEntry(verb.translation, c.id);
        EXPECT_EQ(Text(&DictionaryBrowsingSingleEntry::get_dictionaryName, *entry), c.name) << c.id;
    }
    // Without a table even kTemporaryId has no name, and the getter still succeeds with an empty
    // text. The base is passed directly here because MakeEntry always supplies a table.
    com::ComPtr<DictionaryBrowsingSingleEntry> orphan =
        DictionaryBrowsingSingleEntry::Create(nullptr, verb.base, verb.translation, kTemporaryId);
    EXPECT_EQ(Text(&DictionaryBrowsingSingleEntry::get_dictionaryName, *orphan), u"");
}

TEST(ResultEntry, NamesPartsOfSpeechOnBothSidesAndKeepsNoPatternGenderOrDialect)
{
    Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    struct Case {
        const char* category;
        const char* flags;
        const char16_t* partOfSpeech;
        const char16_t* subPartOfSpeech;
    };
    // The two PREP rows share a category and differ only in their flags: "0001" gives Adjectivish
    // and "00001" gives Adverbish. A category with no finer division, such as N, gives Unknown as
    // its sub part of speech.
    const Case cases[] = {
        {"VT07", "", u"Verb", u"Transitive/Particle"},
        {"N", "", u"Noun", u"Unknown"},
        {"ADJ", "", u"Adjective", u"Plain"},
        {"PREP", "0001", u"Preposition", u"Adjectivish"},
        {"PREP", "00001", u"Preposition", u"Adverbish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        const FinePOS_EX sense = AddSense(dictionary, "word", c.category, "", c.flags);
        // The translation is added with the code "N" in each case, yet the translation getters
        // below must repeat the source's names. For VT07 both sides answer Verb and
        // Transitive/Particle.
        com::ComPtr<DictionaryBrowsingSingleEntry> entry = MakeEntry(AddTranslation(sense, u"語", "N"));
        EXPECT_EQ(Text(&DictionaryBrowsingSingleEntry::get_SourcePartOfSpeech, *entry), c.partOfSpeech);
        EXPECT_EQ(Text(&DictionaryBrowsingSingleEntry::get_TranslationPartOfSpeech, *entry), c.partOfSpeech);
        EXPECT_EQ(Text(&DictionaryBrowsingSingleEntry::get_SourceSubPartOfSpeech, *entry), c.subPartOfSpeech);
        EXPECT_EQ(Text(&DictionaryBrowsingSingleEntry::get_TranslationSubPartOfSpeech, *entry), c.subPartOfSpeech);
        // These getters give the word Unknown with S_OK for every category tried, so callers get a
        // text to show and no error to handle.
        for (auto getter : {&DictionaryBrowsingSingleEntry::get_SourceInflectionPattern,
                            &DictionaryBrowsingSingleEntry::get_SourceGender,
                            &DictionaryBrowsingSingleEntry::get_SourceDialect,
                            &DictionaryBrowsingSingleEntry::get_TranslationGender,
                            &DictionaryBrowsingSingleEntry::get_TranslationDialect})
            EXPECT_EQ(Text(getter, *entry), u"Unknown");
        // Asking for an attribute named Register gives an empty text and S_OK. This differs from
        // the getters above, which put Unknown where they have no value.
        com::Bstr value;
        ASSERT_EQ(entry->get_MiscelaneousAttribute(com::Bstr(u"Register").Get(), value.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(value, u"");
    }
}

TEST(ResultEntry, ListsTheEnglishFormsOfAnInflection)
{
    VerbFixture verb;
    // The two extra texts are what makes this form phrasal. The underscore in "up_and" is shown as
    // a space, so the form reads "writing up and with".
    const FinePOS_EX phrasal = AddSense(verb.dictionary, "writing", "VT07", "00G", "up_and", "with");
    // Joined after the fixture's own forms, this is the newest member and therefore comes before
    // the plain "writing" in the lists below.
    phrasal.JoinCF(verb.base);
    com::ComPtr<DictionaryBrowsingSingleEntry> entry = MakeEntry(verb.translation);
    struct Case {
        const char16_t* inflection;
        Texts forms;
    };
    // Names must match exactly, so "past" in lower case lists nothing, and neither do null or the
    // noun names Plural and Singular on a verb. Match Any Inflection gives the leader "write" and
    // then the joined forms backwards, from the phrasal form to "wrote", without the excluded
    // "writ".
    const Case cases[] = {
        {u"Infinitive", {u"write"}},
        {u"Past", {u"wrote"}},
        {u"Past Participle", {u"written"}},
        {u"3rd Person", {u"writes"}},
        // A temporary dictionary lists a group's leader, then its members newest first.
        {u"Present Participle", {u"writing up and with", u"writing"}},
        {u"Match Any Inflection",
         {u"write", u"writing up and with", u"writing", u"writes", u"written", u"wrote"}},
        {u"Plural", {}},
        {u"Singular", {}},
        {u"past", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_SourceInflection, *entry, c.inflection), c.forms)
            << (c.inflection == nullptr ? "null" : text::ToUtf8(c.inflection));
}

TEST(ResultEntry, ListsNounFormsBySingularAndPlural)
{
    Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    // The empty code string marks the sense that answers to Singular, and the "P" on "books" below
    // the one that answers to Plural.
    const FinePOS_EX book = AddSense(dictionary, "book", "N", "");
    AddSense(dictionary, "books", "N", "P").JoinCF(book);
    com::ComPtr<DictionaryBrowsingSingleEntry> entry = MakeEntry(AddTranslation(book, u"本", "N"));
    EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_SourceInflection, *entry, u"Singular"), Texts{u"book"});
    EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_SourceInflection, *entry, u"Plural"), Texts{u"books"});
    // A verb's inflection name asked of a noun gives an empty list and S_OK, just as Plural does
    // for a verb.
    EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_SourceInflection, *entry, u"Past"), Texts{});
}

TEST(ResultEntry, ConjugatesTheTranslationByInflectionName)
{
    VerbFixture verb;
    com::ComPtr<DictionaryBrowsingSingleEntry> entry = MakeEntry(verb.translation);
    // The stored text "{書}k-" is a stem that ends in a bare consonant. The base form completes it
    // to 書く, while the past changes the k sound as Japanese verbs of this class do and gives 書いた.
    EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_TranslationInflection, *entry, u"Verb Base Form"),
              Texts{u"書く"});
    EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_TranslationInflection, *entry, u"Past"), Texts{u"書いた"});
    // The adjective name is accepted for a verb and gives the same past form, so a caller need not
    // choose the name by part of speech here.
    EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_TranslationInflection, *entry, u"Adjective Past"),
              Texts{u"書いた"});
    // A null name falls back to the base form. get_SourceInflection differs: there null gives an
    // empty list.
    EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_TranslationInflection, *entry, nullptr), Texts{u"書く"});
    // For a verb the pattern is shown by example, as its past form. The noun below has no such
    // form to show and answers Unknown.
    EXPECT_EQ(Text(&DictionaryBrowsingSingleEntry::get_TranslationInflectionPattern, *entry), u"書いた");

    Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    com::ComPtr<DictionaryBrowsingSingleEntry> noun =
        MakeEntry(AddTranslation(AddSense(dictionary, "book", "N"), u"本", "N"));
    EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_TranslationInflection, *noun, u"Noun Base Form"),
              Texts{u"本"});
    EXPECT_EQ(Text(&DictionaryBrowsingSingleEntry::get_TranslationInflectionPattern, *noun), u"Unknown");
}

TEST(ResultEntry, ReadsSemanticSlotsOnlyBehindSlotsInUse)
{
    Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const std::vector<SHORT> first = UserSemantics::GetCodesForLabel("animate");
    const std::vector<SHORT> second = UserSemantics::GetCodesForLabel("plant");
    // Copies at most kFeatureSetCodes codes, since a label may have more codes than a slot can
    // hold. With fewer codes, the remaining places keep the values a new FeatureSet has.
    const auto slotOf = [](const std::vector<SHORT>& codes) {
        FeatureSet slot;
        std::copy(codes.begin(), codes.begin() + std::min<std::size_t>(codes.size(), kFeatureSetCodes),
                  slot.codes.begin());
        return slot;
    };
    const Texts firstNames = UserSemantics::LabelsForCodes(first);
    const Texts secondNames = UserSemantics::LabelsForCodes(second);
    // The cases tell a slot that is read from one that is skipped by whether names come back. If a
    // label had no names, both would look alike and the test would prove nothing.
    ASSERT_FALSE(firstNames.empty());
    ASSERT_FALSE(secondNames.empty());

    struct Case {
        SemanticSlots slots;
        Texts one, two, three;
    };
    // This slot holds no codes but has slot flags, which is enough to count as in use. It lists no
    // names itself, yet the slot after it can still be read.
    FeatureSet flagged;
    flagged.SetSlotFlags(4);
    // Reading stops at the first slot not in use. In the second case slot 1 is unused, so slots 2
    // and 3 list nothing although both hold codes. In the fourth, slot 1 is listed, slot 2 is
    // unused, and the codes in slot 3 stay hidden.
    const Case cases[] = {
        {{slotOf(first), slotOf(second), slotOf(first)}, firstNames, secondNames, firstNames},
        {{FeatureSet{}, slotOf(second), slotOf(first)}, {}, {}, {}},
        {{flagged, slotOf(second), FeatureSet{}}, {}, secondNames, {}},
        {{slotOf(first), FeatureSet{}, slotOf(second)}, firstNames, {}, {}},
    };
    for (const Case& c : cases) {
        // Each case gets its own sense and paraphrase, so slots set for one case cannot reach the
        // next.
        const Paraphrase_EX paraphrase = AddTranslation(AddSense(dictionary, "eat", "VT01"), u"食べ-", "N");
        paraphrase.SetSemanticSlots(c.slots);
        com::ComPtr<DictionaryBrowsingSingleEntry> entry = MakeEntry(paraphrase);
        EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_SemanticSlot, *entry, u"1"), c.one);
        EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_SemanticSlot, *entry, u"2"), c.two);
        EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_SemanticSlot, *entry, u"3"), c.three);
        // There are three slots, and a name beyond them gives an empty list and not an error.
        EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_SemanticSlot, *entry, u"4"), Texts{});
    }
}

// The start value -2 lies outside the range of counts, -1 to 1, so a getter that returned S_OK
// without writing a result could not pass for a real count.
float Count(DictionaryBrowsingSingleEntry& entry, const char16_t* inflection)
{
    float count = -2;
    EXPECT_EQ(entry.get_LearningCount(com::Bstr(inflection).Get(), &count), S_OK);
    return count;
}

// As in Count, the start value -1 is neither of the two answers, 0 and 1, and so shows up a result
// that was never written.
LONG Recorded(DictionaryBrowsingSingleEntry& entry, const char16_t* inflection)
{
    LONG recorded = -1;
    EXPECT_EQ(entry.IsRecorded(com::Bstr(inflection).Get(), &recorded), S_OK);
    return recorded;
}

TEST(ResultEntry, GivesBackTheLearningCountsPut)
{
    VerbFixture verb;
    com::ComPtr<DictionaryBrowsingSingleEntry> entry = MakeEntry(verb.translation);
    const com::Bstr past(u"Past");
    EXPECT_EQ(Recorded(*entry, u"Past"), 0);
    EXPECT_FLOAT_EQ(Count(*entry, u"Past"), 0);
    // The list takes in both ends of the range and 0. Putting 0 must still be kept as a record:
    // the count then equals that of an untouched form, and only IsRecorded tells the two apart.
    // The values follow one another without a reset, so each put must also replace the one before.
    for (const float count : {0.5f, -0.5f, 1.0f, 0.0f, -1.0f}) {
        ASSERT_EQ(entry->put_LearningCount(past.Get(), count), S_OK);
        EXPECT_NEAR(Count(*entry, u"Past"), count, 1e-6) << count;
        EXPECT_EQ(Recorded(*entry, u"Past"), 1);
    }
    // Records are kept for each inflection separately, so what was put for Past must not show on
    // Infinitive.
    EXPECT_EQ(Recorded(*entry, u"Infinitive"), 0);
    EXPECT_FLOAT_EQ(Count(*entry, u"Infinitive"), 0);
    // A reset removes the record itself and does not store a zero, so IsRecorded goes back to 0
    // and the count to its default.
    ASSERT_EQ(entry->ResetLearningCount(past.Get()), S_OK);
    EXPECT_EQ(Recorded(*entry, u"Past"), 0);
    EXPECT_FLOAT_EQ(Count(*entry, u"Past"), 0);
}

TEST(ResultEntry, CountsFromTheStoredWeightsAndMarks)
{
    VerbFixture verb;
    verb.translation.SetParaphraseWeight(8192);
    verb.base.SetFinePOSWeight(8192);
    com::ComPtr<DictionaryBrowsingSingleEntry> entry = MakeEntry(verb.translation);
    float defaultCount = 0;
    ASSERT_EQ(entry->get_DefaultLearningCount(com::Bstr(u"Infinitive").Get(), &defaultCount), S_OK);
    EXPECT_FLOAT_EQ(defaultCount, 0.5f);
    // While nothing is recorded, the learning count is the default count.
    EXPECT_FLOAT_EQ(Count(*entry, u"Infinitive"), 0.5f);
    ASSERT_EQ(entry->put_LearningCount(com::Bstr(u"Infinitive").Get(), 0.5f), S_OK);
    EXPECT_NEAR(Count(*entry, u"Infinitive"), 0.5f, 1e-6);
    // The past form carries its own stored weight (0): its default is half the other's.
    ASSERT_EQ(entry->get_DefaultLearningCount(com::Bstr(u"Past").Get(), &defaultCount), S_OK);
    // The halving shows in the squares and not in the counts. With both weights at 8192 the count
    // is 0.5, whose square is 0.25. With the form's own weight at 0 the square is 0.125, which
    // gives a count of about 0.354.
    EXPECT_FLOAT_EQ(defaultCount, std::sqrt(0.125f));
}

TEST(ResultEntry, HoldsUnlearnedCountsOfMarkedFormsNearTheirEnds)
{
    // The divisor is 2 to the 23rd power, so this is about 0.99999994, just under the full 1 that
    // put_LearningCount accepts.
    const float nearOne = std::sqrt(1.0f - 1.0f / 8388608.0f);
    VerbFixture verb;
    com::ComPtr<DictionaryBrowsingSingleEntry> entry = MakeEntry(verb.translation);
    // The class is set after the entry was made and still has to take effect, so the entry may not
    // keep a copy of the default. It belongs to the sense "write" alone: "writes" has its own
    // record, and its count stays 0.
    verb.base.SetFinePOSClass(4);
    EXPECT_FLOAT_EQ(Count(*entry, u"Infinitive"), nearOne);
    EXPECT_FLOAT_EQ(Count(*entry, u"3rd Person"), 0.0f);
    // Flag A outweighs class 4, which is still set, and turns the count to the negative end.
    verb.base.SetFinePOSFlagA(true);
    EXPECT_FLOAT_EQ(Count(*entry, u"Infinitive"), -nearOne);
    verb.base.SetFinePOSFlagA(false);
    // On the paraphrase the flag reaches all forms that share the translation, so 3rd Person now
    // goes negative as well, although its own sense carries no mark.
    verb.translation.SetParaphraseFlagA(true);
    EXPECT_FLOAT_EQ(Count(*entry, u"Infinitive"), -nearOne);
    EXPECT_FLOAT_EQ(Count(*entry, u"3rd Person"), -nearOne);
    // A recorded count wins over the marks, which are all still in place apart from the flag on
    // the sense.
    ASSERT_EQ(entry->put_LearningCount(com::Bstr(u"Infinitive").Get(), 0.5f), S_OK);
    EXPECT_NEAR(Count(*entry, u"Infinitive"), 0.5f, 1e-6);
}

TEST(ResultEntry, RefusesCountsOutsideMinusOneToOne)
{
    VerbFixture verb;
    com::ComPtr<DictionaryBrowsingSingleEntry> entry = MakeEntry(verb.translation);
    const com::Bstr past(u"Past");
    // NaN needs its own case because it compares false with both bounds: a check that only asked
    // whether the count was below -1 or above 1 would let it through.
    for (const float bad : {1.0001f, -1.0001f, std::nanf(""), INFINITY}) {
        EXPECT_EQ(entry->put_LearningCount(past.Get(), bad), E_INVALIDARG);
        // A refused count must leave no trace, so each round checks that nothing was recorded.
        EXPECT_EQ(Recorded(*entry, u"Past"), 0);
    }
    EXPECT_EQ(entry->get_LearningCount(past.Get(), nullptr), E_POINTER);
    EXPECT_EQ(entry->IsRecorded(past.Get(), nullptr), E_POINTER);
}

// Keeps a list of the calls it gets and answers each with E_FAIL. The failure is deliberate: the
// entry's own methods must still return S_OK, and later events must still arrive, when a watcher
// fails.
class RecordingWatcher final : public com::ComObject<RecordingWatcher, IDictionaryChangeWatcher> {
public:
    HRESULT DictionaryChangeEvent(BSTR name, IDispatch* oldEntry, IDispatch* newEntry) override
    {
        events.push_back({com::Bstr(name).String(), oldEntry, newEntry});
        return E_FAIL;
    }
    struct Event {
        std::u16string name;
        // These pointers are held without a reference and serve only for comparing addresses, so
        // they must not be called through once the entry may be gone.
        IDispatch* oldEntry;
        IDispatch* newEntry;
    };
    std::vector<Event> events;
};

// Answers for one dictionary name with its one watcher and for other names with none, which lets
// the test see which name an announcement was made under.
class OneListener final : public DictionaryChangeListener {
public:
    explicit OneListener(std::u16string name) : name_(std::move(name)) {}
    std::vector<com::ComPtr<IDictionaryChangeWatcher>> WatchersFor(std::u16string_view name) override
    {
        if (name != name_)
            return {};
        return {com::ComPtr<IDictionaryChangeWatcher>(watcher.Get())};
    }
    // The listener keeps its own reference and hands out further ones, so the recorded events can
    // be read after the announcement is over.
    com::ComPtr<RecordingWatcher> watcher = RecordingWatcher::Create();

private:
    std::u16string name_;
};

TEST(ResultEntry, AnnouncesLearningChangesToTheWatchersOfItsDictionary)
{
    VerbFixture verb;
    com::ComPtr<DictionaryBrowsingSingleEntry> entry = MakeEntry(verb.translation);
    const auto listing = std::make_shared<OneListener>(u"/home/user/Words.WQUEJ");
    const auto other = std::make_shared<OneListener>(u"builtin://Quillmark E to J Dictionary.sdej");
    RegisterDictionaryChangeListener(listing);
    RegisterDictionaryChangeListener(other);
    const com::Bstr past(u"Past");
    // Of these three calls only the two that succeed may be announced: the put and the reset make
    // two events, and the refused 2.0 adds none.
    ASSERT_EQ(entry->put_LearningCount(past.Get(), 0.25f), S_OK);
    ASSERT_EQ(entry->ResetLearningCount(past.Get()), S_OK);
    ASSERT_EQ(entry->put_LearningCount(past.Get(), 2.0f), E_INVALIDARG);
    // The entry has more than one interface derived from IDispatch, so the cast must name the
    // path. The events are expected to carry the address reached through
    // IDictionaryLookupResultEntry, and another path could give a different one.
    IDispatch* self = static_cast<IDictionaryLookupResultEntry*>(entry.Get());
    ASSERT_EQ(listing->watcher->events.size(), 2u);
    for (const RecordingWatcher::Event& event : listing->watcher->events) {
        EXPECT_EQ(event.name, u"/home/user/Words.WQUEJ");
        EXPECT_EQ(event.oldEntry, self);
        EXPECT_EQ(event.newEntry, self);
    }
    EXPECT_TRUE(other->watcher->events.empty());
}

TEST(ResultEntry, StaysReadableAfterItsDictionaryHandlesHaveGone)
{
    com::ComPtr<DictionaryBrowsingSingleEntry> entry;
    {
        // The inner scope destroys the handles to the dictionary, the sense and the translation.
        // What is read afterwards must be kept alive by the entry alone.
        VerbFixture verb;
        entry = MakeEntry(verb.translation);
    }
    EXPECT_EQ(List(&DictionaryBrowsingSingleEntry::get_SourceInflection, *entry, u"Past"), Texts{u"wrote"});
    EXPECT_EQ(Text(&DictionaryBrowsingSingleEntry::get_dictionaryName, *entry), u"/home/user/Words.WQUEJ");
}

TEST(ResultEntry, ServesTwoFacesWithTheirOwnLateBoundCalls)
{
    VerbFixture verb;
    com::ComPtr<DictionaryBrowsingSingleEntry> entry = MakeEntry(verb.translation);
    com::ComPtr<IDispatch> dispatch;
    ASSERT_EQ(entry->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress()), S_OK);
    // A query for plain IDispatch must give the main interface. The learning interface has its own
    // late-bound calls and has to be asked for by its own id.
    EXPECT_EQ(dispatch.Get(), static_cast<IDispatch*>(static_cast<IDictionaryLookupResultEntry*>(entry.Get())));
    com::ComPtr<IDictionaryLookupResultEntry_LearningData> learning;
    ASSERT_EQ(entry->QueryInterface(IID_IDictionaryLookupResultEntry_LearningData, learning.ReleaseAndGetVoidAddress()),
              S_OK);
    com::Variant argument(std::u16string_view(u"Past"));
    DISPPARAMS params{argument.Get(), nullptr, 1, 0};
    com::Variant result;
    // The property and method flags are passed together, as late-bound clients do when they cannot
    // tell a property with an argument from a method call. The learning interface has to accept
    // the combination.
    ASSERT_EQ(learning->Invoke(14, IID_NULL, 0, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &params,
                               result.ReleaseAndGetAddressOf(), nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.Type(), VT_I4);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // This goes through the main interface with its own numbering, takes no argument, and gives a
    // text where the call above gave a number.
    ASSERT_EQ(dispatch->Invoke(111, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.ReleaseAndGetAddressOf(),
                               nullptr, nullptr),
              S_OK);
    ASSERT_EQ(result.Type(), VT_BSTR);
    EXPECT_EQ(std::u16string_view(result->bstrVal), u"Verb");
    com::ComPtr<IUnknown> userEntry;
    // An interface the entry does not offer must be refused, so that callers can use the query to
    // tell the kinds of entry apart.
    EXPECT_EQ(entry->QueryInterface(IID_IDictionaryLookupResultEntry_UDEntry, userEntry.ReleaseAndGetVoidAddress()),
              E_NOINTERFACE);
}

} // namespace
} // namespace enja
