// A client's source object, through the object layer, into a chain of the source
// producer, the sentence retriever and a terminal consumer that writes whole sentences.
#include "engine/framework/POSTokenTypes.h"
#include "engine/framework/ProducerFromITranslationSource.h"
#include "engine/framework/SentenceRetriever.h"
#include "engine/framework/UserCanceledException.h"

#include "ChainTestSupport.h"
#include "TestSources.h"

#include <gtest/gtest.h>

using namespace framework;
using namespace framework::testing;

namespace {

// Marks the client's part-of-speech settings in the stream with their opening and closing
// tokens, as the English-to-Japanese source producer does.
class MarkingProducer : public ProducerFromITranslationSource {
public:
    using ProducerFromITranslationSource::ProducerFromITranslationSource;

protected:
    // Queues the brackets that belong in front of the character at this position. Closing tokens
    // go first, so a range that ends where another starts is closed before the new one opens.
    void AtPosition(std::uint32_t position) override
    {
        for (const auto& setting : PartOfSpeechSettings())
            if (setting.range.start + setting.range.length == position && setting.range.length > 0)
                QueueToken(MakeToken(POSTokenTypesOfName(setting.name).closingType));
        // Ranges that start together nest in the order of the settings list. The test below gives
        // Verb before the longer Verb Phrase and still expects the phrase's bracket outside, so it
        // relies on the list having the wider range first.
        for (const auto& setting : PartOfSpeechSettings())
            if (setting.range.start == position)
                QueueToken(MakeToken(POSTokenTypesOfName(setting.name).openingType));
    }
};

// Writes each finished sentence, read back from the sentence database, as text with
// part-of-speech brackets shown as "[type" and "]type"; cancels the source after a given
// number of tokens.
class SentenceWriter : public TerminalConsumer {
public:
    SentenceWriter(CompoundTokenDatabase& sentences, ProducerFromITranslationSource& source, std::size_t cancelAfter)
        : sentences_(sentences), source_(source), cancelAfter_(cancelAfter)
    {
    }
    // Handles one token per call and returns false at the end of the stream, so the caller decides
    // how far the chain runs. Exceptions from upstream pass through.
    bool Run() override
    {
        // The counter is raised before the pull, so with 8 the source is cancelled after seven
        // tokens and ahead of the eighth. Zero means no cancelling, because the counter is already
        // 1 at the first comparison.
        if (++pulled_ == cancelAfter_)
            source_.Cancel();
        const TokenCode code = Pull();
        if (TypeOf(code) == kTokenEOF)
            return false;
        if (TypeOf(code) == kTokenEndOfSentence)
            Write(code);
        return true;
    }
    std::vector<std::u16string> written;

private:
    void Write(TokenCode end)
    {
        // The end token is the key under which the sentence's parts are stored. A sentence that is
        // not in the database writes nothing, not even an empty string.
        std::vector<TokenCode> parts;
        if (!sentences_.Lookup(end, parts))
            return;
        std::u16string sentence;
        for (TokenCode part : parts) {
            // Opening types are odd and closing types even, so 43 is shown as [3 and 60 as ]0.
            // Other tokens add their text, and those without text are skipped.
            if (IsPOSTokenType(TypeOf(part)))
                sentence += (TypeOf(part) % 2 == 1 ? u"[" : u"]") + std::u16string(1, u'0' + TypeOf(part) % 10);
            else if (const auto text = TextTable()->TextOf(part))
                sentence += *text;
        }
        written.push_back(sentence);
    }

    CompoundTokenDatabase& sentences_;
    ProducerFromITranslationSource& source_;
    std::size_t cancelAfter_;
    std::size_t pulled_ = 0;
};

// The context and the database are declared first because the producer and the writer take
// pointers or references to them during construction. The writer also refers to the producer, so
// that one must precede it too.
struct Chain {
    explicit Chain(IUnknown* source, std::size_t cancelAfter = 0)
        : producer(source, &context.generator, true), writer(sentences, producer, cancelAfter)
    {
        context.Lend(producer);
        context.Lend(retriever);
        // Tokens are pulled from the writer's end through the retriever to the producer. The
        // retriever is given the same database that the writer reads, which is how whole sentences
        // get from one to the other.
        retriever.SetProducer(&producer);
        retriever.SetSentenceDatabase(&sentences);
        writer.SetProducer(&retriever);
        writer.SetTokenTextTable(&context.table);
    }
    void Run()
    {
        while (writer.Run()) {
        }
    }

    TokenContext context;
    CompoundTokenDatabase sentences;
    MarkingProducer producer;
    SentenceRetriever retriever;
    SentenceWriter writer;
};

} // namespace

TEST(EndToEndChain, SentencesWithLineEndsAndPartsOfSpeechReachTheSink)
{
    // Ranges count the source's own characters, with both halves of the line end, so second starts
    // at 10 + 2 = 12.
    auto source = SentenceSource::Create(std::vector<Sentence>{
        {u"First line\r\nsecond.", {{12, 6, u"Noun"}}},
        {u"Run home", {{0, 3, u"Verb"}, {0, 8, u"Verb Phrase"}}},
    });
    Chain chain(source.Get());
    chain.Run();
    // Noun is 43/44 and Verb 45/46, Verb Phrase 59/60: brackets show the last digit.
    EXPECT_EQ(chain.writer.written,
              (std::vector<std::u16string>{u"First line\n[3second]4.", u"[9[5Run]6 home]0"}));
    // The line end is produced as one character, so the count is 18 for the first sentence plus 8
    // for the second, and not 27.
    EXPECT_EQ(chain.producer.CharactersProduced(), 26);
}

TEST(EndToEndChain, AnEmptySourceWritesNothing)
{
    auto source = SentenceSource::Create(std::vector<Sentence>{});
    Chain chain(source.Get());
    // The first token is already the end of the stream, so a single call finishes the run.
    EXPECT_FALSE(chain.writer.Run());
    EXPECT_TRUE(chain.writer.written.empty());
}

TEST(EndToEndChain, CancellingStopsTheRunMidStream)
{
    auto source = SentenceSource::Create(std::vector<Sentence>{{u"One.", {}}, {u"Two.", {}}, {u"Three.", {}}});
    // Seven tokens are enough to finish the first sentence but not the second, so exactly one
    // sentence has been written when the exception arrives.
    Chain chain(source.Get(), 8);
    EXPECT_THROW(chain.Run(), UserCanceledException);
    EXPECT_EQ(chain.writer.written, std::vector<std::u16string>{u"One."});
}

TEST(EndToEndChain, ASourceFailingInTheMiddleEndsTheRunWithItsResult)
{
    auto source = SentenceSource::Create(std::vector<Sentence>{{u"One.", {}}}, RPC_E_DISCONNECTED);
    Chain chain(source.Get());
    try {
        chain.Run();
        // Without this line a run that ended normally would skip the handler and go unnoticed.
        // What was written before the failure is checked in either case.
        ADD_FAILURE() << "the run ended normally";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, RPC_E_DISCONNECTED);
    }
    EXPECT_EQ(chain.writer.written, std::vector<std::u16string>{u"One."});
}
