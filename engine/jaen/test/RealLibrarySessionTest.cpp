// The engine session over the built translation library, loaded from a program folder laid
// out as the staged program has it (DLLs/ and SYS/ beside it).
#include "common/services/test/TestPreferences.h"
#include "engine/framework/DataFolders.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/UserDictionaryImport.h"
#include "engine/jaen/test/LibraryProgramFolder.h"
#include "platform/base/FileError.h"
#include "platform/base/test/TempFolder.h"
#include "platform/text/Conversion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace jaen {
namespace {

using ::testing::HasSubstr;

// Each test gets its own program folder, so dictionaries and memories made in one are not seen by
// the next. The order of the members matters: the reference binds to a member of library_, which
// therefore has to be constructed first.
class RealLibrarySessionTest : public ::testing::Test {
protected:
    jaen::testing::LibraryProgramFolder library_;
    const TempFolder& folder_ = library_.folder;
};

TEST_F(RealLibrarySessionTest, ASessionTranslatesWithTheLibraryFromTheProgramFolder)
{
    // The preferences are created before the session and so are destroyed after it, which holds in
    // every test here.
    auto preferences = client::testing::TestPreferences::Create();
    EngineSession session(static_cast<ITranslationPreferences2*>(preferences.Get()), 0, false);
    std::u16string english;
    std::vector<client::DictSourceEntry> entries;
    session.TranslateSentence(u"子供たちは海で泳いだ。", english, entries);
    EXPECT_THAT(text::ToUtf8(english), HasSubstr("sea"));
    EXPECT_FALSE(entries.empty());
    // The test creates no dictionary itself, so this file shows that the session's start or first
    // translation has set up the user folder.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "data" / "JETranslation" / "USER" / "transac.jud"));
    // The cut comes directly after the mark: the line break and the second sentence are both left
    // out of the result.
    EXPECT_EQ(session.GetFirstSentence(u"猫が鳴いた！\r\n犬も鳴いた。"), u"猫が鳴いた！");
}

TEST_F(RealLibrarySessionTest, DictionariesAndMemoriesAreMadeRenamedAndDeletedWithTheirFiles)
{
    auto preferences = client::testing::TestPreferences::Create();
    EngineSession session(static_cast<ITranslationPreferences2*>(preferences.Get()), 0, false);
    RerurivEngineWrapper& wrapper = session.Wrapper();
    const std::filesystem::path user = folder_ / "data" / "JETranslation" / "USER", memories = user / "tm2_usr";
    // Returns the extensions whose files are absent, joined in the order given. An empty string
    // therefore means that the whole set exists, and ".jud.pri.tem" means that none of the three
    // does. A partly made or partly deleted set shows in the failure message, for example as
    // ".pri".
    const auto exist = [](const std::filesystem::path& folder, const std::string& base,
                          std::initializer_list<const char*> extensions) {
        std::string missing;
        for (const char* extension : extensions)
            if (!std::filesystem::exists(folder / (base + extension)))
                missing += extension;
        return missing;
    };
    // A dictionary can be named by its file URL or by its bare name. Both lead to the same base
    // name: the files checked below are MINE.jud and so on, and the second creation as plain MINE
    // collides with this one.
    wrapper.CreateUserDictionary(u"file:///MINE.WQUJE");
    wrapper.CreateUserDictionary(u"OTHER");
    wrapper.CreateTranslationMemory(u"MEM");
    wrapper.CreateTranslationMemory(u"MEM2");
    EXPECT_EQ(exist(user, "MINE", {".jud", ".pri", ".tem"}), "");
    EXPECT_EQ(exist(memories, "MEM", {".tmd", ".tmd2", ".tmd3", ".tmd4"}), "");
    // Caught by hand instead of with EXPECT_THROW because the error's code is checked too. Without
    // the ADD_FAILURE, a second creation that succeeds would pass unnoticed.
    try {
        wrapper.CreateUserDictionary(u"MINE");
        ADD_FAILURE() << "made twice";
    } catch (const RerurivEngineWrapper::RerurivError& failure) {
        EXPECT_NE(failure.Code(), 0);
    }

    // The new name comes first and the old one second. Here the target OTHER already exists, so
    // the rename is refused with a file error, and MINE has to remain intact for the successful
    // rename to NEW that follows.
    EXPECT_THROW(wrapper.RenameUserDictionary(u"OTHER", u"MINE"), base::FileError);
    EXPECT_THROW(wrapper.RenameTranslationMemory(u"MEM2", u"MEM"), base::FileError);
    wrapper.RenameUserDictionary(u"NEW", u"MINE");
    wrapper.RenameTranslationMemory(u"NEWM", u"MEM");
    EXPECT_EQ(exist(user, "NEW", {".jud", ".pri", ".tem"}), "");
    EXPECT_EQ(exist(user, "MINE", {".jud", ".pri", ".tem"}), ".jud.pri.tem");
    EXPECT_EQ(exist(memories, "NEWM", {".tmd", ".tmd2", ".tmd3", ".tmd4"}), "");
    // OTHER was the target of the refused rename; its files must still be there.
    EXPECT_EQ(exist(user, "OTHER", {".jud", ".pri", ".tem"}), "");

    wrapper.DeleteUserDictionary(u"NEW");
    wrapper.DeleteTranslationMemory(u"NEWM");
    EXPECT_EQ(exist(user, "NEW", {".jud", ".pri", ".tem"}), ".jud.pri.tem");
    EXPECT_EQ(exist(memories, "NEWM", {".tmd", ".tmd2", ".tmd3", ".tmd4"}), ".tmd.tmd2.tmd3.tmd4");
    // A deleted name can be used again. If the library still knew NEW, this call would throw as
    // the second creation of MINE did.
    wrapper.CreateUserDictionary(u"NEW");
    EXPECT_EQ(exist(user, "NEW", {".jud", ".pri", ".tem"}), "");
}

TEST_F(RealLibrarySessionTest, UserEntriesAreLookedUpListedAndCounted)
{
    auto preferences = client::testing::TestPreferences::Create();
    // The preference has to be set before the session is built from it. It may name a dictionary
    // that does not exist yet: MINE is created only afterwards, through the session's wrapper.
    preferences->values = {{u"Dictionary_0", u"file:///MINE.WQUJE"}};
    EngineSession session(static_cast<ITranslationPreferences2*>(preferences.Get()), 0, false);
    session.Wrapper().CreateUserDictionary(u"MINE");
    DictionaryLookupResult entry;
    entry.dictionaryName = u"file:///MINE.WQUJE";
    entry.headword = u"ピヨポコ";
    entry.partOfSpeech = u"名詞";
    // The two translations differ on purpose: one carries an attribute, the other has parentheses
    // in its text, which must come back as text when the entry is looked up.
    entry.translations = {{u"gizmo", {EntryAttribute(u"英品詞", u"noun")}}, {u"gadget (small)", {}}};
    ASSERT_TRUE(session.AddEntry(entry));
    // Entries are counted, not translations: one headword with two translations gives 1.
    EXPECT_EQ(session.Wrapper().GetEntryCount(u"MINE"), 1);

    const std::vector<DictionaryLookupResult> found = session.Lookup(u"ピヨポコ", u"ExactMatch");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].headword, entry.headword);
    ASSERT_EQ(found[0].translations.size(), 2u);
    EXPECT_EQ(found[0].translations[0].text, u"gizmo");
    EXPECT_EQ(found[0].translations[1].text, u"gadget (small)");

    std::unique_ptr<DictionaryListing> listing = session.OpenDictionaryListing(u"file:///MINE.WQUJE");
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->ReadEntry().headword, u"ピヨポコ");
    // The end of a listing is an entry with an empty dictionary name, not an error. Here the
    // second read must already be the end, although the dictionary also holds an entry for its
    // count.
    EXPECT_EQ(listing->ReadEntry().dictionaryName, u"") << "the count entry is not listed";
    // Closes the listing before the dictionary is used again. The count after it is still 1, so
    // reading a listing does not change it.
    listing.reset();
    EXPECT_EQ(session.Wrapper().GetEntryCount(u"MINE"), 1);

    ASSERT_TRUE(session.DeleteEntry(entry));
    EXPECT_EQ(session.Wrapper().GetEntryCount(u"MINE"), 0);
    EXPECT_TRUE(session.Lookup(u"ピヨポコ", u"ExactMatch").empty());
    // A dictionary without entries gives a null listing, so callers have to check the pointer
    // before reading from it.
    EXPECT_EQ(session.OpenDictionaryListing(u"file:///MINE.WQUJE"), nullptr);
    // The optional keeps "no count held" apart from "counted, and there are none". At this point
    // no count is held; the call to GetEntryCount below answers 0, and from then on CountedEntries
    // answers 0 as well. The order of these three lines is what the test is about.
    EXPECT_FALSE(session.Wrapper().CountedEntries(u"MINE").has_value());
    EXPECT_EQ(session.Wrapper().GetEntryCount(u"MINE"), 0);
    EXPECT_EQ(session.Wrapper().CountedEntries(u"MINE"), 0);
}

