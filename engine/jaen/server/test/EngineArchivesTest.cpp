// The engine object's translation-memory archives and dictionary information over the
// scripted library.
#include "engine/jaen/server/TranslationEngine.h"

#include "engine/jaen/RequestFailureReport.h"
#include "engine/jaen/test/SessionFixture.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using server::testing::RecordingTranslationError;
using Strings = std::vector<std::u16string>;
using Numbers = std::vector<LONG>;

// Notes each progress call as "step" or "done <flag>".
class RecordingProgress final : public com::ComObject<RecordingProgress, ISimpleTranslationProgress> {
public:
    HRESULT get_NotificationFrequency(FLOAT* value) override
    {
        *value = -1.0f;
        return S_OK;
    }
    // The byte count is dropped, so the tests can pin how many steps are told and in what order,
    // but not their sizes.
    HRESULT NoteBytesProcessed(INT) override
    {
        calls.push_back("step");
        return S_OK;
    }
    // The flag goes into the text as a number: an import that ends well leaves "done 1", a failed
    // one "done 0".
    HRESULT Done(LONG terminatedNormally) override
    {
        calls.push_back("done " + std::to_string(terminatedNormally));
        return S_OK;
    }
    // Steps and ends share one list, so a step told after the end would show up as a wrong order.
    std::vector<std::string> calls;
};

// The type is compared exactly, so an empty result must still be an array of variants; a variant
// left empty fails here even though it holds no texts.
Strings StringsOf(const VARIANT& value)
{
    Strings texts;
    EXPECT_EQ(value.vt, VT_ARRAY | VT_VARIANT);
    EXPECT_EQ(com::ReadVariantArray(value, &texts), S_OK);
    return texts;
}

// Numbers must come as a plain array of VT_I4, unlike texts, which come as an array of variants.
Numbers NumbersOf(const VARIANT& value)
{
    Numbers numbers;
    EXPECT_EQ(value.vt, VT_ARRAY | VT_I4);
    EXPECT_EQ(com::ReadVariantArray(value, &numbers), S_OK);
    return numbers;
}

// Joins one engine to the scripted library of the session fixture. The client's preferences name
// the user dictionary MINE at place 0 and the memory MEM at place 1, and the tests below count on
// both the names and the places.
class EngineArchivesTest : public SessionFixture {
protected:
    EngineArchivesTest()
    {
        engine_->put_ErrorInterface(errors_.Get());
        engine_->put_Preferences(
            Preferences({{u"Dictionary_0", u"file:///MINE.WQUJE"}, {u"Dictionary_1", u"file:///MEM.WQMJE"}}).Get());
    }
    // Sets an empty probe after each test, so that a probe answering false is not left behind for
    // the next one.
    ~EngineArchivesTest() override { SetCodePageProbe({}); }

    // Both interfaces have methods of the same name with different parameters, such as
    // CreateDictionary and GetErrorMessage. Going through a typed pointer picks the intended one.
    // The pointer is borrowed from engine_ and must not be released.
    ITMAEditing* Archives() { return engine_.Get(); }
    IXQDictionaryInformation* Information() { return engine_.Get(); }

    // Asking is not free of effects: the text of a failed name check is given out once, so two
    // equal calls in a row can return different texts.
    std::u16string ErrorText(INT code, const char16_t* language)
    {
        com::Bstr text;
        EXPECT_EQ(Information()->GetErrorMessage(code, com::Bstr(language).Get(), text.ReleaseAndGetAddressOf()), S_OK);
        return text.String();
    }

    // Declared before engine_, so the recorder is already there when the constructor hands it
    // over, and it is destroyed after the engine.
    com::ComPtr<RecordingTranslationError> errors_ = RecordingTranslationError::Create();
    com::ComPtr<TranslationEngine> engine_ = TranslationEngine::Create();
};

