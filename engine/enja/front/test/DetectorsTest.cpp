#include "engine/enja/front/EOSDetector.h"
#include "engine/enja/front/UndefinedWordDetector.h"
#include "engine/enja/front/test/ScannerTestSupport.h"

#include "engine/framework/StringProducer.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/framework/UserCanceledException.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <set>

namespace enja::test {
namespace {

using framework::TokenCode;

// Keeps the source alive as a local for the whole call, since the search reads through a plain
// pointer. The result is a string of its own, so it outlives the source.
std::u16string SentenceAt(std::u16string text, std::size_t offset)
{
    framework::StringProducer source(std::move(text));
    return FindSentenceAt(&source, offset, {});
}

TEST(FindSentenceAt, GrabsTheSentenceThatStartsAtTheOffset)
{
    // The first sentence fills offsets 0 to 7, so offset 8 is the blank before "She" and that
    // blank belongs to the second sentence. Offset 11 falls inside "She": the search starts
    // exactly there and does not back up to the start of the word or sentence.
    const std::u16string text = u"He left. She stayed. They wept";
    EXPECT_EQ(SentenceAt(text, 0), u"He left.");
    EXPECT_EQ(SentenceAt(text, 8), u" She stayed.");
    EXPECT_EQ(SentenceAt(text, 11), u"e stayed.");
    // Without an end mark the rest of the input is the sentence.
    EXPECT_EQ(SentenceAt(text, 20), u" They wept");
}

TEST(FindSentenceAt, AnOffsetAtOrPastTheEndGivesNothing)
{
    // Offset 8 equals the length of the text, so nothing is left to read. Larger offsets, and
    // offset 0 in an empty text, end the same way with an empty string and no exception.
    EXPECT_EQ(SentenceAt(u"He left.", 8), u"");
    EXPECT_EQ(SentenceAt(u"He left.", 9), u"");
    EXPECT_EQ(SentenceAt(u"He left.", 1000), u"");
    EXPECT_EQ(SentenceAt(u"", 0), u"");
}

TEST(FindSentenceAt, AShortLineEndsAtItsNewlineOnlyAfterALineBreak)
{
    // The first line and its line feed take 16 characters, so offset 16 is the "S" of "Short".
    // What stands before the offset matters: in the next check a blank replaces that line feed,
    // and the same short line then runs on into the following one.
    EXPECT_EQ(SentenceAt(u"Some words here\nShort line\nMore words follow.", 16), u"Short line");
    EXPECT_EQ(SentenceAt(u"Some words here Short line\nMore words follow.", 16), u"Short line\nMore words follow.");
    // Blanks after the line feed leave it the last thing before the offset.
    EXPECT_EQ(SentenceAt(u"Some words here\n  Short line\nMore words follow.", 18), u"Short line");
}

// Numbers written against their units and currency names are grabbed as written, a unit
// before the period that ends a sentence among them.
TEST(FindSentenceAt, NumbersWithUnitsAreGrabbedAsWritten)
{
    // The expected sentence must be a prefix of the text, because its length also serves as the
    // offset where the second search starts.
    struct Case {
        std::u16string text;
        std::u16string first;
    };
    const Case cases[] = {
        {u"It weighs 5kg. Next one.", u"It weighs 5kg."},
        {u"We met at 5am. Next one.", u"We met at 5am."},
        {u"Open from 9am to 5pm, 3cm by 2in and 1.5ins. Next one.", u"Open from 9am to 5pm, 3cm by 2in and 1.5ins."},
        {u"It costs EURO100 or eur1.5 now. Next one.", u"It costs EURO100 or eur1.5 now."},
        {u"It weighs 5kgs. Next one.", u"It weighs 5kgs."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::ToUtf8(SentenceAt(c.text, 0)), text::ToUtf8(c.first));
        // Starting where the first sentence stopped must give exactly the remainder, " Next one.",
        // so no character is lost or read twice between two sentences.
        EXPECT_EQ(text::ToUtf8(SentenceAt(c.text, c.first.size())), text::ToUtf8(c.text.substr(c.first.size())));
    }
}

TEST(EOSDetector, GrabsOneSentencePerRun)
{
    // Each call goes on from where the previous one stopped. The blank after the second period
    // still comes out as a sentence of its own, and only then does an empty string report the end
    // of the input.
    framework::StringProducer source(u"One. Two. ");
    EOSDetector detector(&source, {}, true);
    EXPECT_EQ(detector.GrabSentence(), u"One.");
    EXPECT_EQ(detector.GrabSentence(), u" Two.");
    EXPECT_EQ(detector.GrabSentence(), u" ");
    EXPECT_EQ(detector.GrabSentence(), u"");
}

// A translator stage that analyses nothing and reports as undefined every token whose
// text is one of its words, when it reads the sentence's end.
class MarkingTranslator : public framework::TranslatorStage, public UndefinedWordRecorder {
public:
    explicit MarkingTranslator(std::set<std::u16string> undefined) : undefined_(std::move(undefined)) {}

