// Speed and quality of the Japanese-to-English library: start-up time, sentences per
// second over 1,000 sentences, and chrF (n = 1 to 6, beta = 2, whitespace removed) of its
// English against the development set when that folder is present beside the project.
#include "platform/jaen-lib/RerurivApi.h"
#include "platform/jaen-lib/SjisText.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kDevFolder = JAEN_BENCH_DEV_FOLDER;

// Sentences of everyday Japanese for the speed runs when the development set is absent.
const std::array<const char*, 10> kBuiltIn = {
    "私は学生です。", "猫が魚を食べた。", "彼は毎日学校に行きます。", "この本はとても面白い。",
    "私は日本語を勉強しています。", "明日は雨が降るでしょう。", "駅はどこですか。",
    "天気がいいので散歩しましょう。", "昨日買った本を読んだ。", "彼女は新しい車を買いました。"};

std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> ThousandSentences()
{
    std::vector<std::string> source = ReadLines(kDevFolder / "dev.ja");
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

// The characters of a text, lower-cased (the development set's references are) and
// without white space.
std::u32string Characters(const std::string& s)
{
    std::u32string chars;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (cp >= U'A' && cp <= U'Z')
            cp += U'a' - U'A';
        if (cp != U' ' && cp != U'\t')
            chars += cp;
        i += n;
    }
    return chars;
}

// Corpus-level chrF: character n-gram precision and recall averaged over n = 1..6, beta 2.
double ChrF(const std::vector<std::string>& hypotheses, const std::vector<std::string>& references)
{
    constexpr int kMaxN = 6;
    double precision = 0, recall = 0;
    for (int n = 1; n <= kMaxN; ++n) {
        double matched = 0, hypTotal = 0, refTotal = 0;
        for (std::size_t i = 0; i < hypotheses.size(); ++i) {
            auto count = [&](const std::u32string& s) {
                std::map<std::u32string, int> grams;
                for (std::size_t k = 0; k + n <= s.size(); ++k)
                    ++grams[s.substr(k, n)];
                return grams;
            };
            auto h = count(Characters(hypotheses[i]));
            auto r = count(Characters(references[i]));
            for (auto& [g, c] : h) {
                hypTotal += c;
                auto it = r.find(g);
                if (it != r.end())
                    matched += std::min(c, it->second);
            }
            for (auto& [g, c] : r)
                refTotal += c;
        }
        precision += hypTotal ? matched / hypTotal : 0;
        recall += refTotal ? matched / refTotal : 0;
    }
    precision /= kMaxN;
    recall /= kMaxN;
    constexpr double beta2 = 4;
    return precision + recall ? 100 * (1 + beta2) * precision * recall / (beta2 * precision + recall) : 0;
}

void BM_StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        Session session;
        benchmark::DoNotOptimize(session.user);
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TranslateThousandSentences(benchmark::State& state)
{
    Session session;
    std::vector<std::string> sentences = ThousandSentences();
    for (auto _ : state) {
        for (const std::string& s : sentences)
            benchmark::DoNotOptimize(Translate(s));
    }
    state.counters["sentences/s"] =
        benchmark::Counter(static_cast<double>(sentences.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TranslateThousandSentences)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ChrFOnDevelopmentSet(benchmark::State& state)
{
    std::vector<std::string> source = ReadLines(kDevFolder / "dev.ja");
    std::vector<std::string> reference = ReadLines(kDevFolder / "dev.en");
    if (source.empty() || source.size() != reference.size()) {
        state.SkipWithError("development set not present");
        return;
    }
    Session session;
    double score = 0;
    for (auto _ : state) {
        std::vector<std::string> english;
        for (const std::string& s : source)
            english.push_back(Translate(s));
        score = ChrF(english, reference);
    }
    state.counters["chrF"] = score;
}
BENCHMARK(BM_ChrFOnDevelopmentSet)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
