/*
 * Builds lists of user data files from a test engine and a recording owner, then checks both the
 * resulting entries and the calls that reached either side. The engine publishes a dictionary
 * store keyed by kind, where a kind is one bit and a mask is a sum of kinds; the owner decides
 * what is listed, preselected, creatable or changeable. Creating, renaming and deleting go to the
 * store first, and an entry changes only once the store has agreed. The request log and the
 * owner's logs live as long as the fixture, so a test that checks later calls clears them after
 * building its list.
 */
#include "styles/UserDataFiles.h"

#include "client/engine/test/TestEngineObjects.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace styles {
namespace {

using client::testing::TestDictionaryInformation;
using client::testing::TestTranslationEngine;
using ::testing::ElementsAre;

// An owner that names the styles using each file from a table and records what it is told.
class RecordingOwner : public UserDataFiles::Owner {
public:
    // With both sets empty every file is listed and none is preselected, which is what most tests
    // start from.
    bool IsFileListed(const std::u16string& file) override { return !hidden.contains(file); }
    bool IsFilePreselected(const std::u16string& file) override { return preselected.contains(file); }
    bool MayCreateFile(const std::u16string& file, std::u16string& message) override
    {
        if (!vetoCreation)
            return true;
        // The message is written only on refusal. It repeats the name it was given, so a test can
        // see which form of the name reached the owner: typing New yields "Not now: New.user".
        message = u"Not now: " + file;
        return false;
    }
    bool MayChangeFile(const std::u16string& file, std::u16string& message) override
    {
        // Set for both answers, although the tests compare only the returned bool.
        message = u"unused";
        return !frozen.contains(file);
    }
    std::vector<std::u16string> GetStylesUsingFile(DWORD kind, const std::u16string& file) override
    {
        // Logs kind and name as in "2:Legal.user". Each UTF-16 unit is cut to one char, so the log
        // is readable for ASCII names only.
        asked.push_back(std::to_string(kind) + ":" + std::string(file.begin(), file.end()));
        const auto found = users.find(file);
        // A file absent from the table is used by no style; the list then has nothing to warn
        // about before a rename.
        return found == users.end() ? std::vector<std::u16string>{} : found->second;
    }
    bool NoteFileRenamed(DWORD kind, const std::u16string& newFile, const std::u16string& oldFile) override
    {
        // The new name stands before the arrow and the old one after it. A deletion arrives with
        // an empty new name and is logged as "16:<-Pre.pre".
        told.push_back(std::to_string(kind) + ":" + std::string(newFile.begin(), newFile.end()) + "<-" +
                       std::string(oldFile.begin(), oldFile.end()));
        return true;
    }

    std::set<std::u16string> hidden;
    std::set<std::u16string> preselected;
    std::set<std::u16string> frozen;
    bool vetoCreation = false;
    // Keyed by file name alone; the kind passed to GetStylesUsingFile is only logged.
    std::map<std::u16string, std::vector<std::u16string>> users;
    std::vector<std::string> asked;
    std::vector<std::string> told;
};

class UserData : public ::testing::Test {
protected:
    UserData()
    {
        // One bit per kind, with two files under kind 2 so that entry indexes and kinds do not run
        // in step. With mask 190 the indexes are Legal 0, Manual 1, Memo 2, Ends 3, Pre 4, Post 5
        // and Learn 6; the later tests rely on these numbers.
        information->files = {{1, {u"System.sys"}},
                              {2, {u"Legal.user", u"Manual.user"}},
                              {4, {u"Memo.tma"}},
                              {8, {u"Ends.sef"}},
                              {16, {u"Pre.pre"}},
                              {32, {u"Post.post"}},
                              {64, {u"Tech.tech"}},
                              {128, {u"Learn"}}};
        // Engine and fixture hold the same object, so a test can set codes, limits and messages on
        // it and read back its requests.
        engine->dictionaryInformation = information;
    }

    // Going through ITranslationEngine3 names the base that the IDispatch pointer is taken from.
    // The pointer is borrowed: the fixture's engine member holds the reference.
    IDispatch* Engine() const { return static_cast<ITranslationEngine3*>(engine.Get()); }

