// A look-up, an update and an import of one user dictionary at once, over the real library:
// the import, paused inside its progress call, holds the dictionary's update lock but not
// the engine lock, so the look-up completes meanwhile, the update waits its turn, and the
// dictionary ends with every entry of all three. The steps are ordered by events only.
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"

#include "engine/jaen/dictservice/CollectingLookupCallback.h"
#include "engine/jaen/dictservice/test/BrowsingTestSupport.h"
#include "engine/jaen/dictservice/test/ExchangeTestSupport.h"
#include "engine/jaen/dictservice/test/RealLibraryFixture.h"
#include "platform/base/Event.h"
#include "platform/base/Thread.h"

#include <algorithm>
#include <atomic>

namespace jaen {
namespace {

using testing::Arg;

constexpr const char16_t* kOne = u"file:///ONE.WQUJE";
constexpr DWORD kPatience = 60000; // a bound on waits that only a broken service reaches

// A progress object whose first notification tells the test and waits for its leave.
class PausingProgress final : public com::ComObject<PausingProgress, ISimpleTranslationProgress> {
public:
    HRESULT get_NotificationFrequency(float* value) override
    {
        *value = 0;
        return S_OK;
    }
    HRESULT NoteBytesProcessed(int count) override
    {
        // Only the first notification pauses; later ones return at once, so a single resume lets
        // the import run to its end.
        if (count != 1)
            return S_OK;
        // The test must hear of the pause before this thread blocks. In the reverse order each
        // side would wait for the other until the time limit.
        paused.Set();
        return resume.Wait(kPatience) ? S_OK : E_FAIL;
    }
    HRESULT Done(LONG) override { return S_OK; }

    // Manual reset keeps an event signalled once set, so it does not matter whether the waiting
    // side arrives before or after the signal.
    base::Event paused{base::Event::ResetMode::Manual};
    base::Event resume{base::Event::ResetMode::Manual};
};

// One entry in the exchange format, with a fixed translation. The headword is inserted as it
// stands, so it must not contain characters that have a meaning in XML.
std::u16string Noun(const std::u16string& headword)
{
    return u"<Entry><Language Name=\"Japanese\"><POS Name=\"Noun\"><Inflections><Base-Form>" + headword +
           u"</Base-Form></Inflections></POS></Language><Language Name=\"English\"><POS Name=\"noun\"><Inflections>"
           u"<Base-Form>fruit</Base-Form></Inflections></POS></Language></Entry>";
}

class ExchangeConcurrencyTest : public testing::RealLibraryFixture {
protected:
    ExchangeConcurrencyTest()
    {
        Fill(kOne, {u"あめ", u"いぬ"});
        EXPECT_EQ(CreateDictionaryBrowsingManager(PreferencesNaming({kOne}).Get(), manager_.ReleaseAndGetAddressOf()),
                  S_OK);
    }

    // Walks the whole dictionary with an empty search text and returns the headwords sorted, so
    // that comparisons do not depend on the order in which the library delivers them. The entries
    // are read only after the callback has signalled that the look-up is done.
    std::vector<std::u16string> Headwords()
    {
        com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
        EXPECT_EQ(manager_.As(&lookup), S_OK);
        auto found = DictionaryBrowserLookupResultCallback::Create();
        EXPECT_EQ(lookup->Lookup(Arg(u""), Arg(u"SourceText"), Arg(u"AllEntries"), Arg(u"AnyPOS"), found.Get()), S_OK);
        EXPECT_TRUE(found->Done().Wait(kPatience));
        std::vector<std::u16string> headwords;
        for (const auto& entry : found->Entries()) {
            com::ComPtr<IDictionaryLookupResultEntry> face;
            EXPECT_EQ(entry.As(&face), S_OK);
            com::Variant forms;
            EXPECT_EQ(face->get_SourceInflection(Arg(u"Base Form"), forms.ReleaseAndGetAddressOf()), S_OK);
            headwords.push_back(testing::TextsOf(*forms.Get()).at(0));
        }
        std::sort(headwords.begin(), headwords.end());
        return headwords;
    }

