/*
 * Feeds texts cut into pieces through three stream producers and compares the characters that come
 * out. MyStreamSrc hands the text on as it is, while the two converting producers turn CR LF and a
 * lone CR into one LF, skip a number of client characters first and keep a record of line ends
 * that maps their output back to the client's count. Each producer gets its own source, because
 * reading uses a source up, but all share one id generator and one text table, from which Drain
 * reads the characters back.
 */
#include "engine/framework/MyStreamSrc.h"

#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/framework/test/TestSources.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using testing::TextSource;

// The characters the producer hands out up to "EOF".
template <class Source>
std::u16string Drain(Source& source, TokenTextTable& textTable)
{
    std::u16string text;
    // Consumes the "EOF" token too, so a second Drain on the same producer tests what it gives
    // after its end. A token without a text adds nothing here and shows up as a difference in the
    // compared string.
    for (TokenCode token = source.NextToken(); TypeOf(token) != kTokenEOF; token = source.NextToken()) {
        EXPECT_EQ(TypeOf(token), kTokenWord);
        text += textTable.TextOf(token).value_or(u"");
    }
    return text;
}

// One text with what each producer must make of it. The skip is counted in the client's
// characters, before conversion, so a CR LF uses up two of it: "a\r\nbc" with a skip of 3 leaves
// "bc".
struct Case {
    const char* what;
    std::vector<std::u16string> pieces;
    std::size_t skip;
    std::u16string plain;     // what MyStreamSrc hands out (without skipping)
    std::u16string converted; // what the converting producers hand out after skipping
    std::uint32_t clientLength; // the client's count of the characters handed out
};

// The cut cases matter because a CR at the end of one piece can only be judged once the next piece
// is known. With a skip of 2 over "a\r" and "\nb\r\n", the skip ends between CR and LF, so the LF
// is handed out by itself; the output "\nb\n" has 3 characters, but the client's count is 1 + 1 +
// 2 = 4.
const Case kCases[] = {
    {"CR LF and lone CR", {u"a\r\nb\rc"}, 0, u"a\r\nb\rc", u"a\nb\nc", 6},
    {"lone LF", {u"a\nb"}, 0, u"a\nb", u"a\nb", 3},
    {"CR LF cut between pieces", {u"a\r", u"\nb"}, 0, u"a\r\nb", u"a\nb", 4},
    {"lone CR at a piece's end", {u"a\r", u"b\r"}, 0, u"a\rb\r", u"a\nb\n", 4},
    {"piece of only the LF of a cut CR LF", {u"a\r", u"\n", u"b"}, 0, u"a\r\nb", u"a\nb", 4},
    {"a piece ends at its first zero", {std::u16string(u"ab\0c", 4), u"d"}, 0, u"abd", u"abd", 3},
    {"skip counts a CR LF as two", {u"a\r\nbc"}, 3, u"a\r\nbc", u"bc", 2},
    {"skip over a CR LF cut between pieces", {u"a\r", u"\nbc"}, 3, u"a\r\nbc", u"bc", 2},
    {"skip to the LF of a CR LF cut between pieces", {u"a\r", u"\nb\r\n"}, 2, u"a\r\nb\r\n", u"\nb\n", 4},
    {"skip over whole pieces", {u"ab", u"cd", u"ef"}, 5, u"abcdef", u"f", 1},
    {"skip past the end", {u"ab"}, 5, u"ab", u"", 0},
    {"empty source", {}, 0, u"", u"", 0},
};

