/*
 * Holds the command-line options of the translation benchmarks and runs them. RunBenchmarks fills
 * one shared options object, which Options and CorpusFolder read, so before it has parsed the
 * arguments they see only the defaults.
 */
#include "bench/translation/Corpus.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

namespace bench {

namespace {

CorpusOptions& MutableOptions()
{
    static CorpusOptions options;
    return options;
}

// The most memory the process has held over all the runs before it.
void PeakMemory(benchmark::State& state)
{
    rusage usage{};
    for (auto _ : state)
        getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes: 524,288 becomes 512.
    state.counters["peak MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

std::filesystem::path CorpusFolder()
{
    if (!Options().corpus.empty())
        return std::filesystem::absolute(Options().corpus);
    const char* shared = std::getenv("SUITE_SHARED_DATA");
    const std::filesystem::path data = shared && *shared ? shared : SUITE_SHARED_DATA_DEFAULT;
    // Resolves dots and links without requiring that the folder exists.
    return std::filesystem::weakly_canonical(std::filesystem::absolute(data / "tanaka-dev"));
}

const CorpusOptions& Options() { return MutableOptions(); }

int RunBenchmarks(int argc, char** argv)
{
    constexpr std::string_view kCorpus = "--corpus=";
    constexpr std::string_view kTranslations = "--translations=";
    constexpr std::string_view kRuleCounts = "--rule-counts=";
    // Starts with argv[0], which matches no prefix; the library expects the program name first.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with(kCorpus))
            MutableOptions().corpus = arg.substr(kCorpus.size());
        else if (arg.starts_with(kTranslations))
            MutableOptions().translations = arg.substr(kTranslations.size());
        else if (arg.starts_with(kRuleCounts))
            MutableOptions().ruleCounts = arg.substr(kRuleCounts.size());
        else
            rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    // Registered after the benchmarks that BENCHMARK macros add before main, so that it runs after
    // them and its peak includes theirs.
    benchmark::RegisterBenchmark("BM_PeakMemory", PeakMemory)->Iterations(1);
    // Takes out the flags the library knows and lowers count, so what remains is unknown.
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines are kept, since dropping one would shift every later sentence against its
        // counterpart in a parallel file.
        lines.push_back(line);
    }
    return lines;
}

bool WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        out << line << '\n';
    // Flushing first brings out write errors still hidden by buffering; a failed open also ends up
    // false here.
    return static_cast<bool>(out.flush());
}

} // namespace bench
