// The sentence database at the size of a long document, 50,000 sentences: looking sentences
// up by position, one typed character in a document with a dictionary source on every word
// (the goal is under 16 ms, one frame), appending the sentences and storing their
// translations. The memory a sentence takes is reported with the keystroke.
#include "editor/document/SentenceDatabase.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace editor;

constexpr std::size_t kSentences = 50'000;

// Made-up sentences of four words, varied so that they do not repeat in step.
SentenceRecord Sentence(std::size_t i)
{
    static const char16_t* const subjects[] = {u"The ferry", u"A student", u"Our cat", u"The train", u"My brother"};
    static const char16_t* const actions[] = {u"waited for", u"walked to", u"painted", u"forgot"};
    static const char16_t* const things[] = {u"the bridge.", u"a boat.", u"the garden.", u"the bottle.", u"the lights.",
                                             u"his letters."};
    SentenceRecord record;
    record.source = std::u16string(subjects[i % 5]) + u" " + actions[i % 4] + u" " + things[i % 6];
    record.translation = u"訳" + record.source;
    return record;
}

// One dictionary source per word, each word paired with the same range of the translation
// shifted past its first character.
std::vector<client::DictSourceEntry> WordSources(const std::u16string& source)
{
    std::vector<client::DictSourceEntry> entries;
    std::uint32_t start = 0;
    for (std::uint32_t k = 0; k <= source.size(); ++k) {
        if (k == source.size() || source[k] == u' ') {
            if (k > start)
                entries.emplace_back(client::TextRange{start, k - start}, client::TextRange{start + 1, k - start}, 1, 0,
                                     0, 0);
            start = k + 1;
        }
    }
    return entries;
}

std::unique_ptr<SentenceDatabase> Document(bool withSources)
{
    auto database = std::make_unique<SentenceDatabase>();
    for (std::size_t i = 0; i < kSentences; ++i) {
        SentenceRecord record = Sentence(i);
        if (withSources)
            record.dictSources = WordSources(record.source);
        database->AppendSentence(record);
    }
    database->ClearUndoHistory();
    return database;
}

void FindSentenceBySrcPos(benchmark::State& state)
{
    const std::unique_ptr<SentenceDatabase> database = Document(false);
    const std::size_t length = database->GetSrcTextStore().GetLength();
    std::size_t position = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(database->FindSentenceBySrcPos(position));
        position = (position + 7919) % (length + 1);
    }
    state.counters["lookups"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FindSentenceBySrcPos)->Unit(benchmark::kMicrosecond);

void TypedCharacter(benchmark::State& state)
{
    const std::size_t before = mallinfo2().uordblks;
    const std::unique_ptr<SentenceDatabase> database = Document(true);
    const std::size_t after = mallinfo2().uordblks;
    // Typing goes on at one point in the middle sentence's second word, as a person types.
    const SentenceInfo& middle = database->GetSentence(kSentences / 2);
    std::size_t position = middle.GetSrcStart() + middle.GetSrcText().find(u' ') + 2;
    textkit::MultiLevelUndoCommandHandler& undo = database->GetSrcUndoHandler();
    for (auto _ : state) {
        undo.DoTyping(position, position, u"e");
        database->RepairTouchedSentences();
        ++position;
    }
    state.counters["bytes per sentence"] = static_cast<double>(after - before) / kSentences;
}
BENCHMARK(TypedCharacter)->Unit(benchmark::kMillisecond);

void AppendSentences(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Document(false));
    state.counters["sentences"] = benchmark::Counter(static_cast<double>(kSentences * state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(AppendSentences)->Unit(benchmark::kMillisecond)->Iterations(1);

void SetTranslations(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SentenceDatabase> database = Document(false);
        state.ResumeTiming();
        for (std::size_t i = 0; i < kSentences; ++i)
            database->SetTranslation(i, u"機械翻訳", WordSources(u"機械 翻訳"));
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
    state.counters["sentences"] = benchmark::Counter(static_cast<double>(kSentences * state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(SetTranslations)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
