/*
 * Checks the dictionary browsing manager as a COM object: which interfaces it answers, what its
 * schema says, which dictionaries it calls modifiable, and what it keeps alive. Each test starts
 * with a fresh manager made over preferences that name two dictionaries, and reaches its
 * interfaces through one querying helper. Ownership is measured from outside, by comparing
 * reference counts and the server's lock count before and after a step. These tests need no
 * look-up results, so the callback used here ignores what it is given.
 */
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"

#include "engine/jaen/dictservice/test/BrowsingTestSupport.h"
#include "engine/jaen/test/SessionFixture.h"
#include "engine/server/ServerLock.h"

namespace jaen {
namespace {

using testing::Arg;
using testing::TextsOf;

// A dispatch object that only counts its references, standing for a client's watcher.
class Watcher final : public com::ComObject<Watcher, IDictionaryBrowsingLookupResultCallback> {
public:
    HRESULT LookupResult(IDispatch*) override { return S_OK; }
    // Release returns the count left after it, so a matching AddRef and Release read the count
    // without changing it: with one holder it goes to 2, back to 1, and 1 is returned.
    ULONG References()
    {
        AddRef();
        return Release();
    }
};

class ManagerTest : public SessionFixture {
protected:
    // The fixture holds its own manager throughout a test. Tests that measure what destroying the
    // manager gives back must therefore clear manager_ as well as their own pointers.
    ManagerTest()
    {
        preferences_ = Preferences({{u"Dictionary_0", u"main.sys"}, {u"Dictionary_1", u"mine.user"}});
        EXPECT_EQ(CreateDictionaryBrowsingManager(Dispatch(), manager_.ReleaseAndGetAddressOf()), S_OK);
    }

    // Yields the same pointer the manager was created with, which lets a test compare it with the
    // preferences object the manager hands back.
    IDispatch* Dispatch() { return static_cast<IDispatch*>(preferences_.Get()); }

    // Takes the interface's identifier from the type itself, so the pointer's type and the
    // identifier asked for cannot disagree. A refusal is recorded as a failure and a null pointer
    // is returned.
    template <class Face>
    com::ComPtr<Face> FaceOf()
    {
        com::ComPtr<Face> face;
        EXPECT_EQ(manager_->QueryInterface(Face::InterfaceId, face.ReleaseAndGetVoidAddress()), S_OK);
        return face;
    }

