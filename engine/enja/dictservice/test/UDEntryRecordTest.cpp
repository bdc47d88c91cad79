/*
 * Checks how an entry object is turned into a flat record. EntryWith fills a fresh standalone
 * entry through its text-named properties, UDEntryToRecord reads it into numeric kinds and
 * subtypes and fixed arrays, and the tests compare the result field by field. Refused input is
 * thrown as an HRESULT, and for a bad subtype a report also goes to the error object passed as the
 * second argument. That argument may be null, as the conversions that succeed show.
 */
#include "engine/enja/dictservice/UDEntryRecord.h"
#include "engine/enja/dictservice/UDEntryRef.h"
#include "engine/enja/dictservice/UDStandaloneEntry.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "engine/enja/userdict/UDGrammarNotation.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace enja {
namespace {

using Named = std::vector<std::pair<const char16_t*, const char16_t*>>;

// The postpositions and the first semantic slot are set for every part of speech, also for those
// whose record must leave them out. An empty field in the record therefore shows that the
// converter skipped it, not that the entry lacked it.
com::ComPtr<IDispatch> EntryWith(const char16_t* partOfSpeech, const char16_t* subPartOfSpeech, const Named& forms,
                                 const char16_t* translationName)
{
    com::ComPtr<IDispatch> made = NewUDStandaloneEntry();
    const DictionaryLookupResultEntry_UDEntryRef entry(made.Get());
    entry.SetSourcePartOfSpeech(partOfSpeech);
    entry.SetSourceSubPartOfSpeech(subPartOfSpeech);
    for (const auto& [name, text] : forms)
        entry.SetSourceInflection(name, text);
    entry.SetTranslationInflection(translationName, u"訳");
    entry.SetTranslationInflectionPattern(u"Automatic");
    entry.SetPostposition(0, u"を");
    entry.SetPostposition(1, u"に");
    entry.SetSemanticSlot(u"1", {u"animate", u"abstract"});
    return made;
}

TEST(UDEntryToRecord, FillsTheFieldsOfEachPartOfSpeech)
{
    struct Case {
        const char16_t* partOfSpeech;
        const char16_t* subPartOfSpeech;
        // Listed in the order of the record's form array, because pair i is compared with form[i].
        // At least one pair is needed, as the loop reads forms[0].
        Named forms;
        const char16_t* translationName;
        int kind;
        int subtype;
        bool postpositions;
        // How many semantic slots the kind stores. EntryWith fills just the first, so the
        // adjective's second slot comes out as automatic and its third stays empty.
        int slots;
    };
    const Case cases[] = {
        {u"Noun", u"Unknown", {{u"Singular", u"cat"}, {u"Plural", u"cats"}}, u"Noun Base Form", kUDNoun, 0, false, 1},
        {u"Verb",
         u"Intransitive/Particle",
         {{u"Infinitive", u"go"}, {u"Past", u"went"}, {u"Past Participle", u"gone"}, {u"3rd Person", u"goes"},
          {u"Present Participle", u"going"}},
         u"Verb Base Form",
         kUDVerb,
         7,
         true,
         1},
        {u"Adjective", u"Preposition", {{u"Adjective Base Form", u"fond"}}, u"Adjective Base Form", kUDAdjective, 2,
         true, 2},
        {u"Adverb", u"Unknown", {{u"Adverb Base Form", u"fast"}}, u"Adverb Base Form", kUDAdverb, 0, false, 0},
        {u"Preposition", u"Adjectivish", {{u"Preposition Base Form", u"amid"}}, u"Preposition Base Form",
         kUDPreposition, 1, false, 1},
        {u"Conjunction", u"Unknown", {{u"Conjunction Base Form", u"whereas"}}, u"Conjunction Base Form",
         kUDConjunction, 0, false, 0},
        {u"Prepositional Phrase", u"Unknown", {{u"Prepositional Phrase Base Form", u"in fact"}},
         u"Prepositional Phrase Base Form", kUDPrepPhrase, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.partOfSpeech));
        const com::ComPtr<IDispatch> entry = EntryWith(c.partOfSpeech, c.subPartOfSpeech, c.forms, c.translationName);
        com::ComPtr<IDictionaryLookupResultEntry_LearningData> learning;
        entry->QueryInterface(IID_IDictionaryLookupResultEntry_LearningData, learning.ReleaseAndGetVoidAddress());
        // Only the first form gets a count. 0.5 scaled by 2048 gives the 1024 expected in
        // weight[0], while the other forms keep weight 0.
        ASSERT_EQ(learning->put_LearningCount(com::Bstr(c.forms[0].first).Get(), 0.5f), S_OK);
        DictionaryLookupResultEntry_UDEntryRef(entry.Get()).SetPreferredPOS(true);

        const UDEntryInOSS_EX record = UDEntryToRecord(entry.Get(), nullptr);
        EXPECT_EQ(record.partOfSpeech, c.kind);
        EXPECT_EQ(record.preference, 1u);
        for (std::size_t i = 0; i < c.forms.size(); ++i)
            EXPECT_EQ(record.form[i], c.forms[i].second);
        EXPECT_EQ(record.weight[0], 1024);
        EXPECT_EQ(record.flags[0], 0xBu);
        for (std::size_t i = 1; i < c.forms.size(); ++i) {
            EXPECT_EQ(record.weight[i], 0);
            EXPECT_EQ(record.flags[i], 0xBu);
        }
        // Looks at the first place after the forms in use, where the flags must still be 0: a noun
        // with two forms checks flags[2]. With five forms the array is full, 5 % 5 wraps to index
        // 0, and the value of a used form is expected.
        EXPECT_EQ(record.flags[c.forms.size() % 5], c.forms.size() == 5 ? 0xBu : 0u);
        // Verbs, adjectives and prepositions each keep the subtype in a field of their own. The
        // other kinds fall through to prepositionSubtype, which must then be 0.
        const int subtype = c.kind == kUDVerb ? static_cast<int>(record.verbSubtype)
                            : c.kind == kUDAdjective ? record.adjectiveSubtype
                                                     : record.prepositionSubtype;
        EXPECT_EQ(subtype, c.subtype);
        EXPECT_EQ(record.translation, u"訳");
        // The pattern Automatic is stored as an empty string, whereas an actual inflected text is
        // kept as it stands, as the next test shows.
        EXPECT_EQ(record.translationInflection, u"");
        EXPECT_EQ(record.postposition[0], c.postpositions ? u"を" : u"");
        // Only the slots the entry's kind has are read; an empty one is stored as "automatic".
        EXPECT_EQ(record.semanticSlot[0], c.slots > 0 ? u"animate abstract" : u"");
        for (int i = 1; i < 3; ++i)
            EXPECT_EQ(record.semanticSlot[i], i < c.slots ? u"automatic" : u"") << i;
    }
}