    // Must run before an end-of-sentence token is pulled, because the lookup in NextToken goes
    // through the pointer stored here. The stage does not own the database.
    void SetChainContext(const framework::RunDictionaries*, framework::CompoundTokenDatabase& sentences,
                         const framework::ChainSharedMaps&, std::unique_ptr<framework::TranslationSettings>) override
    {
        sentences_ = &sentences;
    }
    void SetPriorityOptions(bool, bool, bool) override {}
    void SetTokenizeOnly(bool) override {}
    // Records the switch in a public member so that tests can see that a detector has set it. It
    // does not change what NextToken does.
    void SetAnalysisOnly(bool on) override { analysisOnly = on; }
    // The map stays the caller's. It has to be set before a sentence with a listed word ends,
    // since the entry is written straight through this pointer.
    void SetUndefinedWordMap(UndefinedWordMap* map) override { map_ = map; }

    // Passes each token on unchanged and acts only on an end of sentence whose parts are in the
    // database. Every part whose text is listed is entered under its serial number, so a sentence
    // with two listed words leaves two entries and the detector has to choose the first.
    TokenCode NextToken() override
    {
        const TokenCode code = Pull();
        std::vector<TokenCode> parts;
        if (framework::TypeOf(code) == framework::kTokenEndOfSentence && sentences_->Lookup(code, parts))
            for (const TokenCode part : parts)
                if (const auto text = TextOf(part); text && undefined_.count(std::u16string(*text)) != 0)
                    (*map_)[framework::SerialOf(part)] = std::u16string(*text);
        return code;
    }

