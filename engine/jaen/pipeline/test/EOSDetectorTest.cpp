/*
 * Checks where Japanese text is cut into sentences, by the plain rules and by the rules for
 * marked-up text. The texts run through a producer into a sentence ender or an EOSDetector, and
 * the tokens that come out are joined back into strings, so a lost or doubled character shows up
 * as well as a misplaced end. Producer and ender must share one id generator and one text table,
 * since the text of a token is looked up in that table. The last tests use the search functions,
 * which skip a number of characters and return the next sentence as text.
 */
#include "engine/jaen/pipeline/EOSDetector.h"
#include "engine/jaen/pipeline/JSentenceEnder.h"
#include "engine/jaen/pipeline/SentenceEndSearch.h"

#include "engine/framework/StringProducer.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jaen {
namespace {

using framework::TokenCode;
using Sentences = std::vector<std::u16string>;

// Hands out its text as one "Word" token, with tokens of other kinds before it.
class OneWordProducer : public framework::Producer {
public:
    // The kinds in before are delivered first, one token each and without text.
    OneWordProducer(std::u16string text, std::vector<std::uint32_t> before = {})
        : text_(std::move(text)), before_(std::move(before))
    {
    }
    TokenCode NextToken() override
    {
        // next_ first walks through before_, then equals its size just once, for the word. With
        // one kind before, the calls give that kind at 0, the word at 1 and EOF from 2 on, however
        // often the producer is asked.
        if (next_ < before_.size())
            return MakeToken(before_[next_++]);
        if (next_++ == before_.size())
            return MakeToken(framework::kTokenWord, text_);
        return MakeToken(framework::kTokenEOF);
    }

private:
    std::u16string text_;
    std::vector<std::uint32_t> before_;
    std::size_t next_ = 0;
};

// The sentences a sentence ender makes of the source: the texts between its ends, then
// the white space after the last end (which no end closes), when there is any.
template <class Ender>
Sentences SentencesOf(framework::Producer& source)
{
    // Declared ahead of the ender, so both outlive it; the source keeps pointers to them only for
    // the length of this call's use.
    framework::TokenIdGenerator generator;
    framework::TokenTextTable textTable;
    source.SetTokenIdGenerator(&generator);
    source.SetTokenTextTable(&textTable);
    Ender ender(&source, &generator, &textTable);
    Sentences sentences;
    std::u16string current;
    for (TokenCode token = ender.NextToken(); framework::TypeOf(token) != framework::kTokenEOF;
         token = ender.NextToken()) {
        // An end token carries no text of its own: it closes the string collected so far. Two ends
        // in a row would therefore show as an empty sentence in the result.
        if (framework::TypeOf(token) == framework::kTokenEndOfSentence) {
            sentences.push_back(current);
            current.clear();
        } else {
            // A token without an entry in the table adds nothing to the sentence.
            current += textTable.TextOf(token).value_or(u"");
        }
    }
    // Content left here would mean that the ender reached EOF without closing a sentence, so only
    // white space is accepted as a remainder.
    if (!current.empty()) {
        EXPECT_FALSE(HasContent(current)) << "content after the last end";
        sentences.push_back(current);
    }
    return sentences;
}

// Cuts by the rule set in which a blank line ends a sentence.
Sentences Plain(const std::u16string& text)
{
    framework::StringProducer source(text);
    return SentencesOf<JSentenceEnder>(source);
}

// Cuts by the rule set for marked-up text, where a blank line ends nothing but a dash between
// white space does.
Sentences Markup(const std::u16string& text)
{
    framework::StringProducer source(text);
    return SentencesOf<JSentenceEnderNoEndAtNewlines>(source);
}

// One text with the sentences expected from each of the two rule sets; what labels a failure.
struct Case {
    const char* what;
    std::u16string text;
    Sentences plain;
    Sentences markup;
};

// Joined together, the sentences of a case give its text again. White space after an end belongs
// to the next sentence: "（終わり。） 次" is cut before the blank. The rule sets differ in two places.
// "あ\n\nい" becomes "あ" and "\n\nい" under the plain rules and stays whole under the others, while
// "あ - い" stays whole under the plain rules and is cut after the dash under the others.
const Case kCases[] = {
    {"two full stops", u"今日は晴れ。明日は雨。", {u"今日は晴れ。", u"明日は雨。"}, {u"今日は晴れ。", u"明日は雨。"}},
    {"question and exclamation marks", u"本当？はい！", {u"本当？", u"はい！"}, {u"本当？", u"はい！"}},
    {"stop inside brackets", u"「はい。」と言った。", {u"「はい。」", u"と言った。"}, {u"「はい。」", u"と言った。"}},
    {"stop, bracket and blank", u"（終わり。） 次", {u"（終わり。）", u" 次"}, {u"（終わり。）", u" 次"}},
    {"stop, bracket and wide space", u"［終わり！］　次", {u"［終わり！］", u"　次"}, {u"［終わり！］", u"　次"}},
    {"closing mark and blank", u"「はい」 次", {u"「はい」", u" 次"}, {u"「はい」", u" 次"}},
    {"closing mark and letter", u"「はい」と言う", {u"「はい」と言う"}, {u"「はい」と言う"}},
    {"other closing marks end nothing", u"『はい』 次", {u"『はい』 次"}, {u"『はい』 次"}},
    {"one line feed", u"あ\nい", {u"あ\nい"}, {u"あ\nい"}},
    {"blank line", u"あ\n\nい", {u"あ", u"\n\nい"}, {u"あ\n\nい"}},
    {"closing mark, line feed, wide space", u"はい」\n　次", {u"はい」", u"\n　次"}, {u"はい」", u"\n　次"}},
    {"closing mark, two line feeds, wide space", u"はい」\n\n　次", {u"はい」", u"\n\n　次"}, {u"はい」\n\n　次"}},
    {"closing mark, line feeds, space", u"はい｝\n\n\n 次", {u"はい｝", u"\n\n\n 次"}, {u"はい｝\n\n\n 次"}},
    {"bullet", u"■項目", {u"■", u"項目"}, {u"■", u"項目"}},
    {"bullet closes its sentence", u"あ◆い", {u"あ◆", u"い"}, {u"あ◆", u"い"}},
    {"line feed, dash, blank", u"あ\n- い", {u"あ\n- い"}, {u"あ\n-", u" い"}},
    {"blank, dash, blank", u"あ - い", {u"あ - い"}, {u"あ -", u" い"}},
    {"blank, dash, line feed", u"あ -\nい", {u"あ -\nい"}, {u"あ -", u"\nい"}},
    {"ASCII stops end nothing", u"This is it. Is it? Yes!", {u"This is it. Is it? Yes!"}, {u"This is it. Is it? Yes!"}},
    {"half-width stop ends nothing", u"あ｡い", {u"あ｡い"}, {u"あ｡い"}},
    {"leading white space opens the first sentence", u" \n　あ。", {u" \n　あ。"}, {u" \n　あ。"}},
    {"leading blank lines", u"\n\n\nあ。", {u"\n\n\nあ。"}, {u"\n\n\nあ。"}},
    {"only white space", u" \n\n\n　 ", {u" \n\n\n　 "}, {u" \n\n\n　 "}},
    {"empty", u"", {}, {}},
    {"trailing white space opens the next sentence", u"あ。 い。 ", {u"あ。", u" い。", u" "}, {u"あ。", u" い。", u" "}},
    {"text without an end", u"あいう", {u"あいう"}, {u"あいう"}},
    {"two stops in a row", u"あ。。い", {u"あ。", u"。", u"い"}, {u"あ。", u"。", u"い"}},
    {"character above U+FFFF", u"𠀋。", {u"𠀋。"}, {u"𠀋。"}},
};

TEST(EOSDetectorTest, RuleSetsCutTextsAsTheirRulesSay)
{
    for (const Case& c : kCases) {
        EXPECT_EQ(Plain(c.text), c.plain) << c.what;
        EXPECT_EQ(Markup(c.text), c.markup) << c.what;
    }
}

TEST(EOSDetectorTest, EndGoesBeforeTrailingWhiteSpaceOfTheMatch)
{
    // The result is the index at which the trailing white space begins, which is where the end
    // token goes. In "。」 " the blank is at index 2; without trailing white space the result is the
    // length, and for white space alone it is 0.
    EXPECT_EQ(TrailingSpaceStart(u"。」 "), 2u);
    EXPECT_EQ(TrailingSpaceStart(u"」\n\n　"), 1u);
    EXPECT_EQ(TrailingSpaceStart(u"。"), 1u);
    EXPECT_EQ(TrailingSpaceStart(u"\n\n"), 0u);
}

TEST(EOSDetectorTest, WordLongerThanAReadIsDeliveredWhole)
{
    // Both sentences reach the ender inside a single token of 10001 + 9001 = 19002 characters, so
    // the stop of the first lies far inside that token.
    const std::u16string first = std::u16string(10000, u'あ') + u"。";
    const std::u16string second = std::u16string(9000, u'い') + u"。";
    OneWordProducer source(first + second);
    EXPECT_EQ(SentencesOf<JSentenceEnder>(source), (Sentences{first, second}));
}

TEST(EOSDetectorTest, RunOfLineFeedsLongerThanOneMatchEndsOneSentence)
{
    // The end falls before the first line feed. The other feeds must not bring further ends, so
    // all 70000 open the second sentence together with its letter.
    const std::u16string feeds(70000, u'\n');
    OneWordProducer source(u"あ" + feeds + u"い");
    EXPECT_EQ(SentencesOf<JSentenceEnder>(source), (Sentences{u"あ", feeds + u"い"}));
}

TEST(EOSDetectorTest, EndFromTheSourceEndsASentenceWithContentOnly)
{
    // An end before any content is dropped; one after content closes the sentence.
    framework::TokenIdGenerator generator;
    framework::TokenTextTable textTable;
    // The source gives an end, the word and then EOF, with no end after the word. The end that
    // closes the sentence below is thus not one that followed the word in the source.
    OneWordProducer leading(u"あい", {framework::kTokenEndOfSentence});
    leading.SetTokenIdGenerator(&generator);
    leading.SetTokenTextTable(&textTable);
    EOSDetector detector(&leading, &generator, &textTable);
    const std::vector<TokenCode> sentence = detector.ReadSentence();
    // The two-character word comes back as one token for each character, followed by the end.
    ASSERT_EQ(sentence.size(), 3u);
    EXPECT_EQ(textTable.TextOf(sentence[0]), u"あ");
    EXPECT_EQ(textTable.TextOf(sentence[1]), u"い");
    EXPECT_EQ(framework::TypeOf(sentence[2]), framework::kTokenEndOfSentence);
    const std::vector<TokenCode> rest = detector.ReadSentence();
    // At the end of the input a read still returns a token, the EOF, and not an empty list.
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(framework::TypeOf(rest[0]), framework::kTokenEOF);
}

TEST(EOSDetectorTest, SentenceEnderGivesEOFAgainAtTheEnd)
{
    framework::TokenIdGenerator generator;
    framework::TokenTextTable textTable;
    framework::StringProducer source(u"あ。");
    source.SetTokenIdGenerator(&generator);
    source.SetTokenTextTable(&textTable);
    JSentenceEnder ender(&source, &generator, &textTable);
    std::vector<std::uint32_t> kinds;
    // Five calls are one more than the text needs: two words, the end and EOF make four, and the
    // fifth shows that EOF can be asked for again.
    for (int i = 0; i < 5; ++i)
        kinds.push_back(framework::TypeOf(ender.NextToken()));
    EXPECT_EQ(kinds, (std::vector<std::uint32_t>{framework::kTokenWord, framework::kTokenWord,
                                                  framework::kTokenEndOfSentence, framework::kTokenEOF,
                                                  framework::kTokenEOF}));
}

// skip counts UTF-16 units from the start of the text, markup included; sentence is the text
// expected from there to the next end.
struct SearchCase {
    const char* what;
    std::u16string text;
    std::size_t skip;
    std::u16string sentence;
};

TEST(SentenceEndSearchTest, PlainSearchSkipsAndReadsOneSentence)
{
    // The first sentence has 6 characters, so skip 6 starts exactly at the second, and skip 2
    // returns just the rest of the first. Skipping to the end or beyond it gives an empty string
    // and no error.
    const SearchCase cases[] = {
        {"first sentence", u"今日は晴れ。明日は雨。", 0, u"今日は晴れ。"},
        {"after the first", u"今日は晴れ。明日は雨。", 6, u"明日は雨。"},
        {"inside the first", u"今日は晴れ。明日は雨。", 2, u"は晴れ。"},
        {"at the end", u"今日は晴れ。", 6, u""},
        {"past the end", u"今日は晴れ。", 60, u""},
        {"only white space left comes whole", u"あ。 \n\n ", 2, u" \n\n "},
    };
    for (const SearchCase& c : cases) {
        // Each case gets its own generator, table and source, because a search uses up the source
        // it reads.
        framework::TokenIdGenerator generator;
        framework::TokenTextTable textTable;
        framework::StringProducer source(c.text);
        EXPECT_EQ(NextPlainSentenceText(source, c.skip, generator, textTable), c.sentence) << c.what;
    }
}

TEST(SentenceEndSearchTest, HTMLSearchKeepsMarkupWithItsSentence)
{
    // Tags count towards skip: "<b>あ。</b>" is 3 + 2 + 4 = 9 characters, so 9 leads to "い。". The
    // closing </b> stays with the sentence before it, whereas <p> both ends the text before it and
    // is returned alone.
    const SearchCase cases[] = {
        {"tag after the stop stays", u"<b>あ。</b>い。", 0, u"<b>あ。</b>"},
        {"next sentence after the tag", u"<b>あ。</b>い。", 9, u"い。"},
        {"breaking tag ends the text before it", u"あい<p>う。", 0, u"あい"},
        {"breaking tag is a sentence of its own", u"あい<p>う。", 2, u"<p>"},
        {"blank line ends nothing", u"あ\n\nい。", 0, u"あ\n\nい。"},
        {"past the end", u"あ。", 5, u""},
    };
    for (const SearchCase& c : cases) {
        framework::StringProducer source(c.text);
        EXPECT_EQ(NextHTMLSentenceText(source, c.skip), c.sentence) << c.what;
    }
}

} // namespace
} // namespace jaen