    std::vector<std::u16string> FileNames(const UserDataFiles& files, DWORD kinds) const
    {
        std::vector<std::u16string> names;
        // Shown gives indexes into Entries, not entries, so a filtered view keeps the numbering
        // that Rename, Delete and the other calls take.
        for (std::size_t index : files.Shown(kinds))
            names.push_back(files.Entries()[index].fileName);
        return names;
    }

    com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
    com::ComPtr<TestDictionaryInformation> information = TestDictionaryInformation::Create();
    RecordingOwner owner;
};

TEST_F(UserData, EachPairsMaskListsItsKindsInOrder)
{
    // 190 is 2+4+8+16+32+128. Kinds 1 and 64 are outside it, so System.sys and Tech.tech stay out
    // although the store has them.
    const UserDataFiles enja(owner, Engine(), 190, 0);
    EXPECT_EQ(FileNames(enja, 190), (std::vector<std::u16string>{u"Legal.user", u"Manual.user", u"Memo.tma",
                                                                  u"Ends.sef", u"Pre.pre", u"Post.post", u"Learn"}));
    EXPECT_EQ(enja.Entries()[0].displayName, u"Legal.user");
    EXPECT_EQ(enja.Entries()[0].kind, 2u);
    EXPECT_EQ(FileNames(enja, 2), (std::vector<std::u16string>{u"Legal.user", u"Manual.user"}));
    EXPECT_EQ(FileNames(enja, 128), (std::vector<std::u16string>{u"Learn"}));
    // Kind 1 has a file in the store, but a view can show only kinds that were in the mask given
    // at construction.
    EXPECT_TRUE(FileNames(enja, 1).empty());

    // Drops the List calls of the first list, so that the comparison below sees those of the
    // second one alone.
    information->requests.clear();
    const UserDataFiles jaen(owner, Engine(), 182, 1);
    EXPECT_EQ(FileNames(jaen, 182), (std::vector<std::u16string>{u"Legal.user", u"Manual.user", u"Memo.tma",
                                                                  u"Pre.pre", u"Post.post", u"Learn"}));
    // One List call per bit of the mask, in ascending order. 182 is 190 without 8, hence no
    // List(8).
    EXPECT_THAT(information->requests, ElementsAre("List(2)", "List(4)", "List(16)", "List(32)", "List(128)"));
}

TEST_F(UserData, TheOwnerDecidesWhatIsListedAndPreselected)
{
    owner.hidden = {u"Manual.user"};
    owner.preselected = {u"Memo.tma"};
    const UserDataFiles files(owner, Engine(), 6, 0);
    // A hidden file still takes an index: Manual.user stays at 1 and Memo.tma at 2. Only the view
    // from Shown leaves it out.
    ASSERT_EQ(files.Entries().size(), 3u);
    EXPECT_FALSE(files.Entries()[1].listed);
    EXPECT_TRUE(files.Entries()[2].preselected);
    EXPECT_FALSE(files.Entries()[0].preselected);
    EXPECT_EQ(FileNames(files, 6), (std::vector<std::u16string>{u"Legal.user", u"Memo.tma"}));
}

TEST_F(UserData, AKindWhoseListFailsContributesNothing)
{
    // A nonzero list code for kind 2 empties that kind alone; kind 4 is still asked and gives its
    // file.
    information->listCodes[2] = 9;
    const UserDataFiles files(owner, Engine(), 6, 0);
    EXPECT_EQ(FileNames(files, 6), (std::vector<std::u16string>{u"Memo.tma"}));

    // Missing dictionary information is no error: construction succeeds with no entries, and the
    // name limit is -1.
    engine->dictionaryInformation = nullptr;
    const UserDataFiles without(owner, Engine(), 190, 0);
    EXPECT_TRUE(without.Entries().empty());
    EXPECT_EQ(without.NewNameLimit(2), -1);
}

TEST_F(UserData, AnEngineWithoutDefaultPreferencesGivesNoFiles)
{
    engine->makesDefaults = false;
    // Here construction itself fails, with a thrown HRESULT. A null engine ends the same way, so
    // callers must be ready to catch one.
    EXPECT_THROW(UserDataFiles(owner, Engine(), 190, 0), HRESULT);
    EXPECT_THROW(UserDataFiles(owner, nullptr, 190, 0), HRESULT);
}

TEST_F(UserData, TheSecondColumnNamesTheStylesUsingTheFile)
{
    owner.users[u"Legal.user"] = {u"Default", u"Contracts"};
    const UserDataFiles files(owner, Engine(), 6, 0);
    EXPECT_EQ(files.StylesColumn(0), u"Default, Contracts");
    EXPECT_EQ(files.StylesColumn(2), u"");
    // Building the list asks for no styles. The owner is asked when a column is read, so
    // Manual.user, whose column is not read here, is missing from the log.
    EXPECT_THAT(owner.asked, ElementsAre("2:Legal.user", "4:Memo.tma"));
}

TEST_F(UserData, SystemAndTechnicalDictionariesNeverChange)
{
    owner.frozen = {u"Manual.user"};
    // 255 sets all eight kind bits, which brings in the system and technical dictionaries too.
    const UserDataFiles files(owner, Engine(), 255, 0);
    std::map<std::u16string, bool> changeable;
    for (std::size_t index = 0; index < files.Entries().size(); ++index)
        changeable[files.Entries()[index].fileName] = files.MayChange(index);
    // Kinds 1 and 64 are refused although the owner would agree, while Manual.user is refused
    // because the owner freezes it. Both the kind and the owner must allow a change.
    EXPECT_EQ(changeable, (std::map<std::u16string, bool>{{u"System.sys", false}, {u"Legal.user", true},
                                                           {u"Manual.user", false}, {u"Memo.tma", true},
                                                           {u"Ends.sef", true}, {u"Pre.pre", true},
                                                           {u"Post.post", true}, {u"Tech.tech", false},
                                                           {u"Learn", true}}));
}

TEST_F(UserData, ANewFileIsMadeByTheEngineAndListedSelected)
{
    information->limits[2] = 20;
    UserDataFiles files(owner, Engine(), 190, 0);
    EXPECT_EQ(files.NewNameLimit(2), 20);
    EXPECT_EQ(files.NewFileCaption(2), u"User Dictionaries");
    information->requests.clear();
    EXPECT_EQ(files.Create(2, u"契約"), std::nullopt);
    // The order matters: the typed name is checked first, then mangled into a file name with its
    // extension, and creation gets the mangled form.
    EXPECT_THAT(information->requests, ElementsAre("Check(2,契約)", "Mangle(2,契約)", "Create(2,契約.user)"));
    const UserDataEntry& made = files.Entries().back();
    EXPECT_EQ(made.kind, 2u);
    EXPECT_EQ(made.fileName, u"契約.user");
    // A created entry shows the name as typed, whereas entries read from the store or renamed show
    // the full file name.
    EXPECT_EQ(made.displayName, u"契約");
    EXPECT_TRUE(made.listed);
    // The owner's preselected set is empty, so this selection comes from the creation and not from
    // the owner.
    EXPECT_TRUE(made.preselected);
    EXPECT_EQ(information->files[2], (std::vector<std::u16string>{u"Legal.user", u"Manual.user", u"契約.user"}));
}

TEST_F(UserData, ANameThatClashesInAnotherCaseIsRefusedEvenWithTheFileUnlisted)
{
    owner.hidden = {u"Manual.user"};
    UserDataFiles files(owner, Engine(), 190, 1);
    EXPECT_EQ(files.NewFileCaption(2), u"ユーザ辞書名を入力");
    const std::size_t before = files.Entries().size();
    // MANUAL becomes MANUAL.user, which meets the hidden Manual.user when case is ignored; legal
    // meets a listed file in the same way. Comparing with the visible entries alone would let the
    // first one through.
    for (const std::u16string typed : {u"MANUAL", u"legal"}) {
        const std::optional<UserDataRefusal> refusal = files.Create(2, typed);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->alert, 302);
        EXPECT_EQ(refusal->message, u"同じ名前のファイルは既に存在します。");
    }
    EXPECT_EQ(files.Entries().size(), before);
    EXPECT_EQ(information->files[2], (std::vector<std::u16string>{u"Legal.user", u"Manual.user"}));
}

