// Each translation option changes the English of a sentence it is about, and nothing when
// it is set back to its default.
#include "LibraryFixture.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One row of the table. Each fragment must be missing from the English under the other setting, so
// it has to hold the very part that changes. Letter case counts: "New red car" and "New Red Car"
// are different fragments.
struct OptionCase {
    const char* option;
    const char* value;
    const char* japanese;
    const char* withDefault; // in the English with every option at its default
    const char* withValue;   // in the English with the option at `value`
};

// An option with several values has a row for each, often with the same sentence: GENE_ARTCL turns
// "The cat ate fish." into "The cat ate the fish." with "the" and into "Cat ate fish." with
// "none".
const OptionCase kCases[] = {
    {"ENGM_COMPN", "space", "私たちは３日間の旅行をした。", "three-day", "three day"},
    {"ENGM_TITLE_CAP", "all", "新しい赤い車", "New red car", "New Red Car"},
    {"ENGM_TITLE_CAP", "none", "新しい赤い車", "New red car", "new red car"},
    {"GENE_ARTCL", "the", "猫が魚を食べた。", "The cat ate fish.", "The cat ate the fish."},
    {"GENE_ARTCL", "none", "猫が魚を食べた。", "The cat ate fish.", "Cat ate fish."},
    {"GENE_IMP", "please", "窓を開けろ。", "Open the window.", "Please open the window."},
    {"GENE_LIST", "gerund", "ファイルを保存する", "Save the file", "Saving the file"},
    {"GENE_LIST", "sentence", "ファイルを保存する", "Save the file", "The file is saved"},
    {"GENE_NADONO", "like", "私はりんごなどの果物を買った。", "fruits such as apples", "fruits like apples"},
    {"IMP_SUBJ", "must", "君は早く行け。", "You should go", "You must go"},
    {"KATA_ROMAN", "ON", "私はズポリンガを見た。", "saw a zuporinga", "saw Zuporinga"},
    {"PARS_SAHEN", "past", "会社が新製品を発表。", "announces", "announced"},
    {"PARS_SAHEN", "noun", "会社が新製品を発表。", "announces", "announcement"},
    {"TRAN_ABBR", "no", "ＯＬが来た。", "office worker", "The OL came."},
    {"TRAN_CST", "let", "私は彼に宿題をさせた。", "I made him do", "I let him do"},
    {"TRAN_CST", "have", "私は彼に宿題をさせた。", "I made him do", "I had him do"},
    {"TRAN_NIHA", "to", "ファイルを保存するには", "How to save the file", "To save the file"},
    {"TRAN_NO_SUBJ", "we", "本を読んだ。", "The book was read.", "We read a book."},
    {"TRAN_RENGO", "of", "学校問題は難しい。", "school problem", "problem of school"},
    {"TRAN_SAHEN", "noun", "彼は毎日勉強する。", "He studies", "He does study"},
    {"TRAN_SAHEN_TITLE", "gerund", "ファイルの保存", "of the file", "Saving the file"},
    {"TRAN_SAHEN_TITLE", "verb", "ファイルの保存", "of the file", "Save the file"},
    {"TRAN_SARETA", "perfect", "窓が開けられた。", "was opened", "has been opened"},
    {"TRAN_TEIRU_PF", "progressive", "電車が駅に着いている。", "has arrived", "is arriving"},
    {"TRAN_TEIRU_PG", "present", "彼は本を読んでいる。", "is reading", "reads"},
};

class OptionEffectTest : public LibraryFixture {
protected:
    // The candidates of the first word of the translated text.
    std::vector<std::string> CandidatesOfFirstWord(const std::string& japanese)
    {
        // Keeps the code page 932 bytes in a named string, whose pointer is handed to the library.
        std::string text = Sjis(japanese);
        EXPECT_EQ(mt_set_src(1, text.c_str()), 0);
        // There is room for four sentences, and only the first is looked at, so callers should
        // pass a single sentence.
        MtSentenceResult results[4]{};
        int count = 0;
        EXPECT_EQ(mt_exc_trans_mx(1, 0, results, 4, &count), 0);
        const MtWordCandidate* candidates = nullptr;
        // The word is named by the id its source word carries, not by its position in the
        // sentence.
        EXPECT_EQ(mt_get_twcand_mx(1, 0, results[0].sourceWords[0].id, &candidates), 0);
        std::vector<std::string> texts;
        // A null text ends the list. The texts are copied out as UTF-8, so a caller can compare
        // them with those of a later call.
        for (; candidates->text; ++candidates)
            texts.push_back(Utf8(candidates->text));
        return texts;
    }
};

TEST_F(OptionEffectTest, EachOptionChangesTheEnglishItIsAbout)
{
    for (const OptionCase& c : kCases) {
        SCOPED_TRACE(std::string(c.option) + "=" + c.value);
        // The default is read from the library before the change and set again at the end of the
        // round, so each row starts with the other options at their defaults. The checks between
        // are EXPECT, which lets a failing row go on to that reset.
        const std::string defaultValue = Option(c.option);
        std::string english = TranslateText(c.japanese);
        EXPECT_THAT(english, HasSubstr(c.withDefault));
        // Without this check a fragment present under both settings would pass although the option
        // did nothing.
        EXPECT_THAT(english, Not(HasSubstr(c.withValue)));
        SetOption(c.option, c.value);
        english = TranslateText(c.japanese);
        EXPECT_THAT(english, HasSubstr(c.withValue));
        EXPECT_THAT(english, Not(HasSubstr(c.withDefault)));
        SetOption(c.option, defaultValue);
    }
}

