/*
 * Edits a dictionary of the real library through the manager's editing face and judges the outcome
 * by asking the manager again. A test usually finds a stored entry, clones it, changes the clone
 * and hands both to the update, which takes the old entry as the one to remove and the clone as
 * the one to add. Look-ups then show which entries are left, and the entry count is checked
 * separately from them. The fixture's one manager serves the edits, the look-ups and the counts.
 */
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"

#include "engine/jaen/dictservice/CollectingLookupCallback.h"
#include "engine/jaen/dictservice/test/BrowsingTestSupport.h"
#include "engine/jaen/dictservice/test/KeptErrors.h"
#include "engine/jaen/dictservice/test/RealLibraryFixture.h"
#include "platform/base/Thread.h"
#include "platform/com/Bstr.h"

#include <algorithm>

namespace jaen {
namespace {

using testing::Arg;
using testing::KeptErrors;

constexpr const char16_t* kOne = u"file:///ONE.WQUJE";

class EditingTest : public testing::RealLibraryFixture {
protected:
    EditingTest()
    {
        // The counts in the tests start from these two entries: 2 after a replacement, 1 after a
        // removal, 3 after one addition.
        Fill(kOne, {u"あめ", u"いぬ"});
        preferences_ = PreferencesNaming({kOne});
        EXPECT_EQ(CreateDictionaryBrowsingManager(preferences_.Get(), manager_.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(manager_.As(&editing_), S_OK);
    }

    // The entries an exact look-up of the headword finds in the dictionaries of the manager.
    std::vector<com::ComPtr<IDispatch>> Find(const std::u16string& headword)
    {
        com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
        EXPECT_EQ(manager_.As(&lookup), S_OK);
        auto found = DictionaryBrowserLookupResultCallback::Create();
        EXPECT_EQ(lookup->Lookup(Arg(headword), Arg(u"SourceText"), Arg(u"ExactMatch"), Arg(u"AnyPOS"), found.Get()),
                  S_OK);
        // The entries arrive through the callback, so they are read after its event is signalled.
        // The limit turns a look-up that never ends into a failure instead of a hang.
        EXPECT_TRUE(found->Done().Wait(60000));
        return found->Entries();
    }

    // The one entry of the headword, as the user-dictionary face.
    com::ComPtr<IRerurivDictionaryLookupResultEntry> Only(const std::u16string& headword)
    {
        // None or several entries give null as well as a failed expectation, so callers check for
        // null before they use the result.
        const auto found = Find(headword);
        com::ComPtr<IRerurivDictionaryLookupResultEntry> entry;
        if (found.size() == 1)
            found[0].As(&entry);
        EXPECT_NE(entry, nullptr) << found.size() << " entries";
        return entry;
    }

    static std::u16string Translation(IRerurivDictionaryLookupResultEntry& entry)
    {
        // Index 0 is the first translation, the one the tests also write.
        com::Bstr text;
        EXPECT_EQ(entry.get_TranslationTranslation(0, text.ReleaseAndGetAddressOf()), S_OK);
        return std::u16string(text.View());
    }

    // A copy of the entry, as a new entry to store.
    static com::ComPtr<IDictionaryLookupResultEntry_UDEntry> Copy(IUnknown* entry)
    {
        // Cloning is offered by the user-dictionary face, and the clone comes back as a plain
        // IDispatch that has to be asked for that face again. Changes to the clone leave the
        // original as it was, so the original can still name the stored entry to be removed.
        com::ComPtr<IDictionaryLookupResultEntry_UDEntry> face;
        EXPECT_EQ(entry->QueryInterface(IID_IDictionaryLookupResultEntry_UDEntry, face.ReleaseAndGetVoidAddress()),
                  S_OK);
        com::ComPtr<IDispatch> clone;
        EXPECT_EQ(face->Clone(clone.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IDictionaryLookupResultEntry_UDEntry> copy;
        EXPECT_EQ(clone.As(&copy), S_OK);
        return copy;
    }

    // The number the manager reports for the dictionary, which a test compares with what the
    // look-ups find.
    UINT Count()
    {
        com::ComPtr<IDictionaryBrowsing_DictionaryInfo> info;
        EXPECT_EQ(manager_.As(&info), S_OK);
        UINT count = 0;
        EXPECT_EQ(info->get_NumberOfEntries(Arg(kOne), &count), S_OK);
        return count;
    }

    // A null old entry makes this a pure addition, a null new one a pure removal. The error sink
    // may stay null where a test expects no report.
    HRESULT Update(IUnknown* old, IUnknown* added, IDispatch* errors = nullptr)
    {
        return editing_->UpdateEntry(Arg(kOne), Dispatch(old), Dispatch(added), errors);
    }

    static IDispatch* Dispatch(IUnknown* object)
    {
        // Null has to reach UpdateEntry as null, because that is how a missing old or new entry is
        // expressed.
        if (object == nullptr)
            return nullptr;
        com::ComPtr<IDispatch> dispatch;
        object->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress());
        return dispatch.Get(); // the caller's own reference keeps it
    }

    com::ComPtr<IDispatch> preferences_;
    com::ComPtr<IDispatch> manager_;
    com::ComPtr<IDictionaryBrowsing_UDEditing> editing_;
};

// The extension is compared without regard to letter case, so wquje and WQUJE both pass while
// WQMJE is refused. The letters must follow a dot: a name that is just WQUJE is refused like one
// with no extension. Empty and null names get the same error.
TEST_F(EditingTest, ANewUserDictionaryNeedsTheUserDictionaryExtensionInAnyCase)
{
    const struct {
        const char16_t* name;
        HRESULT result;
    } cases[] = {{u"file:///FRESH.wquje", S_OK}, {u"file:///OTHER.WQUJE", S_OK}, {u"file:///FRESH.WQMJE", E_INVALIDARG},
                 {u"file:///FRESH", E_INVALIDARG},  {u"", E_INVALIDARG},                {u"file:///WQUJE", E_INVALIDARG}};
    for (const auto& c : cases)
        EXPECT_EQ(editing_->CreateNewUserDictionary(Arg(c.name)), c.result) << &c - cases;
    EXPECT_EQ(editing_->CreateNewUserDictionary(nullptr), E_INVALIDARG);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "data" / "JETranslation" / "USER"));
    // Files are counted by stem, so the test does not depend on which extensions the library gives
    // them or on how many files make up one dictionary.
    const auto files = [&](const std::string& base) {
        int count = 0;
        for (const auto& file : std::filesystem::directory_iterator(folder_ / "data" / "JETranslation" / "USER"))
            count += file.path().stem() == base;
        return count;
    };
    EXPECT_GT(files("FRESH"), 0);
    EXPECT_GT(files("OTHER"), 0);
}

TEST_F(EditingTest, NoEntriesChangeNothingAndAnOldEntryAloneIsRemoved)
{
    EXPECT_EQ(Update(nullptr, nullptr), S_OK);
    EXPECT_EQ(Count(), 2u);
    const auto rain = Only(u"あめ");
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(Update(rain.Get(), nullptr), S_OK);
    EXPECT_TRUE(Find(u"あめ").empty());
    // The neighbouring entry must survive, and the count must fall from 2 to 1 with the removal.
    EXPECT_EQ(Find(u"いぬ").size(), 1u);
    EXPECT_EQ(Count(), 1u);
}

TEST_F(EditingTest, AnEditedCopyOfTheSameHeadwordAndPartOfSpeechReplacesTheEntry)
{
    const auto rain = Only(u"あめ");
    ASSERT_NE(rain, nullptr);
    const auto copy = Copy(rain.Get());
    com::ComPtr<IRerurivDictionaryLookupResultEntry> edited;
    ASSERT_EQ(copy.As(&edited), S_OK);
    ASSERT_EQ(edited->put_TranslationTranslation(0, Arg(u"rain")), S_OK);
    EXPECT_EQ(Update(rain.Get(), copy.Get()), S_OK);
    // Had the old entry stayed beside the new one, two would be found here and Only would return
    // null.
    const auto stored = Only(u"あめ");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Translation(*stored), u"rain");
    EXPECT_EQ(Count(), 2u);
}

TEST_F(EditingTest, ADuplicateIsRefusedWithItsMessagesAndTheNextUpdateProceeds)
{
    const auto dog = Only(u"いぬ");
    ASSERT_NE(dog, nullptr);
    const auto copy = Copy(dog.Get());
    // The clone of one entry takes the headword of the other stored entry, with the part of speech
    // unchanged, which makes it a duplicate.
    ASSERT_EQ(copy->put_SourceInflection(Arg(u"Base Form"), Arg(u"あめ")), S_OK);
    auto errors = KeptErrors::Create();
    EXPECT_EQ(Update(dog.Get(), copy.Get(), errors.Get()), E_FAIL);
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_EQ(errors->reports[0].code, 199);
    EXPECT_EQ(errors->reports[0].field, 21);
    EXPECT_EQ(errors->reports[0].english, u"Duplicate Entry.");
    EXPECT_EQ(errors->reports[0].japanese, u"辞書の中にすでに同じエントリが登録されています。");
    // The report must carry the very object that was handed in, so pointers are compared and not
    // contents.
    EXPECT_EQ(errors->reports[0].entry.Get(), Dispatch(copy.Get()));
    EXPECT_EQ(Find(u"あめ").size(), 1u);
    // The refusal has to come before the removal, otherwise the old entry would be lost with
    // nothing in its place.
    EXPECT_EQ(Find(u"いぬ").size(), 1u);

    // The dictionary is free again: another headword replaces the entry.
    ASSERT_EQ(copy->put_SourceInflection(Arg(u"Base Form"), Arg(u"うし")), S_OK);
    EXPECT_EQ(Update(dog.Get(), copy.Get(), errors.Get()), S_OK);
    EXPECT_TRUE(Find(u"いぬ").empty());
    EXPECT_EQ(Find(u"うし").size(), 1u);
    // The same sink was passed again, so a count still at 1 shows that the successful update
    // reported nothing.
    EXPECT_EQ(errors->reports.size(), 1u);
}

TEST_F(EditingTest, AHeadwordDifferingOnlyInLetterCaseIsNoDuplicate)
{
    Add(kOne, {u"PC"});
    const auto pc = Only(u"PC");
    ASSERT_NE(pc, nullptr);
    const auto copy = Copy(pc.Get());
    ASSERT_EQ(copy->put_SourceInflection(Arg(u"Base Form"), Arg(u"pc")), S_OK);
    EXPECT_EQ(Update(nullptr, copy.Get()), S_OK);
    // An exact look-up tells the two spellings apart, so one entry is found for either. The count
    // is the two initial entries plus PC and pc.
    EXPECT_EQ(Find(u"pc").size(), 1u);
    EXPECT_EQ(Find(u"PC").size(), 1u);
    EXPECT_EQ(Count(), 4u);
}

TEST_F(EditingTest, ANewEntryLandsInTheNamedDictionary)
{
    com::ComPtr<IDispatch> made;
    ASSERT_EQ(editing_->NewEntry(made.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDictionaryLookupResultEntry_UDEntry> entry;
    ASSERT_EQ(made.As(&entry), S_OK);
    // Part of speech and headword are set through the user-dictionary face, the translation
    // through the library's face of the same object.
    ASSERT_EQ(entry->put_SourcePartOfSpeech(Arg(u"Noun")), S_OK);
    ASSERT_EQ(entry->put_SourceInflection(Arg(u"Base Form"), Arg(u"ねこ")), S_OK);
    com::ComPtr<IRerurivDictionaryLookupResultEntry> library;
    ASSERT_EQ(made.As(&library), S_OK);
    ASSERT_EQ(library->put_TranslationTranslation(0, Arg(u"cat")), S_OK);
    EXPECT_EQ(Update(nullptr, made.Get()), S_OK);
    const auto cat = Only(u"ねこ");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(Translation(*cat), u"cat");
    com::ComPtr<IDictionaryLookupResultEntry> generic;
    ASSERT_EQ(cat.As(&generic), S_OK);
    com::Bstr dictionary;
    ASSERT_EQ(generic->get_dictionaryName(dictionary.ReleaseAndGetAddressOf()), S_OK);
    // The test never sets a dictionary on the new entry; the name read back is the one UpdateEntry
    // was given.
    EXPECT_EQ(dictionary.View(), kOne);
    EXPECT_EQ(Count(), 3u);
}

TEST_F(EditingTest, AnObjectThatIsNotTheEnginesOwnEntryIsRefusedBeforeAnythingChanges)
{
    const auto rain = Only(u"あめ");
    ASSERT_NE(rain, nullptr);
    auto errors = KeptErrors::Create();
    // Both are live COM objects that are not dictionary entries, so the refusal must rest on what
    // the object is and not on a null check.
    const IUnknown* foreign[] = {errors.Get(), preferences_.Get()};
    for (const IUnknown* object : foreign) {
        IUnknown* other = const_cast<IUnknown*>(object);
        EXPECT_EQ(Update(other, nullptr, errors.Get()), E_INVALIDARG);
        // This call passes a valid old entry beside the foreign one. Its survival, checked below,
        // shows that both arguments are examined before the removal.
        EXPECT_EQ(Update(rain.Get(), other, errors.Get()), E_INVALIDARG);
        EXPECT_EQ(Update(nullptr, other, errors.Get()), E_INVALIDARG);
    }
    EXPECT_TRUE(errors->reports.empty());
    EXPECT_EQ(Find(u"あめ").size(), 1u);
    EXPECT_EQ(Count(), 2u);
}

// Two threads replace four entries apiece through the same manager and dictionary, so the remove
// and add steps of one update can meet those of the other.
TEST_F(EditingTest, TwoClientsReplacingEntriesOfOneDictionaryAtOnceLoseNone)
{
    const std::vector<std::u16string> first{u"かき", u"くり", u"なし", u"もも"};
    const std::vector<std::u16string> second{u"さけ", u"たい", u"ふぐ", u"えび"};
    Add(kOne, first);
    Add(kOne, second);
    const auto replaceAll = [&](const std::vector<std::u16string>& headwords) {
        for (const std::u16string& headword : headwords) {
            const auto entry = Only(headword);
            // Only has already recorded the failure; leaving here keeps Copy from calling through
            // null.
            if (entry == nullptr)
                return;
            const auto copy = Copy(entry.Get());
            com::ComPtr<IRerurivDictionaryLookupResultEntry> edited;
            copy.As(&edited);
            edited->put_TranslationTranslation(0, Arg(u"edited"));
            EXPECT_EQ(Update(entry.Get(), copy.Get()), S_OK);
        }
    };
    base::Thread other([&] {
        replaceAll(second);
        return DWORD{0};
    });
    other.Resume();
    replaceAll(first);
    // The checks must wait for the second thread, whose replacements would otherwise still be
    // changing the dictionary.
    other.Join();
    for (const auto* list : {&first, &second})
        for (const std::u16string& headword : *list) {
            const auto stored = Only(headword);
            ASSERT_NE(stored, nullptr);
            EXPECT_EQ(Translation(*stored), u"edited");
        }
    // Two initial entries plus twice four added ones; a replacement leaves the number unchanged.
    EXPECT_EQ(Count(), 10u);
}

} // namespace
} // namespace jaen
