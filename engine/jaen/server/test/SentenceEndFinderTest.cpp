/*
 * Checks where the engine cuts a text into sentences, asking in two ways: one end per call through
 * FindNextEnd, and a list at once through FindNextEndsTimed. Ends are offsets into the whole text
 * in UTF-16 units, counted from its start and not from the position asked from. The fixture's
 * helpers wrap the text pieces in a new source for each request, and most tests hold both answers
 * against the same expected list. Failures are read back from the recording error object, whose
 * reports add up over a test.
 */
#include "engine/jaen/server/TranslationEngine.h"

#include "common/services/SafeArrayLists.h"
#include "engine/framework/test/TestSources.h"
#include "engine/jaen/RequestFailureReport.h"
#include "engine/jaen/test/SessionFixture.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <string>
#include <vector>

namespace jaen {
namespace {

using framework::testing::TextSource;
using server::testing::RecordingTranslationError;
using Ends = std::vector<std::uint32_t>;

class SentenceEndFinderTest : public SessionFixture {
protected:
    // Empties the code page probe, since FailuresAreReportedAndReturned sets one that refuses
    // every page and leaves it in place.
    ~SentenceEndFinderTest() override { SetCodePageProbe({}); }

    void Use(const Values& values) { engine_->put_Preferences(Preferences(values).Get()); }

    // The ends FindNextEnd gives one by one from `startFrom` until it gives no further one.
    Ends OneByOne(const std::vector<std::u16string>& pieces, UINT startFrom)
    {
        Ends ends;
        // Each pass reads a new source from its beginning, so `at` stays an offset into the whole
        // text. An end equal to the start means no further sentence: the 15-unit CR LF text gives
        // 6, then 15, then 15 again, which ends the loop.
        for (UINT at = startFrom;;) {
            UINT end = 0;
            EXPECT_EQ(engine_->FindNextEnd(Source(pieces), at, errors_.Get(), &end), S_OK);
            if (end == at)
                return ends;
            ends.push_back(end);
            at = end;
        }
    }

    std::pair<HRESULT, Ends> Timed(const std::vector<std::u16string>& pieces, UINT startFrom, UINT millisec)
    {
        com::Variant answer;
        const HRESULT hr = engine_->FindNextEndsTimed(Source(pieces), startFrom, errors_.Get(), millisec, answer.Get());
        // A failed call returns before the variant is looked at, so callers can compare the result
        // without the answer having to hold an array.
        if (FAILED(hr))
            return {hr, {}};
        EXPECT_EQ(answer.Get()->vt, VT_ARRAY | VT_UI4);
        return {hr, client::SafeArrayToUInt32Vector(*answer.Get())};
    }

    IDispatch* Source(const std::vector<std::u16string>& pieces, HRESULT failureAtEnd = S_OK)
    {
        // The fixture keeps a reference to the source because callers get a raw pointer without
        // one of their own. The pointer stays valid while the vector grows, as that moves the
        // smart pointers and not the objects.
        sources_.push_back(TextSource::Create(pieces, failureAtEnd));
        return static_cast<ITranslationSource*>(sources_.back().Get());
    }

    std::vector<LONG> Codes() const
    {
        std::vector<LONG> codes;
        for (const auto& report : errors_->Reports())
            codes.push_back(report.code);
        return codes;
    }

