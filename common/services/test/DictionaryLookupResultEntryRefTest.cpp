/*
 * Tests the wrappers that read dictionary entries and browsing schemas through COM-style
 * interfaces. A table pairs each entry getter with its property name and expected answer, and the
 * same table drives the success, failing-property and missing-interface tests. Test objects supply
 * the data and can be told which properties fail. Errors are expected as thrown HRESULTs, which
 * Thrown turns into values to compare.
 */
#include "common/services/DictionaryLookupResultEntryRef.h"

#include "TestDictionaryObjects.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace client;
using namespace client::testing;

namespace {

using Texts = std::vector<std::u16string>;

EntryData SampleEntry()
{
    EntryData data;
    // The texts are part of speech, sub part of speech, inflection pattern, gender and dialect,
    // followed by the named inflections. Some are left empty to show that an empty text is an
    // answer and not an error.
    data.source = {u"Verb", u"Transitive", u"regular", u"", u"US", {{u"Past", u"walked"}}};
    data.translation = {u"動詞", u"五段", u"Automatic", u"", u"", {{u"基本形", u"歩く"}}};
    data.slots = {{u"Sense", {u"move", u"act"}}};
    return data;
}

using Read = std::function<Texts(const DictionaryLookupResultEntryRef&)>;

// One getter of the entry wrapper, with the property behind it and what it answers for
// the sample entry.
struct EntryGetter {
    // Also the key that makes the test object fail this property. Getters that take a name add it
    // after a slash, as in "SourceInflection/Past".
    std::u16string property;
    Read read;
    Texts expected;
};

Read Text(std::u16string (DictionaryLookupResultEntryRef::*getter)() const)
{
    // Wraps a single text in a one-element list, so text and list getters share one table. An
    // empty text becomes a list holding one empty string, which differs from the empty list of an
    // unknown name.
    return [getter](const DictionaryLookupResultEntryRef& entry) { return Texts{(entry.*getter)()}; };
}

std::vector<EntryGetter> EntryGetters()
{
    using E = DictionaryLookupResultEntryRef;
    // The names "Plural" and "Other" are not in the sample entry: the getters must answer them
    // with an empty list instead of throwing.
    return {
        {u"SourcePartOfSpeech", Text(&E::GetSourcePartOfSpeech), {u"Verb"}},
        {u"SourceSubPartOfSpeech", Text(&E::GetSourceSubPartOfSpeech), {u"Transitive"}},
        {u"SourceInflectionPattern", Text(&E::GetSourceInflectionPattern), {u"regular"}},
        {u"SourceGender", Text(&E::GetSourceGender), {u""}},
        {u"SourceDialect", Text(&E::GetSourceDialect), {u"US"}},
        {u"TranslationPartOfSpeech", Text(&E::GetTranslationPartOfSpeech), {u"動詞"}},
        {u"TranslationSubPartOfSpeech", Text(&E::GetTranslationSubPartOfSpeech), {u"五段"}},
        {u"TranslationInflectionPattern", Text(&E::GetTranslationInflectionPattern), {u"Automatic"}},
        {u"TranslationGender", Text(&E::GetTranslationGender), {u""}},
        {u"TranslationDialect", Text(&E::GetTranslationDialect), {u""}},
        {u"SourceInflection/Past", [](const E& e) { return e.GetSourceInflection(u"Past"); }, {u"walked"}},
        {u"SourceInflection/Plural", [](const E& e) { return e.GetSourceInflection(u"Plural"); }, {}},
        {u"TranslationInflection/基本形", [](const E& e) { return e.GetTranslationInflection(u"基本形"); }, {u"歩く"}},
        {u"SemanticSlot/Sense", [](const E& e) { return e.GetSemanticSlot(u"Sense"); }, {u"move", u"act"}},
        {u"SemanticSlot/Other", [](const E& e) { return e.GetSemanticSlot(u"Other"); }, {}},
    };
}

HRESULT Thrown(const std::function<void()>& call)
{
    // S_OK means that the call threw nothing, so a getter that swallowed an error would fail the
    // comparison.
    try {
        call();
    } catch (HRESULT hr) {
        return hr;
    }
    return S_OK;
}

} // namespace

TEST(DictionaryLookupResultEntryRef, GettersReadTheirProperties)
{
    auto entry = TestEntry::Create(SampleEntry());
    const DictionaryLookupResultEntryRef ref(entry->Unknown());
    ASSERT_TRUE(ref);
    for (const EntryGetter& getter : EntryGetters())
        EXPECT_EQ(getter.read(ref), getter.expected) << text::ToUtf8(getter.property);
}

TEST(DictionaryLookupResultEntryRef, AFailingPropertyIsThrownAsItsResult)
{
    for (const EntryGetter& getter : EntryGetters()) {
        // The data is built anew for each getter, so exactly one property fails at a time and the
        // error can come from no other.
        EntryData data = SampleEntry();
        data.failures = {getter.property};
        auto entry = TestEntry::Create(data);
        const DictionaryLookupResultEntryRef ref(entry->Unknown());
        EXPECT_EQ(Thrown([&] { getter.read(ref); }), E_FAIL) << text::ToUtf8(getter.property);
    }
}

