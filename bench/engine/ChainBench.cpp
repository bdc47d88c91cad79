// Tokens per second through a chain of the source producer and the small filters (measure
// units, quotes, sentences) on about 1 MB of English: the English side of the development
// corpus repeated, read from a client source object one sentence at a time.
#include "common/interfaces/TranslationInterfaces.h"
#include "engine/framework/EnglishQuoteCloser.h"
#include "engine/framework/MeasureUnitSplitter.h"
#include "engine/framework/ProducerFromITranslationSource.h"
#include "engine/framework/SentenceRetriever.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/com/ComObject.h"
#include "platform/text/Conversion.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Counted in UTF-16 units, 1,048,576 of them, so the text takes twice that many bytes in memory.
constexpr std::size_t kTextCharacters = 1 << 20;

std::filesystem::path SharedDataFolder()
{
    const char* folder = std::getenv("SUITE_SHARED_DATA");
    // A variable that is set but empty counts as unset and gives the built-in default.
    return folder && *folder ? folder : SUITE_SHARED_DATA_DEFAULT;
}

// The corpus's lines, each a sentence, or a few made-up ones when it is not there.
std::vector<std::u16string> CorpusSentences()
{
    std::vector<std::u16string> sentences;
    // A missing file needs no check of its own: the stream fails to open, the loop reads nothing
    // and the list stays empty, which selects the made-up sentences below.
    std::ifstream file(SharedDataFolder() / "tanaka-dev" / "dev.en", std::ios::binary);
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            sentences.push_back(text::FromUtf8(line) + u"\r\n");
    if (sentences.empty())
        sentences = {u"He said \"it's 5kg\" and left.\r\n", u"I can't swim at all.\r\n", u"It costs EURO100 - or more?\r\n"};
    return sentences;
}

// About 1 MB of sentences.
std::vector<std::u16string> BenchText()
{
    const std::vector<std::u16string> corpus = CorpusSentences();
    std::vector<std::u16string> sentences;
    std::size_t characters = 0;
    // The corpus is never empty, so the modulo is defined. Whole sentences are added until the
    // total reaches the limit, so the text may run over by part of one sentence. The three made-up
    // sentences have 30, 22 and 29 characters: 12,945 rounds give 1,048,545, and two more
    // sentences end the loop at 1,048,597.
    for (std::size_t i = 0; characters < kTextCharacters; ++i) {
        sentences.push_back(corpus[i % corpus.size()]);
        characters += sentences.back().size();
    }
    return sentences;
}

class SentenceSource final : public com::ComObject<SentenceSource, ITranslationSource> {
public:
    // Only a reference is kept, so the vector must outlive the source object.
    explicit SentenceSource(const std::vector<std::u16string>& sentences) : sentences_(sentences) {}
    HRESULT ReadCharacters(BSTR* data) override
    {
        // The end of the text is reported as a null string with S_OK, not as a failure. The
        // position never goes back, so one object serves one pass and each iteration creates
        // another.
        if (next_ >= sentences_.size()) {
            *data = nullptr;
            return S_OK;
        }
        return com::Bstr(sentences_[next_++]).CopyTo(data);
    }

private:
    const std::vector<std::u16string>& sentences_;
    std::size_t next_ = 0;
};

// Counts the tokens that reach the end of the chain.
class CountingConsumer : public framework::TerminalConsumer {
public:
    bool Run() override
    {
        // Counted before the pull, so the end token is included: three tokens and the end give 4.
        ++tokens;
        return framework::TypeOf(Pull()) != framework::kTokenEOF;
    }
    std::int64_t tokens = 0;
};

void SourceProducerAndSmallFilters(benchmark::State& state)
{
    // The text is built once, outside the timed loop. The source, the tables and the stages are
    // made anew in each iteration, so their setup is part of the measured time.
    const std::vector<std::u16string> sentences = BenchText();
    std::int64_t tokens = 0;
    for (auto _ : state) {
        auto source = SentenceSource::Create(sentences);
        framework::TokenIdGenerator generator;
        framework::TokenTextTable table;
        framework::CompoundTokenDatabase sentenceTokens;
        framework::ProducerFromITranslationSource producer(source.Get(), &generator, true);
        framework::MeasureUnitSplitter splitter;
        framework::EnglishQuoteCloser quotes;
        framework::SentenceRetriever retriever;
        for (framework::Producer* stage : std::initializer_list<framework::Producer*>{&producer, &splitter, &quotes,
                                                                                      &retriever}) {
            // Every stage gets the same id generator and text table before the first pull, so that
            // ids and texts set by one stage mean the same to the next.
            stage->SetTokenIdGenerator(&generator);
            stage->SetTokenTextTable(&table);
        }
        // The stages are linked from the source towards the sink, but control runs the other way:
        // each Run of the sink pulls from the retriever, which draws on the quote closer, the
        // splitter and finally the producer that reads the source.
        splitter.SetProducer(&producer);
        quotes.SetProducer(&splitter);
        retriever.SetProducer(&quotes);
        retriever.SetSentenceDatabase(&sentenceTokens);
        CountingConsumer sink;
        sink.SetProducer(&retriever);
        sink.SetTokenTextTable(&table);
        while (sink.Run()) {
        }
        tokens += sink.tokens;
    }
    state.SetItemsProcessed(tokens);
    state.counters["tokens_per_second"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(SourceProducerAndSmallFilters)->Unit(benchmark::kMillisecond);

} // namespace