    com::ComPtr<ITranslationPreferences2> preferences_;
    com::ComPtr<IDispatch> manager_;
};

TEST_F(ManagerTest, AnswersDispatchBrowsingAndLookUpWithOneFaceAndEveryOtherFaceWithItsOwn)
{
    // The comparisons are of raw addresses: equal ones mean that the same interface pointer
    // answers several identifiers, different ones that an interface has a pointer of its own. The
    // temporaries may go at the end of their statements because manager_ keeps the object alive.
    const auto lookup = FaceOf<IDictionaryBrowsing_Lookup>();
    EXPECT_EQ(static_cast<IUnknown*>(FaceOf<IDictionaryBrowsing>().Get()), lookup.Get());
    EXPECT_EQ(static_cast<IUnknown*>(FaceOf<IDispatch>().Get()), lookup.Get());
    const auto info = FaceOf<IDictionaryBrowsing_DictionaryInfo>();
    const auto view = FaceOf<IDictionaryBrowsing_EntryDetailsView>();
    const auto watcher = FaceOf<IDictionaryBrowsing_DictionaryWatcher>();
    EXPECT_NE(static_cast<IUnknown*>(info.Get()), static_cast<IUnknown*>(lookup.Get()));
    EXPECT_NE(static_cast<IUnknown*>(view.Get()), static_cast<IUnknown*>(info.Get()));
    com::ComPtr<IUnknown> none;
    // The schema is a separate object obtained through a getter, so asking the manager itself for
    // that interface must fail.
    EXPECT_EQ(manager_->QueryInterface(IID_IDictionaryBrowsingSchema, none.ReleaseAndGetVoidAddress()), E_NOINTERFACE);

    // Every face answers the two browsing getters.
    com::ComPtr<IDispatch> held;
    ASSERT_EQ(watcher->get_TranslationPreferencesObject(held.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(held.Get(), Dispatch());
    com::ComPtr<IDispatch> schema;
    EXPECT_EQ(view->get_DictionaryBrowsingSchema(schema.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NE(schema.Get(), nullptr);
}

TEST_F(ManagerTest, GivesADistinctSchemaOnEveryCallWithTheSameAnswers)
{
    const auto lookup = FaceOf<IDictionaryBrowsing_Lookup>();
    com::ComPtr<IDispatch> first;
    com::ComPtr<IDispatch> second;
    ASSERT_EQ(lookup->get_DictionaryBrowsingSchema(first.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(lookup->get_DictionaryBrowsingSchema(second.ReleaseAndGetAddressOf()), S_OK);
    // Both schemas are still held here, so different addresses really mean two objects and not one
    // address used again.
    EXPECT_NE(first.Get(), second.Get());
    // Filled with two lists per schema, sources then translations. Indexes 0 and 2 are thus the
    // source lists of the first and second schema, and 1 and 3 their translation lists. The
    // expected lists also fix the order of the names.
    std::vector<std::vector<std::u16string>> answers;
    for (const auto& made : {first, second}) {
        com::ComPtr<IDictionaryBrowsingSchema> schema;
        ASSERT_EQ(made.As(&schema), S_OK);
        VARIANT sources;
        VARIANT translations;
        ASSERT_EQ(schema->get_SourcePOSVector(&sources), S_OK);
        ASSERT_EQ(schema->get_TranslationPOSVector(&translations), S_OK);
        answers.push_back(TextsOf(sources));
        answers.push_back(TextsOf(translations));
    }
    EXPECT_EQ(answers[0], answers[2]);
    EXPECT_EQ(answers[1], answers[3]);
    EXPECT_EQ(answers[0], (std::vector<std::u16string>{u"Noun", u"ProperNoun", u"Verb", u"SahenNoun", u"Adjective",
                                                       u"Nominal Adjective", u"Adverb", u"Counting Suffix",
                                                       u"Determiner", u"Function", u"Conjunction", u"Prefix",
                                                       u"Article", u"Special"}));
    EXPECT_EQ(answers[1], (std::vector<std::u16string>{u"Noun", u"Verb", u"Adjective", u"Adverb", u"Article",
                                                       u"Counting Suffix", u"Function", u"Unknown"}));
}

TEST_F(ManagerTest, TheSchemaNamesInflectionsByTheExactPartOfSpeech)
{
    com::ComPtr<IDispatch> made;
    ASSERT_EQ(FaceOf<IDictionaryBrowsing>()->get_DictionaryBrowsingSchema(made.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDictionaryBrowsingSchema> schema;
    ASSERT_EQ(made.As(&schema), S_OK);
    using Names = std::vector<std::u16string>;
    // Shared by Adjective and Nominal Adjective. Determiner has just its first three names and
    // Adverb just its last three.
    const Names adjective{u"Adjective Base Form", u"Adjective Comparitive", u"Adjective Superlative",
                          u"Adverb Base Form",    u"Adverb Comparitive",    u"Adverb Superlative"};
    const struct {
        std::u16string partOfSpeech;
        Names names;
    } cases[] = {
        {u"Noun", {u"Singular", u"Plural"}},
        {u"ProperNoun", {u"Singular", u"Plural"}},
        {u"SahenNoun",
         {u"Singular", u"Plural", u"Infinitive", u"Past", u"Past Participle", u"3rd Person", u"Present Participle"}},
        {u"Verb", {u"Infinitive", u"Past", u"Past Participle", u"3rd Person", u"Present Participle"}},
        {u"verb", {u"Base Form"}},
        {u"Adjective", adjective},
        {u"Nominal Adjective", adjective},
        {u"Adverb", {u"Adverb Base Form", u"Adverb Comparitive", u"Adverb Superlative"}},
        {u"Determiner", {u"Adjective Base Form", u"Adjective Comparitive", u"Adjective Superlative"}},
        {u"Unknown", {u"Base Form"}},
        {u"Article", {u"Base Form"}},
        {u"", {u"Base Form"}},
    };
    for (const auto& c : cases) {
        VARIANT names;
        ASSERT_EQ(schema->get_TranslationInflectionNames(Arg(c.partOfSpeech), &names), S_OK);
        EXPECT_EQ(TextsOf(names), c.names) << std::string(c.partOfSpeech.begin(), c.partOfSpeech.end());
    }
    VARIANT names;
    // A null part of speech is accepted and gets the same fallback as an unknown or empty one.
    ASSERT_EQ(schema->get_TranslationInflectionNames(nullptr, &names), S_OK);
    EXPECT_EQ(TextsOf(names), Names{u"Base Form"});
    // The source side gives only Base Form even for Verb, which has five forms on the translation
    // side.
    ASSERT_EQ(schema->get_SourceInflectionNames(Arg(u"Verb"), &names), S_OK);
    EXPECT_EQ(TextsOf(names), Names{u"Base Form"});
    // The expected answer is a list holding one empty text, not an empty list; the semantic atoms
    // below answer in the same way.
    ASSERT_EQ(schema->get_SemanticSlotNames(Arg(u"Noun"), &names), S_OK);
    EXPECT_EQ(TextsOf(names), Names{u""});
    ASSERT_EQ(schema->get_SemanticAtomNames(&names), S_OK);
    EXPECT_EQ(TextsOf(names), Names{u""});
    LONG shown = 0;
    EXPECT_EQ(schema->get_SourceInflectionNamePreferredShown(Arg(u"anything"), &shown), S_OK);
    EXPECT_EQ(shown, 1);
    // Reset so that the 1 expected below must come from the second call and is not left over from
    // the first.
    shown = 0;
    EXPECT_EQ(schema->get_TranslationInflectionNamePreferredShown(nullptr, &shown), S_OK);
    EXPECT_EQ(shown, 1);
    BSTR language = nullptr;
    ASSERT_EQ(schema->get_SourceLanguage(&language), S_OK);
    EXPECT_EQ(testing::TextOf(language), u"Japanese");
    ASSERT_EQ(schema->get_TranslationLanguage(&language), S_OK);
    EXPECT_EQ(testing::TextOf(language), u"English");
}

TEST_F(ManagerTest, OnlyUserDictionariesAreModifiableAndNoFileHasASize)
{
    const auto info = FaceOf<IDictionaryBrowsing_DictionaryInfo>();
    // absent.user is not among the preferences yet counts as modifiable, so the answer does not
    // depend on the dictionary being listed. main.sys is listed and still is not modifiable.
    const struct {
        std::u16string name;
        LONG modifiable;
    } cases[] = {{u"main.sys", 0}, {u"mine.user", 1}, {u"absent.user", 1}, {u"", 0}, {u"other.tech", 0}};
    for (const auto& c : cases) {
        // The presets -1 and 7 are values no row expects, so a getter that answers S_OK without
        // writing its result is caught.
        LONG modifiable = -1;
        UINT size = 7;
        EXPECT_EQ(info->get_Modifiable(Arg(c.name), &modifiable), S_OK);
        EXPECT_EQ(modifiable, c.modifiable);
        EXPECT_EQ(info->get_FileSize(Arg(c.name), &size), S_OK);
        EXPECT_EQ(size, 0u);
    }
    BSTR progID = nullptr;
    ASSERT_EQ(FaceOf<IDictionaryBrowsing_EntryDetailsView>()->get_EditorProgID(&progID), S_OK);
    // COM treats a null BSTR as an empty string, so the text comparison alone might not tell them
    // apart; this check demands an allocated empty string.
    EXPECT_NE(progID, nullptr);
    EXPECT_EQ(testing::TextOf(progID), u"");
}

TEST_F(ManagerTest, KeepsEachWatcherOnceAndRemovesAnAbsentOneQuietly)
{
    auto watchers = FaceOf<IDictionaryBrowsing_DictionaryWatcher>();
    auto watcher = Watcher::Create();
    auto other = Watcher::Create();
    // The baseline serves both watchers, as they are created alike and each is held by one pointer
    // at this stage.
    const ULONG alone = watcher->References();
    EXPECT_EQ(watchers->AddDictionaryWatcher(watcher.Get()), S_OK);
    EXPECT_EQ(watchers->AddDictionaryWatcher(watcher.Get()), S_OK);
    // Two registrations add just one reference, so a single removal is enough to bring the count
    // back; removing once more still answers S_OK.
    EXPECT_EQ(watcher->References(), alone + 1);
    EXPECT_EQ(watchers->RemoveDictionaryWatcher(other.Get()), S_OK);
    EXPECT_EQ(watchers->RemoveDictionaryWatcher(watcher.Get()), S_OK);
    EXPECT_EQ(watcher->References(), alone);
    EXPECT_EQ(watchers->RemoveDictionaryWatcher(watcher.Get()), S_OK);
    EXPECT_EQ(watchers->AddDictionaryWatcher(other.Get()), S_OK);
    // Both pointers keep the manager alive, so both must go before it is destroyed. The other
    // watcher is still registered then, and its count returning to the baseline shows that the
    // manager releases its remaining watchers.
    watchers = nullptr;
    manager_ = nullptr;
    EXPECT_EQ(other->References(), alone);
}

TEST_F(ManagerTest, HoldsTheServerWhileItLivesAndRefusesNullFinderArguments)
{
    // The starting count already includes the fixture's manager. A second manager therefore gives
    // before + 1, and releasing both ends at before - 1.
    const LONG before = server::ServerLockCount();
    com::ComPtr<IDispatch> second;
    ASSERT_EQ(CreateDictionaryBrowsingManager(Dispatch(), second.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(server::ServerLockCount(), before + 1);
    second = nullptr;
    manager_ = nullptr;
    EXPECT_EQ(server::ServerLockCount(), before - 1);
    // A null preferences object and a null place for the result are both refused with
    // E_INVALIDARG.
    EXPECT_EQ(CreateDictionaryBrowsingManager(nullptr, second.ReleaseAndGetAddressOf()), E_INVALIDARG);
    EXPECT_EQ(CreateDictionaryBrowsingManager(Dispatch(), nullptr), E_INVALIDARG);
}

} // namespace
} // namespace jaen
