#include "engine/jaen/EngineListFiles.h"
#include "engine/jaen/test/SessionFixture.h"

#include "platform/text/Conversion.h"

namespace jaen {
namespace {

class EnvironmentOptionsTest : public SessionFixture {
protected:
    // The dictionary options after one session with the preferences.
    std::vector<std::string> DictionaryOptions(const Values& values, bool skipExtras = false)
    {
        EngineSession session(Preferences(values).Get(), 0, skipExtras);
        return {Option("DICT_USER"), Option("DICT_TECH"), Option("DICT_TM")};
    }
};

SessionFixture::Values Dictionaries(std::initializer_list<std::u16string> names, SessionFixture::Values values = {})
{
    int index = 0;
    for (const std::u16string& name : names)
        values[u"Dictionary_" + text::FromUtf8(std::to_string(index++))] = name;
    return values;
}

std::vector<std::u16string> Numbered(const char16_t* prefix, int count, const char16_t* suffix)
{
    std::vector<std::u16string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + text::FromUtf8(std::to_string(i)) + suffix);
    return names;
}

std::string Joined(const char* prefix, int from, int count)
{
    std::string joined;
    for (int i = from; i < from + count; ++i)
        joined += (joined.empty() ? "" : "/") + std::string(prefix) + std::to_string(i);
    return joined;
}

TEST_F(EnvironmentOptionsTest, DictionaryListsGoToTheirOptionsWithinTheirLimits)
{
    SessionFixture::Values twenty;
    int index = 0;
    for (const std::u16string& name : Numbered(u"file:///home/u/U", 20, u".wquje"))
        twenty[u"Dictionary_" + text::FromUtf8(std::to_string(index++))] = name;
    SessionFixture::Values learning = twenty;
    learning[u"UseLearning"] = u"1";
    learning[u"LearningFile_0"] = u"Learn_.WQUJE";
    const struct {
        const char* name;
        SessionFixture::Values preferences;
        std::vector<std::string> expected; // DICT_USER, DICT_TECH, DICT_TM
    } cases[] = {
        {"empty list", {}, {"transac", "<DO-NOT-USE>", "<DO-NOT-USE>"}},
        {"every kind",
         Dictionaries({u"builtin://Quillmark J to E Dictionary.sdje", u"Med.WQTJE", u"Mine.WQUJE", u"Mem.WQMJE",
                       u"rules.PREJE", u"Law.wqtje"}),
         {"Mine", "Med/Law", "Mem"}},
        {"twenty user dictionaries", twenty, {Joined("U", 0, 15), "<DO-NOT-USE>", "<DO-NOT-USE>"}},
        {"twenty after a learning dictionary", learning,
         {"Learn_/" + Joined("U", 0, 14), "<DO-NOT-USE>", "<DO-NOT-USE>"}},
        {"learning switched off", [&] { auto v = learning; v[u"UseLearning"] = u"0"; return v; }(),
         {Joined("U", 0, 15), "<DO-NOT-USE>", "<DO-NOT-USE>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DictionaryOptions(c.preferences), c.expected);
    }
}

TEST_F(EnvironmentOptionsTest, ALearningDictionaryTheLibraryCannotMakeIsLeftOut)
{
    const SessionFixture::Values preferences = {{u"UseLearning", u"1"}, {u"LearningFile_0", u"file:///x/Learn_.WQUJE"}};
    library_.Reply("mt_dic_create_new_transdic", ScriptedReply::Failing(701));
    EXPECT_EQ(DictionaryOptions(preferences)[0], "Learn_");
    library_.Reply("mt_dic_create_new_transdic", ScriptedReply::Failing(5));
    EXPECT_EQ(DictionaryOptions(preferences)[0], "transac");
    const auto created = library_.CallsTo("mt_dic_create_new_transdic");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].arguments, (std::vector<std::string>{"1", "Learn_"}));
}

TEST_F(EnvironmentOptionsTest, TheSamePreferencesTwiceSendNothingTheSecondTime)
{
    const auto preferences = Preferences(Dictionaries({u"A.WQUJE", u"B.WQTJE"}, {{u"GENE_IMP", u"do"}}));
    { EngineSession first(preferences.Get(), 0, false); }
    Forget();
    { EngineSession second(preferences.Get(), 0, false); }
    EXPECT_TRUE(OptionsSent().empty());
    const auto calls = CallsSinceForget();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.entryPoint == "mt_get_env_value"; }),
              27);
}

TEST_F(EnvironmentOptionsTest, TheDictionaryServiceSessionLeavesMemoriesAndLearningAlone)
{
    DictionaryOptions(Dictionaries({u"M.WQMJE"}));
    const auto service =
        Dictionaries({u"U.WQUJE", u"N.WQMJE"}, {{u"UseLearning", u"1"}, {u"LearningFile_0", u"L_.WQUJE"}});
    EXPECT_EQ(DictionaryOptions(service, true), (std::vector<std::string>{"U", "<DO-NOT-USE>", "M"}));
    EXPECT_TRUE(library_.CallsTo("mt_dic_create_new_transdic").empty());
}

