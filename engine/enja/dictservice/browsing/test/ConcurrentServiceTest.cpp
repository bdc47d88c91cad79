/*
 * Runs whole-dictionary look-ups, paired updates and exports through one browsing manager from
 * three threads and checks that none disturbs another. The fixture stores three nouns in a user
 * dictionary and makes the manager on preferences that name it. Each thread waits on a shared
 * start event, works through the same number of rounds and appends its results to a vector of its
 * own, so the vectors need no lock; the test reads them after joining the threads. The updater
 * takes out in each round what it put in, so the last look-up must find the three nouns again.
 */
#include "engine/enja/dictservice/COM_UDEntryGroup_EJ.h"
#include "engine/enja/dictservice/UDEntryRef.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"
#include "engine/enja/dictservice/browsing/test/BrowsingTestSupport.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace enja {
namespace {

using namespace enja::testing;

// A look-up, updates and exports of one user dictionary from three threads at once: each
// call succeeds, each look-up ends once, and the dictionary ends as the updates left it.
class ConcurrentServiceTest : public TemporaryDictionaryFolders {
protected:
    ConcurrentServiceTest()
    {
        InstallEngineRules();
        // The folder has to exist before the dictionary file is created in it.
        std::filesystem::create_directories(User("USER", "Words.WQUEJ").parent_path());
        const com::ComPtr<IDispatch> file = OpenSharedUDFile(User("USER", "Words.WQUEJ"), 0);
        com::ComPtr<IUDFile> entries;
        file->QueryInterface(IID_IUDFile, entries.ReleaseAndGetVoidAddress());
        for (const char16_t* word : {u"cat", u"dog", u"owl"})
            EXPECT_EQ(entries->AddEntry(test::Group(test::Noun(word)).Get(), nullptr), S_OK);
        EXPECT_EQ(CreateDictionaryBrowsingManager(Dispatch(preferences), manager.ReleaseAndGetAddressOf()), S_OK);
    }

    template <class Interface>
    com::ComPtr<Interface> Face()
    {
        com::ComPtr<Interface> face;
        EXPECT_EQ(manager->QueryInterface(Interface::InterfaceId, face.ReleaseAndGetVoidAddress()), S_OK);
        return face;
    }

    com::ComPtr<RecordingCallback> LookUpAll()
    {
        com::ComPtr<RecordingCallback> callback = RecordingCallback::Create();
        EXPECT_EQ(Face<IDictionaryBrowsing_Lookup>()->Lookup(com::Bstr(u"").Get(), com::Bstr(u"SourceText").Get(),
                                                             com::Bstr(u"AllEntries").Get(),
                                                             com::Bstr(u"AnyPOS").Get(), callback.Get()),
                  S_OK);
        // The results arrive through the callback, so callers may read its items only once the end
        // has been told.
        EXPECT_TRUE(callback->WaitForEnd());
        return callback;
    }

    com::ComPtr<TranslationPreferences> preferences = PreferencesNaming({u"Words.WQUEJ"});
    com::ComPtr<IDispatch> manager;
};

TEST_F(ConcurrentServiceTest, ALookUpAnUpdateAndAnExportRunTogether)
{
    constexpr int kRounds = 20;
    const com::ComPtr<RecordingCallback> first = LookUpAll();
    std::vector<IDispatch*> items;
    // The array below is built from bare pointers; first keeps its references, and so the entries,
    // alive until the test ends.
    for (const auto& item : first->items)
        items.push_back(item.Get());
    com::Variant array;
    ASSERT_EQ(com::MakeVariantArray(std::span<IDispatch* const>(items), array.ReleaseAndGetAddressOf()), S_OK);

    // A manual reset event stays set, so one Set releases all three threads, even one that reaches
    // its Wait late.
    base::Event start{base::Event::ResetMode::Manual};
    std::vector<int> ends;
    std::vector<HRESULT> updates;
    std::vector<HRESULT> exports;
    std::thread lookups([&] {
        start.Wait(60000);
        for (int i = 0; i < kRounds; ++i) {
            const auto callback = LookUpAll();
            std::lock_guard hold(callback->lock);
            ends.push_back(callback->ends);
        }
    });
    std::thread updater([&] {
        const auto editing = Face<IDictionaryBrowsing_UDEditing>();
        com::ComPtr<IDispatch> entry;
        editing->NewEntry(entry.ReleaseAndGetAddressOf());
        const DictionaryLookupResultEntry_UDEntryRef fields(entry.Get());
        fields.SetSourcePartOfSpeech(u"Noun");
        fields.SetSourceInflection(u"Singular", u"hen");
        fields.SetTranslationInflection(u"Noun Base Form", u"鶏");
        const com::Bstr name(u"Words.WQUEJ");
        start.Wait(60000);
        for (int i = 0; i < kRounds; ++i) {
            // Null as the old entry adds hen, and null as the new one deletes it. The delete has
            // to follow in the same round: a second add without it would meet the entry already
            // stored.
            updates.push_back(editing->UpdateEntry(name.Get(), nullptr, entry.Get(), nullptr));
            updates.push_back(editing->UpdateEntry(name.Get(), entry.Get(), nullptr, nullptr));
        }
    });
    std::thread exporter([&] {
        const auto exchange = Face<IDictionaryBrowsing_ExportImport>();
        start.Wait(60000);
        for (int i = 0; i < kRounds; ++i) {
            com::Bstr text;
            exports.push_back(exchange->Export(*array.Get(), nullptr, text.ReleaseAndGetAddressOf()));
        }
    });
    start.Set();
    lookups.join();
    updater.join();
    exporter.join();

    EXPECT_EQ(ends, std::vector<int>(kRounds, 1));
    // Two results a round, an add and a delete, make 40 for 20 rounds.
    EXPECT_EQ(updates, std::vector<HRESULT>(2 * kRounds, S_OK));
    EXPECT_EQ(exports, std::vector<HRESULT>(kRounds, S_OK));
    EXPECT_EQ(LookUpAll()->items.size(), 3u);
}

} // namespace
} // namespace enja
