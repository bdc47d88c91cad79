// Speed and quality of the Japanese-to-English library: start-up to the first translation,
// sentences per second over 1,000 sentences on one thread, the time one sentence without an
// end takes at 10,000, 20,000 and 40,000 characters (each doubling should take about twice
// the time), chrF (n = 1 to 6, beta = 2, lower-cased, whitespace removed) of its English
// against a corpus, and the peak memory of the whole run.
//   jaen_lib_bench [--corpus=FOLDER] [--translations=FILE] [benchmark options]
// The corpus folder holds dev.ja (Japanese, words may be written apart: the blanks are
// removed before translating) and dev.en (the reference English), one sentence a line; it
// defaults to the development set beside the project, and chrF is skipped when it is
// absent. --translations writes the corpus's translations to FILE, one line a sentence.
#include "bench/translation/ChrF.h"
#include "bench/translation/Corpus.h"
#include "platform/jaen-lib/RerurivApi.h"
#include "platform/jaen-lib/SjisText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The corpus named on the command line, else the development set beside the project.
std::filesystem::path CorpusFolder()
{
    return bench::Options().corpus.empty() ? std::filesystem::path(JAEN_BENCH_DEV_FOLDER) : bench::Options().corpus;
}

// Sentences of everyday Japanese for the speed runs when the development set is absent.
const std::array<const char*, 10> kBuiltIn = {
    "私は学生です。", "猫が魚を食べた。", "彼は毎日学校に行きます。", "この本はとても面白い。",
    "私は日本語を勉強しています。", "明日は雨が降るでしょう。", "駅はどこですか。",
    "天気がいいので散歩しましょう。", "昨日買った本を読んだ。", "彼女は新しい車を買いました。"};

// The corpus's Japanese as running text: the blanks that segment its words removed.
std::vector<std::string> CorpusJapanese()
{
    std::vector<std::string> lines = bench::ReadLines(CorpusFolder() / "dev.ja");
    for (std::string& line : lines)
        line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    return lines;
}

std::vector<std::string> ThousandSentences()
{
    std::vector<std::string> source = CorpusJapanese();
    if (source.empty())
        source.assign(kBuiltIn.begin(), kBuiltIn.end());
    std::vector<std::string> out;
    for (std::size_t i = 0; out.size() < 1000; ++i)
        out.push_back(source[i % source.size()]);
    return out;
}

struct Session {
    Session()
    {
        folder = std::filesystem::temp_directory_path() / "jaen-lib-bench";
        std::filesystem::create_directories(folder / "tm2_usr");
        user = folder.string();
        MtInitBlock block{"Software", "KMaxV4", 1, 0, 0, JAEN_BENCH_SYS_FOLDER, nullptr, user.c_str(), user.c_str(),
                          user.c_str()};
        mtdll_initialize(&block);
        mt_create_new_custom(1, "KMaxV4");
        mt_initialize(1, "KMaxV4");
    }
    ~Session()
    {
        mt_terminate(1);
        mtdll_terminate();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::string user;
};

std::string Translate(const std::string& utf8)
{
    std::string sjis = jaenlib::Utf8ToSjis(utf8);
    if (mt_set_src(1, sjis.c_str()) != 0)
        return {};
    std::string english;
    for (;;) {
        MtSentenceResult r{};
        if (mt_exc_trans(1, 0, &r) != 0 || !r.source || !*r.source)
            break;
        english += r.translation;
    }
    return jaenlib::SjisToUtf8(english);
}

void BM_StartUpToFirstTranslation(benchmark::State& state)
{
    for (auto _ : state) {
        Session session;
        benchmark::DoNotOptimize(Translate(kBuiltIn.front()));
    }
}
BENCHMARK(BM_StartUpToFirstTranslation)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TranslateThousandSentences(benchmark::State& state)
{
    Session session;
    std::vector<std::string> sentences = ThousandSentences();
    // The first translation builds the code-page tables, which start-up is measured with.
    benchmark::DoNotOptimize(Translate(sentences.front()));
    for (auto _ : state) {
        for (const std::string& s : sentences)
            benchmark::DoNotOptimize(Translate(s));
    }
    state.counters["sentences/s"] =
        benchmark::Counter(static_cast<double>(sentences.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TranslateThousandSentences)->Unit(benchmark::kMillisecond)->Iterations(1);

// The fastest of three translations of a text, in milliseconds.
double BestMilliseconds(const std::string& text)
{
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Translate(text));
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        best = run == 0 ? ms : std::min(best, ms);
    }
    return best;
}

// One sentence without an end, a chain of genitives ("猫の猫の…"), at three lengths.
void BM_SentenceWithoutEndGrowth(benchmark::State& state)
{
    Session session;
    std::array<double, 3> ms{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < ms.size(); ++i) {
            std::string text;
            for (std::size_t chars = 0; chars < (10000u << i); chars += 2)
                text += "猫の";
            ms[i] = BestMilliseconds(text);
        }
    }
    state.counters["10k chars ms"] = ms[0];
    state.counters["20k chars ms"] = ms[1];
    state.counters["40k chars ms"] = ms[2];
    state.counters["20k/10k"] = ms[1] / ms[0];
    state.counters["40k/20k"] = ms[2] / ms[1];
}
BENCHMARK(BM_SentenceWithoutEndGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ChrFOnCorpus(benchmark::State& state)
{
    std::vector<std::string> source = CorpusJapanese();
    std::vector<std::string> reference = bench::ReadLines(CorpusFolder() / "dev.en");
    if (source.empty() || source.size() != reference.size()) {
        state.SkipWithError("corpus not present");
        return;
    }
    Session session;
    double score = 0;
    std::vector<std::string> english;
    for (auto _ : state) {
        english.clear();
        for (const std::string& s : source)
            english.push_back(Translate(s));
        score = bench::ChrF(english, reference);
    }
    state.counters["chrF"] = score;
    if (!bench::Options().translations.empty() && !bench::WriteLines(bench::Options().translations, english))
        state.SkipWithError("cannot write the translations");
}
BENCHMARK(BM_ChrFOnCorpus)->Unit(benchmark::kMillisecond)->Iterations(1);


} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
