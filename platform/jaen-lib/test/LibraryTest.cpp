/*
 * Checks the library through its C interface: translation, options, dictionary creation, damaged
 * files and odd input. A text is handed over with mt_set_src, then mt_exc_trans gives one sentence
 * a call until it returns a null or empty source, which marks the end while the return code stays
 * 0. Expected error codes are written as bare numbers. The damage test also stops and restarts the
 * library midway, over the same folder.
 */
#include "LibraryFixture.h"

#include <gmock/gmock.h>

#include <cctype>
#include <filesystem>
#include <set>

namespace {

using ::testing::HasSubstr;

std::string Lower(std::string s)
{
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // give for bytes above 0x7F.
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
        // The list ends at a null text. Nothing is put between the words, so a match with the
        // translation shows that they carry their own blanks.
        for (const MtTargetWord* t = r.targetWords; t->text; ++t)
            joined += t->text;
        EXPECT_EQ(joined, r.translation);
        std::set<int> ids;
        std::string sourceJoined;
        // This list ends at id -81 or at a null text. An id met before makes insert return false
        // and fails the test.
        for (const MtSourceWord* s = r.sourceWords; s->id != -81 && s->text; ++s) {
            EXPECT_TRUE(ids.insert(s->id).second);
            sourceJoined += Utf8(s->text);
        }
        EXPECT_EQ(sourceJoined, consumed);
        EXPECT_EQ(Lower(Utf8(r.translation)), "the cat ate fish.");
        // Each case is a single sentence, so the second call must already report the end.
        MtSentenceResult end{};
        ASSERT_EQ(mt_exc_trans(1, 0, &end), 0);
        EXPECT_TRUE(!end.source || !*end.source);
    }
}

TEST_F(LibraryTest, OptionsAcceptDefaultsEmptyAndPlaceholderButNotUnknownNames)
{
    EXPECT_EQ(Option("GENE_ARTCL"), "Default");
    EXPECT_EQ(Option("DICT_TM"), "<DO-NOT-USE>");
    // SetOption itself asserts a return of 0, so being accepted is the whole check for these
    // values.
    for (const char* value : {"", "<DO-NOT-USE>", "Default", "unheard-of"})
        SetOption("GENE_ARTCL", value);
    // The call is made directly because SetOption would fail the test on the error wanted here.
    MtEnvOption unknown{"NO_SUCH_OPTION", "x", {}};
    EXPECT_NE(mt_set_new_env(1, &unknown), 0);
    EXPECT_EQ(mt_get_last_error(1), 105);
    // Neither dictionary was created, yet the option is accepted and translation still gives text.
    SetOption("DICT_USER", "MISSING/ALSO_MISSING");
    EXPECT_FALSE(TranslateText("犬が走る。").empty());
}

TEST_F(LibraryTest, CreatingADictionaryTwiceGives701AndOfferedNamesListIt)
{
    ASSERT_EQ(mt_dic_create_new_transdic(1, "MYDICT"), 0);
    // Names are compared without regard to case: "mydict" clashes with "MYDICT". A dictionary
    // clash gives 701, a memory clash 702.
    EXPECT_EQ(mt_dic_create_new_transdic(1, "mydict"), 701);
    EXPECT_EQ(mt_get_last_error(1), 701);
    ASSERT_EQ(mt_tm_create_new_dic(1, "MEM"), 0);
    EXPECT_EQ(mt_tm_create_new_dic(1, "mem"), 702);
    ASSERT_EQ(mt_dic_create_new_transdic(1, "LEARN_"), 0);
    MtEnvValue offered{};
    ASSERT_EQ(mt_get_possible_env_value(1, "DICT_USER", &offered), 0);
    std::vector<std::string> names;
    // A null pointer ends the list. LEARN_ comes before MYDICT although it was created later, and
    // the memory MEM is not offered for a dictionary option.
    for (const char* const* v = offered.values; *v; ++v)
        names.emplace_back(*v);
    EXPECT_EQ(names, (std::vector<std::string>{"<DO-NOT-USE>", "LEARN_", "MYDICT"}));
}

