/*
 * Follows one user dictionary entry from storage to a look-up result and checks that the result
 * can be read but not changed. The fixture writes a single verb into a user dictionary, and a
 * helper looks it up through a new manager and waits for the callback to deliver it. The test
 * reads the result through its user entry interface, tries every put, and then edits a clone to
 * show that the stored entry stays as it was.
 */
#include "engine/enja/dictservice/UDEntryRef.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"
#include "engine/enja/dictservice/browsing/test/BrowsingTestSupport.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using namespace enja::testing;

// A user dictionary holding one transitive verb, looked up through a manager.
class UDResultEntryTest : public TemporaryDictionaryFolders {
protected:
    // EXPECT is used here because gtest's ASSERT macros return from the function, which a
    // constructor does not allow.
    UDResultEntryTest()
    {
        InstallEngineRules();
        const auto path = User("USER", "Words.WQUEJ");
        std::filesystem::create_directories(path.parent_path());
        file = OpenSharedUDFile(path, 0);
        UDEntryInOSS_EX verb = test::MakeEntry(kUDVerb, 1, {u"paint", u"painted", u"painted", u"paints", u"painting"},
                                               "塗る");
        // Element 0 of the semantic slots is read back under the name 1, while the postposition
        // keeps its index 0.
        verb.semanticSlot[0] = u"animate";
        verb.postposition[0] = u"を";
        com::ComPtr<IUDFile> entries;
        file->QueryInterface(IID_IUDFile, entries.ReleaseAndGetVoidAddress());
        com::ComPtr<IUDEntryBidirectionalIterator> position;
        EXPECT_EQ(entries->AddEntry(test::Group(verb).Get(), position.ReleaseAndGetAddressOf()), S_OK);
    }

