/*
 * Checks the part-of-speech name tables and the two kinds of entry object built over a
 * DictionaryLookupResult: the read-only DictionaryBrowsingSingleEntry and the editable
 * DictionaryBrowsingUDEntry. A typical test builds a record with LibraryEntry, wraps it, reads or
 * writes it through one of the COM interfaces, and compares the text handed out or the record that
 * RecordOfLocalEntry gives back. Both views are checked because they can differ: a user entry may
 * show a part of speech or a joined translation text that its record would no longer produce. Each
 * test makes its own entries, so no state passes between tests.
 */
#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"

#include "engine/jaen/dictservice/EntryPartsOfSpeech.h"
#include "engine/jaen/dictservice/test/BrowsingTestSupport.h"

#include <climits>
#include <functional>

namespace jaen {
namespace {

using testing::Arg;
using testing::TextsOf;
using Texts = std::vector<std::u16string>;

// Copies unit by unit and cuts each one to a char, with no encoding step, so only ASCII comes out
// readable. That is enough for the callers, which print English part-of-speech names in failure
// messages.
std::string Utf8(std::u16string_view text) { return {text.begin(), text.end()}; }

// Builds the same record on every call apart from the two parameters. Several tests rely on that:
// they call it a second time to get the expected value of fields that an operation must leave
// alone.
DictionaryLookupResult LibraryEntry(std::u16string partOfSpeech, std::vector<std::u16string> translations = {u"cat"})
{
    DictionaryLookupResult entry;
    entry.dictionaryName = u"mine.user";
    entry.headword = u"猫";
    entry.partOfSpeech = std::move(partOfSpeech);
    entry.attributes = {{u"種類", u"動物"}};
    entry.kakuAttributes = {KakuAttribute(u"が", u"人")};
    // The reference is non-const so that the texts can be moved out of the by-value parameter.
    // Each translation also gets an attribute of its own, which the attribute tests read and
    // replace.
    for (auto& text : translations)
        entry.translations.push_back({std::move(text), {{u"英品詞", u"名詞"}}});
    return entry;
}

com::ComPtr<DictionaryBrowsingUDEntry> UserEntry(DictionaryLookupResult entry)
{
    return DictionaryBrowsingUDEntry::Create(std::move(entry));
}

// Calls a getter whose last parameter is the BSTR result; whatever comes before that goes in args.
// A failing call is recorded but does not end the test, and text then keeps the null it started
// with unless the getter wrote to it.
template <class Object, class Method, class... Args>
std::u16string Text(Object* object, Method method, Args... args)
{
    BSTR text = nullptr;
    EXPECT_EQ((object->*method)(args..., &text), S_OK);
    return testing::TextOf(text);
}

// The two directions are not inverses. Five library names become ProperNoun, which goes back only
// to 固有名詞, and all the verb classes come back as plain 動詞. Prefix and Conjunction have no way back
// and give an empty string. A name outside the table becomes Special in one direction and empty in
// the other; lower-case "noun" shows that case counts.
TEST(EntryPartsOfSpeechTest, MapsEveryLibraryNameToItsEnglishNameAndBack)
{
    const struct {
        std::u16string japanese, english;
    } toEnglish[] = {
        {u"名詞", u"Noun"},          {u"固有名詞", u"ProperNoun"},  {u"地名", u"ProperNoun"},
        {u"企業名", u"ProperNoun"},  {u"名前", u"ProperNoun"},      {u"姓", u"ProperNoun"},
        {u"動詞", u"Verb"},          {u"五段動詞", u"Verb"},        {u"上一段動詞", u"Verb"},
        {u"下一段動詞", u"Verb"},    {u"サ変動詞", u"Verb"},        {u"カ変動詞", u"Verb"},
        {u"サ変名詞", u"SahenNoun"}, {u"形容詞", u"Adjective"},     {u"形容動詞", u"Nominal Adjective"},
        {u"副詞", u"Adverb"},        {u"接尾助数詞", u"Counting Suffix"}, {u"連体詞", u"Determiner"},
        {u"機能詞", u"Function"},    {u"接頭", u"Prefix"},          {u"接続詞", u"Conjunction"},
        {u"", u"Special"},           {u"感動詞", u"Special"},       {u"noun", u"Special"},
    };
    for (const auto& c : toEnglish)
        EXPECT_EQ(JapanesePOSToEnglish(c.japanese), c.english) << Utf8(c.english);
    const struct {
        std::u16string english, japanese;
    } toJapanese[] = {
        {u"Noun", u"名詞"},           {u"ProperNoun", u"固有名詞"}, {u"Verb", u"動詞"},
        {u"SahenNoun", u"サ変名詞"},  {u"Adjective", u"形容詞"},    {u"Nominal Adjective", u"形容動詞"},
        {u"Adverb", u"副詞"},         {u"Counting Suffix", u"接尾助数詞"}, {u"Determiner", u"連体詞"},
        {u"Function", u"機能詞"},     {u"Prefix", u""},             {u"Conjunction", u""},
        {u"Special", u""},            {u"noun", u""},               {u"", u""},
    };
    for (const auto& c : toJapanese)
        EXPECT_EQ(EnglishPOSToJapanese(c.english), c.japanese) << Utf8(c.english);
}

// The separator depends on whether any text has been collected so far, not on the position or on
// the next text being filled. Leading empty texts therefore leave no trace, while later ones do:
// x, empty, y gives "x, , y", and x, empty gives "x, " with the separator at the end.
TEST(EntryPartsOfSpeechTest, JoinsTranslationsWithASeparatorOnceTextIsThere)
{
    const struct {
        Texts texts;
        std::u16string joined;
    } cases[] = {
        {{}, u""},
        {{u"x"}, u"x"},
        {{u"x", u"", u"y"}, u"x, , y"},
        {{u"", u"x"}, u"x"},
        {{u"", u"", u"x", u"y"}, u"x, y"},
        {{u"x", u""}, u"x, "},
    };
    for (const auto& c : cases) {
        std::vector<TranslationInfo> translations;
        for (const auto& text : c.texts)
            translations.push_back({text, {}});
        EXPECT_EQ(JoinTranslationTexts(translations), c.joined);
    }
}

TEST(EntryTest, AReadOnlyEntryShowsItsLibraryEntryInTheEnglishVocabulary)
{
    auto entry = DictionaryBrowsingSingleEntry::Create(LibraryEntry(u"五段動詞", {u"run", u"dash"}));
    IDictionaryLookupResultEntry* face = entry.Get();
    using I = IDictionaryLookupResultEntry;
    EXPECT_EQ(Text(face, &I::get_dictionaryName), u"mine.user");
    EXPECT_EQ(Text(face, &I::get_SourcePartOfSpeech), u"Verb");
    // One loop can cover these getters because they share a signature, so their member pointers
    // have the same type. The read-only entry has no data for any of them and says "Unknown"
    // rather than failing.
    for (auto method : {&I::get_SourceSubPartOfSpeech, &I::get_SourceInflectionPattern, &I::get_SourceGender,
                        &I::get_SourceDialect, &I::get_TranslationPartOfSpeech, &I::get_TranslationSubPartOfSpeech,
                        &I::get_TranslationInflectionPattern, &I::get_TranslationGender, &I::get_TranslationDialect})
        EXPECT_EQ(Text(face, method), u"Unknown");
    // The record does hold 種類, yet this face answers with an empty text. The cast to BSTR is
    // needed because Text deduces its argument types and would otherwise pass on whatever type Arg
    // yields.
    EXPECT_EQ(Text(face, &I::get_MiscelaneousAttribute, static_cast<BSTR>(Arg(u"種類"))), u"");
    VARIANT texts;
    // The name of the inflected form has no influence here: an arbitrary name gives the headword,
    // and a null one gives the joined translations.
    ASSERT_EQ(face->get_SourceInflection(Arg(u"whatever"), &texts), S_OK);
    EXPECT_EQ(TextsOf(texts), Texts{u"猫"});
    ASSERT_EQ(face->get_TranslationInflection(nullptr, &texts), S_OK);
    EXPECT_EQ(TextsOf(texts), Texts{u"run, dash"});
    ASSERT_EQ(face->get_SemanticSlot(Arg(u"any"), &texts), S_OK);
    EXPECT_EQ(TextsOf(texts), Texts{u""});
    com::ComPtr<IDictionaryLookupResultEntry_UDEntry> editable;
    // The refusal of this interface is how a client can tell a read-only entry from an editable
    // one.
    EXPECT_EQ(entry->QueryInterface(IID_IDictionaryLookupResultEntry_UDEntry, editable.ReleaseAndGetVoidAddress()),
              E_NOINTERFACE);
}

// Both interfaces declare get_TranslationInflection, one with a VARIANT result and one with a
// BSTR, and the same object implements them differently. The pointer type chosen before the call
// therefore decides the answer: the look-up face gives all translations joined, the editing face
// an empty text.
TEST(EntryTest, AUserEntryAnswersTheTranslationInflectionOfEachFaceItsOwnWay)
{
    auto entry = UserEntry(LibraryEntry(u"名詞", {u"cat", u"kitty"}));
    VARIANT texts;
    ASSERT_EQ(static_cast<IDictionaryLookupResultEntry*>(entry.Get())->get_TranslationInflection(Arg(u"Singular"),
                                                                                              &texts),
              S_OK);
    EXPECT_EQ(TextsOf(texts), Texts{u"cat, kitty"});
    IDictionaryLookupResultEntry_UDEntry* editable = entry.Get();
    BSTR text = nullptr;
    ASSERT_EQ(editable->get_TranslationInflection(Arg(u"Singular"), &text), S_OK);
    EXPECT_EQ(testing::TextOf(text), u"");
    ASSERT_EQ(editable->get_SourceInflection(Arg(u"Base Form"), &text), S_OK);
    EXPECT_EQ(testing::TextOf(text), u"猫");
    // Starts at a value other than the expected 0, so a getter that returned S_OK without writing
    // its result would be noticed.
    LONG preferred = 5;
    EXPECT_EQ(editable->get_PreferredPOS(&preferred), S_OK);
    EXPECT_EQ(preferred, 0);
}

// Gender lives in the record as the attribute 姓別, and only for the library name 固有名詞. Without the
// attribute the getter answers 男, but that default is not written into the record.
TEST(EntryTest, TheGenderOfAProperNounIsItsAttributeAndMaleWithoutOne)
{
    auto properNoun = UserEntry(LibraryEntry(u"固有名詞"));
    IDictionaryLookupResultEntry_UDEntry* editable = properNoun.Get();
    using U = IDictionaryLookupResultEntry_UDEntry;
    EXPECT_EQ(Text(editable, &U::get_SourceGender), u"男");
    EXPECT_EQ(editable->put_SourceGender(Arg(u"女")), S_OK);
    EXPECT_EQ(Text(editable, &U::get_SourceGender), u"女");
    EXPECT_EQ(editable->put_SourceGender(Arg(u"男")), S_OK);
    DictionaryLookupResult record = *RecordOfLocalEntry(editable);
    // Two puts leave a single 姓別 behind the attribute that was there before: the second put
    // replaced the value instead of appending another pair.
    EXPECT_EQ(record.attributes, (std::vector<EntryAttribute>{{u"種類", u"動物"}, {u"姓別", u"男"}}));

    // 地名 also shows as ProperNoun in English, so this case proves that the gender depends on the
    // library name and not on the English one. The put still reports S_OK, but the record stays as
    // it was.
    for (const std::u16string partOfSpeech : {u"名詞", u"地名"}) {
        auto other = UserEntry(LibraryEntry(partOfSpeech));
        EXPECT_EQ(other->put_SourceGender(Arg(u"女")), S_OK);
        EXPECT_EQ(Text(static_cast<U*>(other.Get()), &U::get_SourceGender), u"Unknown");
        EXPECT_EQ(RecordOfLocalEntry(static_cast<U*>(other.Get()))->attributes, LibraryEntry(u"名詞").attributes);
    }
}

// The entry keeps the name it was given for display, while its record keeps the library name
// mapped from it. After Prefix is set, the entry shows "Prefix" and the record holds an empty
// name; a clone starts from the record, maps the empty name and shows "Special". SahenNoun
// survives because it maps in both directions.
TEST(EntryTest, ASetPartOfSpeechShowsAtOnceAndACloneWorksItOutAnewFromTheLibraryName)
{
    auto entry = UserEntry(LibraryEntry(u"名詞", {u"cat"}));
    IDictionaryLookupResultEntry_UDEntry* editable = entry.Get();
    using U = IDictionaryLookupResultEntry_UDEntry;
    const struct {
        std::u16string set, library, cloned;
    } cases[] = {
        {u"Prefix", u"", u"Special"},
        {u"SahenNoun", u"サ変名詞", u"SahenNoun"},
        {u"noun", u"", u"Special"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(editable->put_SourcePartOfSpeech(Arg(c.set)), S_OK);
        EXPECT_EQ(Text(editable, &U::get_SourcePartOfSpeech), c.set);
        EXPECT_EQ(RecordOfLocalEntry(editable)->partOfSpeech, c.library);
        com::ComPtr<IDispatch> clone;
        ASSERT_EQ(editable->Clone(clone.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IDictionaryLookupResultEntry> cloned;
        ASSERT_EQ(clone.As(&cloned), S_OK);
        EXPECT_EQ(Text(cloned.Get(), &IDictionaryLookupResultEntry::get_SourcePartOfSpeech), c.cloned);
        // The records are equal even in the cases where the two objects show different parts of
        // speech.
        EXPECT_EQ(RecordOfLocalEntry(clone.Get()), RecordOfLocalEntry(editable));
    }
}

// The joined text is made when the entry is created and not refreshed by edits. Putting "kitty" at
// index 1 reaches the record, but the original goes on showing "cat"; the clone joins the record's
// two translations and shows "cat, kitty".
TEST(EntryTest, TheTranslationTextStaysAsMadeAndACloneJoinsItAnew)
{
    auto entry = UserEntry(LibraryEntry(u"名詞", {u"cat"}));
    ASSERT_EQ(entry->put_TranslationTranslation(1, Arg(u"kitty")), S_OK);
    VARIANT texts;
    ASSERT_EQ(static_cast<IDictionaryLookupResultEntry*>(entry.Get())->get_TranslationInflection(nullptr, &texts), S_OK);
    EXPECT_EQ(TextsOf(texts), Texts{u"cat"});
    com::ComPtr<IDispatch> clone;
    ASSERT_EQ(entry->Clone(clone.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDictionaryLookupResultEntry> cloned;
    ASSERT_EQ(clone.As(&cloned), S_OK);
    ASSERT_EQ(cloned->get_TranslationInflection(nullptr, &texts), S_OK);
    EXPECT_EQ(TextsOf(texts), Texts{u"cat, kitty"});
}

// Each of the four operations, the getters included, extends the translation list until the index
// exists. From one translation, index 3 leads to 4 and index 99 to the maximum of 100. A refused
// index must leave the single translation alone. INT_MAX is among the cases because adding one to
// it before the range check would overflow.
TEST(EntryTest, GrowingOperationsTakeIndexesFromZeroTo99AndGrowNothingForOthers)
{
    const struct {
        LONG index;
        HRESULT result;
        std::size_t translations;
    } cases[] = {
        {-1, E_INVALIDARG, 1}, {0, S_OK, 1}, {3, S_OK, 4}, {99, S_OK, 100}, {100, E_INVALIDARG, 1},
        {INT_MAX, E_INVALIDARG, 1}, {INT_MIN, E_INVALIDARG, 1},
    };
    using R = IRerurivDictionaryLookupResultEntry;
    const std::function<HRESULT(R*, LONG)> operations[] = {
        [](R* entry, LONG index) {
            BSTR text = nullptr;
            const HRESULT hr = entry->get_TranslationTranslation(index, &text);
            // A slot that was only just added is empty, and a refused index also leaves no text,
            // so index 0 is the one case with a value.
            EXPECT_EQ(testing::TextOf(text), index == 0 ? u"cat" : u"");
            return hr;
        },
        [](R* entry, LONG index) { return entry->put_TranslationTranslation(index, Arg(u"dog")); },
        [](R* entry, LONG index) {
            BSTR text = nullptr;
            const HRESULT hr = entry->get_TranslationAttribute(index, Arg(u"英品詞"), &text);
            EXPECT_EQ(testing::TextOf(text), index == 0 ? u"名詞" : u"");
            return hr;
        },
        [](R* entry, LONG index) { return entry->put_TranslationAttribute(index, Arg(u"英品詞"), Arg(u"動詞")); },
    };
    for (const auto& operation : operations)
        for (const auto& c : cases) {
            // A fresh entry for each pair of operation and index keeps the growth of one case from
            // hiding a failure in the next.
            auto entry = UserEntry(LibraryEntry(u"名詞", {u"cat"}));
            EXPECT_EQ(operation(entry.Get(), c.index), c.result) << c.index;
            EXPECT_EQ(RecordOfLocalEntry(static_cast<R*>(entry.Get()))->translations.size(), c.translations)
                << c.index;
        }
}

// Attribute names are matched exactly, so "Kind" and "kind" become two pairs. The library face and
// the editing face work on the same list: the put through the second one changes "Kind" from a to
// c in place. The earlier read of the absent "KIND" gives an empty text and adds nothing, as the
// full comparison of the list shows.
TEST(EntryTest, PutsSetTheFirstAttributeOfTheExactNameOrAppendOne)
{
    auto entry = UserEntry(LibraryEntry(u"名詞", {u"cat"}));
    IRerurivDictionaryLookupResultEntry* library = entry.Get();
    using R = IRerurivDictionaryLookupResultEntry;
    EXPECT_EQ(Text(library, &R::get_SourceAttribute, static_cast<BSTR>(Arg(u"種類"))), u"動物");
    using U = IDictionaryLookupResultEntry_UDEntry;
    EXPECT_EQ(Text(static_cast<U*>(entry.Get()), &U::get_MiscelaneousAttribute, static_cast<BSTR>(Arg(u"種類"))),
              u"動物");
    EXPECT_EQ(Text(library, &R::get_SourceAttribute, static_cast<BSTR>(Arg(u"KIND"))), u"");
    ASSERT_EQ(library->put_SourceAttribute(Arg(u"Kind"), Arg(u"a")), S_OK);
    ASSERT_EQ(library->put_SourceAttribute(Arg(u"kind"), Arg(u"b")), S_OK);
    ASSERT_EQ(entry->put_MiscelaneousAttribute(Arg(u"Kind"), Arg(u"c")), S_OK);
    ASSERT_EQ(library->put_TranslationAttribute(0, Arg(u"英品詞"), Arg(u"動詞")), S_OK);
    // A null value is stored as an empty string, and the attribute is still added.
    ASSERT_EQ(library->put_TranslationAttribute(0, Arg(u"数"), nullptr), S_OK);
    const DictionaryLookupResult record = *RecordOfLocalEntry(library);
    EXPECT_EQ(record.attributes,
              (std::vector<EntryAttribute>{{u"種類", u"動物"}, {u"Kind", u"c"}, {u"kind", u"b"}}));
    EXPECT_EQ(record.translations[0].attributes, (std::vector<EntryAttribute>{{u"英品詞", u"動詞"}, {u"数", u""}}));
    EXPECT_EQ(record.kakuAttributes, LibraryEntry(u"名詞").kakuAttributes);

    // Unlike the getters and puts, clearing never grows the list and accepts an index out of
    // range: 5 and -1 both report S_OK and change nothing.
    ASSERT_EQ(library->ClearTranslationAttribute(5), S_OK);
    EXPECT_EQ(RecordOfLocalEntry(library)->translations.size(), 1u);
    ASSERT_EQ(library->ClearTranslationAttribute(-1), S_OK);
    ASSERT_EQ(library->ClearTranslationAttribute(0), S_OK);
    ASSERT_EQ(library->ClearSourceAttribute(), S_OK);
    EXPECT_TRUE(RecordOfLocalEntry(library)->attributes.empty());
    EXPECT_TRUE(RecordOfLocalEntry(library)->translations[0].attributes.empty());
    // Clearing removes the attributes only; the translation text stays.
    EXPECT_EQ(RecordOfLocalEntry(library)->translations[0].text, u"cat");
}

// An entry created without a record shows an empty part of speech, whereas an entry cloned from a
// record with an empty name shows "Special". The form name passed to put_SourceInflection is
// ignored, and the text becomes the headword whatever the form.
TEST(EntryTest, TheEmptyEntryHasNoPartOfSpeechAndSourceInflectionSetsTheHeadword)
{
    auto entry = DictionaryBrowsingUDEntry::Create();
    using U = IDictionaryLookupResultEntry_UDEntry;
    EXPECT_EQ(Text(static_cast<U*>(entry.Get()), &U::get_SourcePartOfSpeech), u"");
    ASSERT_EQ(entry->put_SourceInflection(Arg(u"anything"), Arg(u"走る")), S_OK);
    EXPECT_EQ(RecordOfLocalEntry(static_cast<U*>(entry.Get()))->headword, u"走る");
    EXPECT_EQ(RecordOfLocalEntry(static_cast<U*>(entry.Get()))->dictionaryName, u"");
}

// A plain dispatch object, standing for another engine's entry or a client's object.
class Foreign final : public com::ComObject<Foreign, IDictionaryBrowsingLookupResultCallback> {
public:
    HRESULT LookupResult(IDispatch*) override { return S_OK; }
};

// The casts pick one interface of objects that can be seen as IDispatch in more than one way. An
// unrelated dispatch object and a null pointer both give nullopt rather than an error, so callers
// can pass in any object they receive.
TEST(EntryTest, OnlyTheEnginesOwnEntriesGiveTheirRecord)
{
    const DictionaryLookupResult library = LibraryEntry(u"サ変名詞", {u"study", u"learning"});
    auto user = UserEntry(library);
    auto single = DictionaryBrowsingSingleEntry::Create(library);
    EXPECT_EQ(RecordOfLocalEntry(static_cast<IDictionaryLookupResultEntry*>(user.Get())), library);
    EXPECT_EQ(RecordOfLocalEntry(static_cast<IDictionaryLookupResultEntry*>(single.Get())), library);
    EXPECT_EQ(RecordOfLocalEntry(Foreign::Create().Get()), std::nullopt);
    EXPECT_EQ(RecordOfLocalEntry(nullptr), std::nullopt);
}

TEST(EntryTest, TheLibraryFaceAnswersLateBoundCallsByItsDispatchIdentifiers)
{
    auto entry = UserEntry(LibraryEntry(u"名詞", {u"cat", u"kitty"}));
    // The object offers several dispatch interfaces, each with its own identifiers. This cast
    // selects the one that knows the names listed below.
    IDispatch* face = static_cast<IRerurivDictionaryLookupResultEntry*>(entry.Get());
    const struct {
        std::u16string name;
        DISPID id;
    } names[] = {{u"SourceAttribute", 1201},          {u"TranslationTranslation", 1202},
                 {u"TranslationAttribute", 1203},     {u"ClearSourceAttribute", 1204},
                 {u"ClearTranslationAttribute", 1205}};
    for (const auto& c : names) {
        // GetIDsOfNames takes pointers to writable strings, so the constant name is copied into a
        // local buffer first.
        std::u16string name = c.name;
        LPOLESTR asked = name.data();
        DISPID id = 0;
        EXPECT_EQ(face->GetIDsOfNames(IID_NULL, &asked, 1, 0, &id), S_OK);
        EXPECT_EQ(id, c.id);
    }
    VARIANT index;
    VariantInit(&index);
    index.vt = VT_I4;
    index.lVal = 1;
    // One positional argument and no named ones. The index 1 asks for the second translation, and
    // 1202 is the identifier just checked for TranslationTranslation, so the result must be
    // "kitty".
    DISPPARAMS params{&index, nullptr, 1, 0};
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(face->Invoke(1202, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr, nullptr), S_OK);
    ASSERT_EQ(result.vt, VT_BSTR);
    EXPECT_EQ(testing::TextOf(result.bstrVal), u"kitty");
}

} // namespace
} // namespace jaen