TEST_F(EngineArchivesTest, APairGoesIntoTheNamedMemoryAlone)
{
    const struct {
        const char16_t* name;
        const char* memory;
    } cases[] = {{u"SAVED", "SAVED"}, {u"file:///OTHER.wqmje", "OTHER"}, {u"C:\\TM\\THIRD.WQMJE", "THIRD"}};
    for (const auto& c : cases) {
        Forget();
        // No expected code is -7, so a call that leaves the code unwritten fails the check that
        // follows.
        INT code = -7;
        EXPECT_EQ(Archives()->AddEntry(com::Bstr(c.name).Get(), com::Bstr(u"猫").Get(), com::Bstr(u"cat").Get(), &code),
                  S_OK);
        EXPECT_EQ(code, 0);
        // The memory's name is not among the arguments of mt_tm_add or mt_tm_del. It reaches the
        // library through the session's DICT_TM option, which therefore has to change with each
        // case.
        EXPECT_EQ(Option("DICT_TM"), c.memory);
        EXPECT_EQ(Archives()->DelEntry(com::Bstr(c.name).Get(), com::Bstr(u"犬").Get(), com::Bstr(u"dog").Get(), &code),
                  S_OK);
        EXPECT_EQ(code, 0);
    }
    // Texts reach the library in Shift-JIS, not UTF-8: 猫 is the two bytes 94 4C, and 犬 below is 8C
    // A2.
    EXPECT_EQ(library_.CallsTo("mt_tm_add").back().arguments, (std::vector<std::string>{"1", "\x94\x4c", "cat"}));
    EXPECT_EQ(library_.CallsTo("mt_tm_del").back().arguments, (std::vector<std::string>{"1", "\x8c\xa2", "dog"}));
    // One call for each of the three cases. Forget ran before every case, yet all three are still
    // found, so it limits CallsSinceForget and not CallsTo.
    EXPECT_EQ(library_.CallsTo("mt_tm_add").size(), 3u);

    Forget();
    INT code = -7;
    // An empty name and a null one are answered alike: the method itself succeeds, the code is
    // 311, and the library is not called at all.
    EXPECT_EQ(Archives()->AddEntry(com::Bstr(u"").Get(), com::Bstr(u"猫").Get(), com::Bstr(u"cat").Get(), &code), S_OK);
    EXPECT_EQ(code, 311);
    EXPECT_EQ(Archives()->DelEntry(nullptr, com::Bstr(u"猫").Get(), com::Bstr(u"cat").Get(), &code), S_OK);
    EXPECT_EQ(code, 311);
    EXPECT_TRUE(CallsSinceForget().empty());
}

TEST_F(EngineArchivesTest, SimilarSentencesComeInTheLibrarysOrderWithTheirMemorysPlace)
{
    // Scripted replies are used up in the order they are queued, one for each call. The three hits
    // name a memory of the client, one that is not in the preferences, and none.
    library_.Reply("mt_tm_find_str_ex", ScriptedReply::Hit({"MEM", 95, "\x94\x4c", "cat"}));
    library_.Reply("mt_tm_find_str_ex", ScriptedReply::Hit({"ELSEWHERE", 80, "\x8c\xa2", "dog"}));
    library_.Reply("mt_tm_find_str_ex", ScriptedReply::Hit({"", 70, "x", "y"}));
    com::Variant names, similarities, sources, targets;
    INT code = -7;
    ASSERT_EQ(Archives()->FindSimilarSentences(com::Bstr(u"猫だ").Get(), 50, 3, names.Get(), similarities.Get(),
                                               sources.Get(), targets.Get(), &code),
              S_OK);
    EXPECT_EQ(code, 0);
    // Despite its name this list holds numbers: the place of each hit's memory in the preferences.
    // MEM is Dictionary_1 and gives 1; ELSEWHERE and the empty name have no place and give 99999.
    EXPECT_EQ(NumbersOf(*names.Get()), (Numbers{1, 99999, 99999}));
    EXPECT_EQ(NumbersOf(*similarities.Get()), (Numbers{95, 80, 70}));
    EXPECT_EQ(StringsOf(*sources.Get()), (Strings{u"猫", u"犬", u"x"}));
    EXPECT_EQ(StringsOf(*targets.Get()), (Strings{u"cat", u"dog", u"y"}));
    const auto calls = library_.CallsTo("mt_tm_find_str_ex");
    // Three hits were asked for and three calls made, with no fourth to look for more. The
    // assertion also guards the indexing below.
    ASSERT_EQ(calls.size(), 3u);
    // The second argument counts the hits from 0, so each call fetches the next one; the third is
    // the caller's lowest similarity, 50, passed on unchanged.
    EXPECT_EQ(calls[0].arguments[1], "0");
    EXPECT_EQ(calls[1].arguments[1], "1");
    EXPECT_EQ(calls[0].arguments[2], "50");
    EXPECT_EQ(Option("DICT_TM"), "MEM");

    // None asked, and a first hit of no similarity, give four empty lists.
    for (const INT maximum : {0, 5}) {
        // The same four variants are passed again while they still hold the earlier hits, so the
        // method has to replace them with empty arrays, not leave them as they are.
        ASSERT_EQ(Archives()->FindSimilarSentences(com::Bstr(u"猫だ").Get(), 50, maximum, names.Get(),
                                                   similarities.Get(), sources.Get(), targets.Get(), &code),
                  S_OK);
        EXPECT_EQ(NumbersOf(*names.Get()), Numbers{});
        EXPECT_EQ(NumbersOf(*similarities.Get()), Numbers{});
        EXPECT_EQ(StringsOf(*sources.Get()), Strings{});
        EXPECT_EQ(StringsOf(*targets.Get()), Strings{});
    }
    // Three calls from the first search, none for a maximum of 0, and one for a maximum of 5,
    // where no reply is queued any more and the search stops at once.
    EXPECT_EQ(library_.CallsTo("mt_tm_find_str_ex").size(), 4u) << "one call finds no hit";
}

