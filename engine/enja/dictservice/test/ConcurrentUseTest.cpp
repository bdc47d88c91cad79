// A translation that reads a user dictionary while the browsing service changes it: both
// go through one shared file object at the same time. Run under the thread sanitizer too.
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace enja {
namespace {

using test::Noun;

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
        std::vector<std::u16string> words = test::Headwords(all.Get());
        EXPECT_EQ(words.front(), u"apple");
        ++readings;
    }
    writer.join();
    LONG count = 0;
    browsing->get_NumberOfEntries(&count);
    EXPECT_EQ(count, 3 + kRounds / 2);
}

} // namespace
} // namespace enja