    bool analysisOnly = false;

private:
    std::set<std::u16string> undefined_;
    framework::CompoundTokenDatabase* sentences_ = nullptr;
    UndefinedWordMap* map_ = nullptr;
};

class MarkingParts : public framework::ChainPartsFactory {
public:
    explicit MarkingParts(std::set<std::u16string> undefined) : undefined_(std::move(undefined)) {}
    // Hands each new stage its own copy of the word set, so the factory can be asked again and a
    // stage does not depend on the factory's lifetime.
    std::unique_ptr<framework::TranslatorStage> NewEtoJTranslator() const override
    {
        return std::make_unique<MarkingTranslator>(undefined_);
    }

private:
    std::set<std::u16string> undefined_;
};

struct Found {
    bool found;
    std::int32_t offset;
    std::int32_t length;
};

Found FirstUndefined(framework::Producer& source, std::set<std::u16string> undefined)
{
    // Starts both numbers at -1, which is no valid position, so a test can tell that a run without
    // a result left them untouched.
    Found result{false, -1, -1};
    result.found = FindFirstUndefinedWord(&source, {}, result.offset, result.length,
                                          std::make_shared<MarkingParts>(std::move(undefined)));
    return result;
}

TEST(UndefinedWordDetector, ReportsTheFirstUndefinedWordAtItsOffsetInTheText)
{
    // The offset counts every character of the original text, with the carriage return and line
    // feed as one each: "sat." ends at 11, the line break is 12 and 13, two blanks are 14 and 15,
    // "A" is 16, and "zorp" starts at 18. "blick" is undefined too but comes later, so it must not
    // be reported.
    framework::StringProducer source(u"The cat sat.\r\n  A zorp ran, a blick too.");
    const Found found = FirstUndefined(source, {u"blick", u"zorp"});
    ASSERT_TRUE(found.found);
    EXPECT_EQ(found.offset, 18);
    EXPECT_EQ(found.length, 4);
}

TEST(UndefinedWordDetector, AllWordsDefinedGiveNoResult)
{
    framework::StringProducer source(u"The cat sat. The dog ran.");
    const Found found = FirstUndefined(source, {u"zorp"});
    EXPECT_FALSE(found.found);
    EXPECT_EQ(found.offset, -1);
}

TEST(UndefinedWordDetector, TurnsTheTranslatorStageToAnalysisOnly)
{
    framework::StringProducer source(u"A zorp.");
    UndefinedWordDetector detector(&source, {}, std::make_shared<MarkingParts>(std::set<std::u16string>{u"zorp"}));
    // The cast is to a reference, so a stage of another type would throw here instead of giving a
    // null pointer. The mode is already set after construction, before any token is read.
    EXPECT_TRUE(dynamic_cast<MarkingTranslator&>(*detector.EtoJTranslator()).analysisOnly);
    std::int32_t offset = -1;
    std::int32_t length = -1;
    EXPECT_TRUE(detector.RunAndGetResult(offset, length));
    EXPECT_EQ(offset, 2);
    // The result can be asked for again after the run, with no second run in between.
    EXPECT_TRUE(detector.GetResult(offset, length));
    EXPECT_EQ(length, 4);
}

TEST(EOSDetector, BypassesATranslatorStageThatItTurnsToAnalysisOnly)
{
    framework::StringProducer source(u"A zorp. More.");
    EOSDetector detector(&source, {}, true, std::make_shared<MarkingParts>(std::set<std::u16string>{u"zorp"}));
    EXPECT_TRUE(dynamic_cast<MarkingTranslator&>(*detector.EtoJTranslator()).analysisOnly);
    // A word listed as undefined does not disturb the grabbing: the sentence comes back whole,
    // with its period.
    EXPECT_EQ(detector.GrabSentence(), u"A zorp.");
}

TEST(UndefinedWordDetector, AUserCancelEndsTheRunWithoutAResult)
{
    // The cancel token stands before the first sentence has ended, and a complete sentence with
    // the undefined word follows it. Finding nothing therefore shows that the run stopped at the
    // token and did not read on to the later "zorp".
    std::vector<Upstream> tokens = Characters(u"A zorp ran");
    tokens.push_back({framework::kTokenUserCancel, u""});
    const std::vector<Upstream> rest = Characters(u" on. A zorp.");
    tokens.insert(tokens.end(), rest.begin(), rest.end());
    ScriptedSource source(tokens);
    EXPECT_FALSE(FirstUndefined(source, {u"zorp"}).found);
}

// Cancels the request once it has handed out a few characters.
class CancellingSource : public framework::StringProducer {
public:
    using StringProducer::StringProducer;
    TokenCode NextToken() override
    {
        // The count rises before the test, so five calls are passed on and the sixth throws, well
        // before "zorp" is reached.
        if (++handed > 5)
            throw framework::UserCanceledException();
        return StringProducer::NextToken();
    }
    int handed = 0;
};

TEST(UndefinedWordDetector, ACancelledSourceEndsTheRun)
{
    CancellingSource source(u"The cat sat. A zorp ran.");
    // In contrast to a cancel token in the stream, an exception from the source is not turned into
    // "nothing found" but reaches the caller.
    EXPECT_THROW(FirstUndefined(source, {u"zorp"}), framework::UserCanceledException);
}

TEST(UndefinedWordDetector, NeedsATranslatorStageThatRecordsUndefinedWords)
{
    framework::StringProducer source(u"A zorp.");
    // The plain factory supplies no stage that can record undefined words, and this is reported
    // while the detector is being constructed, before any text is read.
    EXPECT_THROW(UndefinedWordDetector(&source, {}, std::make_shared<framework::ChainPartsFactory>()),
                 framework::ChainPartMissing);
}

} // namespace
} // namespace enja::test
