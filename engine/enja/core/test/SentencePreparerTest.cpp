/*
 * Runs scripted pieces through SentencePreparer and compares the word list, the marked word spans
 * and the insert notes with expected values. PrepareSentence makes a new token rig and preparer
 * for each sentence, so no state passes from one case to the next. Describe and Spans turn the
 * results into short strings, which lets the tables state a whole sentence in a line. Without a
 * dictionary the preparer decides from the spelling and the marks alone; the tests that pass one
 * install the front-end rules first and show how known words change the joining of periods and the
 * runs of capitals.
 */
#include "engine/enja/core/prepare/SentencePreparer.h"
#include "engine/enja/core/test/SentenceTokens.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/HeadingPeriodSet.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

using framework::kTokenCloseParen;
using framework::kTokenCloseQuote;
using framework::kTokenColon;
using framework::kTokenOpenParen;
using framework::kTokenOpenQuote;
using framework::kTokenQuestionMark;
using Lines = std::vector<std::string>;

// Owns the three lists Prepare fills, so they can be examined after the rig and the preparer that
// made them are gone.
struct Prepared {
    std::vector<SentenceWord> words;
    std::vector<WordSpanMark> spans;
    std::vector<WordInsertNote> notes;
};

// Prepares a sentence; heading lists the pieces whose tokens are heading-label periods.
Prepared PrepareSentence(const std::vector<Piece>& pieces, const std::vector<std::size_t>& heading = {},
                         const Dictionary_EX* dictionary = nullptr)
{
    // The sentence source keeps hold of the rig's text table by pointer, so the rig must live
    // until Prepare has returned.
    TokenRig rig;
    const std::vector<framework::TokenCode> tokens = rig.Tokens(pieces);
    HeadingPeriodSet periods;
    // A heading period is known by the serial of its token, not by its place in the sentence. The
    // indexes in heading count pieces, blanks included, and must be below the number of tokens.
    for (std::size_t i : heading)
        periods.Add(framework::SerialOf(tokens[i]));
    SentencePreparer preparer(rig.generator);
    preparer.SetHeadingPeriods(&periods);
    // A null dictionary leaves the preparer with none set, which is a case of its own in the tests
    // and not the same as an empty dictionary.
    if (dictionary)
        preparer.SetDictionary(*dictionary);
    Prepared out;
    preparer.Prepare(out.words, out.spans, out.notes, SentenceSource(tokens, &rig.texts));
    return out;
}

// Writes each span as its kind, then its first and last word, both included: "3 0-1" is a span of
// kind 3 over words 0 and 1. The numbers are places in the word list, unlike the byte offsets of
// Describe.
Lines Spans(const Prepared& prepared)
{
    Lines lines;
    for (const WordSpanMark& span : prepared.spans)
        lines.push_back(std::to_string(span.kind) + " " + std::to_string(span.firstWord) + "-" +
                        std::to_string(span.lastWord));
    return lines;
}

struct WordCase {
    const char* name;
    std::vector<Piece> pieces;
    Lines words;
    // Places in pieces of the heading-label periods; rows that leave it out have none.
    std::vector<std::size_t> heading = {};
};