TEST_F(UserData, NamesThatAreNoPlainFileNameAreRefusedBeforeTheEngineIsAsked)
{
    UserDataFiles files(owner, Engine(), 190, 0);
    information->requests.clear();
    // The last name needs its length given, because a plain literal would end at the zero and pass
    // as the valid name "a".
    for (const std::u16string& typed :
         {std::u16string(u""), std::u16string(u"."), std::u16string(u".."), std::u16string(u"a/b"),
          std::u16string(u"a\\b"), std::u16string(u"a\0b", 3)}) {
        SCOPED_TRACE(std::string(typed.begin(), typed.end()));
        const std::optional<UserDataRefusal> made = files.Create(2, typed);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->alert, 302);
        EXPECT_EQ(made->message, u"Dictionary name is invalid.");
        const std::optional<UserDataRefusal> renamed = files.Rename(0, typed);
        ASSERT_TRUE(renamed);
        EXPECT_EQ(renamed->message, u"Dictionary name is invalid.");
    }
    // Neither Create nor Rename sent the engine anything, not even a Check, for these names.
    EXPECT_TRUE(information->requests.empty());
    EXPECT_EQ(files.Entries()[0].fileName, u"Legal.user");
}

TEST_F(UserData, RefusalsOfTheEngineAndTheOwnerAreReportedInTheInterfaceLanguage)
{
    // Code 7 comes from checking the name and code 8 from creating the file. Code 9 is left
    // without a message so that the built-in text has to step in.
    information->refusedNames[u"Bad"] = 7;
    information->messages[7] = u"使えない名前です。";
    information->messages[8] = u"作れません。";
    struct Case {
        const char* what;
        int language;
        std::u16string typed;
        // Zero lets the creation succeed, a positive value is an error code of the engine, and -1
        // makes the call itself fail.
        int createCode;
        bool veto;
        int alert;
        std::u16string message;
        bool asksEngine; // for its own message
    };
    // Alert 302 goes with a name turned down beforehand, 304 with a creation that failed. English
    // uses its fixed text; Japanese asks the engine when there is a positive code. For New with
    // code 9, the creation fails, Message is requested, nothing is stored under 9, and the fixed
    // Japanese sentence is reported.
    const Case cases[] = {
        {"refused name, English", 0, u"Bad", 0, false, 302, u"Dictionary name is invalid.", false},
        {"refused name, Japanese", 1, u"Bad", 0, false, 302, u"使えない名前です。", true},
        {"failed creation, English", 0, u"New", 8, false, 304, u"Cannot create file", false},
        {"failed creation, Japanese", 1, u"New", 8, false, 304, u"作れません。", true},
        {"failed creation without a message", 1, u"New", 9, false, 304, u"ファイルの新規作成に失敗しました。", true},
        {"failed call", 1, u"New", -1, false, 304, u"ファイルの新規作成に失敗しました。", false},
        {"owner's veto", 0, u"New", 0, true, 302, u"Not now: New.user", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The test objects are shared by the cases, so each case sets both the code and the veto
        // again.
        information->createCode = c.createCode;
        owner.vetoCreation = c.veto;
        information->requests.clear();
        UserDataFiles files(owner, Engine(), 190, c.language);
        const std::size_t before = files.Entries().size();
        const std::optional<UserDataRefusal> refusal = files.Create(2, c.typed);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->alert, c.alert);
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(files.Entries().size(), before);
        // Looks for Message requests only, since the log also holds the List calls made while the
        // list was built.
        const bool askedForMessage =
            std::find_if(information->requests.begin(), information->requests.end(), [](const std::string& request) {
                return request.starts_with("Message(");
            }) != information->requests.end();
        EXPECT_EQ(askedForMessage, c.asksEngine);
    }
}