TEST_F(EngineArchivesTest, ATargetIsBuiltFromASimilarPairOrIsItsTarget)
{
    // The library's own sentence wins if it has any text. An empty text and no text at all both
    // fall back to the target of the similar pair, "A cat.", still with code 0.
    const struct {
        std::optional<std::string> made;
        const char16_t* target;
    } cases[] = {{"A black cat.", u"A black cat."}, {"", u"A cat."}, {std::nullopt, u"A cat."}};
    for (const auto& c : cases) {
        library_.Reply("mt_tm_make_tgt", ScriptedReply::Text(c.made));
        com::Bstr target;
        INT code = -7;
        EXPECT_EQ(Archives()->MakeTargetBySim(com::Bstr(u"黒い猫。").Get(), com::Bstr(u"猫。").Get(),
                                              com::Bstr(u"A cat.").Get(), target.ReleaseAndGetAddressOf(), &code),
                  S_OK);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(target.String(), c.target);
    }
}

TEST_F(EngineArchivesTest, ImportReportsEveryStepAndItsEnd)
{
    // A reply of 0 means there is more to process and 1 means the end. Both calls are told as a
    // step, so two replies give "step", "step" and then "done 1".
    library_.Reply("mt_tm_file_process_data", ScriptedReply::Number(0));
    library_.Reply("mt_tm_file_process_data", ScriptedReply::Number(1));
    auto progress = RecordingProgress::Create();
    INT code = -7;
    EXPECT_EQ(Archives()->Import(com::Bstr(u"file:///MEM.WQMJE").Get(), com::Bstr(u"/in/pairs.txt").Get(),
                                 com::Bstr(u"/in/log.txt").Get(), progress.Get(), &code),
              S_OK);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(progress->calls, (std::vector<std::string>{"step", "step", "done 1"}));
    // The memory is passed by base name as an argument here, while both file paths go through
    // unchanged.
    EXPECT_EQ(library_.CallsTo("mt_tm_file_init").at(0).arguments,
              (std::vector<std::string>{"1", "0", "/in/pairs.txt", "MEM", "/in/log.txt"}));
    EXPECT_EQ(library_.CallsTo("mt_tm_file_close").size(), 1u);
    EXPECT_EQ(Option("DICT_TM"), "<DO-NOT-USE>") << "no memory selected";

    library_.Reply("mt_tm_file_process_data", ScriptedReply::Number(0));
    // The second call fails with -1 and error 114. It is not told as a step, the end is reported
    // with 0, and the error becomes the code while the method still returns S_OK.
    library_.Reply("mt_tm_file_process_data", ScriptedReply::Failing(-1, 114));
    progress = RecordingProgress::Create();
    EXPECT_EQ(Archives()->Import(com::Bstr(u"MEM").Get(), com::Bstr(u"/in/pairs.txt").Get(),
                                 com::Bstr(u"/in/log.txt").Get(), progress.Get(), &code),
              S_OK);
    EXPECT_EQ(code, 114);
    EXPECT_EQ(progress->calls, (std::vector<std::string>{"step", "done 0"}));

    // If the import cannot even be opened, progress hears nothing, not even an end; the client
    // learns of the failure from the code alone.
    library_.Reply("mt_tm_file_init", ScriptedReply::Failing(-1, 112));
    // The failed import does not get as far as this reply, so it stays queued and ends the last
    // import below.
    library_.Reply("mt_tm_file_process_data", ScriptedReply::Number(1));
    progress = RecordingProgress::Create();
    EXPECT_EQ(Archives()->Import(com::Bstr(u"MEM").Get(), com::Bstr(u"/missing").Get(), com::Bstr(u"/log").Get(),
                                 progress.Get(), &code),
              S_OK);
    EXPECT_EQ(code, 112);
    EXPECT_TRUE(progress->calls.empty());
    // Progress is optional: with a null pointer the import still runs to its end.
    EXPECT_EQ(Archives()->Import(com::Bstr(u"MEM").Get(), com::Bstr(u"/in").Get(), com::Bstr(u"/log").Get(), nullptr,
                                 &code),
              S_OK);
    EXPECT_EQ(code, 0);
}

