// Sentence translation by the translation library as the engine reads it: cutting, tags,
// the protected span and everyday Japanese, through ReadTranslationResult and
// CountAlignedChars.
#include "engine/jaen/test/RealLibraryFixture.h"

#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

#include <gmock/gmock.h>

#include <set>

namespace jaen {
namespace {

using ::testing::HasSubstr;

// Adds the engine's way of cutting and reading sentences to the running library, so that the tests
// check the results the engine would work with and not just raw records.
class SentenceContractTest : public RealLibraryFixture {
protected:
    // The text's first sentence as the engine cuts it from the library's answer: CR and LF
    // after "！" or "？" blanked for the library, the sentence counted off the caller's text.
    std::u16string FirstSentence(std::u16string_view text, bool translate)
    {
        std::u16string blanked(text);
        // Blanks replace line breaks one for one, which keeps every offset equal to that in the
        // caller's text. The flag is left alone while breaks are being replaced, so a whole run
        // goes: "！\r\n次" becomes "！", two blanks and "次". A break after any other character stays
        // and can end a sentence itself, as in "見出し\n本文です。".
        bool afterMark = false;
        for (char16_t& c : blanked) {
            if (afterMark && (c == u'\r' || c == u'\n'))
                c = u' ';
            else
                afterMark = c == u'！' || c == u'？';
        }
        std::string sjis = Sjis(blanked);
        EXPECT_EQ(L().mt_set_src(1, sjis.c_str()), 0);
        MtSentenceResult record{};
        EXPECT_EQ(translate ? L().mt_exc_trans(1, 0, &record) : L().mt_get_src_sent(1, &record), 0);
        // Without a sentence from the library the whole text counts as the first sentence.
        if (!record.source || !*record.source)
            return std::u16string(text);
        // Leading blanks are set aside before the comparison and put back in front of the result.
        // For "  雨だ。晴れ。" the lead is 2 and the aligned length 3, so the result is "  雨だ。".
        std::u16string lead = LeadingBlanksW(text);
        // The library's source is compared with a full-width form of the text, so both sides have
        // the same character widths. Dropping the lead by its length requires that each leading
        // blank is still one character in that form.
        std::u16string comparison = text::ToUtf16(ToFullWidthSjis(sjis), 932).substr(lead.size());
        int length = CountAlignedChars(comparison, Wide(record.source));
        // The count is applied to the caller's text and not to the blanked or widened copy, so the
        // sentence returned has its original characters.
        return lead + std::u16string(text.substr(lead.size(), static_cast<std::size_t>(length)));
    }