    // Results arrive through the callback, so the list is read only after the end has been
    // signalled, and under the callback's lock. The preferences also list the main dictionary, so
    // expecting exactly one item means that it adds no match for paint.
    com::ComPtr<IDispatch> LookUpPaint()
    {
        com::ComPtr<IDispatch> made;
        EXPECT_EQ(CreateDictionaryBrowsingManager(Dispatch(preferences), made.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IDictionaryBrowsing_Lookup> manager;
        made->QueryInterface(IID_IDictionaryBrowsing_Lookup, manager.ReleaseAndGetVoidAddress());
        com::ComPtr<RecordingCallback> callback = RecordingCallback::Create();
        EXPECT_EQ(manager->Lookup(com::Bstr(u"paint").Get(), com::Bstr(u"SourceText").Get(),
                                  com::Bstr(u"ExactMatch").Get(), com::Bstr(u"AnyPOS").Get(), callback.Get()),
                  S_OK);
        EXPECT_TRUE(callback->WaitForEnd());
        std::lock_guard hold(callback->lock);
        EXPECT_EQ(callback->items.size(), 1u);
        // Null for an empty list lets the test stop at its own check instead of reading an element
        // that is not there.
        return callback->items.empty() ? nullptr : callback->items[0];
    }

    // Held as a member, so the shared file object stays open for the whole test.
    com::ComPtr<IDispatch> file;
    com::ComPtr<TranslationPreferences> preferences = PreferencesNaming({u"Words.WQUEJ", kMain});
};

TEST_F(UDResultEntryTest, AUserDictionaryResultShowsItsStoredEntryAndRefusesEveryPut)
{
    const com::ComPtr<IDispatch> item = LookUpPaint();
    ASSERT_NE(item, nullptr);
    const DictionaryLookupResultEntry_UDEntryRef result(item.Get());
    ASSERT_TRUE(result.IsEntry());
    EXPECT_EQ(result.SourcePartOfSpeech(), u"Verb");
    EXPECT_EQ(result.SourceSubPartOfSpeech(), u"Transitive");
    EXPECT_EQ(result.SourceInflection(u"Past"), u"painted");
    EXPECT_EQ(result.TranslationInflection(u"Verb Base Form"), u"塗る");
    // Other Japanese inflections are the engine's conjugations, as the result entry gives them.
    com::Variant conjugated;
    // This interface gives a list of forms, whereas the user entry wrapper gives a single string;
    // the two have to agree on the one form expected.
    ASSERT_EQ(EntryOf(item.Get())->get_TranslationInflection(com::Bstr(u"Past").Get(), conjugated.ReleaseAndGetAddressOf()),
              S_OK);
    std::vector<std::u16string> forms;
    ASSERT_EQ(com::ReadVariantArray(*conjugated.Get(), &forms), S_OK);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(result.TranslationInflection(u"Past"), forms[0]);
    EXPECT_EQ(forms[0], u"塗った");
    EXPECT_EQ(result.TranslationInflection(u"Verb TE Form"), u"塗って");
    EXPECT_EQ(result.SemanticSlot(u"1"), std::vector<std::u16string>{u"animate"});
    EXPECT_EQ(result.Postposition(0), u"を");

    com::ComPtr<IDictionaryLookupResultEntry_UDEntry_EJ> entry;
    ASSERT_EQ(item->QueryInterface(IID_IDictionaryLookupResultEntry_UDEntry_EJ, entry.ReleaseAndGetVoidAddress()),
              S_OK);
    // One text serves as name and value alike. It need not be valid, since each put is expected to
    // fail whatever it is given.
    const com::Bstr text(u"Unknown");
    com::Variant atoms;
    const HRESULT puts[] = {
        entry->put_SourcePartOfSpeech(text.Get()),
        entry->put_SourceSubPartOfSpeech(text.Get()),
        entry->put_SourceInflection(text.Get(), text.Get()),
        entry->put_SourceInflectionPattern(text.Get()),
        entry->put_SourceGender(text.Get()),
        entry->put_SourceDialect(text.Get()),
        entry->put_TranslationPartOfSpeech(text.Get()),
        entry->put_TranslationSubPartOfSpeech(text.Get()),
        entry->put_TranslationInflection(text.Get(), text.Get()),
        entry->put_TranslationInflectionPattern(text.Get()),
        entry->put_TranslationGender(text.Get()),
        entry->put_TranslationDialect(text.Get()),
        entry->put_SemanticSlot(text.Get(), *atoms.Get()),
        entry->put_MiscelaneousAttribute(text.Get(), text.Get()),
        entry->put_PreferredPOS(1),
        entry->put_Postposition(0, text.Get()),
    };
    // The number printed is the position in the list above, counted from 0: put 14 is
    // put_PreferredPOS.
    for (std::size_t i = 0; i < std::size(puts); ++i)
        EXPECT_EQ(puts[i], E_FAIL) << "put " << i;
    // Read again after the refused puts, to show that they left the entry alone.
    EXPECT_EQ(result.SourcePartOfSpeech(), u"Verb");

    com::ComPtr<IDispatch> cloned;
    ASSERT_EQ(entry->Clone(cloned.ReleaseAndGetAddressOf()), S_OK);
    const DictionaryLookupResultEntry_UDEntryRef clone(cloned.Get());
    // A clone accepts changes where the result refuses them. Only its past form is replaced; the
    // other forms read below still have to match the stored verb.
    clone.SetSourceInflection(u"Past", u"repainted");
    EXPECT_EQ(clone.SourceInflection(u"Past"), u"repainted");
    EXPECT_EQ(clone.SourceInflection(u"Infinitive"), u"paint");
    EXPECT_EQ(clone.TranslationInflection(u"Verb Base Form"), u"塗る");
    EXPECT_EQ(clone.TranslationInflection(u"Past"), u"塗った") << "the clone takes the conjugations";
    EXPECT_EQ(clone.Postposition(0), u"を");
    // The clone shares nothing that its edit could reach: the original still gives its own past
    // form.
    EXPECT_EQ(result.SourceInflection(u"Past"), u"painted");

    // The result entry's own face still reads the dictionary.
    com::Bstr name;
    ASSERT_EQ(EntryOf(item.Get())->get_dictionaryName(name.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(name, u"Words.WQUEJ");
}

} // namespace
} // namespace enja