// With abbreviations kept, a word of two or more Latin capitals or digits, full-width or
// not, comes out in ASCII capitals as it is written.
TEST_F(OptionEffectTest, AbbreviationsKeptAreWordsOfCapitalsAndDigits)
{
    SetOption("TRAN_ABBR", "no");
    struct Case {
        const char* japanese;
        const char* english;
    };
    // The first three words are full-width and the last is half-width. The digit in the third must
    // stay part of the word: "USB2".
    for (const Case& c : {Case{"ＮＨＫを見た。", "NHK"}, Case{"ＯＬが来た。", "OL"}, Case{"ＵＳＢ２を買った。", "USB2"},
                          Case{"USBを買った。", "USB"}}) {
        EXPECT_THAT(TranslateText(c.japanese), HasSubstr(c.english)) << c.japanese;
    }
    // The second letter is small, so the word is not kept as an abbreviation. HasSubstr minds
    // case, so only "OL" in capitals would fail here.
    EXPECT_THAT(TranslateText("Ｏｌが来た。"), Not(HasSubstr("OL")));
}

// A word's candidates come from every dictionary that knows it, or from the first only.
TEST_F(OptionEffectTest, SearchModeDecidesWhetherCandidatesMergeTheDictionaries)
{
    ASSERT_EQ(mt_dic_create_new_transdic(1, "MINE"), 0);
    SetOption("DICT_USER", "MINE");
    // The entry holds the head word, its part of speech (noun) and the gloss "kitty".
    std::string entry = Sjis("猫;名詞;;kitty();");
    ASSERT_EQ(mt_dic2_add(1, entry.c_str()), 0);
    auto candidatesOfCat = [&] { return CandidatesOfFirstWord("猫が寝た。"); };
    std::vector<std::string> merged = candidatesOfCat();
    // This is an ASSERT because the next lines read the first two elements.
    ASSERT_GT(merged.size(), 1u);
    EXPECT_EQ(merged[0], "kitty");
    EXPECT_EQ(merged[1], "cat");
    // The user dictionary is asked before the system one, so stopping at the first that knows the
    // word leaves "kitty" and drops "cat".
    SetOption("MULTIDIC_SRCH_MODE", "First_Found");
    EXPECT_EQ(candidatesOfCat(), std::vector<std::string>{"kitty"});
}

// The system dictionary's glosses fill a word up to eight candidates after a user
// dictionary's, each once, the same for a word met again.
TEST_F(OptionEffectTest, SystemGlossesFillAWordsCandidatesAfterAUserDictionarysOnce)
{
    auto candidatesOfHead = [&] { return CandidatesOfFirstWord("頭が痛い。"); };
    // Taken before a user dictionary exists, so these are the system's glosses alone. Eight are
    // needed, or the limit would not be reached later.
    const std::vector<std::string> system = candidatesOfHead();
    ASSERT_EQ(system.size(), 8u) << "the word needs more glosses than a word can hold";
    EXPECT_EQ(candidatesOfHead(), system);

    ASSERT_EQ(mt_dic_create_new_transdic(1, "MINE"), 0);
    SetOption("DICT_USER", "MINE");
    // The user entry repeats the system's second gloss on purpose, so a merge that did not drop
    // repeats would show it twice.
    std::string entry = Sjis("頭;名詞;;" + system[1] + "();");
    ASSERT_EQ(mt_dic2_add(1, entry.c_str()), 0);
    const std::vector<std::string> merged = candidatesOfHead();
    ASSERT_EQ(merged.size(), 8u);
    // With system glosses s0 to s7 and the user gloss s1, the merged list starts s1, s0 and goes
    // on with s2 to s6. The repeated s1 has moved to the front and is not met again in its old
    // place.
    EXPECT_EQ(merged[0], system[1]);
    EXPECT_EQ(merged[1], system[0]);
    EXPECT_EQ(std::vector<std::string>(merged.begin() + 2, merged.begin() + 7),
              std::vector<std::string>(system.begin() + 2, system.end() - 1));
    // The eighth place may hold any gloss that is not already in the list.
    EXPECT_EQ(std::count(merged.begin(), merged.end(), merged[7]), 1) << "a gloss came twice";
    EXPECT_EQ(candidatesOfHead(), merged);
}

TEST_F(OptionEffectTest, OptionsAboutInputThisLibraryLacksAreKeptAndAnswered)
{
    for (const char* option : {"BCON_DELIM", "DOCU_KIND", "META_HEADER_FIX", "SOKUON_MODE"}) {
        SCOPED_TRACE(option);
        // Translated anew in each round, because the options of earlier rounds stay set. The
        // comparison then shows the effect of this option alone.
        std::string before = TranslateText("猫が魚を食べた。");
        SetOption(option, "Something");
        EXPECT_EQ(Option(option), "Something");
        EXPECT_EQ(TranslateText("猫が魚を食べた。"), before);
    }
}

} // namespace
