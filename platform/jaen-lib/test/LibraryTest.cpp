#include "LibraryFixture.h"

#include <gmock/gmock.h>

#include <cctype>
#include <cstring>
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
    std::string text = Sjis("  猫が魚を食べた。");
    ASSERT_EQ(mt_set_src(1, text.c_str()), 0);
    MtSentenceResult r{};
    ASSERT_EQ(mt_exc_trans(1, 0, &r), 0);
    EXPECT_EQ(Utf8(r.source), "猫が魚を食べた。");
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
    EXPECT_EQ(sourceJoined, "猫が魚を食べた。");
    EXPECT_THAT(Lower(Utf8(r.translation)), HasSubstr("cat"));
    MtSentenceResult end{};
    ASSERT_EQ(mt_exc_trans(1, 0, &end), 0);
    EXPECT_TRUE(!end.source || !*end.source);
}

TEST_F(LibraryTest, EveryTagInTheTargetWordsHasANonEmptyValue)
{
    std::string text = Sjis("私は本を読みます。");
    ASSERT_EQ(mt_set_src(1, text.c_str()), 0);
    MtSentenceResult r{};
    ASSERT_EQ(mt_exc_trans(1, 0, &r), 0);
    for (const MtTargetWord* t = r.targetWords; t->text; ++t) {
        if (!t->tag)
            continue;
        std::string key = std::string(t->tag).substr(1, std::strlen(t->tag) - 2);
        bool found = false;
        for (const MtTag* tag = r.tags; tag->key && *tag->key; ++tag)
            found = found || (key == tag->key && tag->value && *tag->value);
        EXPECT_TRUE(found) << t->tag;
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

TEST_F(LibraryTest, UserEntriesRoundTripAndChangeTheTranslation)
{
    ASSERT_EQ(mt_dic_create_new_transdic(1, "MYDICT"), 0);
    SetOption("DICT_USER", "MYDICT");
    std::string entry = Sjis("猫;名詞;;kitty \\(pet\\)\\;x();");
    ASSERT_EQ(mt_dic2_add(1, entry.c_str()), 0);
    const char* listing = nullptr;
    std::string head = Sjis("猫");
    ASSERT_EQ(mt_dic2_show(1, head.c_str(), &listing), 0);
    EXPECT_EQ(Utf8(listing), "猫;名詞;;\n\tkitty \\(pet\\)\\;x()\n;\n");
    EXPECT_THAT(TranslateText("猫が魚を食べた。"), HasSubstr("kitty (pet);x"));
    ASSERT_EQ(mt_dic2_del(1, entry.c_str()), 0);
    EXPECT_NE(mt_dic2_del(1, entry.c_str()), 0);
    EXPECT_EQ(mt_get_last_error(1), 111);
    std::string refused = Sjis("猫;名;詞;;cat();");
    EXPECT_NE(mt_dic2_add(1, refused.c_str()), 0);
}

TEST_F(LibraryTest, MemoriesGiveExactAndFuzzyHitsAndRoundTripThroughExport)
{
    ASSERT_EQ(mt_tm_create_new_dic(1, "MEM"), 0);
    EXPECT_EQ(mt_tm_create_new_dic(1, "MEM"), 702);
    SetOption("DICT_TM", "MEM");
    std::string src = Sjis("今日はとても暑いです。"), tgt = Sjis("It is very hot today.");
    ASSERT_EQ(mt_tm_add(1, src.c_str(), tgt.c_str()), 0);
    MtTmHit hit{};
    ASSERT_EQ(mt_tm_find_str_ex(1, 0, 100, src.c_str(), &hit), 0);
    EXPECT_EQ(hit.similarity, 100);
    EXPECT_STREQ(hit.memoryName, "MEM");
    ASSERT_EQ(mt_tm_find_str_ex(1, 1, 100, src.c_str(), &hit), 0);
    EXPECT_EQ(hit.similarity, 0);
    std::string near = Sjis("今日はとても寒いです。");
    ASSERT_EQ(mt_tm_find_str_ex(1, 0, 50, near.c_str(), &hit), 0);
    EXPECT_GT(hit.similarity, 50);
    EXPECT_LT(hit.similarity, 100);

    std::string exported = (folder_.Path() / "export.txt").string();
    int count = 0;
    ASSERT_EQ(mt_tm_dump(1, "MEM", exported.c_str(), 0, &count), 0);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(mt_tm_create_new_dic(1, "COPY"), 0);
    ASSERT_EQ(mt_tm_file_init(1, 0, exported.c_str(), "COPY", (folder_.Path() / "log").c_str()), 0);
    int done = 0;
    while (!done)
        ASSERT_EQ(mt_tm_file_process_data(1, 1, &done), 0);
    ASSERT_EQ(mt_tm_file_close(1), 0);
    SetOption("DICT_TM", "COPY");
    ASSERT_EQ(mt_tm_find_str_ex(1, 0, 100, src.c_str(), &hit), 0);
    EXPECT_EQ(hit.similarity, 100);
    EXPECT_STREQ(hit.target, "It is very hot today.");

    ASSERT_EQ(mt_set_src(1, src.c_str()), 0);
    MtSentenceResult r{};
    int strength = 90;
    ASSERT_EQ(mt_exc_trans_and_chktm(1, 0, &strength, &r), 0);
    EXPECT_NE(r.foundInMemory, 0);
    EXPECT_STREQ(r.translation, "It is very hot today.");
}

TEST_F(LibraryTest, ALearnedChoiceChangesTheNextTranslationAndSurvivesARestart)
{
    ASSERT_EQ(mt_dic_create_new_transdic(1, "LEARN_"), 0);
    SetOption("DICT_USER", "LEARN_");
    std::string text = Sjis("猫が魚を食べた。");
    ASSERT_EQ(mt_set_src(1, text.c_str()), 0);
    MtSentenceResult results[4]{};
    int count = 0;
    ASSERT_EQ(mt_exc_trans_mx(1, 0, results, 4, &count), 0);
    ASSERT_GE(count, 1);
    // The first word with a second candidate: the cat.
    const MtSourceWord* fish = results[0].sourceWords;
    const MtWordCandidate* candidates = nullptr;
    ASSERT_EQ(mt_get_twcand_mx(1, 0, fish->id, &candidates), 0);
    ASSERT_TRUE(candidates[0].text && candidates[1].text);
    EXPECT_STREQ(candidates[0].text, "cat");
    std::string chosen = candidates[1].text;
    ASSERT_EQ(mt_memorize_tw_preference(1, 0, fish->learnKey, fish->partOfSpeech, 0, 0, candidates[1].learnA,
                                        candidates[1].learnB, 0), 0);
    EXPECT_THAT(TranslateText("猫が魚を食べた。"), HasSubstr(chosen));

    TearDown();
    SetUp();
    SetOption("DICT_USER", "LEARN_");
    EXPECT_THAT(TranslateText("猫が魚を食べた。"), HasSubstr(chosen));
}

TEST_F(LibraryTest, SentenceCuttingIsTheSameForGetSrcSentAndTranslation)
{
    const char* paragraphs[] = {"雨が降った。風も強かった。", "本当？うそでしょう！\r\n次の行。", "見出し\n本文です。",
                                "３．５キロ歩いた。次。", "「行こう。」と言った。"};
    for (const char* paragraph : paragraphs) {
        SCOPED_TRACE(paragraph);
        std::string text = Sjis(paragraph);
        ASSERT_EQ(mt_set_src(1, text.c_str()), 0);
        MtSentenceResult first{};
        ASSERT_EQ(mt_get_src_sent(1, &first), 0);
        std::string expected = first.source;
        MtSentenceResult translated{};
        ASSERT_EQ(mt_exc_trans(1, 0, &translated), 0);
        EXPECT_EQ(expected, translated.source);
    }
}

TEST_F(LibraryTest, TheProtectedSpanPassesThroughUntranslated)
{
    std::string text = Sjis("これは") + "\x81\xB2" + Sjis("秘密") + "\x81\xB3" + Sjis("です。");
    ASSERT_EQ(mt_set_src(1, text.c_str()), 0);
    MtSentenceResult r{};
    ASSERT_EQ(mt_exc_trans(1, 0, &r), 0);
    EXPECT_THAT(std::string(r.translation), HasSubstr(Sjis("秘密")));
    EXPECT_THAT(std::string(r.source), HasSubstr("\x81\xB2"));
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

struct EverydayCase {
    const char* japanese;
    std::vector<const char*> keys;
};

const EverydayCase kEveryday[] = {
    {"私は学生です。", {"i", "student"}},
    {"これは本です。", {"this", "book"}},
    {"猫が魚を食べた。", {"cat", "fish", "ate"}},
    {"彼は毎日学校に行きます。", {"he", "school", "every day"}},
    {"この本はとても面白い。", {"book", "interesting"}},
    {"私は日本語を勉強しています。", {"japanese", "study"}},
    {"あなたは何を食べましたか。", {"what", "you", "eat"}},
    {"私はコーヒーが好きです。", {"like", "coffee"}},
    {"東京は大きい都市です。", {"tokyo", "big"}},
    {"彼女は新しい車を買いました。", {"she", "new", "car", "bought"}},
    {"駅はどこですか。", {"where", "station"}},
    {"私は英語が話せません。", {"english", "not", "speak"}},
    {"早く寝てください。", {"please", "sleep"}},
    {"明日は雨が降るでしょう。", {"rain", "tomorrow"}},
    {"天気がいいので散歩しましょう。", {"weather", "walk"}},
    {"私は水を飲みたい。", {"want", "water", "drink"}},
    {"彼は医者ではありません。", {"he", "not", "doctor"}},
    {"昨日は寒かった。", {"yesterday", "cold", "was"}},
    {"母は料理を作っています。", {"mother", "cooking"}},
    {"私たちは公園で遊びました。", {"we", "park", "play"}},
    {"この部屋は静かです。", {"room", "quiet"}},
    {"犬が庭で走っている。", {"dog", "garden", "running"}},
    {"私は毎朝コーヒーを飲みます。", {"coffee", "drink", "every morning"}},
    {"電車で会社に行きます。", {"train", "company"}},
    {"父は新聞を読んでいます。", {"father", "newspaper", "reading"}},
    {"彼女は歌が上手です。", {"she", "good", "song"}},
    {"窓を開けてください。", {"please", "open", "window"}},
    {"私は友達に手紙を書いた。", {"friend", "letter", "wrote"}},
    {"子供たちは海で泳いだ。", {"children", "sea", "swam"}},
    {"この町には古いお寺があります。", {"town", "old", "temple"}},
};

TEST_F(LibraryTest, EverydaySentencesCarryTheirKeyWords)
{
    for (const EverydayCase& c : kEveryday) {
        std::string english = Lower(TranslateText(c.japanese));
        for (const char* key : c.keys)
            EXPECT_THAT(english, HasSubstr(key)) << c.japanese;
    }
}

} // namespace