TEST_F(EngineArchivesTest, ExportGivesTheLibrarysCount)
{
    // The library's return value is the number of items. A positive result is therefore no error,
    // and the code stays 0.
    library_.Reply("mt_tm_dump", ScriptedReply::Number(42));
    INT items = -1, code = -7;
    EXPECT_EQ(Archives()->Export(com::Bstr(u"MEM.WQMJE").Get(), com::Bstr(u"/out/mem.txt").Get(), 3, &items, &code),
              S_OK);
    EXPECT_EQ(items, 42);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(library_.CallsTo("mt_tm_dump").at(0).arguments,
              (std::vector<std::string>{"1", "MEM", "/out/mem.txt", "3"}));
}

TEST_F(EngineArchivesTest, AMissingCodePageGivesCodeOneWithoutTheLibrary)
{
    // The probe denies every code page, so texts could not be converted for the library. Each call
    // below has to stop before opening a session.
    SetCodePageProbe([](UINT) { return false; });
    INT code = -7;
    com::Variant list;
    EXPECT_EQ(Archives()->GetDictionariesList(list.Get(), &code), S_OK);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Archives()->AddEntry(com::Bstr(u"MEM").Get(), com::Bstr(u"猫").Get(), com::Bstr(u"cat").Get(), &code),
              S_OK);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Information()->GetAvailableDictionaries(2, list.Get(), &code), S_OK);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(library_.Calls().empty());
    // One report for each of the three calls: the client's error object is told in addition to the
    // code.
    EXPECT_EQ(errors_->Reports().size(), 3u);
}

TEST_F(EngineArchivesTest, AvailableDictionariesByType)
{
    // A folder whose name ends in the right suffix, and a file with another suffix; neither may
    // turn up among the rule files.
    std::filesystem::create_directories(Data("JETranslation/PRE") / "SUB.PREJE");
    WriteWholeFile(Data("JETranslation/PRE") / "RULES.PREJE", "");
    WriteWholeFile(Data("JETranslation/PRE") / "NOTES.txt", "");
    // A standing reply answers every query, so all the library's types are given the same four
    // names and differ only by how the engine filters them.
    library_.SetStandingReply("mt_get_possible_env_value",
                              ScriptedReply::Texts(std::vector<std::string>{"<DO-NOT-USE>", "transac", "mine", "STUDY_"}));
    // "<DO-NOT-USE>" and "transac" are left out for each type, and "mine" is listed in capitals.
    // The trailing "_" marks a learning dictionary: STUDY_ appears under 128 alone. Type 3
    // combines two types and gives an empty list with code 0, not an error.
    const struct {
        LONG type;
        Strings urls;
    } cases[] = {
        {1, {}},
        {2, {u"file:///MINE.WQUJE"}},
        {4, {u"file:///MINE.WQMJE"}},
        {16, {u"file:///RULES.PREJE"}},
        {32, {}},
        {64, {u"file:///MINE.WQTJE"}},
        {128, {u"file:///STUDY_.WQUJE"}},
        {3, {}},
    };
    for (const auto& c : cases) {
        com::Variant list;
        INT code = -7;
        EXPECT_EQ(Information()->GetAvailableDictionaries(c.type, list.Get(), &code), S_OK);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(StringsOf(*list.Get()), c.urls) << c.type;
    }
    // The archives' own list is the same as that of type 4.
    com::Variant list;
    INT code = -7;
    EXPECT_EQ(Archives()->GetDictionariesList(list.Get(), &code), S_OK);
    EXPECT_EQ(StringsOf(*list.Get()), Strings{u"file:///MINE.WQMJE"});
}

