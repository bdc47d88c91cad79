/*
 * Drives the consumer at the end of the chain with scripted tokens and checks what COM sinks
 * receive from it. A rig acts as the producer: it hands out output tokens one pull at a time,
 * while its stores hold each sentence's source tokens, dictionary records and memory hits. The
 * end-of-sentence token ties these together, because it closes the sentence in the script and is
 * also the key to the stores. A test therefore builds its sentences first, then files records
 * under the end token it got back, then creates the consumer and runs it until Run returns false.
 */
#include "engine/enja/core/chains/TerminalConsumerFromITranslationSink.h"
#include "engine/enja/core/chains/test/TestSinks.h"

#include "common/services/DictSourceArrays.h"
#include "common/services/test/RuleFileWriting.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/core/ChainStores.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/UserCanceledException.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

#include <functional>

namespace enja {
namespace {

using framework::TokenCode;
using testing::FakePreferences;
using testing::FancySink;
using testing::PlainSink;
using testing::Progress;
using testing::Written;

// A chain's stores and a script of output tokens for the sink to pull.
struct Rig : framework::Producer {
    // An empty text leaves the new code without an entry in the text table, as for the
    // end-of-sentence tokens.
    TokenCode Token(std::uint32_t type, std::u16string_view text = u"")
    {
        const TokenCode code = generator.NewId(type);
        if (!text.empty())
            texts.Add(code, text);
        return code;
    }
    // A sentence: its source tokens stored under its end, and its output to pull.
    TokenCode Sentence(const std::vector<TokenCode>& source, const std::vector<TokenCode>& output)
    {
        // The end token is stored as the last part of its own sentence, so even a sentence with an
        // empty source has one part. The same code then closes the output in the script. It is
        // returned because tests need it as the key for records, memory hits and pre-edited
        // lengths.
        const TokenCode end = Token(framework::kTokenEndOfSentence);
        std::vector<TokenCode> stored = source;
        stored.push_back(end);
        sentences.StoreParts(end, stored);
        script.insert(script.end(), output.begin(), output.end());
        script.push_back(end);
        return end;
    }
    TokenCode NextToken() override
    {
        // The hook runs before the position moves, so inside it next is the number of tokens
        // already handed out. Once the script is used up, each further pull gives the end of file
        // again.
        if (onPull)
            onPull();
        return next < script.size() ? script[next++] : framework::kTokenEOF;
    }
    // The consumer is given pointers to the rig and its stores, so the rig has to outlive it. The
    // stores can still be filled after this call, but the tests fill them before the first Run.
    std::unique_ptr<TerminalConsumerFromITranslationSink> Sink(IUnknown* sink, IUnknown* progress = nullptr)
    {
        auto consumer = std::make_unique<TerminalConsumerFromITranslationSink>(preferences, sink, this, &texts, nullptr,
                                                                               progress, nullptr, &preEdited);
        consumer->SetStores(&dictSources, &sentences, &memoryHits);
        return consumer;
    }
    static void RunAll(TerminalConsumerFromITranslationSink& sink)
    {
        while (sink.Run()) {
        }
    }