// An extent is a pair of byte offsets from the start of the sentence, the end not included:
// Introduction is 0-12. A word the preparer adds without text of its own gets an empty extent, as
// the break zxjCR 12-12 after it. A blank makes no word; it puts an s on the word before it and
// leaves a gap in the offsets, so a full-width blank after "a 0-1 s" moves b to 3-4.
TEST(SentencePreparer, BuildsTheWordListOfEachSentence)
{
    // Of three periods after wait, the first two become zxjDOTDOT 4-6 and the last stays as the
    // end of the sentence at 6-7. In "at 5pm" the number keeps the bytes of its suffix, 3-6, and
    // p.m follows as an empty 6-6. When a comma moves behind a closing quote the extents follow
    // the new order: the quote takes 4-5 and the comma 5-6, though the comma was written first. In
    // a hyphen compound the first word carries h1/0 and the last h0/1, while words between them,
    // such as of and the, carry neither.
    const std::vector<WordCase> cases = {
        {"three periods", {W(u"wait"), P(), P(), P(), Eos()}, {"wait 0-4", "zxjDOTDOT 4-6", ". 6-7"}},
        {"two periods", {W(u"wait"), P(), P(), Eos()}, {"wait 0-4", "zxjDOTDOT 4-5", ". 5-6"}},
        {"a period joins a run of periods",
         {W(u"wait"), P(), P(), P(), Sp(), W(u"then"), P(), Eos()},
         {"wait 0-4", "zxjDOTDOT. 4-7 s", "then 8-12", ". 12-13"}},
        {"periods apart by a blank are one run",
         {W(u"so"), P(), Sp(), P(), Eos()},
         {"so 0-2", "zxjDOTDOT 2-4", ". 4-5"}},
        {"a period before a closing angle bracket is no abbreviation's",
         {W(u"it"), Sp(), W(u"does"), P(), W(u">"), Eos()},
         {"it 0-2 s", "does 3-7", ". 7-8", "> 8-9", "zxjCR 9-9"}},
        {"a heading gets a final break", {W(u"Introduction"), Eos()}, {"Introduction 0-12", "zxjCR 12-12"}},
        {"a final period needs no break", {W(u"Go"), P(), Eos()}, {"Go 0-2", ". 2-3"}},
        {"a final newline is a break", {W(u"Hello"), Nl(), Eos()}, {"Hello 0-5 s", "zxjCR 5-5"}},
        {"no break for a newline after a quoted end",
         {Mark(kTokenOpenQuote, u"\""), W(u"Go"), P(), Mark(kTokenCloseQuote, u"\""), Nl(), Eos()},
         {"zxjOPENQ 0-1", "Go 1-3", "zxjPRDor0 3-4 m34", "zxjCLOSEQ 4-5 s", ". 5-5 m34"}},
        {"a tab between words", {W(u"a"), Tab(), W(u"b"), P(), Eos()}, {"a 0-1 s", "zxjTAB 1-2", "b 2-3", ". 3-4"}},
        {"no tab after a comma",
         {W(u"a"), W(u","), Tab(), W(u"b"), P(), Eos()},
         {"a 0-1", ", 1-2 s", "b 3-4", ". 4-5"}},
        {"no tab after a colon",
         {W(u"a"), Mark(kTokenColon, u":"), Tab(), W(u"b"), P(), Eos()},
         {"a 0-1", ": 1-2 s", "b 3-4", ". 4-5"}},
        {"no tab at the start", {Tab(), W(u"a"), P(), Eos()}, {"a 1-2", ". 2-3"}},
        {"no tab before a newline",
         {W(u"a"), Tab(), Nl(), W(u"b"), P(), Eos()},
         {"a 0-1 s", "b 3-4", ". 4-5"}},
        {"trailing tabs are dropped before the final break",
         {W(u"a"), Tab(), Tab(), Eos()},
         {"a 0-1 s", "zxjCR 3-3"}},
        {"a full-width question mark reads as ASCII",
         {W(u"Why"), Mark(kTokenQuestionMark, u"？"), Eos()},
         {"Why 0-3", "? 3-5"}},
        {"an ASCII question mark stays", {W(u"Why"), Mark(kTokenQuestionMark, u"?"), Eos()}, {"Why 0-3", "? 3-4"}},
        {"full-width marks read as ASCII",
         {Mark(kTokenOpenParen, u"（"), W(u"a"), Mark(kTokenCloseParen, u"）"), P(), Eos()},
         {"( 0-2", "a 2-3", ") 3-5", ". 5-6"}},
        {"extents count bytes of code page 932",
         {W(u"a"), Mark(framework::kTokenSpace, u"\u3000"), W(u"b"), P(), Eos()},
         {"a 0-1 s", "b 3-4", ". 4-5"}},
        {"a word before a comma has no space after",
         {W(u"a"), W(u","), Sp(), W(u"b"), P(), Eos()},
         {"a 0-1", ", 1-2 s", "b 3-4", ". 4-5"}},
        {"5pm splits", {W(u"at"), Sp(), W(u"5pm"), P(), Eos()}, {"at 0-2 s", "5 3-6 m192", "p.m 6-6", ". 6-7"}},
        {"30AM is no hour", {W(u"30AM"), P(), Eos()}, {"30 0-4 m64", "a.m 4-4", ". 4-5"}},
        {"a number too long for an integer is no hour",
         {W(u"123456789012345678901234567890pm"), P(), Eos()},
         {"123456789012345678901234567890 0-32 m64", "p.m 32-32", ". 32-33"}},
        {"pm alone stays", {W(u"pm"), P(), Eos()}, {"pm 0-2", ". 2-3"}},
        {"a suffix after a letter stays", {W(u"Gotham"), P(), Eos()}, {"Gotham 0-6", ". 6-7"}},
        {"the title before a name takes its period",
         {W(u"Mr"), P(), Sp(), W(u"Smith"), P(), Eos()},
         {"Mr. 0-3 s", "Smith 4-9", ". 9-10"}},
        {"a period after a blank stays apart",
         {W(u"a"), Sp(), P(), W(u"b"), P(), Eos()},
         {"a 0-1 s", ". 2-3", "b 3-4", ". 4-5"}},
        {"a period before a closing parenthesis stays apart",
         {W(u"etc"), P(), Mark(kTokenCloseParen, u")"), P(), Eos()},
         {"etc 0-3", ". 3-4", ") 4-5", ". 5-6"}},
        {"a heading-label period is never merged",
         {N(u"1"), P(), Sp(), W(u"Introduction"), Eos()},
         {"1 0-1", ". 1-2 s", "Introduction 3-15", "zxjCR 15-15"},
         {1}},
        {"a numbered period is merged outside a heading",
         {N(u"1"), P(), Sp(), W(u"Introduction"), Eos()},
         {"1. 0-2 s", "Introduction 3-15", "zxjCR 15-15"}},
        {"a quoted question",
         {Mark(kTokenOpenQuote, u"\""), W(u"Why"), Mark(kTokenQuestionMark, u"?"), Mark(kTokenCloseQuote, u"\""),
          Eos()},
         {"zxjOPENQ 0-1", "Why 1-4", "zxjQMARKor0 4-5 m34", "zxjCLOSEQ 5-6", "zxjQMARKorPRD 6-6 m34"}},
        {"a comma before a closing quote moves after it",
         {Mark(kTokenOpenQuote, u"\""), W(u"yes"), W(u","), Mark(kTokenCloseQuote, u"\""), Sp(), W(u"he"), P(),
          Eos()},
         {"zxjOPENQ 0-1", "yes 1-4", "zxjCLOSEQ 4-5", ", 5-6 s", "he 7-9", ". 9-10"}},
        {"a capital inside parentheses with a lower-case word",
         {W(u"see"), Sp(), Mark(kTokenOpenParen, u"("), W(u"Big"), Sp(), W(u"red"), Sp(), W(u"Apple"),
          Mark(kTokenCloseParen, u")"), P(), Eos()},
         {"see 0-3 s", "( 4-5", "Big 5-8 s", "red 9-12 s", "Apple 13-18 f4", ") 18-19", ". 19-20"}},
        {"the first word after a colon keeps its capital",
         {W(u"note"), Mark(kTokenColon, u":"), Sp(), W(u"Fine"), Sp(), W(u"Wine"), P(), Eos()},
         {"note 0-4", ": 4-5 s", "Fine 6-10 s", "Wine 11-15 f4", ". 15-16"}},
        {"acronyms", {W(u"NASA"), Sp(), W(u"A"), P(), Eos()}, {"NASA 0-4 s f8", "A 5-6", ". 6-7"}},
        {"a hyphen compound",
         {W(u"well"), W(u"-"), W(u"known"), P(), Eos()},
         {"well 0-4 h1/0", "- 4-5", "known 5-10 h0/1", ". 10-11"}},
        {"a compound of four words",
         {W(u"state"), W(u"-"), W(u"of"), W(u"-"), W(u"the"), W(u"-"), W(u"art"), P(), Eos()},
         {"state 0-5 h1/0", "- 5-6", "of 6-8", "- 8-9", "the 9-12", "- 12-13", "art 13-16 h0/1", ". 16-17"}},
        {"a hyphen after a blank joins nothing",
         {W(u"well"), Sp(), W(u"-"), W(u"known"), P(), Eos()},
         {"well 0-4 s", "- 5-6", "known 6-11", ". 11-12"}},
        {"a hyphen at a line end still joins",
         {W(u"well"), W(u"-"), Nl(), W(u"known"), P(), Eos()},
         {"well 0-4 h1/0", "- 4-5 s", "known 6-11 h0/1", ". 11-12"}},
    };
    for (const WordCase& c : cases) {
        // Names the row in a failure message, since the rows all fail at the same statement.
        SCOPED_TRACE(c.name);
        // The rows with "1." before Introduction show what heading changes: with piece 1 listed,
        // the number and its period stay apart as 0-1 and 1-2; without it the same pieces give
        // "1." at 0-2.
        EXPECT_EQ(Describe(PrepareSentence(c.pieces, c.heading).words), c.words);
    }
}