TEST_F(EngineArchivesTest, NewNamesAreCheckedForTheLibrarysTypesAndTheCheckNamesItsCodeOnce)
{
    // Only types 2, 4 and 128 are checked. A small letter or a hyphen gives 0x20000000, a "_" at
    // either end 0x20000001. An empty name passes, and so does anything for the other types, even
    // "_" for 16.
    const struct {
        LONG type;
        const char16_t* name;
        INT code;
    } cases[] = {
        {2, u"MINE_2", 0},          {2, u"Mine", 0x20000000}, {2, u"MI-NE", 0x20000000}, {2, u"_MINE", 0x20000001},
        {4, u"MEM_", 0x20000001},   {128, u"study", 0x20000000}, {128, u"", 0},        {8, u"any name", 0},
        {16, u"_", 0},              {64, u"x", 0},
    };
    for (const auto& c : cases) {
        INT code = -7;
        EXPECT_EQ(Information()->IsValidNewFileName(c.type, com::Bstr(c.name).Get(), &code), S_OK);
        EXPECT_EQ(code, c.code) << c.type;
    }
    INT code = -7;
    // This text marks every answer that comes from the library, which tells it apart from the
    // engine's own messages below.
    library_.SetStandingReply("mt_get_err_msg", ScriptedReply::Text("library text"));
    Information()->IsValidNewFileName(2, com::Bstr(u"_A").Get(), &code);
    EXPECT_EQ(ErrorText(0x20000001, u"Japanese"), u"アンダーバー（_）は、名前の最初または最後には使用できません。");
    // The line above used up the remembered check, so the same code is now looked up in the
    // library.
    EXPECT_EQ(ErrorText(0x20000001, u"Japanese"), u"library text");
    // The check is repeated before each question because every answer forgets it.
    Information()->IsValidNewFileName(4, com::Bstr(u"a").Get(), &code);
    EXPECT_EQ(ErrorText(0x20000000, u"English"), u"Invalid Dictionary Name");
    Information()->IsValidNewFileName(4, com::Bstr(u"a").Get(), &code);
    // The language is compared with regard to case: "english" is not "English" and gives the
    // Japanese text.
    EXPECT_EQ(ErrorText(0x20000000, u"english"),
              u"名前に使用できるのは、半角の英大文字（A-Z）と半角の数字（0-9）と半角のアンダーバー（_）だけです。");
    // Codes 80 and 123 have fixed English texts whichever language is asked for; codes such as 701
    // go to the library.
    EXPECT_EQ(ErrorText(80, u"English"), u"The file exists.");
    EXPECT_EQ(ErrorText(123, u"Japanese"), u"The filename, directory name, or volume label syntax is incorrect.");
    EXPECT_EQ(ErrorText(701, u"English"), u"library text");
    com::Bstr text;
    EXPECT_EQ(Archives()->GetErrorMessage(702, text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.String(), u"library text");
}

TEST_F(EngineArchivesTest, LimitsPathsAndMangledNamesByType)
{
    // Type 128 allows 14 characters, one fewer than type 2, and a plain name gains a "_" when
    // mangled. Its path has none, because the path is asked for by URL. Types without a limit give
    // -1.
    const struct {
        LONG type;
        INT limit;
        std::string path;
        const char16_t* mangled;
    } cases[] = {
        {1, -1, "", u"builtin://NAME.SDJE"},
        {2, 15, "JETranslation/USER/NAME.jud", u"file:///NAME.WQUJE"},
        {4, 15, "JETranslation/USER/tm2_usr/NAME.tmd", u"file:///NAME.WQMJE"},
        {8, 32, "JETranslation/SEF/NAME.SEFJE", u"file:///NAME.SEFJE"},
        {16, 32, "JETranslation/PRE/NAME.PREJE", u"file:///NAME.PREJE"},
        {32, 32, "JETranslation/POST/NAME.PSTJE", u"file:///NAME.PSTJE"},
        {64, -1, "TECH", u"file:///NAME.WQTJE"},
        {128, 14, "JETranslation/USER/NAME.jud", u"file:///NAME_.WQUJE"},
        {7, -1, "", u"file:///NAME"},
    };
    for (const auto& c : cases) {
        INT limit = 0;
        EXPECT_EQ(Information()->LimitNewFileName(c.type, &limit), S_OK);
        EXPECT_EQ(limit, c.limit) << c.type;
        com::Bstr path, mangled;
        EXPECT_EQ(Information()->GetDictionaryFilePath(c.type, com::Bstr(u"file:///NAME").Get(),
                                                        path.ReleaseAndGetAddressOf()),
                  S_OK);
        // "TECH" is only a mark in the table: technical dictionaries lie in the program folder as
        // .jtd files, the others under the user-data folder.
        const std::string expected = c.path.empty()    ? ""
                                     : c.path == "TECH" ? (Program() / "NAME.jtd").string()
                                                        : Data(c.path).string();
        EXPECT_EQ(text::ToUtf8(path.String()), expected) << c.type;
        EXPECT_EQ(Information()->GetDictionaryMangledName(c.type, com::Bstr(u"NAME").Get(),
                                                           mangled.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(mangled.String(), c.mangled) << c.type;
    }
    com::Bstr mangled;
    // The suffix is appended without looking for one that is already there.
    Information()->GetDictionaryMangledName(128, com::Bstr(u"file:///KEPT.WQUJE").Get(), mangled.ReleaseAndGetAddressOf());
    EXPECT_EQ(mangled.String(), u"file:///KEPT.WQUJE.WQUJE") << "a URL gains no \"_\"";
    com::Bstr path;
    // A name that would lead out of the dictionary folder gives an empty path.
    Information()->GetDictionaryFilePath(2, com::Bstr(u"..").Get(), path.ReleaseAndGetAddressOf());
    EXPECT_EQ(path.String(), u"");
}

TEST_F(EngineArchivesTest, OnlyTheLibrarysAndRuleFilesTypesAreMadeDeletedAndRenamed)
{
    // Built-in and technical dictionaries, no type, a combination and an unknown bit are refused
    // by the result itself, with the code left alone. A bad name, by contrast, gives S_OK and a
    // code.
    for (const LONG type : {1, 64, 0, 3, 256}) {
        INT code = -7;
        EXPECT_EQ(Information()->CreateDictionary(type, com::Bstr(u"X").Get(), &code), E_FAIL);
        EXPECT_EQ(Information()->DeleteDictionary(type, com::Bstr(u"X").Get(), &code), E_FAIL);
        EXPECT_EQ(Information()->RenameDictionary(type, com::Bstr(u"X").Get(), com::Bstr(u"Y").Get(), &code), E_FAIL);
        EXPECT_EQ(code, -7);
    }
    // Types 2 and 128 share one entry point and differ by the base name: a learning dictionary
    // gains the "_".
    const struct {
        LONG type;
        const char* entryPoint;
        const char* base;
    } cases[] = {{2, "mt_dic_create_new_transdic", "NEW"},
                 {4, "mt_tm_create_new_dic", "NEW"},
                 {128, "mt_dic_create_new_transdic", "NEW_"}};
    for (const auto& c : cases) {
        INT code = -7;
        EXPECT_EQ(Information()->CreateDictionary(c.type, com::Bstr(u"NEW").Get(), &code), S_OK);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(library_.CallsTo(c.entryPoint).back().arguments.at(1), c.base);
    }
    INT code = -7;
    EXPECT_EQ(Archives()->CreateDictionary(com::Bstr(u"TM").Get(), &code), S_OK);
    EXPECT_EQ(library_.CallsTo("mt_tm_create_new_dic").back().arguments.at(1), "TM");
    EXPECT_EQ(Information()->CreateDictionary(8, com::Bstr(u"ENDS").Get(), &code), S_OK);
    EXPECT_TRUE(std::filesystem::exists(Data("JETranslation/SEF") / "ENDS.SEFJE"));
    // The new name comes first: ENDS becomes MORE, which the next line then deletes. The three
    // calls depend on each other's files, so their order matters.
    EXPECT_EQ(Information()->RenameDictionary(8, com::Bstr(u"MORE").Get(), com::Bstr(u"ENDS").Get(), &code), S_OK);
    EXPECT_EQ(Information()->DeleteDictionary(8, com::Bstr(u"MORE").Get(), &code), S_OK);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(std::filesystem::exists(Data("JETranslation/SEF") / "MORE.SEFJE"));
    com::Bstr path;
    EXPECT_EQ(Archives()->GetFullPath(com::Bstr(u"TM").Get(), path.ReleaseAndGetAddressOf(), &code), E_NOTIMPL);
}

} // namespace
} // namespace jaen