    framework::TokenIdGenerator generator;
    framework::TokenTextTable texts;
    framework::CompoundTokenDatabase sentences;
    // Filed under the serial of the end token, as the memory hits are, while sentences and
    // preEdited take the whole token code.
    DictSourceMap dictSources;
    MemoryHitMap memoryHits;
    framework::GuardedMap preEdited;
    FakePreferences preferences;
    std::vector<TokenCode> script;
    std::size_t next = 0;
    std::function<void()> onPull;
};

// A record as the translator leaves it: the target part of speech (9) above the dictionary
// id in the first word, the way of choice (2) in the last.
client::DictSourceEntry Record(std::vector<TokenCode> source, std::vector<TokenCode> target, std::uint32_t dictionary,
                               std::uint32_t sourcePOS = 0)
{
    std::vector<client::TextRange> sourceRanges, targetRanges;
    // The ranges here name tokens, not characters. The consumer turns them into offsets in the
    // text it writes: the record for "cat" in "a\r\ncat" reaches the sink as {3, 3}.
    for (TokenCode code : source)
        sourceRanges.push_back(TokenRange(code));
    for (TokenCode code : target)
        targetRanges.push_back(TokenRange(code));
    // The shift binds tighter than the or, so dictionary 5 gives 0x90005. An id has to stay below
    // 65536, or it would run into the part of speech.
    return client::DictSourceEntry(sourceRanges, targetRanges, dictionary | 9u << 16, 2, sourcePOS, 2);
}

TEST(SinkConsumer, APlainSinkGetsEachSentenceAndTrailingTokensAreDropped)
{
    Rig rig;
    const TokenCode cat = rig.Token(framework::kTokenWord, u"cat");
    rig.Sentence({cat}, {rig.Token(framework::kTokenWord, u"猫")});
    rig.Sentence({}, {rig.Token(framework::kTokenWord, u"犬"), rig.Token(framework::kTokenSpace, u" ")});
    // Pushed straight into the script, so no end token follows it. The third Run meets the end of
    // file with this word still pending, writes nothing and returns false.
    rig.script.push_back(rig.Token(framework::kTokenWord, u"trailing"));
    auto sink = PlainSink::Create();
    auto consumer = rig.Sink(static_cast<ITranslationSink*>(sink.Get()));
    EXPECT_TRUE(consumer->Run());
    EXPECT_TRUE(consumer->Run());
    EXPECT_FALSE(consumer->Run());
    EXPECT_EQ(sink->written, (std::vector<std::u16string>{u"猫", u"犬 "}));
}

TEST(SinkConsumer, FailuresOfTheSinkEndTheRun)
{
    Rig rig;
    rig.Sentence({}, {rig.Token(framework::kTokenWord, u"猫")});
    // A progress object stands where the sink should be. It offers neither sink interface, so the
    // run fails with E_NOINTERFACE.
    auto neither = Progress::Create(0.0f);
    EXPECT_THROW(rig.Sink(neither.Get())->Run(), HRESULT);
    // EXPECT_THROW checks just the type of what is thrown. The run is repeated on a fresh rig with
    // an unread script so that the handler can compare the value.
    try {
        Rig again;
        again.Sentence({}, {again.Token(framework::kTokenWord, u"猫")});
        again.Sink(neither.Get())->Run();
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_NOINTERFACE);
    }
    Rig failing;
    failing.Sentence({}, {failing.Token(framework::kTokenWord, u"猫")});
    auto sink = PlainSink::Create();
    sink->failure = E_FAIL;
    EXPECT_THROW(failing.Sink(sink.Get())->Run(), HRESULT);
}

TEST(SinkConsumer, AFancySinkGetsCRLFTextsWithMovedRangesAndClientDictionaryIds)
{
    Rig rig;
    const TokenCode a = rig.Token(framework::kTokenWord, u"a");
    const TokenCode newline = rig.Token(framework::kTokenNewline, u"\n");
    const TokenCode cat = rig.Token(framework::kTokenWord, u"cat");
    const TokenCode first = rig.Token(framework::kTokenWord, u"あ");
    const TokenCode line = rig.Token(framework::kTokenNewline, u"\n");
    const TokenCode neko = rig.Token(framework::kTokenWord, u"猫");
    const TokenCode end = rig.Sentence({a, newline, cat}, {first, line, neko});
    // The three records cover the ways an id is translated for the client: 5 becomes 1, 10001
    // becomes 0, and 77, which has no target tokens, gets the id for no dictionary.
    rig.dictSources.Store(framework::SerialOf(end), {Record({a}, {first}, 5), Record({cat}, {neko}, 10001),
                                                     Record({cat}, {}, 77)});
    auto sink = FancySink::Create();
    Rig::RunAll(*rig.Sink(static_cast<ITranslationSink*>(sink.Get())));
    ASSERT_EQ(sink->written.size(), 1u);
    const Written& written = sink->written[0];
    EXPECT_EQ(written.output, u"あ\r\n猫");
    // Each newline grows from one character to two, so the five characters of "a\ncat" count as
    // six, and whatever follows the newline moves by one. "cat" goes from offset 2 to 3 in the
    // source, and 猫 likewise in the output.
    EXPECT_EQ(written.consumed, 6); // "a\r\ncat"
    ASSERT_EQ(written.entries.size(), 3u);
    EXPECT_EQ(written.entries[0].GetDictID(), 1u);
    EXPECT_EQ(written.entries[1].GetDictID(), 0u);
    EXPECT_EQ(written.entries[2].GetDictID(), client::kNoDictionaryId);
    EXPECT_EQ(written.entries[1].SourceRanges()[0], (client::TextRange{3, 3}));
    EXPECT_EQ(written.entries[1].TargetRanges()[0], (client::TextRange{3, 1}));
    // A record without target tokens still has one target range, an empty one at 0, so a client
    // can read the first range without testing for it.
    EXPECT_EQ(written.entries[2].TargetRanges()[0], (client::TextRange{0, 0}));
    // Only the id in the low half of the word is replaced; the part of speech above it comes
    // through unchanged.
    EXPECT_EQ(written.entries[0].GetTrgPOS(), 9u);
}

TEST(SinkConsumer, MemoryWordsAreMarkedByTheirMatch)
{
    struct Case {
        int matchKind;
        std::uint32_t score;
        std::uint32_t sourcePOS;
    };
    // Kind 1 gives 65001. Kind 3 is graded by score: 90 and 85 share a mark, 70 and 60 each get
    // the next one, and 59 shows that 60 is the lowest score of its grade.
    const Case cases[] = {{1, 100, 65001}, {3, 90, 65103}, {3, 85, 65103}, {3, 70, 65104}, {3, 60, 65105},
                          {3, 59, 65106}};
    for (const Case& c : cases) {
        Rig rig;
        const TokenCode cat = rig.Token(framework::kTokenWord, u"cat");
        const TokenCode dog = rig.Token(framework::kTokenWord, u"dog");
        const TokenCode neko = rig.Token(framework::kTokenWord, u"猫");
        const TokenCode end = rig.Sentence({cat, dog}, {neko});
        // The score travels in the source part of speech of the record with id 1500, and the
        // consumer puts the mark in its place. The second record comes from an ordinary
        // dictionary, and its 44 must survive although the sentence has a memory hit.
        rig.dictSources.Store(framework::SerialOf(end),
                              {Record({cat}, {neko}, 1500, c.score), Record({dog}, {}, 5, 44)});
        rig.memoryHits.Store(framework::SerialOf(end), {c.matchKind, static_cast<int>(c.score)});
        auto sink = FancySink::Create();
        Rig::RunAll(*rig.Sink(static_cast<ITranslationSink*>(sink.Get())));
        ASSERT_EQ(sink->written.size(), 1u);
        EXPECT_EQ(sink->written[0].entries[0].GetSrcPOS(), c.sourcePOS) << c.score;
        EXPECT_EQ(sink->written[0].entries[1].GetSrcPOS(), 44u) << c.score;
    }
}

TEST(SinkConsumer, EditedSentencesAreWrittenAsOneBlock)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::int32_t preEditedLength;
        bool postEditRules;
        bool fromMemory;
        std::u16string output;
        std::int32_t consumed;
        std::uint32_t targetPOS;
        std::uint32_t sourcePOS;
        std::uint32_t dictionary;
    };
    // The source "cat\r\n" has 5 characters, which is what an unedited source consumes; a
    // pre-edited one reports the stored length instead, 12 or 7. The target mark is 65001 for
    // pre-editing, 65002 for post-editing and 65003 for both. Only the block from memory keeps a
    // source mark and a dictionary id.
    const Case cases[] = {
        {"pre-edited", 12, false, false, u"猫が\r\n", 12, 65001, 0, client::kNoDictionaryId},
        {"post-edited", 0, true, false, u"ネコが\r\n", 5, 65002, 0, client::kNoDictionaryId},
        {"both", 12, true, false, u"ネコが\r\n", 12, 65003, 0, client::kNoDictionaryId},
        {"from memory and pre-edited", 7, false, true, u"猫が\r\n", 7, 65001, 65001, 2},
    };
    // The rule turns 猫 into ネコ where the source word is "cat". The が that shares the token with 猫
    // is kept, so the output becomes ネコが.
    WriteRuleFile(folder / "post.txt", u"1\t1\tcat\t1\t0\t猫\t1\t0\t0\tネコ\t4\t\r\n");
    for (const Case& c : cases) {
        Rig rig;
        if (c.postEditRules)
            rig.preferences.postEdit = folder / "post.txt";
        const TokenCode cat = rig.Token(framework::kTokenWord, u"cat");
        const TokenCode newline = rig.Token(framework::kTokenNewline, u"\n");
        const TokenCode neko = rig.Token(framework::kTokenWord, u"猫が");
        const TokenCode line = rig.Token(framework::kTokenNewline, u"\n");
        const TokenCode end = rig.Sentence({cat, newline}, {neko, line});
        // The length is set in every case, and a 0 has to count as not pre-edited: the post-edited
        // case expects 65002 and not 65003.
        rig.preEdited.Set(end, c.preEditedLength);
        if (c.fromMemory)
            rig.dictSources.Store(framework::SerialOf(end), {Record({cat, newline}, {neko, line}, 1500, 100)});
        else
            rig.dictSources.Store(framework::SerialOf(end), {Record({cat}, {neko}, 5), Record({newline}, {line}, 5)});
        auto sink = FancySink::Create();
        Rig::RunAll(*rig.Sink(static_cast<ITranslationSink*>(sink.Get())));
        ASSERT_EQ(sink->written.size(), 1u) << c.name;
        const Written& written = sink->written[0];
        EXPECT_EQ(written.output, c.output) << c.name;
        EXPECT_EQ(written.consumed, c.consumed) << c.name;
        // Two records went in for the sentences not from memory, yet one block comes out. It spans
        // the whole source and the whole output, line ends included.
        ASSERT_EQ(written.entries.size(), 1u) << c.name;
        const client::DictSourceEntry& block = written.entries[0];
        EXPECT_EQ(block.GetTrgPOS(), c.targetPOS) << c.name;
        EXPECT_EQ(block.GetSrcPOS(), c.sourcePOS) << c.name;
        EXPECT_EQ(block.GetDictID(), c.dictionary) << c.name;
        EXPECT_EQ(block.SourceRanges()[0], (client::TextRange{0, static_cast<std::uint32_t>(c.consumed)})) << c.name;
        const auto outputLength = static_cast<std::uint32_t>(c.output.size());
        EXPECT_EQ(block.TargetRanges()[0], (client::TextRange{0, outputLength})) << c.name;
    }
}