TEST(UDEntryToRecord, StoresNegativeCountsRoundedDownAndKeepsAPattern)
{
    const com::ComPtr<IDispatch> entry = EntryWith(u"Verb", u"Transitive", {{u"Infinitive", u"paint"}}, u"Verb Base Form");
    com::ComPtr<IDictionaryLookupResultEntry_LearningData> learning;
    entry->QueryInterface(IID_IDictionaryLookupResultEntry_LearningData, learning.ReleaseAndGetVoidAddress());
    ASSERT_EQ(learning->put_LearningCount(com::Bstr(u"Past").Get(), -1.0f), S_OK);
    ASSERT_EQ(learning->put_LearningCount(com::Bstr(u"3rd Person").Get(), -0.0001f), S_OK);
    DictionaryLookupResultEntry_UDEntryRef(entry.Get()).SetTranslationInflectionPattern(u"塗った");
    const UDEntryInOSS_EX record = UDEntryToRecord(entry.Get(), nullptr);
    EXPECT_EQ(record.weight[1], -2048);
    EXPECT_EQ(record.weight[3], -1);
    EXPECT_EQ(record.translationInflection, u"塗った");
    EXPECT_EQ(record.verbSubtype, 1u);
}

// A subtype must match a name of its part of speech exactly, so an empty name or another letter
// case fails. Unknown is accepted for a noun but not for an adjective. The error and field codes
// depend on the part of speech.
TEST(UDEntryToRecord, RefusesSubtypesThePartOfSpeechDoesNotHave)
{
    struct Case {
        const char16_t* partOfSpeech;
        const char16_t* subPartOfSpeech;
        LONG errorCode;
        LONG fieldCode;
    };
    const Case cases[] = {
        {u"Verb", u"", 124, 2},
        {u"Verb", u"transitive", 124, 2},
        {u"Verb", u"Intransitive/Particle/Particle", 124, 2},
        {u"Adjective", u"Unknown", 128, 4},
        {u"Preposition", u"Plain", 115, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.subPartOfSpeech));
        const com::ComPtr<IDispatch> entry = EntryWith(c.partOfSpeech, c.subPartOfSpeech, {}, u"Verb Base Form");
        const com::ComPtr<test::FakeTranslationError> errors = test::FakeTranslationError::Create();
        try {
            UDEntryToRecord(entry.Get(), errors.Get());
            ADD_FAILURE() << "no failure";
        } catch (HRESULT hr) {
            EXPECT_EQ(hr, E_INVALIDARG);
        }
        // ASSERT leaves the test when the count is wrong, because the lines below index the first
        // report.
        ASSERT_EQ(errors->reports.size(), 1u);
        EXPECT_EQ(errors->reports[0].severity, 3);
        EXPECT_EQ(errors->reports[0].errorCode, c.errorCode);
        EXPECT_EQ(errors->reports[0].fieldCode, c.fieldCode);
        EXPECT_EQ(errors->reports[0].entry, entry);
    }
}

// The part of speech is matched by exact text too, so lower-case noun fails. An error object is
// passed in, so its empty list shows that the thrown HRESULT is the only sign of this failure.
TEST(UDEntryToRecord, APartOfSpeechOutsideTheListIsRefusedWithoutAReport)
{
    for (const char16_t* partOfSpeech : {u"Special", u"", u"noun"}) {
        const com::ComPtr<IDispatch> entry = EntryWith(partOfSpeech, u"Unknown", {}, u"Noun Base Form");
        const com::ComPtr<test::FakeTranslationError> errors = test::FakeTranslationError::Create();
        try {
            UDEntryToRecord(entry.Get(), errors.Get());
            ADD_FAILURE() << "no failure";
        } catch (HRESULT hr) {
            EXPECT_EQ(hr, E_INVALIDARG);
        }
        EXPECT_TRUE(errors->reports.empty());
    }
}

// Neither a null pointer nor an object without the entry interface is an error here. No exception
// is thrown, so a caller can tell this result only by its contents, such as part of speech 0.
TEST(UDEntryToRecord, AnObjectThatIsNoEntryGivesTheDefaultRecord)
{
    const com::ComPtr<test::FakeTranslationError> notAnEntry = test::FakeTranslationError::Create();
    for (IDispatch* entry : {static_cast<IDispatch*>(nullptr), static_cast<IDispatch*>(notAnEntry.Get())}) {
        const UDEntryInOSS_EX record = UDEntryToRecord(entry, nullptr);
        EXPECT_EQ(record.partOfSpeech, 0);
        EXPECT_TRUE(record.Equals(UDEntryInOSS_EX()));
    }
}

} // namespace
} // namespace enja
