#include "engine/enja/services/SentenceEndSearch.h"

#include "common/services/LineEnds.h"
#include "engine/enja/front/MarkupFrontStages.h"
#include "engine/framework/MarkupSchemeReader.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/framework/test/TestSources.h"
#include "platform/base/test/TempFolder.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <fstream>

namespace enja {
namespace {

using framework::testing::TextSource;
using Ends = std::vector<std::uint32_t>;

class RecordingErrors final : public framework::ITranslationErrorHelper {
public:
    void LogError(std::int32_t, std::int32_t errorCode, std::u16string_view) override { codes.push_back(errorCode); }
    std::vector<std::int32_t> codes;
};

DocumentReading Plain() { return {}; }

DocumentReading HTML()
{
    DocumentReading reading;
    reading.html = true;
    return reading;
}

DocumentReading SGML(std::u16string scheme)
{
    DocumentReading reading;
    reading.sgml = true;
    reading.schemeURL = std::move(scheme);
    return reading;
}

std::uint32_t NextEnd(const DocumentReading& reading, const std::vector<std::u16string>& chunks,
                      std::uint32_t startFrom, framework::ITranslationErrorHelper* errors = nullptr)
{
    auto source = TextSource::Create(chunks);
    framework::MyStreamSrcWithNativeToNL stream(static_cast<ITranslationSource*>(source.Get()), nullptr, nullptr);
    return SentenceEndSearch(reading, errors).NextEnd(stream, startFrom);
}

// The ends of NextEnd called again from each end until the end stops moving.
Ends ChainedEnds(const DocumentReading& reading, const std::vector<std::u16string>& chunks, std::uint32_t startFrom)
{
    Ends ends;
    for (std::uint32_t end = NextEnd(reading, chunks, startFrom); end != startFrom;
         end = NextEnd(reading, chunks, startFrom)) {
        ends.push_back(end);
        startFrom = end;
    }
    return ends;
}

// A clock that moves on by `step` each time it is read, from `start`.
ScanClock SteppingClock(std::uint32_t start, std::uint32_t step)
{
    auto now = std::make_shared<std::uint32_t>(start);
    return [now, step] { return std::exchange(*now, *now + step); };
}

Ends TimedEnds(const DocumentReading& reading, const std::vector<std::u16string>& chunks, std::uint32_t startFrom,
               std::uint32_t millisec, const ScanClock& clock)
{
    auto source = TextSource::Create(chunks);
    framework::ResettableStreamSrcWithNativeToNL stream(static_cast<ITranslationSource*>(source.Get()), nullptr,
                                                        nullptr);
    return SentenceEndSearch(reading, nullptr).EndsTimed(stream, startFrom, millisec, clock);
}

Ends AllTimedEnds(const DocumentReading& reading, const std::vector<std::u16string>& chunks, std::uint32_t startFrom)
{
    return TimedEnds(reading, chunks, startFrom, 0xFFFFFFFF, SteppingClock(0, 1));
}

struct EndsCase {
    const char* what;
    std::vector<std::u16string> chunks;
    std::uint32_t startFrom;
    Ends ends;
};

// Ends count every line end as CR LF, whichever form the text has; a start from an earlier
// end passes over the line ends before it in the same counting.
const EndsCase kPlainCases[] = {
    {"spaces", {u"He left. She stayed. They wept"}, 0, {8, 20, 30}},
    {"CR LF", {u"One.\r\nTwo. Three."}, 0, {4, 10, 17}},
    {"LF", {u"One.\nTwo. Three."}, 0, {4, 10, 17}},
    {"lone CR", {u"One.\rTwo. Three."}, 0, {4, 10, 17}},
    {"CR LF split across chunks", {u"One.\r", u"\nTwo. Three."}, 0, {4, 10, 17}},
    {"CR at a chunk's end, lone", {u"One.\r", u"Two. Three."}, 0, {4, 10, 17}},
    {"an empty chunk ends the text", {u"One.", u"", u" Two."}, 0, {4}},
    {"from after a CR LF", {u"One.\r\nTwo. Three."}, 10, {17}},
    {"from after an LF", {u"One.\nTwo. Three."}, 10, {17}},
    {"from after a lone CR", {u"One.\rTwo. Three."}, 10, {17}},
    {"from inside a CR LF", {u"One.\r\nTwo. Three."}, 5, {10, 17}},
    {"from inside a CR LF split across chunks", {u"One.\r", u"\nTwo. Three."}, 5, {10, 17}},
    {"from the middle of a sentence", {u"He left. She stayed."}, 11, {20}},
    {"empty text", {}, 0, {}},
    {"empty chunk", {u""}, 0, {}},
};

TEST(SentenceEndSearch, ChainedEndsOfPlainText)
{
    for (const EndsCase& c : kPlainCases) {
        EXPECT_EQ(ChainedEnds(Plain(), c.chunks, c.startFrom), c.ends) << c.what;
        EXPECT_EQ(AllTimedEnds(Plain(), c.chunks, c.startFrom), c.ends) << c.what;
    }
}

TEST(SentenceEndSearch, AStartAtOrPastTheEndIsTheEnd)
{
    for (const DocumentReading& reading : {Plain(), HTML()}) {
        for (const std::uint32_t start : {8u, 9u, 1000u, 0xFFFFFFFFu}) {
            EXPECT_EQ(NextEnd(reading, {u"He left."}, start), start);
            EXPECT_EQ(AllTimedEnds(reading, {u"He left."}, start), Ends{});
        }
        EXPECT_EQ(NextEnd(reading, {}, 0), 0u);
    }
}

// A sentence that starts a line after a line break ends at its line end; one that goes on
// from the text before does not, whether it is found by a start or by a scan.
TEST(SentenceEndSearch, AShortLineEndsAtItsLineEndOnlyAfterALineBreak)
{
    const std::vector<std::u16string> afterBreak{u"Some words here.\nShort line\nMore words follow."};
    EXPECT_EQ(ChainedEnds(Plain(), afterBreak, 0), (Ends{16, 28, 48}));
    EXPECT_EQ(AllTimedEnds(Plain(), afterBreak, 0), (Ends{16, 28, 48}));
    EXPECT_EQ(NextEnd(Plain(), afterBreak, 18), 28u);
}

TEST(SentenceEndSearch, HTMLAndSGMLEndsAreThoseOfChainedCalls)
{
    TempFolder folder;
    const std::filesystem::path scheme = folder.Path() / "memo.scheme";
    std::ofstream(scheme, std::ios::binary) << "<QUILLMARKSGML>\n<TAG name=MEMO BREAKING>\n<TAG name=PARA BREAKING>\n";
    const std::u16string schemeURL = u"file:///" + scheme.u16string();
    struct Case {
        DocumentReading reading;
        std::vector<std::u16string> chunks;
        Ends ends;
    };
    const Case cases[] = {
        {HTML(), {u"<p>Hi. There.</p>\r\n<p>Next one.</p>"}, {3, 6, 13, 17, 22, 31, 35}},
        {SGML(schemeURL), {u"<memo><para>Hi. There.</para>", u"<para>Next one.</para></memo>"},
         {6, 12, 15, 22, 29, 35, 44, 51, 58}},
        // Without a scheme no element breaks a sentence.
        {SGML(u""), {u"<memo><para>Hi. There.</para>"}, {15, 22, 29}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChainedEnds(c.reading, c.chunks, 0), c.ends) << text::ToUtf8(c.chunks[0]);
        EXPECT_EQ(AllTimedEnds(c.reading, c.chunks, 0), c.ends) << text::ToUtf8(c.chunks[0]);
        EXPECT_EQ(AllTimedEnds(c.reading, c.chunks, c.ends[0]), Ends(c.ends.begin() + 1, c.ends.end()));
    }
}

TEST(SentenceEndSearch, AMissingSchemeIsReported)
{
    RecordingErrors errors;
    EXPECT_EQ(NextEnd(SGML(u"file:///no/such/folder/scheme.scm"), {u"<p>Hi. There.</p>"}, 0, &errors), 6u);
    EXPECT_EQ(errors.codes, std::vector<std::int32_t>{framework::kSchemeFileNotFound});
}

TEST(SentenceEndSearch, ATimedScanStopsAfterThePassThatEndsPastItsLimit)
{
    const std::vector<std::u16string> text{u"One. Two. Three. Four."};
    // Each pass reads the clock once after the scan's start.
    EXPECT_EQ(TimedEnds(Plain(), text, 0, 0, SteppingClock(100, 1)), Ends{4});
    EXPECT_EQ(TimedEnds(Plain(), text, 0, 2, SteppingClock(100, 1)), (Ends{4, 9, 16}));
    EXPECT_EQ(TimedEnds(Plain(), text, 4, 0, SteppingClock(100, 1)), Ends{9});
    EXPECT_EQ(TimedEnds(Plain(), text, 0, 0xFFFFFFFF, SteppingClock(100, 0x7FFFFFFF)), (Ends{4, 9, 16, 22}));
}

TEST(SentenceEndSearch, AClockThatWrapsDuringAScanKeepsItsLimit)
{
    const std::vector<std::u16string> text{u"One. Two. Three. Four."};
    EXPECT_EQ(TimedEnds(Plain(), text, 0, 100, SteppingClock(0xFFFFFFF0, 10)), (Ends{4, 9, 16, 22}));
    EXPECT_EQ(TimedEnds(Plain(), text, 0, 15, SteppingClock(0xFFFFFFF8, 10)), (Ends{4, 9}));
}

// A long text with line ends of every kind, read in chunks of odd sizes, crosses the point
// where the scan drops the oldest characters it keeps many times.
TEST(SentenceEndSearch, ALongTextGivesTheSameEndsAsChainedCalls)
{
    std::u16string text;
    const std::u16string_view lineEnds[] = {u" ", u"\r\n", u"\n", u"\r"};
    for (std::size_t i = 0; text.size() < 100000; ++i) {
        text += u"Sentence number " + text::ToUtf16(std::to_string(i), 932) + u" is here.";
        text += lineEnds[i % 4];
    }
    std::vector<std::u16string> chunks;
    for (std::size_t at = 0, size = 1; at < text.size(); at += size, size = size % 997 + 13)
        chunks.push_back(text.substr(at, size));
    const Ends timed = AllTimedEnds(Plain(), chunks, 0);
    ASSERT_FALSE(timed.empty());
    // The last end is the text's length with every line end CR LF.
    client::TextOffsetAdjuster unused;
    EXPECT_EQ(timed.back(), client::ConvertLineEndsToCRLF(client::ConvertLineEndsToLF(text, unused), unused).size());
    // Every later end is found again from the one before.
    for (std::size_t i = 0; i + 1 < timed.size(); i += 97)
        EXPECT_EQ(NextEnd(Plain(), chunks, timed[i]), timed[i + 1]) << i;
    EXPECT_EQ(AllTimedEnds(Plain(), chunks, timed[500]), Ends(timed.begin() + 501, timed.end()));
}

// The plain finder, except that its second run reads three characters and yields no
// sentence.
class FinderConsumingWithoutText final : public SentenceEndSearch {
public:
    FinderConsumingWithoutText() : SentenceEndSearch(Plain(), nullptr) {}

protected:
    Pass FindSentence(framework::Producer& stream, std::size_t skip, bool& lineBreak) const override
    {
        if (++runs_ != 2)
            return SentenceEndSearch::FindSentence(stream, skip, lineBreak);
        // Read as a finder's chain would, with the chain's token ids and texts.
        stream.SetTokenIdGenerator(&generator_);
        stream.SetTokenTextTable(&texts_);
        for (int i = 0; i < 3; ++i)
            stream.NextToken();
        return {};
    }

private:
    mutable int runs_ = 0;
    mutable framework::TokenIdGenerator generator_;
    mutable framework::TokenTextTable texts_;
};

// A pass whose finder reads characters without yielding a sentence ends one character after
// the end before it, and the next pass starts one character further on: the scan goes on to
// the text's end without repeating an end.
TEST(SentenceEndSearch, APassThatConsumesWithoutTextMovesOnByOneCharacter)
{
    auto source = TextSource::Create(std::vector<std::u16string>{u"One. Two. Three."});
    framework::ResettableStreamSrcWithNativeToNL stream(static_cast<ITranslationSource*>(source.Get()), nullptr,
                                                        nullptr);
    EXPECT_EQ(FinderConsumingWithoutText().EndsTimed(stream, 0, 0xFFFFFFFF, SteppingClock(0, 1)),
              (Ends{4, 5, 9, 16}));
}

TEST(SentenceEndSearch, AFailingSourceIsThrownAsItsResult)
{
    auto source = TextSource::Create(std::vector<std::u16string>{u"One. Two"}, E_ACCESSDENIED);
    framework::MyStreamSrcWithNativeToNL stream(static_cast<ITranslationSource*>(source.Get()), nullptr, nullptr);
    try {
        SentenceEndSearch(Plain(), nullptr).NextEnd(stream, 0);
        ADD_FAILURE() << "no failure";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_ACCESSDENIED);
    }
}

} // namespace
} // namespace enja
