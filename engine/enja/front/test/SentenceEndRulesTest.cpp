/*
 * Pins where English text is cut into sentences, by running whole paragraphs through the front end
 * and comparing the result with a string in which a bar stands between sentences. The
 * parameterized suites share one case type and differ in the dictionaries behind them: none, a
 * word list fixture, or that fixture with known words added. A local idiom dictionary then feeds
 * the idiom tests and the refresh test. Further tests draw the raw tokens, to check recorded
 * heading periods and to see that long or odd input comes back unchanged. The last test gives
 * hand-made token codes to the check for terminal marks.
 */
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/test/SentenceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace enja::test {
namespace {

using framework::TokenCode;

// The text is a view, so it has to refer to a literal or something else that outlives the test
// run: GoogleTest keeps the parameters from registration until the cases are executed.
struct ParagraphCase {
    std::u16string_view text;
    const char* sentences;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ParagraphCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ParagraphCase& c, std::ostream* out) { *out << text::ToUtf8(c.text); }

// No dictionary supplies any word list.
class WithoutWordLists : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(WithoutWordLists, FindsTheSentenceEnds) { EXPECT_EQ(SentencesOf(std::u16string(GetParam().text)), GetParam().sentences); }

// "Mr. Smith" is cut here and stays whole in the Abbreviations suite, so the pair shows what the
// word lists add. "p.m. EST", "No. 5" and "Co. Chairman" have to stay whole even without lists.
// The two "Wait..." cases differ only in the next letter: a capital T cuts, a small t does not. In
// the last case no blank follows the period, and nothing is cut.
INSTANTIATE_TEST_SUITE_P(
    Periods, WithoutWordLists,
    ::testing::Values(ParagraphCase{u"He left. She stayed.", "He left. | She stayed."},
                      ParagraphCase{u"Mr. Smith left.", "Mr. | Smith left."},
                      ParagraphCase{u"It is 5 p.m. EST now.", "It is 5 p.m. EST now."},
                      ParagraphCase{u"See No. 5 for details.", "See No. 5 for details."},
                      ParagraphCase{u"Acme Co. Chairman Smith spoke.", "Acme Co. Chairman Smith spoke."},
                      ParagraphCase{u"Acme Inc. All rights reserved.", "Acme Inc. | All rights reserved."},
                      ParagraphCase{u"Fruit, e.g. apples, is good. Eat it.", "Fruit, e.g. apples, is good. | Eat it."},
                      ParagraphCase{u"The U.S. Army came. Then it left.", "The U.S. Army came. | Then it left."},
                      ParagraphCase{u"J. R. R. Tolkien wrote it. Then he left.", "J. R. R. Tolkien wrote it. | Then he left."},
                      ParagraphCase{u"The value is 3.14 today. Next.", "The value is 3.14 today. | Next."},
                      ParagraphCase{u"Wait... Then go.", "Wait... | Then go."},
                      ParagraphCase{u"Wait... then go.", "Wait... then go."},
                      ParagraphCase{u"He said so.She left.", "He said so.She left."}));

// The case of the next letter decides after a question mark too: "he asked" continues the
// sentence, "He asked" starts a new one. A question mark inside quotes still cuts, after the
// closing quote. An unmatched quote, opening or closing, must not swallow the ends behind it, as
// the last two cases show.
INSTANTIATE_TEST_SUITE_P(
    QuestionsQuotesAndBrackets, WithoutWordLists,
    ::testing::Values(ParagraphCase{u"Why? he asked.", "Why? he asked."},
                      ParagraphCase{u"Why? He asked.", "Why? | He asked."},
                      ParagraphCase{u"Stop! Now.", "Stop! | Now."},
                      ParagraphCase{u"He asked \"Why?\" Then he left.", "He asked \"Why?\" | Then he left."},
                      // Without a can-use-up-period list every bracketed text uses its period up.
                      ParagraphCase{u"He said \"Go.\" Then he left.", "He said \"Go.\" Then he left."},
                      ParagraphCase{u"(See the appendix.) Then go.", "(See the appendix.) Then go."},
                      ParagraphCase{u"He said \"go home. She left.", "He said \"go home. | She left."},
                      ParagraphCase{u"She left.\" He went. Then \"so.", "She left.\" | He went. | Then \"so."}));

// A line break at a cut does not appear in the expected string, while one inside a sentence does,
// as in "onto" and "the next line". The two "Subject:" cases have the same first line: a capital
// at the margin starts a sentence, an indented line in small letters continues it. The "Whereas"
// case ends in a bar with nothing behind it, because the final line break makes a sentence without
// words. A label such as "1." or "ii." stays with the text it introduces.
INSTANTIATE_TEST_SUITE_P(
    LinesAndLabels, WithoutWordLists,
    ::testing::Values(ParagraphCase{u"Introduction\nThis is the text of the paper.", "Introduction | This is the text of the paper."},
                      ParagraphCase{u"1. Introduction\nText follows here.", "1. Introduction | Text follows here."},
                      ParagraphCase{u"Chapter 5. Results\nThey were good.", "Chapter 5. Results | They were good."},
                      ParagraphCase{u"Steps:\n1. Open the box.\n2. Take it out.", "Steps: | 1. Open the box. | 2. Take it out."},
                      ParagraphCase{u"This first paragraph has well over forty letters and no end\n\nSecond one.",
                                    "This first paragraph has well over forty letters and no end | Second one."},
                      ParagraphCase{u"This sentence is rather long and it wraps onto\nthe next line here.",
                                    "This sentence is rather long and it wraps onto\nthe next line here."},
                      ParagraphCase{u"Subject: a long subject line that goes on and on for many words\nNext line here.",
                                    "Subject: a long subject line that goes on and on for many words | Next line here."},
                      ParagraphCase{u"Subject: a long subject line that goes on and on for many words\n  continued here.",
                                    "Subject: a long subject line that goes on and on for many words\n  continued here."},
                      ParagraphCase{u"Whereas the parties agree;\nWhereas the term ends;\n",
                                    "Whereas the parties agree; | Whereas the term ends; | "},
                      ParagraphCase{u"The parties agree that the contract holds;\nthe term ends.",
                                    "The parties agree that the contract holds;\nthe term ends."},
                      ParagraphCase{u"Buy these \u2022 Apples \u2022 Pears", "Buy these | \u2022 Apples | \u2022 Pears"},
                      ParagraphCase{u"b. The boy reads. c. The girl writes.", "b. The boy reads. | c. The girl writes."},
                      ParagraphCase{u"Items:\nii. The boy reads.\niii. The girl writes.",
                                    "Items: | ii. The boy reads. | iii. The girl writes."},
                      ParagraphCase{u"Part one\n----\nPart two", "Part one | ---- | Part two"}));

// The doubled end token gives a single cut and leaves one copy in the text. The continue token
// after "left." joins two sentences that would be cut without it. Empty text and text of blanks
// and line breaks both come out as an empty string.
INSTANTIATE_TEST_SUITE_P(
    EndTokens, WithoutWordLists,
    ::testing::Values(ParagraphCase{u"He left%END%%END% She stayed.", "He left%END% | She stayed."},
                      ParagraphCase{u"He left.%CONT% She stayed.", "He left.%CONT% She stayed."},
                      ParagraphCase{u"", ""}, ParagraphCase{u"   \n\n  ", ""},
                      ParagraphCase{u"Unended text", "Unended text"}));

// A fixture dictionary supplies the word lists.
class WithWordLists : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(WithWordLists, FindsTheSentenceEnds)
{
    EXPECT_EQ(SentencesOf(std::u16string(GetParam().text), WithDictionaries({WordListDictionary()})),
              GetParam().sentences);
}

// Several texts repeat those of the Periods suite, so a change in the lists shows up as a
// difference between the two. "He left. However, she stayed." is joined even though a capital
// follows. The last two cases begin alike: "e.g. Apples" stays whole when the text stops there and
// is cut when more words and a period follow.
INSTANTIATE_TEST_SUITE_P(
    Abbreviations, WithWordLists,
    ::testing::Values(ParagraphCase{u"He left. She stayed.", "He left. | She stayed."},
                      ParagraphCase{u"Mr. Smith left.", "Mr. Smith left."},
                      ParagraphCase{u"Ask Dr. Jones. He knows.", "Ask Dr. Jones. | He knows."},
                      ParagraphCase{u"It is 5 p.m. EST now.", "It is 5 p.m. EST now."},
                      ParagraphCase{u"See No. 5 for details.", "See No. 5 for details."},
                      ParagraphCase{u"Acme Co. Chairman Smith spoke.", "Acme Co. Chairman Smith spoke."},
                      ParagraphCase{u"Fruit, e.g. apples, is good. Eat it.", "Fruit, e.g. apples, is good. | Eat it."},
                      ParagraphCase{u"He left. However, she stayed.", "He left. However, she stayed."},
                      ParagraphCase{u"Take fruit, e.g. Apples", "Take fruit, e.g. Apples"},
                      ParagraphCase{u"Take fruit, e.g. Apples and pears.", "Take fruit, e.g. | Apples and pears."}));

// The first two texts also stand in the suite without lists, where they are not cut; here the
// bracketed sentence keeps its period as an end. With "etc." the rest of the bracket matters:
// alone in it the abbreviation does not end the sentence, after "saws" it does.
INSTANTIATE_TEST_SUITE_P(
    QuotesAndBrackets, WithWordLists,
    ::testing::Values(ParagraphCase{u"He said \"Go.\" Then he left.", "He said \"Go.\" | Then he left."},
                      ParagraphCase{u"(See the appendix.) Then go.", "(See the appendix.) | Then go."},
                      ParagraphCase{u"Bring tools (etc.) Then start.", "Bring tools (etc.) Then start."},
                      ParagraphCase{u"Bring tools (saws etc.) Then start.", "Bring tools (saws etc.) | Then start."}));

// Known words beside the fixture's abbreviations: a period after one of them ends the
// sentence before a word in small letters; after an abbreviation or an unknown word it
// does not.
class AfterKnownWords : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(AfterKnownWords, FindsTheSentenceEnds)
{
    const Dictionary_EX words = Dictionary_EX::NewTemporaryDictionary();
    words.SetId(6);
    // "vs" and "cf" are entered both with and without their period, "fig" only without, and the
    // cases expect none of the three to end a sentence before small letters. "zorp" is left out on
    // purpose of this list, as the cases need one unknown word.
    for (const char* word : {"lunch", "command", "tools", "ours", "vs", "vs.", "fig", "cf", "cf."})
        words.AddEntry(word).AddFinePOS().SetSourcePOS(22);
    // Both dictionaries are needed: the added one makes "lunch" or "command" a known word, while
    // the fixture supplies the abbreviation lists.
    EXPECT_EQ(SentencesOf(std::u16string(GetParam().text), WithDictionaries({WordListDictionary(), words})),
              GetParam().sentences);
}

// "Ask the Command." has to be cut although the entry is written "command", so a capital in the
// text must not hide a known word. "lunch.then" shows that even a known word needs a blank after
// its period.
INSTANTIATE_TEST_SUITE_P(
    LowerCaseClauses, AfterKnownWords,
    ::testing::Values(ParagraphCase{u"He ate lunch. then he slept.", "He ate lunch. | then he slept."},
                      ParagraphCase{u"Give it to the command. dpkg stays.", "Give it to the command. | dpkg stays."},
                      ParagraphCase{u"Ask the Command. git waits.", "Ask the Command. | git waits."},
                      ParagraphCase{u"Bring tools etc. and saws.", "Bring tools etc. and saws."},
                      ParagraphCase{u"It is ours vs. them now.", "It is ours vs. them now."},
                      ParagraphCase{u"Bring fruit, e.g. apples now.", "Bring fruit, e.g. apples now."},
                      ParagraphCase{u"See fig. and table.", "See fig. and table."},
                      ParagraphCase{u"Read it, cf. the notes.", "Read it, cf. the notes."},
                      ParagraphCase{u"Call the zorp. then go.", "Call the zorp. then go."},
                      ParagraphCase{u"He ate lunch.then slept.", "He ate lunch.then slept."}));

TEST(HeadingPeriods, LabelPeriodsAreRecordedAndEndNothing)
{
    // The small differences carry the rules. A line break after "1." leaves nothing recorded, and
    // so does a small letter after "b." or a label in the middle of a sentence. A capital letter
    // counts as a label before "The boy reads" but not before "Smith", where it is an initial.
    const struct {
        std::u16string_view text;
        std::vector<std::u16string> recorded; // the texts of the recorded tokens before each
    } cases[] = {
        {u"1. Introduction", {u"1"}},
        {u"Chapter 5. Results", {u"5"}},
        {u"Sec. 5. Scope", {u"Sec", u"5"}},
        {u"A-1. Setup", {u"1"}},
        {u"He won 1. Then more.", {}},
        {u"1.\nIntroduction", {}},
        {u"b. The boy reads a book.", {u"b"}},
        {u"iv. The boy reads a book.", {u"iv"}},
        {u"B. The boy reads a book.", {u"B"}},
        {u"A. Smith wrote it.", {}},
        {u"b. the boy reads a book.", {}},
        {u"He saw b. The boy read.", {}},
    };
    for (const auto& [text, recorded] : cases) {
        SentenceRig rig{std::u16string(text)};
        // The whole text is drawn before the headings are asked, so the record is complete when
        // the loop reads it.
        const std::vector<TokenCode> codes = rig.All();
        std::vector<std::u16string> before;
        // Starts at 1 because the token before the period is read. For "Sec. 5. Scope" the loop
        // meets two recorded periods and collects "Sec" and "5"; for "A-1. Setup" the token before
        // the period is "1" alone, since the hyphen is a token of its own.
        for (std::size_t k = 1; k < codes.size(); ++k)
            if (rig.Headings().Contains(framework::SerialOf(codes[k])) && framework::TypeOf(codes[k]) == framework::kTokenPeriod)
                before.push_back(rig.Text(codes[k - 1]));
        EXPECT_EQ(before, recorded) << text::ToUtf8(text);
    }
}

TEST(HeadingPeriods, TheHyphenOfALabelIsRecordedWithItsPeriod)
{
    SentenceRig rig{u"A-1. Setup"};
    std::size_t hyphens = 0;
    // The record holds the label's period as well, so the text is compared to count hyphens only.
    // The sum also catches a hyphen that came out twice.
    for (const TokenCode code : rig.All())
        hyphens += rig.Headings().Contains(framework::SerialOf(code)) && rig.Text(code) == u"-";
    EXPECT_EQ(hyphens, 1u);
}

// An idiom list whose items are the given texts of the period's class, each with the
// offset of its period.
class IdiomDictionary : public DictionaryRep_EX_Temporary {
public:
    // Stands in for the idiom list of a real dictionary. The caller gets a pointer to the member
    // vector, not a copy, so the items have to stay in place as long as somebody may read them.
    class Idioms : public AlmightyIdiomInterface_ {
    public:
        const std::vector<IdiomItem>* GetIdiomItems(int punctuationClass) override
        {
            // Null tells the caller that there is no list for any class but that of the period.
            return punctuationClass == 0 ? &items : nullptr;
        }
        std::vector<IdiomItem> items;
    };

    explicit IdiomDictionary(std::vector<std::string> texts)
    {
        for (std::string& text : texts) {
            // The offset is taken before the text is moved away, as a moved-from string has no
            // dependable content. "Inc. All rights reserved" gives 3 and "p." gives 1. Each text
            // needs a period: without one the search result would turn into -1.
            const LONG offset = static_cast<LONG>(text.find('.'));
            idioms_.items.push_back({std::move(text), offset});
        }
    }
    DictionaryInterface_* GetInterface(const char* name) override
    {
        // Names are compared by content, because the caller's string may lie at another address.
        // While the list is not offered, the request goes to the base class like any other name.
        if (offered && std::strcmp(name, "AlmightyIdiomInterface_") == 0)
            return &idioms_;
        return DictionaryRep_EX_Temporary::GetInterface(name);
    }

    // Public so that a test can make the list appear after the dictionary has been handed over.
    bool offered = true;

private:
    // Held by value: the interface pointer given out above lives exactly as long as this
    // dictionary.
    Idioms idioms_;
};

std::string SentencesWithIdioms(std::u16string text, std::vector<std::string> idioms)
{
    InstallFrontEndRules();
    return SentencesOf(std::move(text), WithDictionaries({Dictionary_EX(new IdiomDictionary(std::move(idioms)))}));
}

TEST(Idioms, APeriodInsideAnIdiomEndsNothing)
{
    // The text's period is at 8 and the idiom's at 3, so the idiom begins at 5, where "Inc"
    // begins, and covers the place before "All" that would otherwise be cut.
    EXPECT_EQ(SentencesWithIdioms(u"Acme Inc. All rights reserved.", {"Inc. All rights reserved"}),
              "Acme Inc. All rights reserved.");
    // Only the last word differs, which is enough to lose the match and bring the cut back.
    EXPECT_EQ(SentencesWithIdioms(u"Acme Inc. All rights reserved.", {"Inc. All rights kept"}),
              "Acme Inc. | All rights reserved.");
    // The idiom must begin where the window's first token begins.
    EXPECT_EQ(SentencesWithIdioms(u"Go. Now go.", {"Go. Now"}), "Go. Now go.");
    // The period is at 3 here and at 2 in the idiom, so the idiom would have to begin at 1, inside
    // "Ego".
    EXPECT_EQ(SentencesWithIdioms(u"Ego. Now go.", {"Go. Now"}), "Ego. | Now go.");
    // Following tokens may not run past the idiom's end.
    EXPECT_EQ(SentencesWithIdioms(u"He left. Nowhere.", {"left. Now"}), "He left. | Nowhere.");
}

// An idiom begins where a word begins: the abbreviations "ch.", "p." and "no." hold the
// period of a word of their own, never that of a longer word ending in their letters.
TEST(Idioms, AnIdiomNeverBeginsInsideAWord)
{
    // In "He ate lunch." the period is at 12, so "ch." would begin at 10, within the word, and
    // must not hold it. In "Read ch." the period is at 7 and "ch." begins at 5, a word start. The
    // held periods are followed by capitals, so the joined result cannot come from a small letter.
    const std::vector<std::string> abbreviations{"ch.", "p.", "no.", "approx."};
    const ParagraphCase cases[] = {
        {u"He ate lunch. She stayed home.", "He ate lunch. | She stayed home."},
        {u"He sat on the bench. She stayed home.", "He sat on the bench. | She stayed home."},
        {u"He bought a watch. She stayed home.", "He bought a watch. | She stayed home."},
        {u"He asked for help. She stayed home.", "He asked for help. | She stayed home."},
        {u"He broke the cup. She stayed home.", "He broke the cup. | She stayed home."},
        {u"She plays the piano. He stayed home.", "She plays the piano. | He stayed home."},
        {u"Read ch. Two today.", "Read ch. Two today."},
        {u"See p. Twelve for it.", "See p. Twelve for it."},
        {u"It was no. Then it was.", "It was no. Then it was."},
        {u"It weighs approx. Three kilograms.", "It weighs approx. Three kilograms."},
    };
    // The list goes in by value, because the dictionary moves the texts out of what it is given;
    // each case thus starts from a full copy.
    for (const ParagraphCase& c : cases)
        EXPECT_EQ(SentencesWithIdioms(std::u16string(c.text), abbreviations), c.sentences) << text::ToUtf8(c.text);
}

TEST(Refresh, WordListsAreFetchedAgainAfterAHundredSentences)
{
    InstallFrontEndRules();
    // The raw pointer is kept beside the handle so that the flag can be changed later; it is good
    // only while the dictionary is alive.
    auto* idioms = new IdiomDictionary({"Inc. All rights reserved"});
    idioms->offered = false;
    std::u16string text;
    // Without the idiom each line gives two sentences, so a hundred are reached after about 50 of
    // the 150 lines. That leaves plenty of lines to show the list in effect.
    for (int line = 0; line < 150; ++line)
        text += u"Acme Inc. All rights reserved.\n";
    SentenceRig rig(text, WithDictionaries({Dictionary_EX(idioms)}));
    // Set after the rig is built and before a token is drawn. The first lines are still cut, as
    // checked below, so the list becomes visible only through a later fetch.
    idioms->offered = true;
    const std::string sentences = rig.Sentences();
    EXPECT_TRUE(sentences.starts_with("Acme Inc. | All rights reserved. | Acme Inc. |")) << sentences;
    // The last line end is a sentence of its own, without words.
    EXPECT_TRUE(sentences.ends_with("| Acme Inc. All rights reserved. | Acme Inc. All rights reserved. | "))
        << sentences;
}

TEST(LongTexts, TwentyThousandWordsWithoutAnEndStreamOutInPieces)
{
    std::u16string text;
    for (int k = 0; k < 20000; ++k)
        text += u"word ";
    SentenceRig rig{text};
    std::u16string out;
    std::size_t sentences = 0;
    for (const TokenCode code : rig.All()) {
        sentences += framework::TypeOf(code) == framework::kTokenEndOfSentence;
        // Texts of all tokens are joined, end tokens included, so the comparison below also shows
        // that an inserted end adds no characters.
        out += rig.Text(code);
    }
    EXPECT_EQ(out, text);
    // 40,000 tokens in pieces of at most one search window.
    EXPECT_GE(sentences, 8u);
}

TEST(LongTexts, ARunOfEmptyLinesLongerThanTheSearchWindowComesBackWholeBetweenItsSentences)
{
    // More than two full windows of line breaks, so the search has to give up and start again
    // inside the run.
    const std::u16string text =
        u"He left." + std::u16string(2 * EnglishSentenceEnder::kSearchPositions + 7, u'\n') + u"She stayed.";
    SentenceRig rig{text};
    std::u16string out;
    std::u16string piece;
    std::vector<std::u16string> sentences;
    for (const TokenCode code : rig.All()) {
        out += rig.Text(code);
        if (framework::TypeOf(code) != framework::kTokenEndOfSentence) {
            piece += rig.Text(code);
            continue;
        }
        // Pieces of line breaks alone are dropped, so the number of empty sentences is left open.
        // The check also protects the next line: substr throws when it is given npos. Only leading
        // breaks are cut off, hence "He left." must end before the run starts. Text behind the
        // last end token is never stored, so "She stayed." needs an end of its own.
        if (piece.find_first_not_of(u'\n') != std::u16string::npos)
            sentences.push_back(piece.substr(piece.find_first_not_of(u'\n')));
        piece.clear();
    }
    EXPECT_EQ(out, text);
    EXPECT_EQ(sentences, (std::vector<std::u16string>{u"He left.", u"She stayed."}));
}

TEST(BadInput, RunsOfMarksEndAtMostOnceEach)
{
    // Long runs of one mark, and a quote that is opened before 2,000 apostrophes. They have to be
    // read to the end and give back their text unchanged.
    const std::u16string marks[] = {std::u16string(5000, u'.'), std::u16string(3000, u'"'), std::u16string(3000, u'('),
                                    std::u16string(3000, u')'), std::u16string(3000, u'?'), std::u16string(3000, u'\n'),
                                    u"\"He said " + std::u16string(2000, u'\'') + u" so."};
    for (const std::u16string& text : marks) {
        SentenceRig rig{text};
        std::u16string out;
        for (const TokenCode code : rig.All())
            out += rig.Text(code);
        // Prints just the length on top, which is enough to tell most of the runs apart.
        EXPECT_EQ(out, text) << text.size();
    }
}

TEST(TerminalMarks, AreFoundBehindTrailingEndTokens)
{
    using namespace framework;
    const auto codes = [](std::initializer_list<std::uint32_t> kinds) {
        std::vector<TokenCode> out;
        std::uint32_t serial = 1;
        // Builds a code with the serial above the low eight bits and the kind within them: the
        // second token becomes 512 plus its kind. A kind over 255 would run into the serial.
        for (const std::uint32_t kind : kinds)
            out.push_back((serial++ << 8) | kind);
        return out;
    };
    EXPECT_TRUE(IsTerminalMarkEnd(codes({kTokenWord, kTokenPeriod, kTokenEndOfSentence, kTokenEOF})));
    // A closing quote between the mark and the end does no harm, while the closing bracket and the
    // space further down make the answer false.
    EXPECT_TRUE(IsTerminalMarkEnd(codes({kTokenWord, kTokenQuestionMark, kTokenCloseQuote, kTokenEndOfSentence})));
    // A line break counts as a terminal mark, and a skipped sentence as a trailing end token.
    EXPECT_TRUE(IsTerminalMarkEnd(codes({kTokenWord, kTokenNewline, kTokenSkippedSent})));
    EXPECT_FALSE(IsTerminalMarkEnd(codes({kTokenWord, kTokenCloseParen, kTokenEndOfSentence})));
    EXPECT_FALSE(IsTerminalMarkEnd(codes({kTokenWord, kTokenPeriod, kTokenSpace, kTokenEndOfSentence})));
    // With nothing but end tokens the search runs out of tokens and must answer false, as for the
    // empty list.
    EXPECT_FALSE(IsTerminalMarkEnd(codes({kTokenEndOfSentence, kTokenEOF})));
    EXPECT_FALSE(IsTerminalMarkEnd({}));
}

} // namespace
} // namespace enja::test
