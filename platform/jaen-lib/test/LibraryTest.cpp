#include "LibraryFixture.h"

#include <gmock/gmock.h>

#include <cctype>
#include <filesystem>
#include <set>

namespace {

using ::testing::HasSubstr;

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class LibraryTest : public LibraryFixture {};

TEST_F(LibraryTest, TranslationIsTheJoinOfTargetWordsWithUniqueSourceIds)
{
    // The library's text is in full-width form; blanks between words stay in the words.
    const std::pair<const char*, const char*> cases[] = {{"  猫が魚を食べた。", "猫が魚を食べた。"},
                                                         {"猫 が 魚 を 食べ た 。", "猫　が　魚　を　食べ　た　。"}};
    for (const auto& [source, consumed] : cases) {
        SCOPED_TRACE(source);
        std::string text = Sjis(source);
        ASSERT_EQ(mt_set_src(1, text.c_str()), 0);
        MtSentenceResult r{};
        ASSERT_EQ(mt_exc_trans(1, 0, &r), 0);
        EXPECT_EQ(Utf8(r.source), consumed);
        std::string joined;
        for (const MtTargetWord* t = r.targetWords; t->text; ++t)
            joined += t->text;
        EXPECT_EQ(joined, r.translation);
        std::set<int> ids;
        std::string sourceJoined;
        for (const MtSourceWord* s = r.sourceWords; s->id != -81 && s->text; ++s) {
            EXPECT_TRUE(ids.insert(s->id).second);
            sourceJoined += Utf8(s->text);
        }
        EXPECT_EQ(sourceJoined, consumed);
        EXPECT_EQ(Lower(Utf8(r.translation)), "the cat ate fish.");
        MtSentenceResult end{};
        ASSERT_EQ(mt_exc_trans(1, 0, &end), 0);
        EXPECT_TRUE(!end.source || !*end.source);
    }
}

TEST_F(LibraryTest, OptionsAcceptDefaultsEmptyAndPlaceholderButNotUnknownNames)
{
    EXPECT_EQ(Option("GENE_ARTCL"), "Default");
    EXPECT_EQ(Option("DICT_TM"), "<DO-NOT-USE>");
    for (const char* value : {"", "<DO-NOT-USE>", "Default", "unheard-of"})
        SetOption("GENE_ARTCL", value);
    MtEnvOption unknown{"NO_SUCH_OPTION", "x", {}};
    EXPECT_NE(mt_set_new_env(1, &unknown), 0);
    EXPECT_EQ(mt_get_last_error(1), 105);
    SetOption("DICT_USER", "MISSING/ALSO_MISSING");
    EXPECT_FALSE(TranslateText("犬が走る。").empty());
}

TEST_F(LibraryTest, CreatingADictionaryTwiceGives701AndOfferedNamesListIt)
{
    ASSERT_EQ(mt_dic_create_new_transdic(1, "MYDICT"), 0);
    EXPECT_EQ(mt_dic_create_new_transdic(1, "mydict"), 701);
    EXPECT_EQ(mt_get_last_error(1), 701);
    ASSERT_EQ(mt_tm_create_new_dic(1, "MEM"), 0);
    EXPECT_EQ(mt_tm_create_new_dic(1, "mem"), 702);
    ASSERT_EQ(mt_dic_create_new_transdic(1, "LEARN_"), 0);
    MtEnvValue offered{};
    ASSERT_EQ(mt_get_possible_env_value(1, "DICT_USER", &offered), 0);
    std::vector<std::string> names;
    for (const char* const* v = offered.values; *v; ++v)
        names.emplace_back(*v);
    EXPECT_EQ(names, (std::vector<std::string>{"<DO-NOT-USE>", "LEARN_", "MYDICT"}));
}

TEST_F(LibraryTest, BaseNamesThatAreNotPlainFileNamesAreRefused)
{
    for (const char* name : {"", ".", "..", "a/b", "..\\x", "sub/../x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mt_dic_create_new_transdic(1, name), 106);
        EXPECT_EQ(mt_tm_create_new_dic(1, name), 106);
        int count = 0;
        EXPECT_EQ(mt_dump_transdic_ex(1, name, "*", (folder_.Path() / "out").c_str(), &count), 106);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path() / "USER" / "tm2_usr"));
}

TEST_F(LibraryTest, BadInputGivesErrorCodesOrAPassThroughNeverACrash)
{
    EXPECT_EQ(mt_set_src(1, "\x81"), 104);
    EXPECT_EQ(mt_set_src(1, "ab\x82\x20"), 104);
    EXPECT_EQ(mt_set_src(2, "x"), 102);
    EXPECT_EQ(TranslateText(""), "");
    std::string longSentence;
    for (int i = 0; i < 2000; ++i)
        longSentence += "あいうえお";
    EXPECT_FALSE(TranslateText(longSentence).empty());
}

} // namespace