// These sentences are prepared without a dictionary, so a capital at the start of the sentence
// counts like one inside it.
TEST(SentencePreparer, RecordsRunsOfCapitalisedWords)
{
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        Lines spans;
    };
    // A run needs more than one word left after trimming: "Smith of" loses its connector and
    // records nothing. In "Bank of the West" the second connector ends the run, which leaves Bank
    // and West each alone. In "John Smith May Day" the month closes the run at word 1, and Day by
    // itself starts no recorded run. A period written apart after an initial is a word inside the
    // run, so "J . Smith" spans 0-2.
    const std::vector<Case> cases = {
        {"a name", {W(u"John"), Sp(), W(u"Smith"), P(), Eos()}, {"3 0-1"}},
        {"a name with a connector", {W(u"Bank"), Sp(), W(u"of"), Sp(), W(u"America"), P(), Eos()}, {"3 0-2"}},
        {"a trailing connector is left out", {W(u"Smith"), Sp(), W(u"of"), P(), Eos()}, {}},
        {"an initial with its period apart",
         {W(u"J"), Sp(), P(), Sp(), W(u"Smith"), Eos()},
         {"3 0-2"}},
        {"a month ends a run without joining it",
         {W(u"John"), Sp(), W(u"Smith"), Sp(), W(u"May"), Sp(), W(u"Day"), P(), Eos()},
         {"3 0-1"}},
        {"two connectors end a run",
         {W(u"Bank"), Sp(), W(u"of"), Sp(), W(u"the"), Sp(), W(u"West"), P(), Eos()},
         {}},
        {"an ampersand joins", {W(u"Smith"), Sp(), W(u"&"), Sp(), W(u"Wesson"), P(), Eos()}, {"3 0-2"}},
        {"the article of a sentence start joins without a dictionary",
         {W(u"The"), Sp(), W(u"Bank"), Sp(), W(u"of"), Sp(), W(u"America"), P(), Eos()},
         {"3 0-3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Spans(PrepareSentence(c.pieces)), c.spans);
    }
}

// The letter of a list label is marked (kind 4), whatever the word would otherwise be
// ("a", "i"): a label that opens the sentence, and one in parentheses wherever it stands;
// a letter before an ordinary period, or after a word with only a closing parenthesis, is
// no label.
TEST(SentencePreparer, MarksTheLetterOfAListLabel)
{
    // Pieces are plain values here, so the same two brackets can be used again in any row.
    const Piece open = Mark(kTokenOpenParen, u"(");
    const Piece close = Mark(kTokenCloseParen, u")");
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        std::vector<std::size_t> heading;
        Lines spans;
    };
    // Spans count words while heading counts pieces: with a leading blank, c is piece 1 but word
    // 0. In "go (iv) and (v)" the words are go 0, bracket 1, iv 2, bracket 3, and 4, bracket 5, v
    // 6, which gives 2-2 and 6-6. The two rows with b and a period have the same pieces; listing
    // piece 1 as a heading period is all that makes b a label. Two letters pass when they form a
    // roman numeral, as iv does, and not otherwise, as with ab.
    const std::vector<Case> cases = {
        {"a letter and a parenthesis", {W(u"a"), close, Sp(), W(u"go"), P(), Eos()}, {}, {"4 0-0"}},
        {"a letter in parentheses", {open, W(u"i"), close, Sp(), W(u"go"), P(), Eos()}, {}, {"4 1-1"}},
        {"a roman numeral", {W(u"iv"), close, Sp(), W(u"go"), P(), Eos()}, {}, {"4 0-0"}},
        {"a letter before a heading-label period", {W(u"b"), P(), Sp(), W(u"go"), P(), Eos()}, {1}, {"4 0-0"}},
        {"after leading blanks", {Sp(), W(u"c"), close, Sp(), W(u"go"), P(), Eos()}, {}, {"4 0-0"}},
        {"a letter before an ordinary period", {W(u"b"), P(), Sp(), W(u"go"), P(), Eos()}, {}, {}},
        {"a word that is no label", {W(u"ab"), close, Sp(), W(u"go"), P(), Eos()}, {}, {}},
        {"a label inside the sentence", {W(u"go"), Sp(), open, W(u"a"), close, P(), Eos()}, {}, {"4 2-2"}},
        {"two labels inside the sentence",
         {W(u"go"), Sp(), open, W(u"iv"), close, Sp(), W(u"and"), Sp(), open, W(u"v"), close, P(), Eos()},
         {},
         {"4 2-2", "4 6-6"}},
        {"a label opening the sentence and one inside",
         {open, W(u"a"), close, Sp(), W(u"go"), Sp(), open, W(u"b"), close, P(), Eos()},
         {},
         {"4 1-1", "4 5-5"}},
        {"a closing parenthesis alone inside", {W(u"go"), Sp(), W(u"a"), close, P(), Eos()}, {}, {}},
        {"a word in parentheses", {W(u"go"), Sp(), open, W(u"now"), close, P(), Eos()}, {}, {}},
        {"an article", {W(u"a"), Sp(), W(u"dog"), P(), Eos()}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Spans(PrepareSentence(c.pieces, c.heading)), c.spans);
    }
}

