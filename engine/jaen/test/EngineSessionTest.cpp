#include "engine/jaen/test/SessionFixture.h"

#include "platform/registry/RegKey.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using Wrapper = RerurivEngineWrapper;

std::u16string RegistryValue(std::u16string_view key, std::u16string_view name)
{
    registry::RegKey opened;
    std::u16string value;
    if (opened.Open(HKEY_CURRENT_USER, key) != ERROR_SUCCESS || opened.QueryString(name, value) != ERROR_SUCCESS)
        return u"<missing>";
    return value;
}

std::u16string Path(const std::filesystem::path& path) { return text::FromUtf8(path.string()); }

class EngineSessionTest : public SessionFixture {};

TEST_F(EngineSessionTest, TheFirstSessionStartsTheLibraryOnceWithItsFolders)
{
    { EngineSession first(Preferences().Get(), 0, false); }
    { EngineSession second(Preferences().Get(), 0, false); }
    const auto& calls = library_.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].entryPoint, "mtdll_initialize");
    EXPECT_EQ(calls[0].arguments,
              (std::vector<std::string>{kLibraryRegistryPath, "KMaxV4", "1", "0", "0", (Program() / "SYS").string(),
                                        Data("JETranslation/CTL").string(), Data("JETranslation/USER").string(),
                                        Data("JETranslation/TEMP").string(), (Program() / "TECH").string()}));
    EXPECT_EQ(calls[1].entryPoint, "mt_create_new_custom");
    EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{"1", "KMaxV4"}));
    EXPECT_EQ(calls[2].entryPoint, "mt_initialize");
    EXPECT_EQ(library_.CallsTo("mtdll_initialize").size(), 1u);
    EXPECT_EQ(loaded_, (std::vector<std::filesystem::path>{Program() / "DLLs" / RERURIV_LIBRARY_FILE_NAME}));
}

TEST_F(EngineSessionTest, TheLibraryConfigurationNamesEveryFolderAndCreatesIt)
{
    EngineSession session(Preferences().Get(), 0, false);
    const std::u16string je = std::u16string(kLibraryRegistryKey) + u"\\JE";
    const struct {
        std::u16string key, name;
        std::filesystem::path folder;
    } cases[] = {
        {kLibraryRegistryKey, u"TSBMTDLLPATH", Program() / "DLLs"},
        {je, u"JEPATH", Program() / "SYS"},
        {je, u"JEPATH_CTL", Data("JETranslation/CTL")},
        {je, u"JEPATH_USER", Data("JETranslation/USER")},
        {je, u"JETMPDIR", Data("JETranslation/TEMP")},
        {je, u"JEPATH_TECH", Program() / "TECH"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegistryValue(c.key, c.name), Path(c.folder)) << text::ToUtf8(c.name);
        EXPECT_TRUE(std::filesystem::is_directory(c.folder)) << c.folder;
    }
    EXPECT_TRUE(std::filesystem::is_directory(Data("JETranslation/USER") / "tm2_usr"));
}

TEST_F(EngineSessionTest, TheMasterUserDictionaryIsCopiedOnlyWhenNoneIsThere)
{
    const struct {
        const char* existing;
        const char* expected;
    } cases[] = {{nullptr, "master"}, {"mine", "mine"}};
    for (const auto& c : cases) {
        ShutdownRerurivEngine();
        const std::filesystem::path copy = Data("JETranslation/USER") / "transac.jud";
        std::filesystem::remove(copy);
        if (c.existing) {
            std::filesystem::create_directories(copy.parent_path());
            WriteWholeFile(copy, c.existing);
        }
        { EngineSession session(Preferences().Get(), 0, false); }
        EXPECT_EQ(ReadWholeFile(copy), c.expected);
    }
}

TEST_F(EngineSessionTest, AMissingLibraryFailsEachSessionUntilTheFileIsThere)
{
    const std::filesystem::path file = Program() / "DLLs" / RERURIV_LIBRARY_FILE_NAME;
    std::filesystem::remove(file);
    EXPECT_THROW(EngineSession(Preferences().Get(), 0, false), Wrapper::RerurivDLLsNotFound);
    EXPECT_THROW(EngineSession(Preferences().Get(), 0, false), Wrapper::RerurivDLLsNotFound);
    WriteWholeFile(file, "");
    EXPECT_NO_THROW(EngineSession(Preferences().Get(), 0, false));
    EXPECT_EQ(library_.CallsTo("mtdll_initialize").size(), 1u);
}

