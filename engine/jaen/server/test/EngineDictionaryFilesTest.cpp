// The engine object's dictionary files by type over the scripted library, the type suffixes
// and the mangled dictionary names.
#include "engine/jaen/server/DictionaryTypes.h"
#include "engine/jaen/server/TranslationEngine.h"

#include "engine/jaen/RequestFailureReport.h"
#include "engine/jaen/test/SessionFixture.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using server::testing::RecordingTranslationError;
using Files = std::vector<std::string>;

// Each type is a single bit. User and learning dictionaries, 2 and 128, share a suffix, so the
// suffix alone does not tell them apart. Zero, combined bits, unknown bits and -1 give an empty
// suffix.
TEST(JaEnDictionaryTypes, SuffixOfEveryType)
{
    const struct {
        LONG type;
        std::u16string_view suffix;
    } cases[] = {{1, u".SDJE"},   {2, u".WQUJE"}, {4, u".WQMJE"}, {8, u".SEFJE"}, {16, u".PREJE"},
                 {32, u".PSTJE"}, {64, u".WQTJE"}, {128, u".WQUJE"}, {0, u""},      {3, u""},
                 {256, u""},      {-1, u""}};
    for (const auto& c : cases)
        EXPECT_EQ(SuffixOfType(c.type), c.suffix) << c.type;
}