TEST(SentencePreparer, AWordTheDictionaryWritesInLowerCaseEndsACapitalRun)
{
    InstallFrontEndRules();
    const Dictionary_EX system = DictionaryNumbered(1);
    // The lower-case entry is what matters here, not its sense: without a dictionary, The joins
    // the same sentence's run and gives 0-3.
    AddSense(system, "the", {kNoun, NounTexts(), 0, {"sono"}});
    const Dictionary_EX composite = NewRewritingComposite({system});
    const Prepared prepared = PrepareSentence(
        {W(u"The"), Sp(), W(u"Bank"), Sp(), W(u"of"), Sp(), W(u"America"), P(), Eos()}, {}, &composite);
    // The is word 0 and is left out, so the run goes from Bank, word 1, to America, word 3.
    EXPECT_EQ(Spans(prepared), Lines{"3 1-3"});
}

// A period inside the sentence joins the word before it only when the word with its period
// is an abbreviation, or the word is one the dictionary does not know; after a known word
// it is a mark of its own, so that the word is looked up as itself.
TEST(SentencePreparer, APeriodJoinsOnlyAnAbbreviationOrAnUnknownWord)
{
    InstallFrontEndRules();
    const Dictionary_EX system = DictionaryNumbered(1);
    // fig is entered both with and without its period, to show that the entry with the period wins
    // over the known word. Mr is entered without one, to show that a title takes its period even
    // when the bare word is known. zorp and J are left out on purpose, as the unknown word and the
    // single letter.
    for (const char* word : {"lunch", "then", "fig", "fig.", "Mr"})
        AddSense(system, word, {kNoun, NounTexts(), 0, {"x"}});
    const Dictionary_EX composite = NewRewritingComposite({system});
    // A joined period lengthens the extent by one byte: "zorp." is 0-5 and the next word starts at
    // 6, while lunch stays 0-5 with its period at 5-6. Lunch with a capital is matched by the
    // lower-case entry and keeps its own spelling in the list. The last period of each row stays a
    // word of its own, even after the number 3.
    const std::vector<WordCase> cases = {
        {"a known word", {W(u"lunch"), P(), Sp(), W(u"then"), P(), Eos()}, {"lunch 0-5", ". 5-6 s", "then 7-11", ". 11-12"}},
        {"a known word in capitals", {W(u"Lunch"), P(), Sp(), W(u"then"), P(), Eos()}, {"Lunch 0-5", ". 5-6 s", "then 7-11", ". 11-12"}},
        {"an entry with its period", {W(u"fig"), P(), Sp(), N(u"3"), P(), Eos()}, {"fig. 0-4 s", "3 5-6", ". 6-7"}},
        {"a person title", {W(u"Mr"), P(), Sp(), W(u"then"), P(), Eos()}, {"Mr. 0-3 s", "then 4-8", ". 8-9"}},
        {"an unknown word", {W(u"zorp"), P(), Sp(), W(u"then"), P(), Eos()}, {"zorp. 0-5 s", "then 6-10", ". 10-11"}},
        {"a single letter", {W(u"J"), P(), Sp(), W(u"then"), P(), Eos()}, {"J. 0-2 s", "then 3-7", ". 7-8"}},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(PrepareSentence(c.pieces, c.heading, &composite).words), c.words);
    }
}