TEST_F(EngineSessionTest, BindingOverridesNeverNameCodeOrFilesOutsideTheirFolders)
{
    WriteWholeFile(Program() / "DLLs" / "other.so", "");
    const struct {
        SessionFixture::Values preferences;
        const char* loads; // nullptr: the session fails with RerurivDLLsNotFound
        const char* control;
        const char* userDictionary;
    } cases[] = {
        {{}, RERURIV_LIBRARY_FILE_NAME, "KMaxV4", "transac"},
        {{{u"kRerurivDLLName", u"other.so"}}, "other.so", "KMaxV4", "transac"},
        {{{u"kRerurivDLLName", u"../x.so"}}, nullptr, "", ""},
        {{{u"kRerurivDLLName", u"DLLs/other.so"}}, nullptr, "", ""},
        {{{u"kRerurivDLLName", u"/usr/lib/other.so"}}, nullptr, "", ""},
        {{{u"kDefaultRegPath", u"Software\\Elsewhere"}}, RERURIV_LIBRARY_FILE_NAME, "KMaxV4", "transac"},
        {{{u"kDefaultCtlName", u"../ctl"}}, RERURIV_LIBRARY_FILE_NAME, "KMaxV4", "transac"},
        {{{u"kDefaultCtlName", u"Mine"}}, RERURIV_LIBRARY_FILE_NAME, "Mine", "transac"},
        {{{u"kDummyUserDictName", u"a/b.jud"}}, RERURIV_LIBRARY_FILE_NAME, "KMaxV4", "transac"},
        {{{u"kDummyUserDictName", u"other.jud"}}, RERURIV_LIBRARY_FILE_NAME, "KMaxV4", "other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loads ? c.loads : "refused");
        ShutdownRerurivEngine();
        loaded_.clear();
        Forget();
        if (!c.loads) {
            EXPECT_THROW(EngineSession(Preferences(c.preferences).Get(), 0, false), Wrapper::RerurivDLLsNotFound);
            EXPECT_TRUE(loaded_.empty());
            continue;
        }
        EngineSession session(Preferences(c.preferences).Get(), 0, false);
        EXPECT_EQ(loaded_, (std::vector<std::filesystem::path>{Program() / "DLLs" / c.loads}));
        const auto calls = CallsSinceForget();
        EXPECT_EQ(calls.at(0).arguments.at(0), kLibraryRegistryPath);
        EXPECT_EQ(calls.at(0).arguments.at(1), c.control);
        EXPECT_EQ(Option("DICT_USER"), c.userDictionary);
        EXPECT_EQ(RegistryValue(u"Software\\Elsewhere", u"TSBMTDLLPATH"), u"<missing>");
    }
}

TEST_F(EngineSessionTest, AFailedStartUpEndsTheLibraryAndTheNextSessionStartsAfresh)
{
    library_.Reply("mt_initialize", ScriptedReply::Failing(1, 35));
    try {
        EngineSession session(Preferences().Get(), 0, false);
        FAIL() << "the session started";
    } catch (const Wrapper::RerurivError& error) {
        EXPECT_EQ(error.Code(), 35);
    }
    EXPECT_EQ(library_.CallsTo("mtdll_terminate").size(), 1u);
    EXPECT_NO_THROW(EngineSession(Preferences().Get(), 0, false));
    EXPECT_EQ(library_.CallsTo("mtdll_initialize").size(), 2u);
    EXPECT_EQ(loaded_.size(), 2u);
}

TEST_F(EngineSessionTest, AFailedOptionCallFailsTheSessionAndKeepsTheLibrary)
{
    { EngineSession started(Preferences().Get(), 0, false); }
    library_.Reply("mt_set_new_env", ScriptedReply::Failing(1, 23));
    try {
        EngineSession session(Preferences({{u"GENE_IMP", u"do"}}).Get(), 0, false);
        FAIL() << "the options were applied";
    } catch (const Wrapper::RerurivError& error) {
        EXPECT_EQ(error.Code(), 23);
    }
    EXPECT_NO_THROW(EngineSession(Preferences().Get(), 0, false));
    EXPECT_EQ(library_.CallsTo("mtdll_initialize").size(), 1u);
}

TEST_F(EngineSessionTest, PreferencesWithoutTheirInterfaceAreRefused)
{
    auto without = client::testing::TestPreferences::Create();
    without->offersPreferences = false;
    IUnknown* const withoutInterface = static_cast<IPersistStream*>(without.Get());
    for (IUnknown* preferences : {static_cast<IUnknown*>(nullptr), withoutInterface}) {
        try {
            EngineSession session(preferences, 0, false);
            FAIL() << "a session without preferences";
        } catch (HRESULT hr) {
            EXPECT_EQ(hr, E_NOINTERFACE);
        }
    }
    EXPECT_TRUE(library_.Calls().empty());
}

TEST_F(EngineSessionTest, AnOuterSessionAppliesItsOwnPreferencesAgainAfterANestedOne)
{
    auto outer = Preferences({{u"Dictionary_0", u"Outer.WQUJE"}, {u"GENE_IMP", u"do"}});
    auto inner = Preferences({{u"Dictionary_0", u"Inner.WQUJE"}, {u"GENE_IMP", u"please"}});
    library_.SetStandingReply("mt_exc_trans", ScriptedReply::Sentences({}));
    EngineSession session(outer.Get(), 0, false);
    {
        EngineSession nested(inner.Get(), 0, true);
        EXPECT_EQ(Option("DICT_USER"), "Inner");
    }
    Forget();
    std::u16string target;
    std::vector<client::DictSourceEntry> entries;
    session.TranslateSentence(u"日本語", target, entries);
    const std::vector<std::string> expected = {"GENE_IMP=do", "DICT_USER=Outer"};
    EXPECT_EQ(OptionsSent(), expected);
    std::vector<std::string> order;
    for (const auto& call : CallsSinceForget())
        if (call.entryPoint == "mt_set_new_env" || call.entryPoint == "mt_set_src")
            order.push_back(call.entryPoint);
    EXPECT_EQ(order, (std::vector<std::string>{"mt_set_new_env", "mt_set_new_env", "mt_set_src"}));
}

TEST_F(EngineSessionTest, ShutdownEndsTheLibraryAndANewSessionStartsItAgain)
{
    ShutdownRerurivEngine();
    EXPECT_TRUE(library_.Calls().empty());
    { EngineSession session(Preferences().Get(), 0, false); }
    ShutdownRerurivEngine();
    EXPECT_EQ(library_.CallsTo("mt_terminate").size(), 1u);
    EXPECT_EQ(library_.CallsTo("mtdll_terminate").size(), 1u);
    { EngineSession session(Preferences().Get(), 0, false); }
    EXPECT_EQ(library_.CallsTo("mtdll_initialize").size(), 2u);
}

} // namespace
} // namespace jaen