TEST_F(RealLibrarySessionTest, AnImportAddsEveryEntryAndCountsThem)
{
    auto preferences = client::testing::TestPreferences::Create();
    {
        // The inner block ends this session before the import starts, so the two do not have the
        // library open at the same time.
        EngineSession creating(static_cast<ITranslationPreferences2*>(preferences.Get()), 0, false);
        creating.Wrapper().CreateUserDictionary(u"BULK");
    }
    UserDictionaryImport import(static_cast<ITranslationPreferences2*>(preferences.Get()), u"file:///BULK.WQUJE");
    const std::u16string headwords[] = {u"ピヨポコ", u"ポコピヨ", u"ヨピコポ"};
    for (const std::u16string& headword : headwords) {
        DictionaryLookupResult entry;
        entry.dictionaryName = u"file:///BULK.WQUJE";
        entry.headword = headword;
        entry.partOfSpeech = u"名詞";
        entry.translations = {{u"gizmo", {}}};
        import.AddEntry(entry);
    }
    // End closes the import and hands back the totals: three headwords were added, so the count is
    // 3 and the list of refused entries is empty.
    const UserDictionaryImport::Result result = import.End();
    EXPECT_EQ(result.count, 3);
    EXPECT_TRUE(result.refused.empty());
    // Set only now, because the import gets its dictionary by name while a session looks up in the
    // dictionaries that its preferences list. The session below must be built after this line.
    preferences->values = {{u"Dictionary_0", u"file:///BULK.WQUJE"}};
    EngineSession session(static_cast<ITranslationPreferences2*>(preferences.Get()), 0, false);
    for (const std::u16string& headword : headwords)
        EXPECT_EQ(session.Lookup(headword, u"ExactMatch").size(), 1u);
    EXPECT_EQ(session.Wrapper().GetEntryCount(u"BULK"), 3);
}

