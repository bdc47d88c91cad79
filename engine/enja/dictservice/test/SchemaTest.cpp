/*
 * Checks the fixed vocabulary that DictionaryBrowsingSchema offers to clients: languages, parts of
 * speech, inflection names, semantic slots and semantic categories. Most tests are tables of a
 * name and its expected answer, run through ListOf, which makes a schema, calls one getter and
 * unpacks the array. The names form a chain: a part of speech from the POS lists is the argument
 * for the inflection and slot lists, and those inflection names are in turn the argument for the
 * preferred-shown queries. Names that are not known give empty lists or a plain 0 or 1, and only a
 * null result pointer is an error here.
 */
#include "engine/enja/dictservice/DictionaryBrowsingSchema.h"

#include "engine/enja/dict/UserSemantics.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace enja {
namespace {

using Names = std::vector<std::u16string>;
using ListGetter = HRESULT (IDictionaryBrowsingSchema::*)(BSTR, VARIANT*);

// Empty lists pass through here too, so even they must come as an array of BSTR and not as an
// empty VARIANT.
Names ReadList(const com::Variant& value)
{
    EXPECT_EQ(value.Type(), VT_ARRAY | VT_BSTR);
    Names names;
    EXPECT_EQ(com::ReadVariantArray(*value.Get(), &names), S_OK);
    return names;
}

// Makes a new schema for each call, so no answer can depend on a call made before it. The getter
// is a member of the interface and not of the class, which lets one table hold source, translation
// and slot getters alike.
Names ListOf(ListGetter getter, const char16_t* partOfSpeech)
{
    com::ComPtr<DictionaryBrowsingSchema> schema = DictionaryBrowsingSchema::Create();
    const com::Bstr name(partOfSpeech);
    com::Variant value;
    EXPECT_EQ((schema.Get()->*getter)(name.Get(), value.ReleaseAndGetAddressOf()), S_OK);
    return ReadList(value);
}

// Vectors compare element by element, so the order of these names is part of what is tested, and a
// change to it in the schema fails the test.
const Names kPartsOfSpeech{u"Noun",        u"Verb",        u"Adjective",            u"Adverb",
                           u"Preposition", u"Conjunction", u"Prepositional Phrase", u"Special"};

TEST(Schema, NamesItsLanguagesAndPartsOfSpeechOnBothSides)
{
    com::ComPtr<DictionaryBrowsingSchema> schema = DictionaryBrowsingSchema::Create();
    com::Bstr text;
    ASSERT_EQ(schema->get_SourceLanguage(text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text, u"English");
    // The same Bstr is used again. ReleaseAndGetAddressOf lets go of the old text first, so
    // nothing leaks, and the second comparison cannot see the first answer.
    ASSERT_EQ(schema->get_TranslationLanguage(text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text, u"Japanese");
    com::Variant list;
    ASSERT_EQ(schema->get_SourcePOSVector(list.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(ReadList(list), kPartsOfSpeech);
    ASSERT_EQ(schema->get_TranslationPOSVector(list.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(ReadList(list), kPartsOfSpeech);
}

TEST(Schema, ListsTheNamesOfEachPartOfSpeech)
{
    struct Case {
        ListGetter getter;
        const char16_t* partOfSpeech;
        Names names;
    };
    const ListGetter source = &IDictionaryBrowsingSchema::get_SourceInflectionNames;
    const ListGetter translation = &IDictionaryBrowsingSchema::get_TranslationInflectionNames;
    const ListGetter slots = &IDictionaryBrowsingSchema::get_SemanticSlotNames;
    // Matching is exact: "noun" and "verb" in lower case give empty lists, as do null and the
    // unknown Pronoun, all with S_OK. Adverb and Special are known but have no semantic slots, so
    // their slot lists are empty too. Adjective Past appears twice among the translation names of
    // Adjective, which makes seven entries, and both count because duplicates are compared like
    // the rest.
    const Case cases[] = {
        {source, u"Noun", {u"Singular", u"Plural"}},
        {source, u"Verb", {u"Infinitive", u"Past", u"Past Participle", u"3rd Person", u"Present Participle"}},
        {source, u"Adjective", {u"Adjective Base Form"}},
        {source, u"Adverb", {u"Adverb Base Form"}},
        {source, u"Preposition", {u"Preposition Base Form"}},
        {source, u"Conjunction", {u"Conjunction Base Form"}},
        {source, u"Prepositional Phrase", {u"Prepositional Phrase Base Form"}},
        {source, u"Special", {u"Special POS"}},
        {source, u"noun", {}},
        {source, nullptr, {}},
        {translation, u"Noun", {u"Noun Base Form"}},
        {translation,
         u"Verb",
         {u"Verb Base Form", u"Verb Present", u"Past", u"Verb Negative", u"Verb TE Form", u"Verb Causative",
          u"Verb Passive"}},
        {translation,
         u"Adjective",
         {u"Adjective Base Form", u"Adjective Present", u"Adjective Past", u"Adjective Attributive",
          u"Adjective Past", u"Adjective Negative", u"Adjective Past Negative"}},
        {translation, u"Adverb", {u"Adverb Base Form"}},
        {translation, u"Preposition", {u"Preposition Base Form"}},
        {translation, u"Conjunction", {u"Conjunction Base Form"}},
        {translation, u"Prepositional Phrase", {u"Prepositional Phrase Base Form", u"Prepositional Phrase Past"}},
        {translation, u"Special", {u"Special POS"}},
        {translation, u"Pronoun", {}},
        {slots, u"Noun", {u"1"}},
        {slots, u"Preposition", {u"1"}},
        {slots, u"Verb", {u"1", u"2", u"3"}},
        {slots, u"Adjective", {u"1", u"2"}},
        {slots, u"Adverb", {}},
        {slots, u"Special", {}},
        {slots, u"verb", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.partOfSpeech == nullptr ? u"(null)" : c.partOfSpeech));
        EXPECT_EQ(ListOf(c.getter, c.partOfSpeech), c.names);
    }
}

TEST(Schema, ShowsEverySourceInflectionAndTheListedTranslationInflections)
{
    com::ComPtr<DictionaryBrowsingSchema> schema = DictionaryBrowsingSchema::Create();
    struct Case {
        const char16_t* name;
        LONG source;
        LONG translation;
    };
    // The source side answers 1 whatever the name, even for null and for No Such Inflection. The
    // translation side answers 1 for a fixed set only: Verb Passive and Verb Negative are real
    // names from the verb's list above and still give 0. Case matters here as well, so Past gives
    // 1 and "past" gives 0.
    const Case cases[] = {
        {u"Noun Base Form", 1, 1},        {u"Verb Base Form", 1, 1},
        {u"Verb Present", 1, 1},          {u"Past", 1, 1},
        {u"Adjective Base Form", 1, 1},   {u"Adjective Present", 1, 1},
        {u"Adjective Past", 1, 1},        {u"Adjective Attributive", 1, 1},
        {u"Adverb Base Form", 1, 1},      {u"Preposition Base Form", 1, 1},
        {u"Conjunction Base Form", 1, 1}, {u"Prepositional Phrase Base Form", 1, 1},
        {u"Special POS", 1, 1},           {u"Verb Passive", 1, 0},
        {u"Verb Negative", 1, 0},         {u"Adjective Past Negative", 1, 0},
        {u"Prepositional Phrase Past", 1, 0}, {u"past", 1, 0},
        {u"No Such Inflection", 1, 0},    {nullptr, 1, 0},
    };
    for (const Case& c : cases) {
        const com::Bstr name(c.name);
        // The start value -1 is neither answer, so a first call that wrote nothing would fail the
        // comparison.
        LONG shown = -1;
        ASSERT_EQ(schema->get_SourceInflectionNamePreferredShown(name.Get(), &shown), S_OK);
        EXPECT_EQ(shown, c.source);
        ASSERT_EQ(schema->get_TranslationInflectionNamePreferredShown(name.Get(), &shown), S_OK);
        EXPECT_EQ(shown, c.translation) << (c.name == nullptr ? "null" : "");
    }
}

TEST(Schema, NamesEverySemanticCategoryInByteOrder)
{
    com::ComPtr<DictionaryBrowsingSchema> schema = DictionaryBrowsingSchema::Create();
    com::Variant list;
    ASSERT_EQ(schema->get_SemanticAtomNames(list.ReleaseAndGetAddressOf()), S_OK);
    const Names names = ReadList(list);
    // The sizes have to agree before the loop below uses an index into one list to ask for a label
    // in the other.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(UserSemantics::GetLabelCount()));
    ASSERT_FALSE(names.empty());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], UserSemantics::GetLabelName(static_cast<int>(i)));
    // The comparison goes by code unit and not by any language's rules, so capital letters sort
    // before small ones. The loop above has already tied each position to the label's index, so
    // the labels themselves must be kept in this order.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(Schema, RefusesNullResultPointers)
{
    com::ComPtr<DictionaryBrowsingSchema> schema = DictionaryBrowsingSchema::Create();
    EXPECT_EQ(schema->get_SourceLanguage(nullptr), E_POINTER);
    EXPECT_EQ(schema->get_SourcePOSVector(nullptr), E_POINTER);
    // Both arguments are null here, and the result pointer decides. A null name with a valid
    // result pointer is accepted and gives an empty list.
    EXPECT_EQ(schema->get_SourceInflectionNames(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(schema->get_TranslationInflectionNamePreferredShown(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(schema->get_SemanticAtomNames(nullptr), E_POINTER);
}

TEST(Schema, AnswersLateBoundCallsThroughItsOwnInterface)
{
    com::ComPtr<DictionaryBrowsingSchema> schema = DictionaryBrowsingSchema::Create();
    com::ComPtr<IDispatch> dispatch;
    ASSERT_EQ(schema->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.ReleaseAndGetAddressOf())), S_OK);
    com::Variant argument(std::u16string_view(u"Adjective"));
    DISPPARAMS params{argument.Get(), nullptr, 1, 0};
    com::Variant result;
    // Member 207 is called with Adjective as its one argument, and the seven names it gives match
    // the translation inflections of Adjective. The source list for that word has a single name,
    // so a mix-up of the two would show.
    ASSERT_EQ(dispatch->Invoke(207, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, result.ReleaseAndGetAddressOf(),
                               nullptr, nullptr),
              S_OK);
    EXPECT_EQ(ReadList(result).size(), 7u);
    com::ComPtr<IUnknown> unknown;
    // The schema describes entries but is not one, and must refuse to pass for one.
    EXPECT_EQ(schema->QueryInterface(IID_IDictionaryLookupResultEntry,
                                     reinterpret_cast<void**>(unknown.ReleaseAndGetAddressOf())),
              E_NOINTERFACE);
}

} // namespace
} // namespace enja