// The blank before a translated sentence is not written after the sentence before it, and
// the target ranges follow; a sentence passed through as it was read keeps its blank, also
// when it holds a character reference that the source side shows as written.
TEST(SinkConsumer, ABlankBeforeATranslatedSentenceIsNotWritten)
{
    for (const bool fancy : {false, true}) {
        SCOPED_TRACE(fancy ? "fancy" : "plain");
        Rig rig;
        const TokenCode cat = rig.Token(framework::kTokenWord, u"cat");
        const TokenCode dog = rig.Token(framework::kTokenWord, u"dog");
        const TokenCode blank = rig.Token(framework::kTokenSpace, u" ");
        const TokenCode amp = rig.Token(framework::kTokenWord, u"&");
        framework::CompoundTokenDatabase references;
        // The source side now reads "&amp;" and the output "&", so their texts differ although
        // both hold the same token. The sentence must still count as passed through and keep its
        // blank.
        references.StoreParts(amp, {rig.Token(framework::kTokenWord, u"&amp;")});
        const TokenCode neko = rig.Token(framework::kTokenWord, u"猫");
        const TokenCode inu = rig.Token(framework::kTokenWord, u"犬");
        rig.Sentence({cat}, {neko});
        // The blank leads both source and output, but the differing words make this a translated
        // sentence.
        const TokenCode second = rig.Sentence({blank, dog}, {blank, inu});
        rig.dictSources.Store(framework::SerialOf(second), {Record({dog}, {inu}, 5)});
        rig.Sentence({blank, amp}, {blank, amp});
        auto plainSink = PlainSink::Create();
        auto fancySink = FancySink::Create();
        auto consumer = fancy ? rig.Sink(static_cast<ITranslationSink*>(fancySink.Get()))
                              : rig.Sink(static_cast<ITranslationSink*>(plainSink.Get()));
        consumer->SetMarkupStores(&references, nullptr);
        Rig::RunAll(*consumer);
        if (!fancy) {
            EXPECT_EQ(plainSink->written, (std::vector<std::u16string>{u"猫", u"犬", u" &"}));
            continue;
        }
        ASSERT_EQ(fancySink->written.size(), 3u);
        EXPECT_EQ(fancySink->written[1].output, u"犬");
        // The dropped blank still counts as consumed source: " dog" is 4 characters and the word
        // stays at offset 1. Only the target range moves, from offset 1 to 0.
        EXPECT_EQ(fancySink->written[1].consumed, 4);
        ASSERT_EQ(fancySink->written[1].entries.size(), 1u);
        EXPECT_EQ(fancySink->written[1].entries[0].SourceRanges()[0], (client::TextRange{1, 3}));
        EXPECT_EQ(fancySink->written[1].entries[0].TargetRanges()[0], (client::TextRange{0, 1}));
        EXPECT_EQ(fancySink->written[2].output, u" &");
    }
}