    // Fills a new entry through two of its interfaces, since the part of speech and headword are
    // set on the editing face and the translation text on the library face. The caller still has
    // to hand the result to UpdateEntry.
    com::ComPtr<IDispatch> NewNoun(std::u16string_view headword)
    {
        com::ComPtr<IDictionaryBrowsing_UDEditing> editing;
        EXPECT_EQ(manager_.As(&editing), S_OK);
        com::ComPtr<IDispatch> created;
        EXPECT_EQ(editing->NewEntry(created.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IDictionaryLookupResultEntry_UDEntry> entry;
        EXPECT_EQ(created.As(&entry), S_OK);
        com::ComPtr<IRerurivDictionaryLookupResultEntry> library;
        EXPECT_EQ(created.As(&library), S_OK);
        EXPECT_EQ(entry->put_SourcePartOfSpeech(Arg(u"Noun")), S_OK);
        EXPECT_EQ(entry->put_SourceInflection(Arg(u"Base Form"), Arg(headword)), S_OK);
        EXPECT_EQ(library->put_TranslationTranslation(0, Arg(u"fish")), S_OK);
        return created;
    }

    com::ComPtr<IDispatch> manager_;
};

TEST_F(ExchangeConcurrencyTest, ALookUpAndAnUpdateDuringAnImportLoseNothing)
{
    const auto progress = PausingProgress::Create();
    const auto errors = testing::KeptReports::Create();
    const std::u16string text =
        u"<DictEntryExportData version=\"1.1\">" + Noun(u"かき") + Noun(u"くり") + Noun(u"なし") + u"</DictEntryExportData>";
    com::ComPtr<IDictionaryBrowsing_ExportImport> exchange;
    ASSERT_EQ(manager_.As(&exchange), S_OK);
    // Starts as E_PENDING so that a thread which never made its call cannot pass for a successful
    // one. It is atomic because the importer writes it while the test thread holds it too.
    std::atomic<HRESULT> imported = E_PENDING;
    base::Thread importer([&] {
        imported = exchange->Import(Arg(kOne), Arg(text), progress.Get(), errors.Get());
        return DWORD{0};
    });
    importer.Resume();
    // From here on the importer is known to be inside its first progress call, and it stays there
    // until resume is set.
    ASSERT_TRUE(progress->paused.Wait(kPatience));

    // The import holds no engine lock while it waits: a walk of the dictionary completes.
    const std::vector<std::u16string> during = Headwords();
    const std::vector<std::u16string> before{u"あめ", u"いぬ"};
    // Asks only that the old entries are present, not that they are the only ones, because the
    // look-up may or may not already see what the import has read so far.
    EXPECT_TRUE(std::includes(during.begin(), during.end(), before.begin(), before.end()));

    com::ComPtr<IDictionaryBrowsing_UDEditing> editing;
    ASSERT_EQ(manager_.As(&editing), S_OK);
    const com::ComPtr<IDispatch> added = NewNoun(u"さけ");
    // Set just before UpdateEntry is called, so it proves that the updater is running, not that it
    // has reached the lock. The final checks therefore have to hold in either case.
    base::Event updateStarting{base::Event::ResetMode::Manual};
    std::atomic<HRESULT> updated = E_PENDING;
    base::Thread updater([&] {
        updateStarting.Set();
        updated = editing->UpdateEntry(Arg(kOne), nullptr, added.Get(), errors.Get());
        return DWORD{0};
    });
    updater.Resume();
    ASSERT_TRUE(updateStarting.Wait(kPatience));
    // Has to come before the joins. Otherwise the importer would sit in its wait until the limit,
    // and the progress call would then fail with E_FAIL.
    progress->resume.Set();
    ASSERT_TRUE(importer.Join(kPatience));
    ASSERT_TRUE(updater.Join(kPatience));

    EXPECT_EQ(imported.load(), S_OK);
    EXPECT_EQ(updated.load(), S_OK);
    EXPECT_TRUE(errors->Reports().empty());
    // Two entries from the fixture, three from the import and one from the update make six. A lost
    // write from either thread would leave a gap here.
    EXPECT_EQ(Headwords(), (std::vector<std::u16string>{u"あめ", u"いぬ", u"かき", u"くり", u"さけ", u"なし"}));
}

} // namespace
} // namespace jaen
