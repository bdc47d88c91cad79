/*
 * Exercises the standalone entry object and the helpers around it: creating, setting, cloning,
 * filling from a stored group, ordering, and converting text lists. Most tests write through the
 * UDEntryRef wrapper or the raw COM interfaces and read back through the wrapper, so both views
 * must share one state. The raw interfaces return an HRESULT, while the free functions throw one,
 * which is why the failure tests use try and catch. The last test lets several threads use one
 * entry at the same time.
 */
#include "engine/enja/dictservice/EntryTextLists.h"
#include "engine/enja/dictservice/UDEntryObjectOrder.h"
#include "engine/enja/dictservice/UDEntryRef.h"
#include "engine/enja/dictservice/UDStandaloneEntry.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "engine/enja/userdict/UDGrammarNotation.h"
#include "platform/com/SafeArray.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace enja {
namespace {

using Texts = std::vector<std::u16string>;

// Gives the raw entry interface, for checks on returned HRESULTs. It uses EXPECT because the
// ASSERT macros return without a value and do not compile in a function that returns one. After a
// failed query the test therefore goes on with whatever pointer came back.
com::ComPtr<IDictionaryLookupResultEntry_UDEntry_EJ> EntryFace(IDispatch* object)
{
    com::ComPtr<IDictionaryLookupResultEntry_UDEntry_EJ> entry;
    EXPECT_EQ(object->QueryInterface(IID_IDictionaryLookupResultEntry_UDEntry_EJ, entry.ReleaseAndGetVoidAddress()),
              S_OK);
    return entry;
}

// Learning counts live on a second interface of the same object, so changes made through it and
// through EntryFace act on one entry.
com::ComPtr<IDictionaryLookupResultEntry_LearningData> LearningFace(IDispatch* object)
{
    com::ComPtr<IDictionaryLookupResultEntry_LearningData> learning;
    EXPECT_EQ(object->QueryInterface(IID_IDictionaryLookupResultEntry_LearningData, learning.ReleaseAndGetVoidAddress()),
              S_OK);
    return learning;
}

// Not every blank property is empty: several start as the text Unknown, while the source part of
// speech and the translation's sub part of speech start as an empty string. Code that tests for a
// missing value has to know which of the two applies.
TEST(UDStandaloneEntry, ABlankEntryHasTheInitialValues)
{
    const com::ComPtr<IDispatch> blank = NewUDStandaloneEntry();
    const DictionaryLookupResultEntry_UDEntryRef entry(blank.Get());
    EXPECT_EQ(entry.SourcePartOfSpeech(), u"");
    EXPECT_EQ(entry.SourceSubPartOfSpeech(), u"Unknown");
    EXPECT_EQ(entry.SourceInflectionPattern(), u"Unknown");
    EXPECT_EQ(entry.TranslationPartOfSpeech(), u"Unknown");
    EXPECT_EQ(entry.TranslationSubPartOfSpeech(), u"");
    EXPECT_EQ(entry.TranslationInflectionPattern(), u"Unknown");
    EXPECT_FALSE(entry.PreferredPOS());
    EXPECT_EQ(entry.Postposition(0), u"");
    EXPECT_EQ(entry.SourceInflection(u"Singular"), u"");
    EXPECT_EQ(entry.SemanticSlot(u"1"), Texts{});
    // Starts at a value no count can have, so a getter that returns S_OK without writing its
    // result is noticed. The -1 below serves the same end.
    float count = -2;
    LONG recorded = -1;
    const auto learning = LearningFace(blank.Get());
    EXPECT_EQ(learning->get_LearningCount(com::Bstr(u"Past").Get(), &count), S_OK);
    EXPECT_EQ(count, 0.0f);
    EXPECT_EQ(learning->IsRecorded(com::Bstr(u"Past").Get(), &recorded), S_OK);
    EXPECT_EQ(recorded, 0);
    // A standalone entry is not a lookup result, and asking it for that interface must fail
    // although the interface names are alike.
    com::ComPtr<IDictionaryLookupResultEntry> notAResult;
    EXPECT_EQ(blank->QueryInterface(IID_IDictionaryLookupResultEntry, notAResult.ReleaseAndGetVoidAddress()),
              E_NOINTERFACE);
}

TEST(UDStandaloneEntry, SettersKeepAnyTextAndRefuseOnlyWhatTheEntryCannotHold)
{
    const com::ComPtr<IDispatch> made = NewUDStandaloneEntry();
    const auto entry = EntryFace(made.Get());
    struct Case {
        const char* what;
        HRESULT result;
        HRESULT expected;
    };
    com::Bstr text;
    // The calls run while this array is being built, and a braced list is evaluated from left to
    // right. By the time the loop compares the results, the entry already holds the values that
    // the reads below it expect.
    const Case cases[] = {
        {"SourceGender Unknown", entry->put_SourceGender(com::Bstr(u"Unknown").Get()), S_OK},
        {"SourceGender unknown", entry->put_SourceGender(com::Bstr(u"unknown").Get()), E_INVALIDARG},
        {"SourceGender empty", entry->put_SourceGender(com::Bstr(u"").Get()), E_INVALIDARG},
        {"TranslationDialect Unknown", entry->put_TranslationDialect(com::Bstr(u"Unknown").Get()), S_OK},
        {"TranslationDialect other", entry->put_TranslationDialect(com::Bstr(u"Kansai").Get()), E_INVALIDARG},
        {"Postposition(2) put", entry->put_Postposition(2, com::Bstr(u"を").Get()), E_INVALIDARG},
        {"Postposition(2) get", entry->get_Postposition(2, text.ReleaseAndGetAddressOf()), E_INVALIDARG},
        {"Postposition(1) put", entry->put_Postposition(1, com::Bstr(u"に").Get()), S_OK},
        {"Misc get", entry->get_MiscelaneousAttribute(com::Bstr(u"a").Get(), text.ReleaseAndGetAddressOf()),
         E_NOTIMPL},
        {"Misc put", entry->put_MiscelaneousAttribute(com::Bstr(u"a").Get(), com::Bstr(u"b").Get()), E_NOTIMPL},
        {"SourcePartOfSpeech any", entry->put_SourcePartOfSpeech(com::Bstr(u"Nonsense").Get()), S_OK},
        {"SourceInflection null name", entry->put_SourceInflection(nullptr, com::Bstr(u"x").Get()), S_OK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    // The part of speech is not checked on the way in, so Nonsense is kept as given;
    // UDEntryToRecord is where an unknown one is refused. The null inflection name counts as the
    // empty name, which is why x is found under an empty string.
    const DictionaryLookupResultEntry_UDEntryRef read(made.Get());
    EXPECT_EQ(read.SourcePartOfSpeech(), u"Nonsense");
    EXPECT_EQ(read.Postposition(1), u"に");
    EXPECT_EQ(read.SourceInflection(u""), u"x");

    const auto learning = LearningFace(made.Get());
    const com::Bstr past(u"Past");
    struct CountCase {
        float value;
        HRESULT expected;
    };
    // Both ends of the range -1 to 1 are allowed, and NaN is refused. NaN needs its own case
    // because each ordered comparison with it is false, so a test written as below -1 or above 1
    // would let it through.
    const CountCase counts[] = {{std::numeric_limits<float>::quiet_NaN(), E_INVALIDARG},
                                {1.0001f, E_INVALIDARG},
                                {-1.0001f, E_INVALIDARG},
                                {1.0f, S_OK},
                                {-1.0f, S_OK}};
    for (const CountCase& c : counts) {
        EXPECT_EQ(learning->put_LearningCount(past.Get(), c.value), c.expected) << c.value;
        float stored = 0;
        learning->get_LearningCount(past.Get(), &stored);
        // The stored value is compared only after an accepted call. The comparison can be exact
        // because 1 and -1 have exact float values.
        if (c.expected == S_OK) {
            EXPECT_EQ(stored, c.value);
        }
    }
    // A count being recorded is kept apart from its value: a blank entry also reads as 0 but is
    // not recorded. Resetting has to clear this mark.
    LONG recorded = 0;
    EXPECT_EQ(learning->IsRecorded(past.Get(), &recorded), S_OK);
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(learning->ResetLearningCount(past.Get()), S_OK);
    EXPECT_EQ(learning->IsRecorded(past.Get(), &recorded), S_OK);
    EXPECT_EQ(recorded, 0);
}

// A clone is not a copy of everything. Plural is no form of a verb, so its text is dropped while
// Infinitive is kept, and the source inflection pattern and the translation's sub part of speech
// fall back to their blank values.
TEST(UDStandaloneEntry, ACloneCopiesTheInflectionsOfItsPartsOfSpeechOnly)
{
    const com::ComPtr<IDispatch> made = NewUDStandaloneEntry();
    const DictionaryLookupResultEntry_UDEntryRef verb(made.Get());
    verb.SetSourcePartOfSpeech(u"Verb");
    verb.SetSourceSubPartOfSpeech(u"Intransitive");
    verb.SetSourceInflection(u"Infinitive", u"run");
    verb.SetSourceInflection(u"Plural", u"runs");
    verb.SetTranslationPartOfSpeech(u"Verb");
    verb.SetTranslationInflection(u"Verb Base Form", u"走る");
    verb.SetTranslationInflectionPattern(u"Automatic");
    verb.SetSemanticSlot(u"1", {u"animate", u"abstract"});
    verb.SetPreferredPOS(true);
    verb.SetPostposition(0, u"を");
    // These two values are set, and their results checked, so that the last two expectations prove
    // that Clone leaves them out.
    EXPECT_EQ(EntryFace(made.Get())->put_SourceInflectionPattern(com::Bstr(u"irregular").Get()), S_OK);
    EXPECT_EQ(EntryFace(made.Get())->put_TranslationSubPartOfSpeech(com::Bstr(u"x").Get()), S_OK);

    com::ComPtr<IDispatch> cloned;
    ASSERT_EQ(EntryFace(made.Get())->Clone(cloned.ReleaseAndGetAddressOf()), S_OK);
    const DictionaryLookupResultEntry_UDEntryRef clone(cloned.Get());
    EXPECT_EQ(clone.SourcePartOfSpeech(), u"Verb");
    EXPECT_EQ(clone.SourceSubPartOfSpeech(), u"Intransitive");
    EXPECT_EQ(clone.SourceInflection(u"Infinitive"), u"run");
    EXPECT_EQ(clone.SourceInflection(u"Plural"), u"");
    EXPECT_EQ(clone.TranslationInflection(u"Verb Base Form"), u"走る");
    EXPECT_EQ(clone.TranslationInflectionPattern(), u"Automatic");
    EXPECT_EQ(clone.SemanticSlot(u"1"), (Texts{u"animate", u"abstract"}));
    EXPECT_TRUE(clone.PreferredPOS());
    EXPECT_EQ(clone.Postposition(0), u"を");
    EXPECT_EQ(clone.SourceInflectionPattern(), u"Unknown");
    EXPECT_EQ(clone.TranslationSubPartOfSpeech(), u"");
}

// The overload that takes a source object accepts an entry group. For an object that is neither an
// entry nor a group it throws E_FAIL, not the E_NOINTERFACE that UDEntryLess throws for the same
// kind of object.
TEST(UDStandaloneEntry, ASourceThatIsNeitherEntryNorGroupIsRefused)
{
    const com::ComPtr<IUDEntryGroup> group = MakeEntryGroup(test::Noun(u"cat"));
    EXPECT_NO_THROW(NewUDStandaloneEntry(group.Get()));
    // An object that answers IUnknown only.
    const com::ComPtr<test::FakeTranslationError> other = test::FakeTranslationError::Create();
    try {
        NewUDStandaloneEntry(other.Get());
        ADD_FAILURE() << "no failure";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_FAIL);
    }
}

// This is the reverse of UDEntryToRecord: numeric kinds and subtypes become names again, and
// form[i] goes to the inflection name at that place. Adjective subtype 2, for example, reads as
// Preposition in both directions.
TEST(FillFromEntryGroup, SetsTheFieldsOfEachGrossPartOfSpeech)
{
    struct Case {
        UDEntryInOSS_EX stored;
        const char16_t* partOfSpeech;
        const char16_t* subPartOfSpeech;
        // Needs to hold only the forms worth checking. They are looked up by name, so their order
        // does not matter here, unlike in the record tests.
        std::vector<std::pair<const char16_t*, const char16_t*>> forms;
        const char16_t* translationName;
        const char16_t* pattern;
    };
    UDEntryInOSS_EX adjective = test::MakeEntry(kUDAdjective, 2, {u"fond"}, "好き");
    UDEntryInOSS_EX verbNoSubtype = test::IntransitiveVerb({u"run", u"ran", u"run", u"runs", u"running"});
    // Subtype 0 must read as Unknown, and an empty inflected text of a verb as the pattern
    // Automatic. The verb below it has subtype 9 and the text 言った, which must be passed on
    // unchanged.
    verbNoSubtype.verbSubtype = 0;
    verbNoSubtype.translationInflection = u"";
    UDEntryInOSS_EX verb = test::MakeEntry(kUDVerb, 9, {u"say", u"said", u"said", u"says", u"saying"}, "言う");
    verb.translationInflection = u"言った";
    // The pattern depends on the part of speech: nouns, adverbs, conjunctions and prepositions get
    // Unknown, while adjectives and prepositional phrases get Automatic. For verbs it comes from
    // the stored text.
    const Case cases[] = {
        {adjective, u"Adjective", u"Preposition", {{u"Adjective Base Form", u"fond"}}, u"Adjective Base Form",
         u"Automatic"},
        {test::MakeEntry(kUDAdverb, 0, {u"quickly"}, "速く"), u"Adverb", u"Unknown",
         {{u"Adverb Base Form", u"quickly"}}, u"Adverb Base Form", u"Unknown"},
        {test::Noun(u"book", u"books"), u"Noun", u"Unknown", {{u"Singular", u"book"}, {u"Plural", u"books"}},
         u"Noun Base Form", u"Unknown"},
        {verbNoSubtype, u"Verb", u"Unknown", {{u"Infinitive", u"run"}, {u"Present Participle", u"running"}},
         u"Verb Base Form", u"Automatic"},
        {verb, u"Verb", u"TransitiveReporting", {{u"Past", u"said"}, {u"3rd Person", u"says"}}, u"Verb Base Form",
         u"言った"},
        {test::MakeEntry(kUDConjunction, 0, {u"whereas"}, "一方"), u"Conjunction", u"Unknown",
         {{u"Conjunction Base Form", u"whereas"}}, u"Conjunction Base Form", u"Unknown"},
        {test::MakeEntry(kUDPreposition, 2, {u"amid"}, "中"), u"Preposition", u"Adverbish",
         {{u"Preposition Base Form", u"amid"}}, u"Preposition Base Form", u"Unknown"},
        {test::MakeEntry(kUDPrepPhrase, 0, {u"in fact"}, "実際"), u"Prepositional Phrase", u"Unknown",
         {{u"Prepositional Phrase Base Form", u"in fact"}}, u"Prepositional Phrase Base Form", u"Automatic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.partOfSpeech));
        const com::ComPtr<IDispatch> made = NewUDStandaloneEntry();
        // The temporary group lives until the end of this full expression, so it outlasts the
        // call. The entry is read only afterwards and must not depend on the caller still holding
        // the group.
        FillFromEntryGroup(made.Get(), MakeEntryGroup(c.stored).Get());
        const DictionaryLookupResultEntry_UDEntryRef entry(made.Get());
        EXPECT_EQ(entry.SourcePartOfSpeech(), c.partOfSpeech);
        EXPECT_EQ(entry.TranslationPartOfSpeech(), c.partOfSpeech);
        EXPECT_EQ(entry.SourceSubPartOfSpeech(), c.subPartOfSpeech);
        for (const auto& [name, text] : c.forms)
            EXPECT_EQ(entry.SourceInflection(name), text) << text::ToUtf8(name);
        EXPECT_EQ(entry.TranslationInflection(c.translationName), c.stored.translation);
        EXPECT_EQ(entry.TranslationInflectionPattern(), c.pattern);
    }
}

TEST(FillFromEntryGroup, SplitsSemanticsPostpositionsAndPreference)
{
    UDEntryInOSS_EX stored = test::IntransitiveVerb({u"run", u"ran", u"run", u"runs", u"running"});
    // Covers three readings of a slot: the double blank gives two atoms and no empty one between
    // them, the word automatic empties the whole list even next to animate, and an empty string
    // gives no atoms.
    stored.semanticSlot = {u"animate  abstract", u"animate automatic", u""};
    stored.postposition = {u"を", u"に"};
    stored.preference = 1;
    const com::ComPtr<IDispatch> made = NewUDStandaloneEntry();
    FillFromEntryGroup(made.Get(), MakeEntryGroup(stored).Get());
    const DictionaryLookupResultEntry_UDEntryRef entry(made.Get());
    EXPECT_EQ(entry.SemanticSlot(u"1"), (Texts{u"animate", u"abstract"}));
    EXPECT_EQ(entry.SemanticSlot(u"2"), Texts{});
    EXPECT_EQ(entry.SemanticSlot(u"3"), Texts{});
    EXPECT_EQ(entry.Postposition(0), u"を");
    EXPECT_EQ(entry.Postposition(1), u"に");
    EXPECT_TRUE(entry.PreferredPOS());
}

TEST(FillFromEntryGroup, RefusesAGroupOfNoPartOfSpeechAndAMissingGroup)
{
    const com::ComPtr<IDispatch> made = NewUDStandaloneEntry();
    // Detach hands over the reference as a raw pointer, so that a real group and a null one fit in
    // the same list. The loop has to release it itself, which it does after the try block so that
    // it happens with or without an exception.
    for (IUDEntryGroup* group : {MakeEntryGroup(UDEntryInOSS_EX()).Detach(), static_cast<IUDEntryGroup*>(nullptr)}) {
        try {
            FillFromEntryGroup(made.Get(), group);
            ADD_FAILURE() << "no failure";
        } catch (HRESULT hr) {
            EXPECT_EQ(hr, E_INVALIDARG);
        }
        // The second round has a null group, and calling Release through it would be undefined.
        if (group != nullptr)
            group->Release();
    }
}

// Sets the Singular form whatever the part of speech, so that entries of different kinds can be
// given texts that compare the other way round. The slot stays unset when null is passed.
com::ComPtr<IDispatch> OrderedEntry(const char16_t* pos, const char16_t* singular, bool preferred,
                                    const char16_t* postposition = u"", const char16_t* slot = nullptr)
{
    com::ComPtr<IDispatch> made = NewUDStandaloneEntry();
    const DictionaryLookupResultEntry_UDEntryRef entry(made.Get());
    entry.SetSourcePartOfSpeech(pos);
    entry.SetSourceInflection(u"Singular", singular);
    entry.SetPreferredPOS(preferred);
    entry.SetPostposition(0, postposition);
    if (slot != nullptr)
        entry.SetSemanticSlot(u"1", {slot});
    return made;
}

// Each pair is compared both ways, so an ordering that claims less in both directions fails, and
// equal entries must give false twice. Apart from the first pair and the equal one, the two
// entries differ in a single field.
TEST(UDEntryLess, OrdersEntryObjectsFieldByField)
{
    struct Case {
        const char* what;
        com::ComPtr<IDispatch> a;
        com::ComPtr<IDispatch> b;
        bool less;
        bool greater;
    };
    // In the first pair the forms z and a would reverse the result, which proves that the part of
    // speech is compared before them. The postpositions follow their code units: に is U+306B and を
    // is U+3092, so に comes first.
    const Case cases[] = {
        {"part of speech", OrderedEntry(u"Noun", u"z", false), OrderedEntry(u"Verb", u"a", false), true, false},
        {"code units, prefix first", OrderedEntry(u"Noun", u"cat", false), OrderedEntry(u"Noun", u"cats", false), true,
         false},
        {"inflection", OrderedEntry(u"Noun", u"dog", false), OrderedEntry(u"Noun", u"cat", false), false, true},
        {"semantics", OrderedEntry(u"Noun", u"cat", false, u"", u"abstract"),
         OrderedEntry(u"Noun", u"cat", false, u"", u"animate"), true, false},
        {"preference 0 first", OrderedEntry(u"Noun", u"cat", false), OrderedEntry(u"Noun", u"cat", true), true, false},
        {"postposition", OrderedEntry(u"Noun", u"cat", false, u"に"), OrderedEntry(u"Noun", u"cat", false, u"を"), true,
         false},
        {"equal", OrderedEntry(u"Noun", u"cat", true), OrderedEntry(u"Noun", u"cat", true), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UDEntryLess(c.a.Get(), c.b.Get()), c.less) << c.what;
        EXPECT_EQ(UDEntryLess(c.b.Get(), c.a.Get()), c.greater) << c.what;
    }
    // UDEntryToRecord turns such an object into a default record, but here it throws, since there
    // is no sensible place for it in an order.
    const com::ComPtr<test::FakeTranslationError> notAnEntry = test::FakeTranslationError::Create();
    try {
        UDEntryLess(cases[0].a.Get(), notAnEntry.Get());
        ADD_FAILURE() << "no failure";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_NOINTERFACE);
    }
}

// A VARIANT array of the type with the given elements set through `fill`.
template <class Fill>
com::Variant ArrayOf(VARTYPE type, LONG count, Fill&& fill)
{
    com::Variant value;
    // The second member is the lower bound, so the indexes run from 0 to count - 1, as in the loop
    // below.
    SAFEARRAYBOUND bound{static_cast<ULONG>(count), 0};
    value->parray = SafeArrayCreate(type, 1, &bound);
    // The type tag has to name both the array flag and the element type, because VARIANT functions
    // decide by vt how to read and free parray.
    value->vt = static_cast<VARTYPE>(VT_ARRAY | type);
    for (LONG i = 0; i < count; ++i)
        fill(i, value->parray);
    return value;
}

TEST(SafeArrayToStringVector, ReadsStringArraysAndChecksEveryElement)
{
    // SafeArrayPutElement stores its own copy, so the local text may go at the end of the lambda.
    // For strings it takes the BSTR itself, for VARIANT elements the address of the VARIANT.
    auto bstrs = ArrayOf(VT_BSTR, 2, [](LONG i, SAFEARRAY* array) {
        com::Bstr text(i == 0 ? u"a" : u"b");
        SafeArrayPutElement(array, &i, text.Get());
    });
    auto variants = ArrayOf(VT_VARIANT, 2, [](LONG i, SAFEARRAY* array) {
        // The second element stays VT_EMPTY, which must read as an empty string and not as an
        // error.
        com::Variant element = i == 0 ? com::Variant(u"x") : com::Variant();
        SafeArrayPutElement(array, &i, element.Get());
    });
    auto numbersInVariants = ArrayOf(VT_VARIANT, 1, [](LONG i, SAFEARRAY* array) {
        com::Variant element(LONG{7});
        SafeArrayPutElement(array, &i, element.Get());
    });
    // The pointer is null, but the element must still be refused for its type and not be read as
    // empty text.
    auto objectsInVariants = ArrayOf(VT_VARIANT, 1, [](LONG i, SAFEARRAY* array) {
        com::Variant element(static_cast<IDispatch*>(nullptr));
        SafeArrayPutElement(array, &i, element.Get());
    });
    // Left unfilled, since the element type alone has to cause the refusal.
    auto numbers = ArrayOf(VT_I4, 1, [](LONG, SAFEARRAY*) {});
    auto empty = ArrayOf(VT_BSTR, 0, [](LONG, SAFEARRAY*) {});
    // Built by hand because ArrayOf makes arrays of one dimension only.
    com::Variant twoDimensions;
    SAFEARRAYBOUND bounds[2] = {{1, 0}, {1, 0}};
    twoDimensions->parray = SafeArrayCreate(VT_BSTR, 2, bounds);
    twoDimensions->vt = VT_ARRAY | VT_BSTR;
    com::Variant plain(u"text");
    com::Variant nothing;
    // A by-reference VARIANT holds the address of an array pointer, so that pointer needs a
    // variable of its own. byReference only borrows the array: bstrs still owns it and must
    // outlive the use, and byReference must not be cleared.
    SAFEARRAY* held = bstrs->parray;
    VARIANT byReference{};
    byReference.vt = VT_ARRAY | VT_BSTR | VT_BYREF;
    byReference.pparray = &held;

    struct Case {
        const char* what;
        const VARIANT* value;
        HRESULT failure;
        Texts texts;
    };
    // Two kinds of failure are told apart: DISP_E_BADVARTYPE for an element type that is not text,
    // and E_INVALIDARG for a value that is no array or has more than one dimension.
    const Case cases[] = {
        {"BSTR array", bstrs.Get(), S_OK, {u"a", u"b"}},
        {"BSTR array by reference", &byReference, S_OK, {u"a", u"b"}},
        {"VARIANTs of a BSTR and VT_EMPTY", variants.Get(), S_OK, {u"x", u""}},
        {"empty array", empty.Get(), S_OK, {}},
        {"VARIANT holding a number", numbersInVariants.Get(), DISP_E_BADVARTYPE, {}},
        {"VARIANT holding an object", objectsInVariants.Get(), DISP_E_BADVARTYPE, {}},
        {"VT_I4 array", numbers.Get(), DISP_E_BADVARTYPE, {}},
        {"two dimensions", twoDimensions.Get(), E_INVALIDARG, {}},
        {"plain BSTR", plain.Get(), E_INVALIDARG, {}},
        {"VT_EMPTY", nothing.Get(), E_INVALIDARG, {}},
    };
    for (const Case& c : cases) {
        // One body serves both outcomes. A call that returns must have S_OK as its expected
        // failure, so a missing exception is caught too; a call that throws must match the listed
        // code.
        try {
            EXPECT_EQ(SafeArrayToStringVector(*c.value), c.texts) << c.what;
            EXPECT_EQ(c.failure, S_OK) << c.what;
        } catch (HRESULT hr) {
            EXPECT_EQ(hr, c.failure) << c.what;
        }
    }
}

// An empty list is written as automatic, and any text with that atom is read as an empty list, so
// the two functions agree on what no choice looks like. Runs of spaces and tabs count as one
// separator, and a blank text gives no atoms.
TEST(SemanticAtoms, SplitAtBlanksAndJoinWithOne)
{
    EXPECT_EQ(SplitSemanticAtoms("animate \t abstract"), (Texts{u"animate", u"abstract"}));
    EXPECT_EQ(SplitSemanticAtoms("animate automatic"), Texts{});
    EXPECT_EQ(SplitSemanticAtoms("  "), Texts{});
    EXPECT_EQ(JoinSemanticAtoms({}), u"automatic");
    EXPECT_EQ(JoinSemanticAtoms({u"animate", u"abstract"}), u"animate abstract");
}

// Client threads change and read one entry at once: each thread's own forms, counts and
// translations are all kept, and every read and clone sees whole values.
TEST(UDStandaloneEntry, SeveralThreadsChangeAndReadOneEntry)
{
    const com::ComPtr<IDispatch> shared = NewUDStandaloneEntry();
    const std::vector<std::u16string> inflections{u"Infinitive", u"Past", u"Past Participle", u"3rd Person"};
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < inflections.size(); ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs. The
        // rest is captured by reference, which holds only because the threads are joined before
        // those variables go.
        threads.emplace_back([&, t] {
            const DictionaryLookupResultEntry_UDEntryRef entry(shared.Get());
            const auto learning = LearningFace(shared.Get());
            const com::Bstr inflection(inflections[t]);
            for (int round = 0; round < kRounds; ++round) {
                // The text differs in each round, so a lost or delayed write shows up when the
                // thread reads its own form back. No other thread writes that form, so an exact
                // match can be expected.
                const std::u16string value = inflections[t] + u" " + text::ToUtf16(std::to_string(round));
                entry.SetSourceInflection(inflections[t], value);
                EXPECT_EQ(entry.SourceInflection(inflections[t]), value);
                // The highest count is 199 / 200, which stays within the accepted range up to 1.
                EXPECT_EQ(learning->put_LearningCount(inflection.Get(), static_cast<float>(round) / kRounds), S_OK);
                // This property is shared by all threads, and two of them write Verb while the
                // other two write Noun. A thread may therefore read another's value, and the check
                // only asks for one of the two whole words.
                entry.SetTranslationPartOfSpeech(t % 2 == 0 ? u"Verb" : u"Noun");
                const std::u16string partOfSpeech = entry.TranslationPartOfSpeech();
                EXPECT_TRUE(partOfSpeech == u"Verb" || partOfSpeech == u"Noun") << text::ToUtf8(partOfSpeech);
                com::ComPtr<IDispatch> copy;
                // Cloning reads many fields while the other threads write them, so it has to cope
                // with changes going on around it.
                EXPECT_EQ(EntryFace(shared.Get())->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
            }
        });
    }
    // Joining first makes the final writes visible to this thread. Reading earlier could find the
    // value of some middle round.
    for (std::thread& thread : threads)
        thread.join();
    const DictionaryLookupResultEntry_UDEntryRef entry(shared.Get());
    const auto learning = LearningFace(shared.Get());
    for (const std::u16string& inflection : inflections) {
        EXPECT_EQ(entry.SourceInflection(inflection),
                  inflection + u" " + text::ToUtf16(std::to_string(kRounds - 1)));
        float count = -2;
        EXPECT_EQ(learning->get_LearningCount(com::Bstr(inflection).Get(), &count), S_OK);
        // Uses the same float expression as the writing thread with the last round, 199, so exact
        // equality is sound.
        EXPECT_EQ(count, static_cast<float>(kRounds - 1) / kRounds);
    }
}

} // namespace
} // namespace enja