TEST(DictionaryLookupResultEntryRef, AWrapperWithoutAnEntryThrowsNoInterface)
{
    // Three ways to have no entry: an object that is not an entry, a default-constructed wrapper
    // and a null pointer. Construction must not throw in any of them; the error comes when a
    // getter is called.
    auto schema = TestSchema::Create(SchemaData{});
    const DictionaryLookupResultEntryRef notAnEntry(schema.Get());
    const DictionaryLookupResultEntryRef empty;
    const DictionaryLookupResultEntryRef ofNull(nullptr);
    for (const DictionaryLookupResultEntryRef* ref : {&notAnEntry, &empty, &ofNull}) {
        EXPECT_FALSE(*ref);
        for (const EntryGetter& getter : EntryGetters())
            EXPECT_EQ(Thrown([&] { getter.read(*ref); }), E_NOINTERFACE) << text::ToUtf8(getter.property);
    }
}

TEST(GetLearningCount, ReadsTheEntrysLearningData)
{
    // 3.5 and -1 are exact as floats, so plain equality works. The negative count shows that the
    // value is passed on without being limited to zero.
    EntryData data = SampleEntry();
    data.learningCounts = {{u"walked", 3.5F}, {u"walks", -1.0F}};
    data.failures = {u"LearningCount/broken"};
    auto entry = TestEntry::Create(data);
    const DictionaryLookupResultEntryRef ref(entry->Unknown());
    EXPECT_EQ(GetLearningCount(ref, u"walked"), 3.5F);
    EXPECT_EQ(GetLearningCount(ref, u"walks"), -1.0F);
    EXPECT_EQ(Thrown([&] { GetLearningCount(ref, u"broken"); }), E_FAIL);
}

TEST(GetLearningCount, WithoutLearningDataThrowsNoInterface)
{
    // The entry itself is still valid, as the ASSERT below checks; only the learning data is
    // missing. The error must therefore come from GetLearningCount and not from the wrapper's
    // construction.
    EntryData data = SampleEntry();
    data.offersLearningData = false;
    auto entry = TestEntry::Create(data);
    const DictionaryLookupResultEntryRef withoutLearning(entry->Unknown());
    ASSERT_TRUE(withoutLearning);
    EXPECT_EQ(Thrown([&] { GetLearningCount(withoutLearning, u"walked"); }), E_NOINTERFACE);
    EXPECT_EQ(Thrown([&] { GetLearningCount(DictionaryLookupResultEntryRef(), u"walked"); }), E_NOINTERFACE);
}

TEST(DictionaryBrowsingSchemaRef, GettersReadTheSchema)
{
    SchemaData data;
    data.sourceInflectionNames = {{u"Verb", {u"Base", u"Past"}}};
    data.translationInflectionNames = {{u"動詞", {u"基本形"}}};
    data.semanticSlotNames = {{u"Verb", {u"Subject", u"Object"}}};
    auto schema = TestSchema::Create(data);
    const DictionaryBrowsingSchemaRef ref(schema.Get());
    // The languages are not set in data above, so these are the test schema's defaults.
    EXPECT_EQ(ref.GetSourceLanguage(), u"English");
    EXPECT_EQ(ref.GetTranslationLanguage(), u"Japanese");
    EXPECT_EQ(ref.GetSourceInflectionNames(u"Verb"), (Texts{u"Base", u"Past"}));
    // A part of speech that the schema doesn't list gives an empty list, not an error.
    EXPECT_EQ(ref.GetSourceInflectionNames(u"Noun"), Texts{});
    EXPECT_EQ(ref.GetTranslationInflectionNames(u"動詞"), Texts{u"基本形"});
    EXPECT_EQ(ref.GetSemanticSlotNames(u"Verb"), (Texts{u"Subject", u"Object"}));
}

TEST(DictionaryBrowsingSchemaRef, AWrapperWithoutASchemaThrowsNoInterface)
{
    // An entry object serves as the wrong kind of object here, the reverse of the entry test,
    // which passes a schema.
    auto entry = TestEntry::Create();
    const DictionaryBrowsingSchemaRef notASchema(entry->Unknown());
    const DictionaryBrowsingSchemaRef ofNull(nullptr);
    for (const DictionaryBrowsingSchemaRef* ref : {&notASchema, &ofNull}) {
        // The wrapper tests false, yet each getter may still be called and must report
        // E_NOINTERFACE.
        EXPECT_FALSE(*ref);
        EXPECT_EQ(Thrown([&] { ref->GetSourceLanguage(); }), E_NOINTERFACE);
        EXPECT_EQ(Thrown([&] { ref->GetTranslationLanguage(); }), E_NOINTERFACE);
        EXPECT_EQ(Thrown([&] { ref->GetSourceInflectionNames(u"Verb"); }), E_NOINTERFACE);
        EXPECT_EQ(Thrown([&] { ref->GetTranslationInflectionNames(u"Verb"); }), E_NOINTERFACE);
        EXPECT_EQ(Thrown([&] { ref->GetSemanticSlotNames(u"Verb"); }), E_NOINTERFACE);
    }
}