TEST_F(LibraryTest, BaseNamesThatAreNotPlainFileNamesAreRefused)
{
    // The names are empty, made of dots, or hold a separator of either kind. Creating a
    // dictionary, creating a memory and dumping must all answer 106.
    for (const char* name : {"", ".", "..", "a/b", "..\\x", "sub/../x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mt_dic_create_new_transdic(1, name), 106);
        EXPECT_EQ(mt_tm_create_new_dic(1, name), 106);
        int count = 0;
        EXPECT_EQ(mt_dump_transdic_ex(1, name, "*", (folder_.Path() / "out").c_str(), &count), 106);
    }
    // SetUp made this folder, so it exists, and a memory created under a refused name would show
    // up in it.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path() / "USER" / "tm2_usr"));
}

// A dictionary or memory file damaged on disk is refused with the library's code for it,
// and the next start refuses it again rather than read past the damage.
TEST_F(LibraryTest, DamagedDictionaryAndMemoryFilesAreRefused)
{
    ASSERT_EQ(mt_dic_create_new_transdic(1, "WORDS"), 0);
    ASSERT_EQ(mt_tm_create_new_dic(1, "MEM"), 0);
    SetOption("DICT_USER", "WORDS");
    SetOption("DICT_TM", "MEM");
    std::string entry = Sjis("猫;名詞;;kitty();"), source = Sjis("猫です。");
    ASSERT_EQ(mt_dic2_add(1, entry.c_str()), 0);
    ASSERT_EQ(mt_tm_add(1, source.c_str(), "It is a cat."), 0);
    const auto dictionary = folder_.Path() / "USER" / "WORDS.jud";
    const auto memory = folder_.Path() / "USER" / "tm2_usr" / "MEM.tmd";
    // Each round spoils a fresh copy of these bytes, so damage from one round does not add to the
    // next.
    const std::string goodDictionary = ReadWholeFile(dictionary), goodMemory = ReadWholeFile(memory);
    struct Damage {
        const char* what;
        void (*spoil)(std::string&);
    };
    // Each spoiler is applied to both files, so it works by distance from the start or the end and
    // not by the layout of either.
    const Damage damages[] = {
        {"emptied", [](std::string& s) { s.clear(); }},
        {"header cut short", [](std::string& s) { s.resize(5); }},
        {"header of another file", [](std::string& s) { s[5] ^= 0x01; }},
        {"a record byte changed", [](std::string& s) { s[s.size() - 3] ^= 0x20; }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::string bytes = goodDictionary;
        damage.spoil(bytes);
        WriteWholeFile(dictionary, bytes);
        bytes = goodMemory;
        damage.spoil(bytes);
        WriteWholeFile(memory, bytes);
        // The folder outlives the restart, so the new start meets the spoiled files. The options
        // are then set again to name them.
        TearDown();
        SetUp();
        SetOption("DICT_USER", "WORDS");
        SetOption("DICT_TM", "MEM");
        const char* listing = nullptr;
        std::string head = Sjis("猫");
        // Looking up and adding must both be refused, with 108 for the dictionary and 114 for the
        // memory.
        EXPECT_EQ(mt_dic2_show(1, head.c_str(), &listing), 108);
        EXPECT_EQ(mt_dic2_add(1, entry.c_str()), 108);
        MtTmHit hit{};
        EXPECT_EQ(mt_tm_find_str_ex(1, 0, 100, source.c_str(), &hit), 114);
        EXPECT_EQ(mt_tm_add(1, source.c_str(), "It is a cat."), 114);
    }
}

TEST_F(LibraryTest, BadInputGivesErrorCodesOrAPassThroughNeverACrash)
{
    // 0x81 and 0x82 are lead bytes of two-byte characters. The first has no byte after it, and the
    // second is followed by a blank, which cannot be a trail byte.
    EXPECT_EQ(mt_set_src(1, "\x81"), 104);
    EXPECT_EQ(mt_set_src(1, "ab\x82\x20"), 104);
    // Single bytes code page 932 leaves unassigned and control bytes are not text either;
    // tab, CR and LF are.
    for (const char* noText : {"\x80", "\xA0", "\xFD", "\xFE", "\xFF", "\x01", "\x1B", "\x7F"}) {
        // Valid text stands on both sides, so only the byte in the middle can be the cause of the
        // refusal.
        std::string text = Sjis("猫が") + noText + Sjis("来た。");
        EXPECT_EQ(mt_set_src(1, text.c_str()), 104) << static_cast<int>(static_cast<unsigned char>(*noText));
    }
    for (const char* blank : {"\t", "\r", "\n"}) {
        std::string text = Sjis("猫が") + blank + Sjis("来た。");
        EXPECT_EQ(mt_set_src(1, text.c_str()), 0);
    }
    // SetUp started number 1 only, so 2 is refused whatever the text.
    EXPECT_EQ(mt_set_src(2, "x"), 102);
    EXPECT_EQ(TranslateText(""), "");
    std::string longSentence;
    // This makes 10,000 characters without a sentence end.
    for (int i = 0; i < 2000; ++i)
        longSentence += "あいうえお";
    EXPECT_FALSE(TranslateText(longSentence).empty());
}

// Text that is hard on the library: each gives English or an error code.
TEST_F(LibraryTest, BlankPunctuationMixedAndHalfWidthTextGiveEnglishOrNothing)
{
    // The flag says whether English is expected. The escaped bytes are a full-width blank in
    // UTF-8, followed by a tab.
    const std::pair<const char*, bool> cases[] = {
        {"", false},          {"   ", false},          {"\xE3\x80\x80\t", false}, {"。。。！", false},
        {"、「」", false},    {"私はNew Yorkが好きです。", true}, {"ｶﾒﾗが好きです。", true},
    };
    for (const auto& [text, english] : cases)
        EXPECT_EQ(!TranslateText(text).empty(), english) << text;
}

TEST_F(LibraryTest, ASentenceWithoutAnEndAndTenThousandSentencesAreTranslatedWhole)
{
    // TranslateText would stop after 1000 sentences, so this loop has no bound. It returns the
    // joined sources, which shows text that was lost or repeated, and leaves the number of
    // sentences in count.
    auto translateAll = [&](const std::string& utf8, int& count) {
        std::string text = Sjis(utf8);
        EXPECT_EQ(mt_set_src(1, text.c_str()), 0);
        std::string consumed;
        for (count = 0;; ++count) {
            MtSentenceResult result{};
            EXPECT_EQ(mt_exc_trans(1, 0, &result), 0);
            if (!result.source || !*result.source)
                break;
            EXPECT_NE(*result.translation, '\0');
            consumed += Utf8(result.source);
        }
        return consumed;
    };
    std::string noEnd;
    // This makes 100,000 characters without an end mark. The library must cut them into more than
    // one piece, and the pieces must join to the same text.
    for (int i = 0; i < 50000; ++i)
        noEnd += "猫の";
    int count = 0;
    EXPECT_EQ(translateAll(noEnd, count), noEnd);
    EXPECT_GT(count, 1);
    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += "はい。";
    EXPECT_EQ(translateAll(many, count), many);
    // Each short reply ends in its own full stop and must count as one sentence, so none may be
    // merged or split.
    EXPECT_EQ(count, 10000);
}

} // namespace