TEST_F(EnvironmentOptionsTest, AnAbsentOptionIsEmptiedWhenTheLibraryHoldsAnother)
{
    library_.Environment()["TRAN_CST"] = "make";
    library_.Environment()["GENE_IMP"] = "do";
    { EngineSession session(Preferences({{u"GENE_IMP", u"do"}}).Get(), 0, false); }
    const auto sent = OptionsSent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "TRAN_CST="), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "GENE_IMP=do"), sent.end());
    EXPECT_EQ(Option("TRAN_CST"), "");
}

TEST_F(EnvironmentOptionsTest, OptionValuesReachTheLibraryInShiftJis)
{
    { EngineSession session(Preferences({{u"DOCU_KIND", u"論文"}}).Get(), 0, false); }
    EXPECT_EQ(Option("DOCU_KIND"), text::FromUtf16(u"論文", 932));
}

TEST_F(EnvironmentOptionsTest, OfferedDictionariesLeaveOutPlaceholdersAndSplitOffLearning)
{
    EngineSession session(Preferences().Get(), 0, false);
    library_.SetStandingReply("mt_get_possible_env_value",
                              ScriptedReply::Texts(std::vector<std::string>{"<DO-NOT-USE>", "Transac", "mine", "Learn_",
                                                                            "Law"}));
    EXPECT_EQ(session.Wrapper().GetOfferedDictionaries("DICT_USER"), (std::vector<std::u16string>{u"MINE", u"LAW"}));
    EXPECT_EQ(session.Wrapper().GetOfferedLearningDictionaries(), (std::vector<std::u16string>{u"LEARN_"}));
    library_.Reply("mt_get_possible_env_value", ScriptedReply::Failing(1, 23));
    EXPECT_THROW(session.Wrapper().GetOfferedDictionaries("DICT_TECH"), RerurivEngineWrapper::RerurivError);
}

// Offered names reach the engine in code page 932, which holds full-width Latin, Greek and
// Cyrillic letters besides ASCII; each is upper-cased, nothing else changes.
TEST_F(EnvironmentOptionsTest, OfferedDictionaryNamesAreUpperCasedBeyondAscii)
{
    const struct {
        const char16_t* offered;
        const char16_t* named;
    } cases[] = {
        {u"mine", u"MINE"},
        {u"ｌａｗ", u"ＬＡＷ"},
        {u"ａｚＡＺ", u"ＡＺＡＺ"},
        {u"ｍｉｘed", u"ＭＩＸED"},
        {u"αβωΣ", u"ΑΒΩΣ"},
        {u"словарь", u"СЛОВАРЬ"},
        {u"辞書ａ１ｶﾅ", u"辞書Ａ１ｶﾅ"},
        {u"ｌｅａｒｎ_", u"ＬＥＡＲＮ_"},
    };
    EngineSession session(Preferences().Get(), 0, false);
    std::vector<std::string> offered;
    std::vector<std::u16string> expected, learning;
    for (const auto& c : cases) {
        offered.push_back(text::FromUtf16(c.offered, 932));
        ASSERT_EQ(text::ToUtf16(offered.back(), 932), c.offered) << "not in code page 932";
        (std::u16string_view(c.named).ends_with(u'_') ? learning : expected).push_back(c.named);
    }
    library_.SetStandingReply("mt_get_possible_env_value", ScriptedReply::Texts(offered));
    EXPECT_EQ(session.Wrapper().GetOfferedDictionaries("DICT_USER"), expected);
    EXPECT_EQ(session.Wrapper().GetOfferedLearningDictionaries(), learning);
}

TEST_F(EnvironmentOptionsTest, TheBuiltInListIsReadOncePerProcess)
{
    const std::vector<std::u16string> first = GetBuiltInDictionaries();
    WriteWholeFile(EngineProgramFolder() / "BuiltIn.xqinf", "changed.sdje\n");
    EXPECT_EQ(GetBuiltInDictionaries(), first);
}

TEST(EngineListFilesTest, ListFilesAreReadLineByLine)
{
    TempFolder folder;
    WriteWholeFile(folder / "BuiltIn.xqinf", "quillmark j to e.sdje\r\n\r\nsecond.sdje");
    WriteWholeFile(folder / "Default.xqinf", "file:///Mine.WQUJE\n");
    WriteWholeFile(folder / "TechDicts.xqinf",
                   "med.wqtje\t" + text::FromUtf16(u"医学", 932) + "\r\nno tab\n\tNo file\nlaw.wqtje\t\nok.wqtje\ta\tb\n");
    const EngineListFiles lists(folder.Path());
    EXPECT_EQ(lists.BuiltIn(), (std::vector<std::u16string>{u"QUILLMARK J TO E.SDJE", u"SECOND.SDJE"}));
    EXPECT_EQ(lists.Defaults(), (std::vector<std::u16string>{u"file:///Mine.WQUJE"}));
    ASSERT_EQ(lists.TechDicts().size(), 2u);
    EXPECT_EQ(lists.TechDicts()[0].fileName, u"MED.WQTJE");
    EXPECT_EQ(lists.TechDicts()[0].displayName, u"医学");
    EXPECT_EQ(lists.TechDicts()[1].displayName, u"a\tb");
    const EngineListFiles missing(folder / "nowhere");
    EXPECT_TRUE(missing.BuiltIn().empty() && missing.Defaults().empty() && missing.TechDicts().empty());
}

} // namespace
} // namespace jaen