    com::ComPtr<RecordingTranslationError> errors_ = RecordingTranslationError::Create();
    com::ComPtr<TranslationEngine> engine_ = TranslationEngine::Create();
    std::vector<com::ComPtr<TextSource>> sources_;
};

// The text's pieces as the client's source hands them out, and the text they make.
struct Text {
    std::vector<std::u16string> pieces;
    std::u16string Whole() const
    {
        std::u16string whole;
        for (const auto& piece : pieces)
            whole += piece;
        return whole;
    }
};

const Text kCRLFText{{u"今日は晴れ。\r\n\r\n明日は雨。"}};
// Both line ends are cut between CR and LF, so neither pair is visible within a single piece. The
// four characters take offsets 3 to 6 and う stands at 7.
const Text kSplitCRLFText{{u"あい。\r", u"\n\r", u"\nうえ。"}};
// A CR that ends a piece without an LF to follow in the next: a line end of its own.
const Text kLoneCRText{{u"あい。\r", u"うえ。\r", u"\r\nおか。"}};
const Text kLoneCRAtTheEnd{{u"あい。", u"うえ\r"}};
// The second sentence runs across the two pieces. The ends are 6, 13 and 14, the last for the
// closing LF alone.
const Text kLFText{{u"今日は晴れ。\n\n明日は", u"雨。\n"}};

// Cases list sentences as text, and the loop turns them into offsets. Line ends after a full stop
// belong to the next sentence: 今日は晴れ。 ends at 6, and the four line end characters with 明日は雨。 add
// 9, which gives 15.
TEST_F(SentenceEndFinderTest, EndsCountTheClientsCharactersWithBothHalvesOfEveryLineEnd)
{
    const struct {
        const char* what;
        Text text;
        UINT startFrom;
        std::vector<std::u16string> sentences; // the text from startFrom, cut at the ends
    } cases[] = {
        {"CR LF line ends", kCRLFText, 0, {u"今日は晴れ。", u"\r\n\r\n明日は雨。"}},
        {"CR LF cut between pieces", kSplitCRLFText, 0, {u"あい。", u"\r\n\r\nうえ。"}},
        {"start after a line end", kCRLFText, 10, {u"明日は雨。"}},
        {"start on a line end", kCRLFText, 8, {u"\r\n明日は雨。"}},
        {"start after a cut line end", kSplitCRLFText, 7, {u"うえ。"}},
        {"start on the LF of a cut line end", kSplitCRLFText, 6, {u"\nうえ。"}},
        {"LF line ends", kLFText, 0, {u"今日は晴れ。", u"\n\n明日は雨。", u"\n"}},
        {"start inside a sentence", kCRLFText, 2, {u"は晴れ。", u"\r\n\r\n明日は雨。"}},
        {"start at the end", kCRLFText, 15, {}},
        {"start past the end", kCRLFText, 40, {}},
        {"empty text", Text{{}}, 0, {}},
        {"only white space", Text{{u" \r\n\r\n　"}}, 0, {u" \r\n\r\n　"}},
        {"lone CR at a piece's end", kLoneCRText, 0, {u"あい。", u"\rうえ。", u"\r\r\nおか。"}},
        {"start after a lone CR", kLoneCRText, 4, {u"うえ。", u"\r\r\nおか。"}},
        {"start on a lone CR", kLoneCRText, 7, {u"\r\r\nおか。"}},
        {"lone CR at the text's end", kLoneCRAtTheEnd, 0, {u"あい。", u"うえ\r"}},
    };
    for (const auto& c : cases) {
        const std::u16string whole = c.text.Whole();
        Ends expected;
        UINT at = c.startFrom;
        for (const auto& sentence : c.sentences) {
            // Guards the table itself, so that a mistyped sentence shows up here and not as a
            // wrong end. The start of 40 lies past its text, where substr would throw, but its
            // empty list keeps the loop from running.
            EXPECT_EQ(whole.substr(at, sentence.size()), sentence) << c.what;
            at += static_cast<UINT>(sentence.size());
            expected.push_back(at);
        }
        EXPECT_EQ(OneByOne(c.text.pieces, c.startFrom), expected) << c.what;
        // The largest UINT as the time limit keeps the clock from cutting the list short, so it
        // has to match the ends found one by one.
        EXPECT_EQ(Timed(c.text.pieces, c.startFrom, 0xFFFFFFFFu), std::make_pair(S_OK, expected)) << c.what;
    }
    EXPECT_TRUE(errors_->Reports().empty());
}

// A megabyte without a sentence end, plain in one piece and marked up in the pieces a
// client reads a file in: one sentence, which the end of the text ends.
TEST_F(SentenceEndFinderTest, AMegabyteWithoutAnEndIsOneSentence)
{
    const std::u16string megabyte(std::size_t{1} << 20, u'あ');
    std::vector<std::u16string> pieces;
    for (std::size_t at = 0; at < megabyte.size(); at += 8192)
        pieces.push_back(megabyte.substr(at, 8192));
    // Braces make a list with this one end, 1048576; parentheses would make a list of that many
    // zeros.
    const Ends whole{static_cast<std::uint32_t>(megabyte.size())};
    const struct {
        const char* what;
        Values preferences;
        std::vector<std::u16string> text;
    } cases[] = {{"plain", {}, {megabyte}}, {"HTML", {{u"HTML", u"1"}}, pieces}};
    for (const auto& c : cases) {
        Use(c.preferences);
        UINT end = 0;
        EXPECT_EQ(engine_->FindNextEnd(Source(c.text), 0, errors_.Get(), &end), S_OK) << c.what;
        EXPECT_EQ(end, whole[0]) << c.what;
        // Even with a limit of 0 the finder has to read on to the first end, which in the HTML
        // case lies behind 128 pieces.
        EXPECT_EQ(Timed(c.text, 0, 0), std::make_pair(S_OK, whole)) << c.what;
    }
    EXPECT_TRUE(errors_->Reports().empty());
}

TEST_F(SentenceEndFinderTest, TimedFindingGivesAtLeastTheFirstEndWithNoTime)
{
    const auto [hr, ends] = Timed(kCRLFText.pieces, 0, 0);
    EXPECT_EQ(hr, S_OK);
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends[0], 6u);
    // The text has two ends, 6 and 15. Whether the second is reached depends on the clock, so the
    // count is bounded and not fixed.
    EXPECT_LE(ends.size(), 2u);
}

// In the tagged text <p> takes offsets 2 to 4. With HTML on, the tag stands apart, hence the ends
// 2 and 5; otherwise the first end is 7, after う。. In the other text the blank line ends a
// sentence at 1 when plain, while HTML or SGML keeps it whole up to 7.
TEST_F(SentenceEndFinderTest, HTMLWinsOverSGMLAndMarkupKeepsBlankLinesInASentence)
{
    const Text tagged{{u"あい<p>う。\r\n\r\nえ。"}};
    const Text blankLine{{u"あ\r\n\r\nい。"}};
    const struct {
        const char* what;
        Values preferences;
        Ends taggedEnds;
        Ends blankLineEnds;
    } cases[] = {
        {"plain", {}, {7, 13}, {1, 7}},
        {"HTML", {{u"HTML", u"1"}}, {2, 5, 7, 13}, {7}},
        {"HTML and SGML", {{u"HTML", u"1"}, {u"SGML", u"1"}}, {2, 5, 7, 13}, {7}},
        {"SGML without a scheme", {{u"SGML", u"1"}}, {7, 13}, {7}},
    };
    for (const auto& c : cases) {
        Use(c.preferences);
        EXPECT_EQ(OneByOne(tagged.pieces, 0), c.taggedEnds) << c.what;
        EXPECT_EQ(Timed(tagged.pieces, 0, 0xFFFFFFFFu), std::make_pair(S_OK, c.taggedEnds)) << c.what;
        EXPECT_EQ(OneByOne(blankLine.pieces, 0), c.blankLineEnds) << c.what;
        EXPECT_EQ(Timed(blankLine.pieces, 0, 0xFFFFFFFFu), std::make_pair(S_OK, c.blankLineEnds)) << c.what;
    }
}

TEST_F(SentenceEndFinderTest, FailuresAreReportedAndReturned)
{
    UINT end = 7;
    com::Variant answer;
    // A null source is refused by the result alone, without a report.
    EXPECT_EQ(engine_->FindNextEnd(nullptr, 0, errors_.Get(), &end), E_INVALIDARG);
    EXPECT_EQ(engine_->FindNextEndsTimed(nullptr, 0, errors_.Get(), 100, answer.Get()), E_INVALIDARG);
    EXPECT_TRUE(errors_->Reports().empty());

    // A source whose read fails: code 13 with its result; FindNextEnd fails as E_FAIL, the
    // timed finder with the source's result.
    EXPECT_EQ(engine_->FindNextEnd(Source({u"あ"}, E_ABORT), 0, errors_.Get(), &end), E_FAIL);
    EXPECT_EQ(Codes(), std::vector<LONG>{13});
    EXPECT_EQ(engine_->FindNextEndsTimed(Source({u"あ"}, E_ABORT), 0, errors_.Get(), 100, answer.Get()), E_ABORT);
    EXPECT_EQ(Codes(), (std::vector<LONG>{13, 13}));

    // This probe answers no for every code page. The sources below do not fail, so code 33 comes
    // from the probe, and here both finders return E_FAIL.
    SetCodePageProbe([](UINT) { return false; });
    EXPECT_EQ(engine_->FindNextEnd(Source({u"あ。"}), 0, errors_.Get(), &end), E_FAIL);
    EXPECT_EQ(engine_->FindNextEndsTimed(Source({u"あ。"}), 0, errors_.Get(), 100, answer.Get()), E_FAIL);
    EXPECT_EQ(Codes(), (std::vector<LONG>{13, 13, 33, 33}));
}

TEST_F(SentenceEndFinderTest, PartOfSpeechNamesOfEveryCode)
{
    // The index in this list is the code, 0 to 15. Codes 0 and 15 share MiscOther, and so does a
    // code outside the list, which is answered with S_OK and not as an error.
    const std::vector<std::u16string> expected = {
        u"MiscOther", u"Noun",    u"ProperNoun", u"SahenNoun",  u"Verb",    u"Adjective", u"Nominal Adjective",
        u"Adverb",    u"Conjunction", u"Determiner", u"Article", u"Prefix", u"Suffix",   u"Counting Suffix",
        u"Function",  u"MiscOther"};
    for (UINT code = 0; code < expected.size(); ++code) {
        com::Bstr name;
        EXPECT_EQ(engine_->GetHighLevelPOSName(code, name.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(name.View(), expected[code]) << code;
    }
    com::Bstr name;
    EXPECT_EQ(engine_->GetHighLevelPOSName(0xFFFFFFFFu, name.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(name.View(), u"MiscOther");
    EXPECT_EQ(engine_->GetHighLevelPOSName(1, nullptr), E_POINTER);
}

} // namespace
} // namespace jaen