TEST_F(UserData, ARenameTellsTheOwnerAndTakesTheNewNames)
{
    owner.users[u"Legal.user"] = {u"Contracts"};
    UserDataFiles files(owner, Engine(), 190, 1);
    EXPECT_EQ(files.RenameCaption(), u"新しいファイル名を入力");
    EXPECT_EQ(files.EntryText(0), u"ユーザ辞書[ Legal.user ]");
    // The ^1 is still in the returned text; RenameQuestion does not put the file's description
    // there.
    EXPECT_EQ(files.RenameQuestion(0),
              u"^1の名前を変更します。\nこのファイルを使用しているスタイルがありますが、よろしいですか？");
    // No style uses Manual.user, so there is no question and the rename can go ahead unasked.
    EXPECT_EQ(files.RenameQuestion(1), std::nullopt);
    // The name is typed without an extension, and the entry, the store and the owner all receive
    // Law.user.
    EXPECT_EQ(files.Rename(0, u"Law"), std::nullopt);
    EXPECT_THAT(owner.told, ElementsAre("2:Law.user<-Legal.user"));
    EXPECT_EQ(files.Entries()[0].fileName, u"Law.user");
    EXPECT_EQ(files.Entries()[0].displayName, u"Law.user");
    EXPECT_EQ(information->files[2], (std::vector<std::u16string>{u"Law.user", u"Manual.user"}));
    // The second column is asked again, for the new name.
    owner.asked.clear();
    // The owner's table still knows Legal.user only, so the column is now empty. Showing the old
    // answer again would wrongly give Contracts.
    EXPECT_EQ(files.StylesColumn(0), u"");
    EXPECT_THAT(owner.asked, ElementsAre("2:Law.user"));
}

