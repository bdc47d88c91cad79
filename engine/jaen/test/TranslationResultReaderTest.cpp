/*
 * Checks how a library sentence record becomes target text and dictionary entries. The small
 * helpers for aligning, word classes, blanks and tags are tested on tables of cases; whole records
 * come from the scripted library, where exact positions can be expected. The last fixture runs the
 * reader on a live library, whose wording isn't fixed, so those tests look at spans and single
 * words instead of whole sentences.
 */
#include "engine/jaen/TranslationResultReader.h"

#include "engine/jaen/test/RealLibraryFixture.h"
#include "engine/jaen/testing/ScriptedLibrary.h"

#include "platform/text/Conversion.h"

#include <gtest/gtest.h>


namespace jaen {
namespace {

std::string Sjis(std::u16string_view s) { return text::FromUtf16(s, 932); }

TEST(CountAlignedCharsTest, CountsTextCharactersUntilTheSentenceIsMatched)
{
    struct Case {
        std::u16string text, sentence;
        int expected;
    };
    // The result counts characters of the text, blanks included: "a b c" against "abc" gives 5,
    // and the ideographic space before 猫 makes 2. An empty sentence takes nothing, and a text that
    // ends first is counted whole, as "ab" against "abc" gives 2. The dashes ─ and － count as a
    // match.
    const Case cases[] = {
        {u"猫が", u"猫", 1},         {u"　猫が", u"猫", 2},    {u"猫が", u"", 0},
        {u"─x", u"－x", 2},        {u"\tab", u"ab", 3},      {u"ab", u"abc", 2},
        {u"a b c", u"abc", 5},     {u"が゛", u"がX", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountAlignedChars(c.text, c.sentence), c.expected) << text::ToUtf8(c.text);
}

TEST(PartOfSpeechCodeTest, LibraryNamesMapToFineCodes)
{
    // Some names contain others, so the order of the checks matters: 形動 has to give 6, not the 5
    // of 形 or the 4 of 動, and サ名 3, not the 1 of 名. 固 is enough for 2, whatever stands around it
    // in these cases. Unknown and empty names give 0.
    const std::pair<std::u16string, std::uint32_t> cases[] = {
        {u"", 0},     {u"名", 1},   {u"固名", 2},  {u"X固", 2},   {u"サ名", 3}, {u"動", 4},   {u"五段", 4},
        {u"下一", 4}, {u"形", 5},   {u"形動", 6},  {u"副", 7},    {u"接続", 8}, {u"連体", 9}, {u"冠", 10},
        {u"接頭", 11}, {u"接尾", 12}, {u"別尾", 13}, {u"機能", 14}, {u"他", 0}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(PartOfSpeechCode(Sjis(name)), code) << text::ToUtf8(name);
}

TEST(LeadingBlanksTest, IdeographicSpacesBecomeBlanks)
{
    // Only the ideographic space is changed; tab and line breaks stay, and the blank after x is
    // not reached.
    EXPECT_EQ(LeadingBlanksW(u" \t\u3000\r\nx y"), u" \t \r\n");
    EXPECT_EQ(LeadingBlanksW(u"x "), u"");
}

// Exact records from the scripted library.
class ReaderWithScriptTest : public ::testing::Test {
protected:
    // Passes the sentence through mt_exc_trans to get a record laid out as the library would. The
    // returned struct is a copy, but its pointers lead into storage held by script_, which lasts
    // until the next mt_set_src.
    MtSentenceResult Record(const ScriptedSentence& sentence)
    {
        script_.Reply("mt_exc_trans", ScriptedReply::Sentences({sentence}));
        MtSentenceResult record{};
        script_.EntryPoints().mt_exc_trans(1, 0, &record);
        return record;
    }

    // Declared before reader_, which takes the entry points when it is constructed.
    ScriptedLibrary script_;
    // The position in this list is the dictionary id that the entries carry: the memory is 2, the
    // user dictionary 3.
    TranslationResultReader reader_{script_.EntryPoints(), {u"a.SDJE", u"T.WQTJE", u"MEM.WQMJE", u"Mine.WQUJE"}};
};

TEST_F(ReaderWithScriptTest, WordEntriesFollowTheTargetWordsAndAWordWithoutCounterpartLeavesAGap)
{
    std::u16string work = u" 赤い猫だ";
    std::string sjis = Sjis(work);
    ScriptedSentence sentence;
    sentence.source = Sjis(u"赤い猫だ");
    sentence.translation = "It is a red cat";
    sentence.sourceWords = {{1, Sjis(u"赤い"), Sjis(u"形"), 0}, {2, Sjis(u"猫"), Sjis(u"名"), 0},
                            {3, Sjis(u"だ"), Sjis(u"機能"), 0}};
    // Source id 0 belongs to no source word, so "It is a" gives no entry, yet its 7 units count:
    // after the leading blank, " red" starts at 8. だ has no target word and is left out too.
    sentence.targetWords = {{0, "It is a", "(c1)", 0, 0}, {1, " red", "(c1)", 0, 0}, {2, " cat", "(u1)", 0, 0}};
    sentence.tags = {{"c1", "JESYS"}, {"u1", "MINE"}};
    MtSentenceResult record = Record(sentence);
    std::vector<DictSourceEntry> entries;
    std::u16string english = reader_.ReadTranslationResult(work, sjis, 2, record, &entries);
    EXPECT_EQ(english, u" It is a red cat");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(english.substr(entries[0].targetStart, entries[0].targetLength), u" red");
    EXPECT_EQ(work.substr(entries[0].sourceStart, entries[0].sourceLength), u"赤い");
    EXPECT_EQ(entries[0].srcPos, 5u);
    EXPECT_EQ(entries[0].dictId, 0u);
    EXPECT_EQ(entries[0].dictWordLen, 2);
    EXPECT_EQ(work.substr(entries[1].sourceStart, entries[1].sourceLength), u"猫");
    EXPECT_EQ(entries[1].dictId, 3u); // the user dictionary at position 3
    EXPECT_EQ(entries[1].srcPos, 1u);
    // With no list for entries, the text comes back without the leading blank.
    EXPECT_EQ(reader_.ReadTranslationResult(work, sjis, 0, record, nullptr), u"It is a red cat");
}

TEST_F(ReaderWithScriptTest, ASentenceFoundInAMemoryIsOneEntryNamingTheMemory)
{
    std::u16string work = u"\u3000今日は暑い。";
    std::string sjis = Sjis(work);
    // The name is matched without regard to case: "mem" finds MEM.WQMJE at position 2.
    script_.Reply("mt_tm_find_str_ex", ScriptedReply::Hit({"mem", 100, "", ""}));
    ScriptedSentence found;
    found.source = Sjis(u"今日は暑い。");
    found.translation = "It is hot today.";
    found.foundInMemory = 1;
    MtSentenceResult record = Record(found);
    std::vector<DictSourceEntry> entries;
    EXPECT_EQ(reader_.ReadTranslationResult(work, sjis, 0, record, &entries), u" It is hot today.");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].srcPos, 65001u);
    EXPECT_EQ(entries[0].dictId, 2u);
    EXPECT_EQ(entries[0].dictWordLen, -1);
    EXPECT_EQ(entries[0].sourceStart, 1u);
    // 今日は暑い。 is six characters; the ideographic space before it is left out of the entry, and also
    // of the text looked up below.
    EXPECT_EQ(entries[0].sourceLength, 6u);
    EXPECT_EQ(entries[0].targetStart, 1u);
    auto find = script_.CallsTo("mt_tm_find_str_ex");
    ASSERT_EQ(find.size(), 1u);
    EXPECT_EQ(find[0].arguments, (std::vector<std::string>{"1", "0", "100", Sjis(u"今日は暑い。")}));
}

TEST_F(ReaderWithScriptTest, AFuzzyMatchTakesTheMadeTargetOrElseTheStoredOne)
{
    std::u16string work = u"今日は寒い。";
    std::string sjis = Sjis(work);
    ScriptedSentence fuzzy;
    fuzzy.source = sjis;
    fuzzy.fuzzyScore = 80;
    fuzzy.similarSource = Sjis(u"今日は暑い。");
    fuzzy.similarTarget = "It is hot today.";
    struct Case {
        std::optional<std::string> made;
        std::u16string expected;
    };
    // A null and an empty made target both fall back to the stored one.
    const Case cases[] = {{"It is cold today.", u"It is cold today."},
                          {std::nullopt, u"It is hot today."},
                          {"", u"It is hot today."}};
    for (const Case& c : cases) {
        script_.Reply("mt_tm_make_tgt", ScriptedReply::Text(c.made));
        script_.Reply("mt_tm_find_str_ex", ScriptedReply::Hit({"NOT-LISTED", 80, "", ""}));
        std::vector<DictSourceEntry> entries;
        EXPECT_EQ(reader_.ReadTranslationResult(work, sjis, 0, Record(fuzzy), &entries), c.expected);
        ASSERT_EQ(entries.size(), 1u);
        // 65002 plus the score of 80. The memory lookup below asks for that same score as its
        // minimum, where an exact hit asks for 100.
        EXPECT_EQ(entries[0].srcPos, 65082u);
        EXPECT_EQ(entries[0].dictId, kNoDictionary);
        EXPECT_EQ(script_.CallsTo("mt_tm_make_tgt").back().arguments,
                  (std::vector<std::string>{"1", sjis, Sjis(u"今日は暑い。"), "It is hot today."}));
        EXPECT_EQ(script_.CallsTo("mt_tm_find_str_ex").back().arguments[2], "80");
    }
}

class ReaderWithLibraryTest : public RealLibraryFixture {};

TEST_F(ReaderWithLibraryTest, EntriesLandOnTheirSpansAndDictionaries)
{
    // The dictionary has to exist before the option names it and an entry is added to it.
    ASSERT_EQ(L().mt_dic_create_new_transdic(1, "MYDICT"), 0);
    SetOption("DICT_USER", u"MYDICT");
    ASSERT_EQ(AddEntry(UserEntry(u"MyDict.WQUJE", u"魚", {u"seafood"})), 0);
    TranslationResultReader reader(L(), {u"a.WQTJE", u"builtin://SYS.SDJE", u"x.WQMJE", u"file:///MyDict.wquje"});
    std::vector<DictSourceEntry> entries;
    std::u16string source = u"  猫が魚を食べた。";
    std::u16string target = Translate(reader, source, entries);
    ASSERT_FALSE(entries.empty());
    // The checks on a word run only if an entry for it turns up, so these flags keep the test from
    // passing without them.
    bool sawCat = false, sawFish = false;
    std::uint32_t sourceEnd = 0;
    for (const DictSourceEntry& e : entries) {
        // Source words come in order, each on its own span.
        EXPECT_GE(e.sourceStart, sourceEnd);
        sourceEnd = e.sourceStart + e.sourceLength;
        EXPECT_LE(e.targetStart + e.targetLength, target.size());
        std::u16string from = source.substr(e.sourceStart, e.sourceLength);
        std::u16string to = target.substr(e.targetStart, e.targetLength);
        if (from == u"猫") {
            sawCat = true;
            EXPECT_NE(to.find(u"cat"), std::u16string::npos);
            EXPECT_EQ(e.dictId, 1u);
            EXPECT_EQ(e.srcPos, 1u);
        }
        if (from == u"魚") {
            sawFish = true;
            EXPECT_NE(to.find(u"seafood"), std::u16string::npos);
            EXPECT_EQ(e.dictId, 3u);
        }
    }
    EXPECT_TRUE(sawCat);
    EXPECT_TRUE(sawFish);
    EXPECT_EQ(target.substr(0, 2), u"  ");
}

TEST_F(ReaderWithLibraryTest, ASentenceTheLibrarySplitsGivesOneTargetWithEntriesFromTheFirst)
{
    TranslationResultReader reader(L(), {});
    std::vector<DictSourceEntry> entries;
    std::u16string source = u"雨が降った。風が強かった。";
    std::u16string target = Translate(reader, source, entries);
    EXPECT_NE(target.find(u"rain"), std::u16string::npos);
    EXPECT_NE(target.find(u"wind"), std::u16string::npos);
    // The first sentence, 雨が降った。, is six characters long, so no entry may reach past 6.
    for (const DictSourceEntry& e : entries)
        EXPECT_LE(e.sourceStart + e.sourceLength, 6u);
}

TEST(DictionaryIndexOfTagTest, TagsWithoutAKnownDictionaryGiveNoIndex)
{
    ScriptedLibrary script;
    TranslationResultReader reader(script.EntryPoints(), {u"u.WQUJE", u"s.SDJE"});
    // The row with the null value ends the table.
    MtTag table[] = {{"u1", "U"}, {"c1", "JESYS"}, {"", nullptr}};
    EXPECT_EQ(reader.DictionaryIndexOfTag(nullptr, table), kNoDictionary);
    EXPECT_EQ(reader.DictionaryIndexOfTag("(u1)", table), 0u);
    EXPECT_EQ(reader.DictionaryIndexOfTag("(U1)", table), kNoDictionary); // the key matches, its letter does not
    EXPECT_EQ(reader.DictionaryIndexOfTag("(c1)", table), 1u);
    // A tag without parentheses falls to the system dictionary, here index 1.
    EXPECT_EQ(reader.DictionaryIndexOfTag("no parentheses", table), 1u);
    // The letter u is known, but the table has no key u2.
    EXPECT_EQ(reader.DictionaryIndexOfTag("(u2)", table), kNoDictionary);
    EXPECT_EQ(reader.DictionaryIndexOfTag("(x1)", table), kNoDictionary);
}

} // namespace
} // namespace jaen