    std::string English(std::u16string_view japanese, std::vector<DictSourceEntry>& entries)
    {
        // Lower-cases the English, which is why the key words in the table below are written in
        // lower case, even "tokyo".
        TranslationResultReader reader(L(), {u"builtin://JESYS.SDJE"});
        return text::AsciiToLower(text::ToUtf8(Translate(reader, japanese, entries)));
    }
};

TEST_F(SentenceContractTest, TheFirstSentenceIsTheSameThroughGetSrcSentAndTranslation)
{
    struct Case {
        std::u16string paragraph, first;
    };
    // The cases cover a full-width point between digits, which does not end a sentence, and
    // repeated marks, which stay together. A full stop inside parentheses does not cut either.
    // After a closing quotation bracket the sentence ends if a new one starts, as with 彼は, but
    // goes on when と or って follows.
    const Case cases[] = {
        {u"雨が降った。風も強かった。", u"雨が降った。"},
        {u"  雨だ。晴れ。", u"  雨だ。"},
        {u"本当！\r\n次の行です。", u"本当！"},
        {u"見出し\n本文です。", u"見出し"},
        {u"３．５キロ歩いた。次。", u"３．５キロ歩いた。"},
        {u"本当？？それは驚いた。", u"本当？？"},
        {u"「行こう。」彼は言った。", u"「行こう。」"},
        {u"「行こう。」と言った。次。", u"「行こう。」と言った。"},
        {u"彼は「雨だ！」って叫んだ。次。", u"彼は「雨だ！」って叫んだ。"},
        {u"（注。後で読む）本文。", u"（注。後で読む）本文。"},
        {u"最後の文", u"最後の文"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.paragraph));
        // Each call sets the source anew, so the two routes do not affect each other. They must
        // agree, or text cut by one would not match what the other translates.
        EXPECT_EQ(FirstSentence(c.paragraph, false), c.first);
        EXPECT_EQ(FirstSentence(c.paragraph, true), c.first);
    }
}

TEST_F(SentenceContractTest, EveryTaggedTargetWordNamesADictionaryOfTheList)
{
    // The order is needed: the dictionary is created, then selected through DICT_USER, and only
    // then given an entry.
    ASSERT_EQ(L().mt_dic_create_new_transdic(1, "Mine"), 0);
    SetOption("DICT_USER", u"Mine");
    ASSERT_EQ(AddEntry(UserEntry(u"Mine.WQUJE", u"本", {u"volume"})), 0);
    // The position in this list is the index that tags are resolved to: 0 for the system
    // dictionary and 1 for Mine.
    TranslationResultReader reader(L(), {u"builtin://JESYS.SDJE", u"Mine.WQUJE"});
    std::string sjis = Sjis(u"私は本を読みます。");
    ASSERT_EQ(L().mt_set_src(1, sjis.c_str()), 0);
    MtSentenceResult record{};
    ASSERT_EQ(L().mt_exc_trans(1, 0, &record), 0);
    std::set<std::uint32_t> used;
    for (const MtTargetWord* t = record.targetWords; t->text; ++t) {
        if (t->tag)
            used.insert(reader.DictionaryIndexOfTag(t->tag, record.tags));
    }
    // Comparing the whole set checks two things: both dictionaries contributed a word, and no tag
    // led to an index outside the list.
    EXPECT_EQ(used, (std::set<std::uint32_t>{0, 1}));
}

TEST_F(SentenceContractTest, TheProtectedSpanPassesThroughUntranslatedOnItsOwnSpan)
{
    // The engine turns its markers into the codes 0x81B2 and 0x81B3 for the library.
    std::string sjis = Sjis(u"これは") + "\x81\xB2" + Sjis(u"秘密") + "\x81\xB3" + Sjis(u"です。");
    // The same sentence with the engine's own markers. Each marker is one character here and one
    // two-byte code in the library's text, so positions agree: the protected span starts at 3 and
    // has length 4, markers included.
    std::u16string work = u"これは┣秘密┫です。";
    ASSERT_EQ(L().mt_set_src(1, sjis.c_str()), 0);
    MtSentenceResult record{};
    ASSERT_EQ(L().mt_exc_trans(1, 0, &record), 0);
    EXPECT_THAT(std::string(record.source), HasSubstr("\x81\xB2"));
    TranslationResultReader reader(L(), {});
    std::vector<DictSourceEntry> entries;
    std::u16string english = reader.ReadTranslationResult(work, sjis, 0, record, &entries);
    bool found = false;
    for (const DictSourceEntry& e : entries) {
        // Only an entry that covers exactly the span with both markers counts; one that is shorter
        // or longer is passed over.
        if (work.substr(e.sourceStart, e.sourceLength) != u"┣秘密┫")
            continue;
        found = true;
        EXPECT_THAT(text::ToUtf8(english.substr(e.targetStart, e.targetLength)), HasSubstr("秘密"));
    }
    // Needed because the check inside the loop does not run if no entry has that span.
    EXPECT_TRUE(found);
}

// The keys are looked for as parts of the lower-cased English, in no fixed order. That leaves room
// for inflection and wording: "play" is also satisfied by "played".
struct EverydayCase {
    std::u16string japanese;
    std::vector<const char*> keys;
};

const EverydayCase kEveryday[] = {
    {u"私は学生です。", {"i", "student"}},
    {u"これは本です。", {"this", "book"}},
    {u"猫が魚を食べた。", {"cat", "fish", "ate"}},
    {u"彼は毎日学校に行きます。", {"he", "school", "every day"}},
    {u"この本はとても面白い。", {"book", "interesting"}},
    {u"私は日本語を勉強しています。", {"japanese", "study"}},
    {u"あなたは何を食べましたか。", {"what", "you", "eat"}},
    {u"私はコーヒーが好きです。", {"like", "coffee"}},
    {u"東京は大きい都市です。", {"tokyo", "big"}},
    {u"彼女は新しい車を買いました。", {"she", "new", "car", "bought"}},
    {u"駅はどこですか。", {"where", "station"}},
    {u"私は英語が話せません。", {"english", "not", "speak"}},
    {u"早く寝てください。", {"please", "bed", "early"}},
    {u"明日は雨が降るでしょう。", {"rain", "tomorrow"}},
    {u"天気がいいので散歩しましょう。", {"weather", "walk"}},
    {u"私は水を飲みたい。", {"want", "water", "drink"}},
    {u"彼は医者ではありません。", {"he", "not", "doctor"}},
    {u"昨日は寒かった。", {"yesterday", "cold", "was"}},
    {u"母は料理を作っています。", {"mother", "cooking"}},
    {u"私たちは公園で遊びました。", {"we", "park", "play"}},
    {u"この部屋は静かです。", {"room", "quiet"}},
    {u"犬が庭で走っている。", {"dog", "garden", "running"}},
    {u"私は毎朝コーヒーを飲みます。", {"coffee", "drink", "every morning"}},
    {u"電車で会社に行きます。", {"train", "company"}},
    {u"父は新聞を読んでいます。", {"father", "newspaper", "reading"}},
    {u"彼女は歌が上手です。", {"she", "good", "song"}},
    {u"窓を開けてください。", {"please", "open", "window"}},
    {u"私は友達に手紙を書いた。", {"friend", "letter", "wrote"}},
    {u"子供たちは海で泳いだ。", {"children", "sea", "swam"}},
    {u"この町には古いお寺があります。", {"town", "old", "temple"}},
};

TEST_F(SentenceContractTest, EverydaySentencesCarryTheirKeyWordsOnTheirWordSpans)
{
    for (const EverydayCase& c : kEveryday) {
        SCOPED_TRACE(text::ToUtf8(c.japanese));
        // New for each sentence, so that the spans checked below belong to this sentence and are
        // not measured against the length of another.
        std::vector<DictSourceEntry> entries;
        std::string english = English(c.japanese, entries);
        for (const char* key : c.keys)
            EXPECT_THAT(english, HasSubstr(key));
        EXPECT_FALSE(entries.empty());
        // A span may end at the end of the sentence but not beyond it: in 私は学生です。 with its 7
        // characters, start plus length can be 7 at most.
        for (const DictSourceEntry& e : entries)
            EXPECT_LE(e.sourceStart + e.sourceLength, c.japanese.size());
    }
}

} // namespace
} // namespace jaen