// The sentence's opening word is capitalised for the sentence: written in lower case by
// the dictionary, in any form (Students from student), it begins no capital run, after a
// label too; the same word inside the sentence still does.
TEST(SentencePreparer, TheOpeningWordKnownInLowerCaseBeginsNoCapitalRun)
{
    InstallFrontEndRules();
    const Dictionary_EX system = DictionaryNumbered(1);
    // Just the singular is entered, so Students has to be recognised through its base form.
    AddSense(system, "student", {kNoun, NounTexts(), 0, {"x"}});
    const Dictionary_EX composite = NewRewritingComposite({system});
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        Lines spans;
    };
    // Students and FHS would make a run of two. Where Students is the opening word it drops out,
    // and FHS alone is too short to record. In the second row "A." is one piece and one word, so
    // Students is word 1 and still counts as the opening word. In the last row the same pair
    // follows go and is recorded as words 1-2.
    const std::vector<Case> cases = {
        {"first", {W(u"Students"), Sp(), W(u"FHS"), Sp(), W(u"go"), P(), Eos()}, {}},
        {"after a label", {W(u"A."), Sp(), W(u"Students"), Sp(), W(u"FHS"), Sp(), W(u"go"), P(), Eos()}, {}},
        {"inside", {W(u"go"), Sp(), W(u"Students"), Sp(), W(u"FHS"), P(), Eos()}, {"3 1-2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Spans(PrepareSentence(c.pieces, {}, &composite)), c.spans);
    }
}

TEST(SentencePreparer, NotesColonsWrittenWithoutSpaces)
{
    // The words are 10, the colon and 30, so the note sits on word 1, the colon itself.
    const Prepared close = PrepareSentence({N(u"10"), Mark(kTokenColon, u":"), N(u"30"), P(), Eos()});
    ASSERT_EQ(close.notes.size(), 1u);
    EXPECT_EQ(close.notes[0].text, "zxjCOLON_NOSPACE");
    EXPECT_EQ(close.notes[0].firstWord, 1);
    EXPECT_EQ(close.notes[0].lastWord, 1);
    // One blank after the colon is enough for no note to be made.
    EXPECT_TRUE(PrepareSentence({N(u"10"), Mark(kTokenColon, u":"), Sp(), N(u"30"), P(), Eos()}).notes.empty());
}

// Words are written in code page 932 and their extents counted in its bytes: every ASCII
// character as the conversion writes it, a double-byte word and a full-width blank in two
// bytes a character.
TEST(SentencePreparer, WordTextsAndExtentsAreCodePage932Bytes)
{
    // Two characters of two bytes each: the first word ends at 4, the full-width blank takes 4-6,
    // and the next word starts at 6.
    const std::u16string wide = u"\u65e5\u672c";
    // Starts at 1, which leaves out the null character. Blanks, tabs and other control characters
    // are put inside a word piece here, and must stay part of that word instead of splitting it.
    for (char16_t c = 1; c < 0x80; ++c) {
        const std::u16string text = std::u16string(u"a") + c + u"b";
        // Printed as a number, because many of these characters would not be visible in a failure
        // message.
        SCOPED_TRACE(static_cast<int>(c));
        const Prepared prepared =
            PrepareSentence({W(wide), Mark(framework::kTokenSpace, u"\u3000"), W(text), P(), Eos()});
        // Stops this test before words[1] is read if the piece did not come out as a word.
        ASSERT_GE(prepared.words.size(), 2u);
        EXPECT_EQ(prepared.words[0].text, text::FromUtf16(wide, CP_SHIFT_JIS));
        EXPECT_EQ(prepared.words[0].end, 4);
        const SentenceWord& word = prepared.words[1];
        // The local variable text does not hide the namespace here: a name before :: is looked up
        // among namespaces, types and templates only.
        EXPECT_EQ(word.text, text::FromUtf16(text, CP_SHIFT_JIS));
        EXPECT_EQ(word.start, 6);
        // The three characters a, c and b take one byte each, whatever c is, so 6 + 3 = 9.
        EXPECT_EQ(word.end, 9);
    }
}

TEST(SentencePreparer, ATextLongerThanExtentsCanCountIsRefused)
{
    // Blanks make no words but do count in the extents: the b after them would start at byte
    // 70,001. The exception comes out of Prepare, so no word list is returned at all.
    const std::u16string blanks(70000, u' ');
    EXPECT_THROW(PrepareSentence({W(u"a"), Mark(framework::kTokenSpace, blanks), W(u"b"), P(), Eos()}),
                 SentenceTextTooLong);
    const std::u16string fits(65000, u' ');
    const Prepared prepared = PrepareSentence({W(u"a"), Mark(framework::kTokenSpace, fits), W(u"b"), P(), Eos()});
    // a takes 0-1, the blanks run to 65,001, b ends at 65,002 and the period at 65,003. With the
    // refused sentence above, this places the limit somewhere from 65,003 bytes to below 70,003.
    EXPECT_EQ(Describe(prepared.words.back()), ". 65002-65003");
}

TEST(SentencePreparer, SplitsTimeSuffixesOnCharacterBoundaries)
{
    EXPECT_EQ(SplitTimeSuffix("5pm")->number, "5");
    // The suffix comes back in the spelling the word list uses, in lower case with a period
    // between the letters and none at the end, however it was written.
    EXPECT_EQ(SplitTimeSuffix("11P.M")->suffix, "p.m");
    // A suffix counts only right after a number. Here nothing stands before am, Stamp has the
    // letters am but not at its end, and Gotham ends in am after a letter.
    EXPECT_FALSE(SplitTimeSuffix("am"));
    EXPECT_FALSE(SplitTimeSuffix("Stamp"));
    EXPECT_FALSE(SplitTimeSuffix("Gotham"));
}

} // namespace
} // namespace enja::test