TEST(MyStreamSrcTest, ProducersHandOutTheSourcesCharacters)
{
    for (const Case& c : kCases) {
        TokenIdGenerator generator;
        TokenTextTable textTable;
        auto source = TextSource::Create(c.pieces);
        MyStreamSrc plain(static_cast<ITranslationSource*>(source.Get()), &generator, &textTable);
        EXPECT_EQ(Drain(plain, textTable), c.plain) << c.what;

        auto again = TextSource::Create(c.pieces);
        MyStreamSrcWithNativeToNL converting(static_cast<ITranslationSource*>(again.Get()), &generator, &textTable);
        // The skip comes before the first NextToken, so the skipped characters never appear in the
        // output.
        converting.SkipClientCharacters(c.skip);
        EXPECT_EQ(Drain(converting, textTable), c.converted) << c.what;
        // Asks for the whole output range, so the result must count each converted CR LF as two
        // and leave out what was skipped.
        EXPECT_EQ(converting.LineEnds().ClientLength(0, static_cast<std::uint32_t>(c.converted.size())),
                  c.clientLength)
            << c.what;

        auto third = TextSource::Create(c.pieces);
        ResettableStreamSrcWithNativeToNL resettable(static_cast<ITranslationSource*>(third.Get()), &generator,
                                                     &textTable);
        resettable.SkipClientCharacters(c.skip);
        EXPECT_EQ(Drain(resettable, textTable), c.converted) << c.what;
        EXPECT_EQ(resettable.LineEnds().ClientLength(0, static_cast<std::uint32_t>(c.converted.size())),
                  c.clientLength)
            << c.what;
    }
}

// An empty piece ends the text: the source is not read again, whatever it would give.
TEST(MyStreamSrcTest, ConvertingProducersStopAtTheFirstEmptyPiece)
{
    TokenIdGenerator generator;
    TokenTextTable textTable;
    const std::vector<std::u16string> pieces{u"ab", u"", u"cd"};
    auto source = TextSource::Create(pieces);
    MyStreamSrcWithNativeToNL converting(static_cast<ITranslationSource*>(source.Get()), &generator, &textTable);
    EXPECT_EQ(Drain(converting, textTable), u"ab");
    EXPECT_EQ(Drain(converting, textTable), u"");
    auto again = TextSource::Create(pieces);
    ResettableStreamSrcWithNativeToNL resettable(static_cast<ITranslationSource*>(again.Get()), &generator,
                                                 &textTable);
    EXPECT_EQ(Drain(resettable, textTable), u"ab");
    EXPECT_EQ(Drain(resettable, textTable), u"");
    // Going back to 1 replays the kept "b" and then stops again, so a reset does not make the
    // producer read on to "cd" either.
    resettable.SetReadPosition(1);
    EXPECT_EQ(Drain(resettable, textTable), u"b");
}

TEST(MyStreamSrcTest, ResettableProducerReadsAgainFromAnyPosition)
{
    TokenIdGenerator generator;
    TokenTextTable textTable;
    auto source = TextSource::Create(std::vector<std::u16string>{u"abc", u"d\r", u"\ne"});
    ResettableStreamSrcWithNativeToNL stream(static_cast<ITranslationSource*>(source.Get()), &generator, &textTable);
    // Positions count converted characters: the CR LF cut between the last two pieces is one LF,
    // which makes 6 characters in all.
    EXPECT_EQ(Drain(stream, textTable), u"abcd\ne");
    EXPECT_EQ(stream.ReadPosition(), 6u);
    stream.SetReadPosition(2);
    EXPECT_EQ(Drain(stream, textTable), u"cd\ne");
    // Dropping 3 characters renumbers the rest: "d\ne" now starts at 0, so position 1 is the LF.
    stream.DropPrefix(3);
    stream.SetReadPosition(1);
    EXPECT_EQ(Drain(stream, textTable), u"\ne");
}

TEST(MyStreamSrcTest, ASourceThatFailsOrIsMissingThrows)
{
    TokenIdGenerator generator;
    TokenTextTable textTable;
    EXPECT_THROW(MyStreamSrc(nullptr, &generator, &textTable), HRESULT);
    // The source gives its one piece and then fails, so the "a" must still come out before the
    // failure is thrown.
    auto failing = TextSource::Create(std::vector<std::u16string>{u"a"}, E_ABORT);
    MyStreamSrcWithNativeToNL stream(static_cast<ITranslationSource*>(failing.Get()), &generator, &textTable);
    EXPECT_EQ(TypeOf(stream.NextToken()), kTokenWord);
    // The error is caught by value to check that the source's own HRESULT reaches the caller
    // unchanged.
    try {
        stream.NextToken();
        ADD_FAILURE() << "no throw";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_ABORT);
    }
}

} // namespace
} // namespace framework
