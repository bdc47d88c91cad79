/*
 * Checks LoadImportedStyle against real compound files written to a temporary folder, both ones
 * that load and ones that must be refused. The fixture supplies a style map whose only entry,
 * under the empty name, is the default style. The tests look at the returned preferences and also
 * at that default, which loading must not alter.
 */
#include "styles/ImportedStyle.h"

#include "client/engine/test/TestEngineObjects.h"
#include "common/services/test/TestPreferences.h"
#include "platform/base/test/TempFolder.h"
#include "platform/storage/CompoundFile.h"

#include <gtest/gtest.h>

namespace styles {
namespace {

using client::testing::TestPreferences;

class Imported : public ::testing::Test {
protected:
    Imported()
    {
        // The body runs after the member initialisers, so base already exists although it is
        // declared further down. Its single value lets a test notice anything written into the
        // default style.
        base->offersStorage = true;
        base->values = {{u"Register", u"plain"}};
        styles.emplace("", StyleEntry{"", client::testing::AsDispatch(base)});
    }

    // An exported style file holding the values.
    std::filesystem::path Write(std::map<std::u16string, std::u16string> values)
    {
        // Saves through a preferences object of its own, so base stays untouched. Each call
        // replaces the same file. The storage is opened for exclusive use and released on return,
        // before the caller loads the path.
        const com::ComPtr<TestPreferences> exported = TestPreferences::Create();
        exported->values = std::move(values);
        const std::filesystem::path path = folder / "style.WQPEJ";
        const com::ComPtr<IStorage> storage =
            storage::CreateCompoundFile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
        EXPECT_EQ(exported->Save(storage.Get(), FALSE), S_OK);
        EXPECT_EQ(storage->Commit(0), S_OK);
        return path;
    }

    TempFolder folder;
    com::ComPtr<TestPreferences> base = TestPreferences::Create();
    StyleMap styles;
};

TEST_F(Imported, TheExportEntriesAreReadAndTakenOut)
{
    struct Case {
        std::map<std::u16string, std::u16string> values;
        int language;
        std::string shownName;
        std::time_t time;
    };
    // A stored name is shown as it is, while an empty or absent one gives a default name in the
    // language asked for. A time that is no number, such as "soon", reads as 0, as does a missing
    // one.
    const Case cases[] = {
        {{{u"Style UI Name", u"Legal"}, {u"Style Save Time", u"1112324096"}}, 0, "Legal", 1112324096},
        {{{u"Style UI Name", u""}, {u"Style Save Time", u"soon"}}, 0, "Default", 0},
        {{}, 1, "\x95\x57\x8f\x80\x90\xdd\x92\xe8", 0},
    };
    for (const Case& c : cases) {
        std::map<std::u16string, std::u16string> values = c.values;
        // An ordinary value added to each case shows that only the two export entries are removed.
        values[u"Dictionary_0"] = u"Mine.user";
        const ImportedStyle imported = LoadImportedStyle(styles, Write(values), c.language);
        ASSERT_TRUE(imported.preferences);
        EXPECT_EQ(imported.shownName, c.shownName);
        EXPECT_EQ(imported.exportTime, c.time);
        com::ComPtr<TestPreferences> loaded;
        ASSERT_EQ(imported.preferences->QueryInterface(IID_ITranslationPreferences2, loaded.ReleaseAndGetVoidAddress()),
                  S_OK);
        EXPECT_FALSE(loaded->values.contains(u"Style UI Name"));
        EXPECT_FALSE(loaded->values.contains(u"Style Save Time"));
        EXPECT_EQ(loaded->values.at(u"Dictionary_0"), u"Mine.user");
        EXPECT_EQ(base->values.size(), 1u) << "the default style is left as it was";
    }
}

TEST_F(Imported, AFileThatDoesNotLoadGivesNoStyleAndTheRefusal)
{
    WriteWholeFile(folder / "damaged.WQPEJ", "no compound file");
    WriteWholeFile(folder / "empty.WQPEJ", "");
    std::filesystem::create_directories(folder / "folder.WQPEJ");
    {
        // This file is a valid compound file but holds only an unrelated stream, so the refusal
        // has to come from loading the preferences and not from opening the storage.
        const com::ComPtr<IStorage> storage = storage::CreateCompoundFile(
            folder / "without.WQPEJ", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
        com::ComPtr<IStream> other;
        ASSERT_EQ(storage->CreateStream(u"OTHER", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                        other.ReleaseAndGetAddressOf()),
                  S_OK);
        // The stream is released before its storage is committed.
        other.Reset();
        ASSERT_EQ(storage->Commit(0), S_OK);
    }
    // The last name is never created, which covers a path that does not exist. Each file is tried
    // in both languages, as the refusal's text depends on the language.
    for (const char* name : {"damaged.WQPEJ", "empty.WQPEJ", "folder.WQPEJ", "without.WQPEJ", "missing.WQPEJ"}) {
        for (int language : {0, 1}) {
            const ImportedStyle imported = LoadImportedStyle(styles, folder / name, language);
            EXPECT_FALSE(imported.preferences) << name;
            EXPECT_EQ(imported.refusal, language == 0 ? u"The translation style file cannot be read."
                                                      : u"翻訳スタイルファイルを読み込めません。")
                << name;
        }
    }
}

} // namespace
} // namespace styles
