// A translation that reads a user dictionary while the browsing service changes it: both
// go through one shared file object at the same time. Run under the thread sanitizer too.
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace enja {
namespace {

using test::Noun;

// The headwords from the iterator's position on, for as long as it moves: another thread
// may take away the entry it stands on between two moves, when the iterator reports
// DISP_E_BADINDEX at the end instead of an entry.
std::vector<std::u16string> WalkWhileChanging(IUDEntryIterator* iterator)
{
    std::vector<std::u16string> words;
    for (;;) {
        com::ComPtr<IUDEntryGroup> entry;
        HRESULT hr = iterator->get_Current(entry.ReleaseAndGetAddressOf());
        if (hr == DISP_E_BADINDEX)
            return words;
        EXPECT_EQ(hr, S_OK);
        if (hr != S_OK)
            return words;
        words.push_back(test::Headword(entry.Get()));
        hr = iterator->Next();
        if (hr == DISP_E_BADINDEX)
            return words;
        EXPECT_EQ(hr, S_OK);
    }
}

template <class Interface>
com::ComPtr<Interface> As(const com::ComPtr<IDispatch>& object, REFIID iid)
{
    com::ComPtr<Interface> result;
    EXPECT_EQ(object->QueryInterface(iid, result.ReleaseAndGetVoidAddress()), S_OK);
    return result;
}

TEST(ConcurrentUse, TranslationReaderAndBrowsingWriter)
{
    TempFolder folder;
    com::ComPtr<IDispatch> file = OpenSharedUDFile(folder / "shared.WQUEJ", 0);
    auto browsing = As<IUDFile>(file, IID_IUDFile);
    for (const char16_t* word : {u"apple", u"cherry", u"lemon"})
        ASSERT_EQ(browsing->AddEntry(test::Group(Noun(word)).Get(), nullptr), S_OK);

    constexpr int kRounds = 150;
    std::atomic<bool> writing = true;
    std::thread writer([&] {
        for (int i = 0; i < kRounds; ++i) {
            std::u16string word = u"word" + std::u16string(1, char16_t(u'a' + i % 26)) + std::u16string(1, char16_t(u'a' + i / 26));
            auto entry = test::Group(Noun(word.c_str()));
            EXPECT_EQ(browsing->AddEntry(entry.Get(), nullptr), S_OK);
            if (i % 2 == 0) {
                EXPECT_EQ(browsing->DeleteEntry(entry.Get(), nullptr), S_OK);
            }
        }
        writing = false;
    });

    auto translation = As<IUDFileTranslation>(OpenSharedUDFile(folder / "shared.WQUEJ", 1), IID_IUDFileTranslation);
    int readings = 0;
    while (writing || readings == 0) {
        com::ComPtr<IUDEntryIterator> found;
        VARIANT_BOOL longer = VARIANT_FALSE;
        ASSERT_EQ(translation->FindInitialSubstring(com::Bstr(u"cherry").Get(), found.ReleaseAndGetAddressOf(), &longer),
                  S_OK);
        EXPECT_EQ(test::Headwords(found.Get()), (std::vector<std::u16string>{u"cherry"}));
        // An iterator held across the writer's changes keeps working.
        com::ComPtr<IUDEntryBidirectionalIterator> all;
        ASSERT_EQ(browsing->AllEntries(all.ReleaseAndGetAddressOf()), S_OK);
        std::vector<std::u16string> words = WalkWhileChanging(all.Get());
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.front(), u"apple");
        EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
        ++readings;
    }
    writer.join();
    LONG count = 0;
    browsing->get_NumberOfEntries(&count);
    EXPECT_EQ(count, 3 + kRounds / 2);
}

} // namespace
} // namespace enja
