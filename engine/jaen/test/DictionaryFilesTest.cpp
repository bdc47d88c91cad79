// The wrapper's dictionary files over the scripted library: the base names handed to the
// library, the files deleted and renamed, and the names refused.
#include "engine/jaen/test/SessionFixture.h"

#include "platform/base/FileError.h"

namespace jaen {
namespace {

using Wrapper = RerurivEngineWrapper;
using Files = std::vector<std::string>;

// Gives each test a session over the scripted library and real folders on disk for user
// dictionaries and translation memories. Creating is checked by the calls recorded, and deleting
// and renaming by the files left in the folders.
class DictionaryFilesTest : public SessionFixture {
protected:
    DictionaryFilesTest() : session_(Preferences().Get(), 0, false) { Forget(); }

    std::filesystem::path User() const { return Data("JETranslation/USER"); }
    std::filesystem::path Memories() const { return User() / "tm2_usr"; }

    static void Make(const std::filesystem::path& folder, const Files& names)
    {
        // Each file holds its own name as its contents, so after a rename the contents still tell
        // the old name.
        for (const std::string& name : names)
            WriteWholeFile(folder / name, name);
    }

    // The folder's plain files, sorted.
    static Files Listed(const std::filesystem::path& folder)
    {
        Files names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        // A directory gives its files in no set order, so they are sorted to make the lists
        // comparable. The order is by bytes, which puts capitals before small letters and
        // transac.jud last.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The contents of the files in order, so that a rename shows which file went where.
    static Files Contents(const std::filesystem::path& folder, const Files& names)
    {
        Files contents;
        for (const std::string& name : names)
            contents.push_back(ReadWholeFile(folder / name));
        return contents;
    }

    EngineSession session_;
    Wrapper& wrapper_ = session_.Wrapper();
};

TEST_F(DictionaryFilesTest, CreatingHandsTheLibraryTheBaseNameInCodePage932)
{
    // The scheme, the folders and the extension are taken off, with both kinds of slash and in
    // either case of the extension. A name without any of these goes through as it is. The last
    // case gives the base name as code page 932 bytes.
    const struct {
        const char16_t* name;
        const char* base;
    } cases[] = {
        {u"file:///MINE.wquje", "MINE"},
        {u"/home/user/dictionaries/OTHER.WQUJE", "OTHER"},
        {u"C:\\folder\\WIN", "WIN"},
        {u"辞書", "\x8e\xab\x8f\x91"},
    };
    for (const auto& c : cases) {
        // Clears the record for each case, so that the two calls made next are at index 0 and 1.
        Forget();
        wrapper_.CreateUserDictionary(c.name);
        wrapper_.CreateTranslationMemory(c.name);
        const auto calls = CallsSinceForget();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].entryPoint, "mt_dic_create_new_transdic");
        EXPECT_EQ(calls[0].arguments, (Files{"1", c.base}));
        EXPECT_EQ(calls[1].entryPoint, "mt_tm_create_new_dic");
        EXPECT_EQ(calls[1].arguments, (Files{"1", c.base}));
    }
}

TEST_F(DictionaryFilesTest, ALibraryFailureIsThrownWithItsCode)
{
    // Two different codes show that each exception carries the code of its own call.
    library_.Reply("mt_dic_create_new_transdic", ScriptedReply::Failing(-1, 7001));
    library_.Reply("mt_tm_create_new_dic", ScriptedReply::Failing(-1, 7002));
    try {
        wrapper_.CreateUserDictionary(u"MINE");
        ADD_FAILURE() << "no failure";
    } catch (const Wrapper::RerurivError& failure) {
        EXPECT_EQ(failure.Code(), 7001);
    }
    try {
        wrapper_.CreateTranslationMemory(u"MINE");
        ADD_FAILURE() << "no failure";
    } catch (const Wrapper::RerurivError& failure) {
        EXPECT_EQ(failure.Code(), 7002);
    }
}

TEST_F(DictionaryFilesTest, NamesWithoutAPlainBaseNameAreRefusedWithoutALibraryCall)
{
    // The first six names leave nothing but dots or an empty base name. The next needs its
    // explicit length of 3, or the string would end at the null character. The last two hold
    // characters that code page 932 lacks.
    const std::u16string names[] = {u"", u".", u"..", u"...", u"file:///", u"folder/", std::u16string(u"A\0B", 3),
                                    u"caf\u00e9", u"\U0001F600"};
    Make(User(), {"KEEP.jud"});
    for (const std::u16string& name : names) {
        // A rename takes the new name first and the old one second. A bad name is tried in both
        // places for user dictionaries, and as the new name for memories.
        for (const auto& operation : std::vector<std::function<void()>>{
                 [&] { wrapper_.CreateUserDictionary(name); },
                 [&] { wrapper_.CreateTranslationMemory(name); },
                 [&] { wrapper_.DeleteUserDictionary(name); },
                 [&] { wrapper_.DeleteTranslationMemory(name); },
                 [&] { wrapper_.RenameUserDictionary(name, u"KEEP"); },
                 [&] { wrapper_.RenameUserDictionary(u"KEEP2", name); },
                 [&] { wrapper_.RenameTranslationMemory(name, u"KEEP"); },
             }) {
            try {
                operation();
                ADD_FAILURE() << "accepted " << name.size() << " units";
            } catch (const base::FileError& failure) {
                EXPECT_EQ(failure.Win32Code(), ERROR_INVALID_NAME);
            }
        }
    }
    EXPECT_TRUE(CallsSinceForget().empty());
    // The file made before the loop is still there and no new one has appeared. transac.jud is not
    // made by this test; it is in the folder from the start.
    EXPECT_EQ(Listed(User()), (Files{"KEEP.jud", "transac.jud"}));
}

TEST_F(DictionaryFilesTest, DeletingRemovesTheDictionarysFilesInAnyCaseAndNoOther)
{
    // The extensions jud, pri and tem make up a user dictionary, so MINE.txt stays. The base name
    // must match as a whole, so MINE2.jud stays too.
    Make(User(), {"MINE.jud", "mine.PRI", "MINE.tem", "MINE.txt", "MINE2.jud", "OTHER.jud"});
    // For memories, tmd, tmd2 and TMD4 are removed while tmd5 is not among the extensions handled.
    Make(Memories(), {"MEM.tmd", "MEM.tmd2", "MEM.TMD4", "MEM.tmd5", "MEMO.tmd"});
    wrapper_.DeleteUserDictionary(u"file:///MINE.WQUJE");
    wrapper_.DeleteTranslationMemory(u"mem.wqmje");
    EXPECT_EQ(Listed(User()), (Files{"MINE.txt", "MINE2.jud", "OTHER.jud", "transac.jud"}));
    EXPECT_EQ(Listed(Memories()), (Files{"MEM.tmd5", "MEMO.tmd"}));
    // Deleting a dictionary that has no files is not an error.
    wrapper_.DeleteUserDictionary(u"MISSING");
    EXPECT_TRUE(CallsSinceForget().empty());
}

TEST_F(DictionaryFilesTest, RenamingMovesTheFilesThereAndPassesOverAMissingOne)
{
    // OLD.pri is left out on purpose: the rename must pass over it and still move OLD.tem, which
    // comes with the same base name.
    Make(User(), {"OLD.jud", "OLD.tem"});
    Make(Memories(), {"OLDM.tmd", "OLDM.tmd2", "OLDM.tmd4"});
    wrapper_.RenameUserDictionary(u"file:///NEW.WQUJE", u"file:///OLD.WQUJE");
    wrapper_.RenameTranslationMemory(u"NEWM", u"OLDM");
    EXPECT_EQ(Listed(User()), (Files{"NEW.jud", "NEW.tem", "transac.jud"}));
    EXPECT_EQ(Contents(User(), {"NEW.jud", "NEW.tem"}), (Files{"OLD.jud", "OLD.tem"}));
    EXPECT_EQ(Listed(Memories()), (Files{"NEWM.tmd", "NEWM.tmd2", "NEWM.tmd4"}));
    EXPECT_EQ(Contents(Memories(), {"NEWM.tmd", "NEWM.tmd2", "NEWM.tmd4"}),
              (Files{"OLDM.tmd", "OLDM.tmd2", "OLDM.tmd4"}));
}

TEST_F(DictionaryFilesTest, ARenameOntoAnExistingDictionaryRenamesNothing)
{
    // Any one file of the new name stops the rename, in whatever case it is written.
    const struct {
        Files existing;
        const char16_t* newName;
    } cases[] = {
        {{"NEW.jud"}, u"NEW"},
        {{"NEW.tem"}, u"NEW"},
        {{"new.PRI"}, u"NEW"},
        {{"OLD.jud"}, u"old"},
    };
    for (const auto& c : cases) {
        // Empties the folder, transac.jud included, so that files of an earlier case can't stop
        // the rename in a later one. Listed returns a finished list, so removing files does not
        // disturb a running directory walk.
        for (const std::string& file : Listed(User()))
            std::filesystem::remove(User() / file);
        Make(User(), {"OLD.jud", "OLD.pri", "OLD.tem"});
        Make(User(), c.existing);
        const Files before = Listed(User());
        try {
            wrapper_.RenameUserDictionary(c.newName, u"OLD");
            ADD_FAILURE() << "renamed onto " << c.existing[0];
        } catch (const base::FileError& failure) {
            EXPECT_EQ(failure.Win32Code(), ERROR_FILE_EXISTS);
        }
        EXPECT_EQ(Listed(User()), before);
        // Each file was made with its own name as contents, so a list of contents equal to the
        // list of names shows that no file was replaced or swapped.
        EXPECT_EQ(Contents(User(), before), before);
    }
    // Only tmd3 is in the way, and A.tmd could have been moved without a clash. As it stays where
    // it was, the new names must be checked before the first file is moved.
    Make(Memories(), {"A.tmd", "A.tmd3", "B.tmd3"});
    EXPECT_THROW(wrapper_.RenameTranslationMemory(u"B", u"A"), base::FileError);
    EXPECT_EQ(Listed(Memories()), (Files{"A.tmd", "A.tmd3", "B.tmd3"}));
}

} // namespace
} // namespace jaen