TEST_F(RealLibrarySessionTest, AlternativesOfASentenceAndOfItsFirstWord)
{
    auto preferences = client::testing::TestPreferences::Create();
    EngineSession session(static_cast<ITranslationPreferences2*>(preferences.Get()), 0, false);
    const std::u16string sentence = u"子供たちは海で泳いだ。";
    std::u16string english;
    std::vector<client::DictSourceEntry> entries;
    session.TranslateSentence(sentence, english, entries);

    std::vector<std::u16string> targets;
    std::vector<std::vector<client::DictSourceEntry>> entryLists;
    session.GetSentenceAlternatives(10, sentence, targets, entryLists);
    // Ten alternatives are asked for, yet at most three may come back. None at all is accepted
    // too, but the two output lists must have the same length, since an entry list belongs to the
    // target at the same index.
    EXPECT_LE(targets.size(), 3u);
    EXPECT_EQ(entryLists.size(), targets.size());
    for (const std::u16string& target : targets)
        EXPECT_FALSE(target.empty());

    const auto words = session.GenerateWordAlternatives(sentence, 0, 0);
    ASSERT_FALSE(words.empty());
    // The position is a character offset into the sentence. Offset 0 finds the two-character word
    // 子供, not the longer 子供たち; offset 1 lies inside that word and gives an empty list.
    EXPECT_EQ(words[0].sourceText, u"子供");
    // The first alternative must be the wording that the translation already uses, so its text has
    // to occur in the English sentence obtained above.
    EXPECT_NE(english.find(words[0].targetText), std::u16string::npos) << text::ToUtf8(words[0].targetText);
    EXPECT_TRUE(session.GenerateWordAlternatives(sentence, 1, 0).empty()) << "a start inside a word";
}

} // namespace
} // namespace jaen