TEST(SinkConsumer, ProgressFollowsTheClientsFrequency)
{
    struct Case {
        float frequency;
        bool throws;
        bool reporting;
        std::size_t notes;
    };
    // The frequency acts as a wait between notes: 0 gives one for each of the three sentences,
    // while 3600 leaves only the first. A negative value turns reporting off, and so does a
    // progress object that throws; the sentences are written regardless.
    const Case cases[] = {{-1.0f, false, false, 0}, {0.0f, false, true, 3}, {3600.0f, false, true, 1},
                          {0.0f, true, false, 0}};
    for (const Case& c : cases) {
        Rig rig;
        for (int i = 0; i < 3; ++i)
            rig.Sentence({}, {rig.Token(framework::kTokenWord, u"猫")});
        auto sink = PlainSink::Create();
        auto progress = Progress::Create(c.frequency, c.throws);
        auto consumer = rig.Sink(sink.Get(), progress.Get());
        Rig::RunAll(*consumer);
        EXPECT_EQ(sink->written.size(), 3u) << c.frequency;
        EXPECT_EQ(progress->notes.size(), c.notes) << c.frequency;
        EXPECT_EQ(consumer->HasProgress(), c.reporting) << c.frequency;
    }
}

TEST(SinkConsumer, ACancelStopsTheNextPull)
{
    Rig rig;
    for (int i = 0; i < 3; ++i)
        rig.Sentence({}, {rig.Token(framework::kTokenWord, u"猫")});
    auto sink = PlainSink::Create();
    auto consumer = rig.Sink(static_cast<ITranslationSink*>(sink.Get()));
    // Each sentence is two tokens, so next is 2 at the third pull, just after the first sentence
    // was handed out whole. The cancel comes during that pull, and the exception ends the run
    // before the second sentence is written, while the first stays with the sink.
    rig.onPull = [&] {
        if (rig.next == 2)
            consumer->Cancel();
    };
    EXPECT_THROW(Rig::RunAll(*consumer), framework::UserCanceledException);
    EXPECT_EQ(sink->written.size(), 1u);
}

} // namespace
} // namespace enja