TEST_F(UserData, AFailedRenameOrDeleteKeepsTheEntryAndTellsNoOne)
{
    information->renameCode = 5;
    information->deleteCode = 6;
    UserDataFiles files(owner, Engine(), 190, 0);
    const std::optional<UserDataRefusal> renamed = files.Rename(0, u"Law");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->alert, 304);
    EXPECT_EQ(renamed->message, u"Cannot rename file");
    const std::optional<UserDataRefusal> deleted = files.Delete(0);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->alert, 304);
    EXPECT_EQ(deleted->message, u"Cannot delete file");
    EXPECT_EQ(files.Entries()[0].fileName, u"Legal.user");
    // The owner hears of a change only after the engine has made it; telling it earlier would
    // leave styles naming a file that does not exist.
    EXPECT_TRUE(owner.told.empty());
}

TEST_F(UserData, DeletingAsksTheQuestionThatFitsAndTellsTheOwnerWithAnEmptyName)
{
    owner.users[u"Pre.pre"] = {u"Default"};
    UserDataFiles english(owner, Engine(), 190, 0);
    EXPECT_EQ(english.DeleteQuestion(0), u"Delete File?");
    UserDataFiles files(owner, Engine(), 190, 1);
    // Unlike a rename, a deletion is confirmed even when no style uses the file; use by a style
    // only changes the wording.
    EXPECT_EQ(files.DeleteQuestion(0), u"^1を削除します。\nよろしいですか？");
    // Index 4 is Pre.pre, the one file the owner's table gives a style for.
    EXPECT_EQ(files.DeleteQuestion(4), u"^1を削除します。\nこのファイルを使用しているスタイルがありますが、よろしいですか？");
    EXPECT_EQ(files.EntryText(4), u"原文置換条件ファイル[ Pre.pre ]");
    EXPECT_EQ(files.Delete(4), std::nullopt);
    EXPECT_THAT(owner.told, ElementsAre("16:<-Pre.pre"));
    EXPECT_EQ(FileNames(files, 190), (std::vector<std::u16string>{u"Legal.user", u"Manual.user", u"Memo.tma",
                                                                   u"Ends.sef", u"Post.post", u"Learn"}));
    EXPECT_TRUE(information->files[16].empty());
}

} // namespace
} // namespace styles