TEST(JaEnDictionaryTypes, MangledNames)
{
    // Pairs of a file and its title. Technical dictionaries are named by title, but their mangled
    // names use the file's base name.
    const std::vector<TechnicalDictionary> listed = {{u"C:\\TECH\\MEDICAL.JTD", u"Medical terms"},
                                                     {u"LAW.JTD", u"法律"}};
    // Titles match without regard to case, and only for .WQTJE: "medical TERMS" becomes MEDICAL,
    // while "Medical terms" with .WQUJE stays as it is. An unlisted title keeps its own text. The
    // .SDJE suffix alone gives the builtin scheme, and a path or URL is cut to its base name
    // first.
    const struct {
        std::u16string_view name, suffix, mangled;
    } cases[] = {
        {u"Quillmark J to E Dictionary", u".SDJE", u"builtin://Quillmark J to E Dictionary.SDJE"},
        {u"medical TERMS", u".WQTJE", u"file:///MEDICAL.WQTJE"},
        {u"法律", u".WQTJE", u"file:///LAW.WQTJE"},
        {u"Unlisted", u".WQTJE", u"file:///Unlisted.WQTJE"},
        {u"Medical terms", u".WQUJE", u"file:///Medical terms.WQUJE"},
        {u"C:\\Users\\me\\MINE.jud", u".WQUJE", u"file:///MINE.WQUJE"},
        {u"MEM", u".WQMJE", u"file:///MEM.WQMJE"},
        {u"file:///ALREADY", u".PREJE", u"file:///ALREADY.PREJE"},
        {u"NAME", u"", u"file:///NAME"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MangleDictionaryName(c.name, c.suffix, listed), c.mangled);
}

// The preferences name a user dictionary and switch learning on with STUDY_, so a test can see
// from the library's options and calls which of them a session opened.
class EngineDictionaryFilesTest : public SessionFixture {
protected:
    EngineDictionaryFilesTest()
    {
        engine_->put_ErrorInterface(errors_.Get());
        engine_->put_Preferences(Preferences({{u"Dictionary_0", u"file:///MINE.WQUJE"},
                                             {u"UseLearning", u"1"},
                                             {u"LearningFile_0", u"file:///STUDY_.WQUJE"}})
                                     .Get());
    }
    ~EngineDictionaryFilesTest() override { SetCodePageProbe({}); }

    using Single = HRESULT (TranslationEngine::*)(BSTR, INT*);
    using Double = HRESULT (TranslationEngine::*)(BSTR, BSTR, INT*);

    // The member pointer's type picks the overload, so one-name and two-name operations are called
    // alike. Result and code come back as a pair because a refused name still returns S_OK; a code
    // of -7 means that it was not written.
    std::pair<HRESULT, INT> Call(Single operation, const std::u16string& name)
    {
        INT code = -7;
        const HRESULT hr = (engine_.Get()->*operation)(com::Bstr(name).Get(), &code);
        return {hr, code};
    }
    // The new name comes before the old one, as in the engine's own methods.
    std::pair<HRESULT, INT> Call(Double operation, const std::u16string& newName, const std::u16string& oldName)
    {
        INT code = -7;
        const HRESULT hr = (engine_.Get()->*operation)(com::Bstr(newName).Get(), com::Bstr(oldName).Get(), &code);
        return {hr, code};
    }

    // The user-data folder's plain files with their contents, "name=contents", sorted.
    Files Listed(const std::string& subfolder) const
    {
        Files files;
        // With an error code given, a folder that cannot be opened yields an empty list instead of
        // an exception.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Data(subfolder), error))
            if (entry.is_regular_file())
                files.push_back(entry.path().filename().string() + "=" + ReadWholeFile(entry.path()));
        // A directory is read in no particular order, so only a sorted list can be compared.
        std::sort(files.begin(), files.end());
        return files;
    }

    com::ComPtr<RecordingTranslationError> errors_ = RecordingTranslationError::Create();
    com::ComPtr<TranslationEngine> engine_ = TranslationEngine::Create();
};

// The session of a learning dictionary's creation opens no learning dictionary (which the
// library would make), the others open the client's; none has the client's dictionaries.
TEST_F(EngineDictionaryFilesTest, LibraryDictionariesAreMadeByBaseNameInASessionWithoutDictionaries)
{
    // The fourth column holds every dictionary the library is told to make, in order. STUDY_ comes
    // first where the session opens the client's learning dictionary. LEARN gains a "_", while
    // LEARNED_ already has one and gains no second.
    const struct {
        Single operation;
        const char16_t* name;
        const char* entryPoint;
        Files made;
        const char* userDictionaries;
    } cases[] = {
        {&TranslationEngine::UserDictionaryCreate, u"file:///NEW.wquje", "mt_dic_create_new_transdic",
         {"STUDY_", "NEW"}, "STUDY_"},
        {&TranslationEngine::MemoryCreate, u"C:\\TM\\MEM.WQMJE", "mt_tm_create_new_dic", {"STUDY_", "MEM"}, "STUDY_"},
        {&TranslationEngine::LearningDictionaryCreate, u"file:///LEARN.WQUJE", "mt_dic_create_new_transdic",
         {"LEARN_"}, "transac"},
        {&TranslationEngine::LearningDictionaryCreate, u"LEARNED_", "mt_dic_create_new_transdic", {"LEARNED_"},
         "transac"},
    };
    for (const auto& c : cases) {
        // Without this the session of the previous case could still be open, and the STUDY_ call
        // expected from opening a new one would be missing.
        ShutdownRerurivEngine();
        Forget();
        EXPECT_EQ(Call(c.operation, c.name), std::make_pair(S_OK, 0));
        Files made;
        for (const auto& call : CallsSinceForget())
            if (call.entryPoint == "mt_dic_create_new_transdic" || call.entryPoint == "mt_tm_create_new_dic")
                made.push_back(call.arguments.at(1));
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(library_.CallsTo(c.entryPoint).back().entryPoint, c.entryPoint);
        // MINE appears in none of the cases although the preferences name it, so the dictionaries
        // of the client's translations stay closed while files are made.
        EXPECT_EQ(Option("DICT_USER"), c.userDictionaries);
    }
    EXPECT_TRUE(errors_->Reports().empty());
}

TEST_F(EngineDictionaryFilesTest, LibraryDictionaryFilesAreDeletedAndRenamed)
{
    const std::string user = "JETranslation/USER", memories = "JETranslation/USER/tm2_usr";
    std::filesystem::create_directories(Data(memories));
    // Each file holds its own name, so a listing shows where a moved file came from: "C.jud=A.jud"
    // is the old A. B has a single .jud and B_ a single .pri, to serve as occupied names later.
    for (const char* file : {"A.jud", "A.pri", "A.tem", "L_.jud", "L_.tem", "B.jud", "B_.pri"})
        WriteWholeFile(Data(user) / file, file);
    for (const char* file : {"M.tmd", "M.tmd2", "M.tmd4"})
        WriteWholeFile(Data(memories) / file, file);

    EXPECT_EQ(Call(&TranslationEngine::UserDictionaryRename, u"file:///C.WQUJE", u"file:///A.WQUJE"),
              std::make_pair(S_OK, 0));
    // L and K are given plain but mean the files L_ and K_. All files of one base name move
    // together, whichever of the suffixes exist.
    EXPECT_EQ(Call(&TranslationEngine::LearningDictionaryRename, u"K", u"L"), std::make_pair(S_OK, 0));
    EXPECT_EQ(Call(&TranslationEngine::MemoryRename, u"N", u"M"), std::make_pair(S_OK, 0));
    // This test does not write transac.jud, yet it has to come through every rename and deletion
    // untouched.
    const Files renamed = {"B.jud=B.jud",   "B_.pri=B_.pri", "C.jud=A.jud",   "C.pri=A.pri",       "C.tem=A.tem",
                           "K_.jud=L_.jud", "K_.tem=L_.tem", "transac.jud=master"};
    EXPECT_EQ(Listed(user), renamed);
    // "N.tmd2=" sorts before "N.tmd=" because the digit 2 is a lower character than the equals
    // sign.
    EXPECT_EQ(Listed(memories), (Files{"N.tmd2=M.tmd2", "N.tmd4=M.tmd4", "N.tmd=M.tmd"}));

    // Onto an existing dictionary nothing moves.
    EXPECT_EQ(Call(&TranslationEngine::UserDictionaryRename, u"B", u"C"), std::make_pair(S_OK, INT{80}));
    // The new base name is B_, of which only a .pri file exists. That is enough to refuse with 80:
    // one file of any suffix blocks the name, not just the .jud.
    EXPECT_EQ(Call(&TranslationEngine::LearningDictionaryRename, u"B", u"K"), std::make_pair(S_OK, INT{80}));
    EXPECT_EQ(Listed(user), renamed);

    EXPECT_EQ(Call(&TranslationEngine::UserDictionaryDelete, u"C"), std::make_pair(S_OK, 0));
    // A learning dictionary may also be named with its "_", which is not added twice.
    EXPECT_EQ(Call(&TranslationEngine::LearningDictionaryDelete, u"K_"), std::make_pair(S_OK, 0));
    EXPECT_EQ(Call(&TranslationEngine::MemoryDelete, u"file:///N.WQMJE"), std::make_pair(S_OK, 0));
    EXPECT_EQ(Listed(user), (Files{"B.jud=B.jud", "B_.pri=B_.pri", "transac.jud=master"}));
    EXPECT_EQ(Listed(memories), Files{});
    // Renaming and deleting make no dictionary of their own; a creation seen here can only be that
    // of the client's learning dictionary.
    for (const auto& call : library_.CallsTo("mt_dic_create_new_transdic"))
        EXPECT_EQ(call.arguments.at(1), "STUDY_");
}

TEST_F(EngineDictionaryFilesTest, FailuresGiveTheirCodes)
{
    // Empty preferences keep the session from making a learning dictionary, which would otherwise
    // use up the failing reply meant for MINE.
    engine_->put_Preferences(Preferences().Get());
    library_.Reply("mt_dic_create_new_transdic", ScriptedReply::Failing(-1, 2102));
    EXPECT_EQ(Call(&TranslationEngine::UserDictionaryCreate, u"MINE"), std::make_pair(S_OK, INT{2102}));

    INT untouched = -7;
    // A null name fails the call itself and leaves the code alone, unlike the bad names below,
    // which give S_OK with code 123.
    EXPECT_EQ(engine_->UserDictionaryCreate(nullptr, &untouched), E_FAIL);
    EXPECT_EQ(engine_->MemoryRename(com::Bstr(u"A").Get(), nullptr, &untouched), E_FAIL);
    EXPECT_EQ(engine_->PreEditFileCreate(nullptr, &untouched), E_FAIL);
    EXPECT_EQ(untouched, -7);

    // An empty name, one that leads out of the folder, a URL with nothing after it, an embedded
    // null and a character that Shift-JIS lacks. The length of 3 is needed because the literal
    // would otherwise end at the null.
    const std::u16string refused[] = {u"", u"..", u"file:///", std::u16string(u"A\0B", 3), u"x\U0001F600"};
    for (const std::u16string& name : refused) {
        EXPECT_EQ(Call(&TranslationEngine::UserDictionaryCreate, name), std::make_pair(S_OK, INT{123}));
        EXPECT_EQ(Call(&TranslationEngine::LearningDictionaryCreate, name), std::make_pair(S_OK, INT{123}));
        EXPECT_EQ(Call(&TranslationEngine::MemoryRename, name, u"M"), std::make_pair(S_OK, INT{123}));
    }
    // Rule files are no library files: any plain name is theirs.
    for (const std::u16string& name : {refused[0], refused[1], refused[2], refused[3]}) {
        EXPECT_EQ(Call(&TranslationEngine::PostEditFileCreate, name), std::make_pair(S_OK, INT{123}));
        EXPECT_EQ(Call(&TranslationEngine::SentenceEndFileRename, u"S", name), std::make_pair(S_OK, INT{123}));
    }
    // The emoji is refused above only because the library could not be given it; a rule file is
    // opened by the engine alone and may carry it.
    EXPECT_EQ(Call(&TranslationEngine::PostEditFileCreate, refused[4]), std::make_pair(S_OK, 0));
    // The one call is the creation that failed with 2102, so the refused names were turned away
    // before the library.
    EXPECT_EQ(library_.CallsTo("mt_dic_create_new_transdic").size(), 1u);
    EXPECT_TRUE(errors_->Reports().empty());
}

TEST_F(EngineDictionaryFilesTest, AMissingCodePageGivesCodeOneAndTouchesNothing)
{
    SetCodePageProbe([](UINT) { return false; });
    std::filesystem::create_directories(Data("JETranslation/USER"));
    WriteWholeFile(Data("JETranslation/USER") / "A.jud", "A");
    // Deleting and renaming need the code page too, although they work on files. The check comes
    // before any file is touched, which is why A.jud is still there below.
    EXPECT_EQ(Call(&TranslationEngine::UserDictionaryCreate, u"NEW"), std::make_pair(S_OK, 1));
    EXPECT_EQ(Call(&TranslationEngine::UserDictionaryDelete, u"A"), std::make_pair(S_OK, 1));
    EXPECT_EQ(Call(&TranslationEngine::MemoryRename, u"N", u"M"), std::make_pair(S_OK, 1));
    EXPECT_EQ(Listed("JETranslation/USER"), Files{"A.jud=A"});
    EXPECT_TRUE(library_.Calls().empty());
    ASSERT_EQ(errors_->Reports().size(), 3u);
    // The report carries its own number, 33, while the client's code is 1.
    EXPECT_EQ(errors_->Reports()[0].code, 33);
}

TEST_F(EngineDictionaryFilesTest, RuleFilesAreMadeOnceDeletedAndRenamedWithoutReplacing)
{
    const struct {
        Single create, remove;
        Double rename;
        std::string folder;
        std::string suffix;
    } kinds[] = {
        {&TranslationEngine::SentenceEndFileCreate, &TranslationEngine::SentenceEndFileDelete,
         &TranslationEngine::SentenceEndFileRename, "JETranslation/SEF", ".SEFJE"},
        {&TranslationEngine::PreEditFileCreate, &TranslationEngine::PreEditFileDelete,
         &TranslationEngine::PreEditFileRename, "JETranslation/PRE", ".PREJE"},
        {&TranslationEngine::PostEditFileCreate, &TranslationEngine::PostEditFileDelete,
         &TranslationEngine::PostEditFileRename, "JETranslation/POST", ".PSTJE"},
    };
    // The three kinds of rule file go through the same steps in their own folder. Each step builds
    // on the files left by the one before.
    for (const auto& k : kinds) {
        EXPECT_EQ(Call(k.create, u"file:///RULES" + text::FromUtf8(k.suffix)), std::make_pair(S_OK, 0));
        // The new file is empty, so these contents reveal a later create or rename that would
        // replace it.
        WriteWholeFile(Data(k.folder) / ("RULES" + k.suffix), "kept");
        EXPECT_EQ(Call(k.create, u"RULES"), std::make_pair(S_OK, INT{80}));
        EXPECT_EQ(Call(k.create, u"OTHER"), std::make_pair(S_OK, 0));
        // Both names exist, and the listing below shows neither changed: OTHER is still empty and
        // RULES still holds its text.
        EXPECT_EQ(Call(k.rename, u"OTHER", u"RULES"), std::make_pair(S_OK, INT{80}));
        EXPECT_EQ(Listed(k.folder), (Files{"OTHER" + k.suffix + "=", "RULES" + k.suffix + "=kept"}));
        EXPECT_EQ(Call(k.remove, u"OTHER"), std::make_pair(S_OK, 0));
        EXPECT_EQ(Call(k.rename, u"NEW", u"RULES"), std::make_pair(S_OK, 0));
        EXPECT_EQ(Listed(k.folder), (Files{"NEW" + k.suffix + "=kept"}));
        // OTHER was deleted three lines earlier, so deleting it again finds no file and gives 2,
        // as does renaming a file that was never made.
        EXPECT_EQ(Call(k.remove, u"OTHER"), std::make_pair(S_OK, INT{2}));
        EXPECT_EQ(Call(k.rename, u"X", u"MISSING"), std::make_pair(S_OK, INT{2}));
    }
    // Rule files are handled without opening a library session at any step.
    EXPECT_TRUE(library_.Calls().empty());
}

} // namespace
} // namespace jaen
