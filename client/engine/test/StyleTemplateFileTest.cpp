/*
 * Writes style files as compound files and loads them over a base set of preferences. The checks
 * cover which dictionaries survive, that the base stays unchanged and that links are followed.
 */
#include "client/engine/StyleTemplateFile.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/test/TestPreferences.h"
#include "platform/base/test/TempFolder.h"
#include "platform/storage/CompoundFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client {
namespace {

using testing::TestPreferences;

// Stores the text, lines of name=value, in a stream called CONTENTS. A failed ASSERT leaves only
// this helper, so the calling test would go on.
void WriteStyleFile(const std::filesystem::path& path, std::string_view contents)
{
    com::ComPtr<IStorage> storage =
        storage::CreateCompoundFile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
    ASSERT_TRUE(storage);
    com::ComPtr<IStream> written;
    ASSERT_EQ(storage->CreateStream(u"CONTENTS", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                    written.ReleaseAndGetAddressOf()),
              S_OK);
    ULONG count = 0;
    ASSERT_EQ(written->Write(contents.data(), static_cast<ULONG>(contents.size()), &count), S_OK);
    // The stream is released before the storage is committed and closed.
    written.Reset();
    ASSERT_EQ(storage->Commit(0), S_OK);
}

TEST(StyleTemplateFile, RefusedDictionariesAreDroppedOnlyWhenAsked)
{
    TempFolder folder;
    // Slot 1 names a dictionary the base will refuse, and slot 3 is empty; an empty slot must not
    // show up in the list.
    WriteStyleFile(folder / "Legal.wqpej", "Register=polite\nDictionary_0=a.user\nDictionary_1=elsewhere.user\n"
                                           "Dictionary_2=b.user\nDictionary_3=\n");
    const com::ComPtr<TestPreferences> base = TestPreferences::Create();
    base->values = {{u"Register", u"plain"}, {u"Dictionary_0", u""}};
    base->offersStorage = true;
    base->refusedDictionaries = {u"elsewhere.user"};
    IDispatch* dispatch = static_cast<ITranslationPreferences2*>(base.Get());

    // With true the refused entry is dropped and the rest keep their order: a, elsewhere, b
    // becomes a, b.
    const com::ComPtr<IDispatch> fixed = LoadStylePreferencesFromFile(folder / "Legal.wqpej", dispatch, true);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(ITranslationPreferences2Helper(fixed.Get()).GetPreference(u"Register"), u"polite");
    EXPECT_EQ(ITranslationPreferences2Helper(fixed.Get()).GetDictionaries(),
              (std::vector<std::u16string>{u"a.user", u"b.user"}));

    // With false the refused name is kept in its place, giving all three.
    const com::ComPtr<IDispatch> asStored = LoadStylePreferencesFromFile(folder / "Legal.wqpej", dispatch, false);
    ASSERT_TRUE(asStored);
    EXPECT_EQ(ITranslationPreferences2Helper(asStored.Get()).GetDictionaries(),
              (std::vector<std::u16string>{u"a.user", u"elsewhere.user", u"b.user"}));

    // Loading must work on preferences of its own: the base still has its plain register and empty
    // first slot after both loads.
    EXPECT_EQ(base->values, (std::map<std::u16string, std::u16string>{{u"Register", u"plain"}, {u"Dictionary_0", u""}}));
    // Without base preferences there is nothing to load onto, and the result is null even though
    // the file exists.
    EXPECT_FALSE(LoadStylePreferencesFromFile(folder / "Legal.wqpej", nullptr, true));
}

TEST(StyleTemplateFile, ALinkToAStyleFileIsFollowed)
{
    TempFolder folder;
    WriteStyleFile(folder / "Legal.wqpej", "Register=polite\n");
    std::filesystem::create_symlink(folder / "Legal.wqpej", folder / "Link.wqpej");
    // This link has the style file's extension but leads to a folder, so following it must end in
    // a null result, not in a loaded style.
    std::filesystem::create_directory_symlink(folder.Path(), folder / "Folder.wqpej");
    const com::ComPtr<TestPreferences> base = TestPreferences::Create();
    base->offersStorage = true;
    IDispatch* dispatch = static_cast<ITranslationPreferences2*>(base.Get());
    const com::ComPtr<IDispatch> loaded = LoadStylePreferencesFromFile(folder / "Link.wqpej", dispatch, true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ITranslationPreferences2Helper(loaded.Get()).GetPreference(u"Register"), u"polite");
    EXPECT_FALSE(LoadStylePreferencesFromFile(folder / "Folder.wqpej", dispatch, true));
}

} // namespace
} // namespace client
