// The system dictionary: the time the builder takes to write its source from the installed
// packages (run as the build runs it, into a scratch folder), the time dictc takes to compile
// that source, the time to open the built dictionary, its size and counts, and the
// top-choice hit rate on the development set when it is present: the share of English
// content words with a reading whose first translation's evidence (its stem, or for a
// lone kana its dictionary form) occurs in the reference Japanese (any reading, and the
// heaviest reading alone), with the ceiling of the first ten translations beside it; and
// the share of a fixed list of multi-word expressions that the look-up finds as one entry:
// the whole text as a headword, or a headword with the rest of the words as its
// construction keys (give with the particle up, look with forward and to).
#include "bench/lexicon/ReferenceEvidence.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/TranslationInflection.h"
#include "platform/text/Conversion.h"
#include "tools/dictc/DictionaryWriter.h"
#include "tools/dictc/SourceParser.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kCeilingTranslations = 10;

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs the builder into the folder, as the build runs it; true when it succeeds.
bool RunBuilder(const std::filesystem::path& out)
{
    const std::string source = (out / "lexicon.dsrc").string(), forms = (out / "forms.tsv").string(),
                      frames = (out / "frames.tsv").string();
    const std::string sources = std::string("@") + LEXICON_ARGUMENTS;
    const char* arguments[] = {LEXICON_PYTHON, LEXICON_BUILDER, sources.c_str(),
                               "--out", source.c_str(), "--forms", forms.c_str(), "--frames", frames.c_str(),
                               nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, arguments[0], nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0)
        return false;
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_BuildLexiconSource(benchmark::State& state)
{
    const auto out = std::filesystem::path(LEXICON_DICTIONARY).parent_path() / "bench";
    for (auto _ : state) {
        if (!RunBuilder(out)) {
            state.SkipWithError("the builder failed");
            break;
        }
    }
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_BuildLexiconSource)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CompileLexicon(benchmark::State& state)
{
    const std::string source = ReadText(std::filesystem::path(LEXICON_DICTIONARY).parent_path() / "lexicon.dsrc");
    const auto symbols = dictc::GrammarSymbols::Load(LEXICON_GRAMMAR_SYMBOLS);
    for (auto _ : state)
        benchmark::DoNotOptimize(dictc::CompileDictionary(dictc::ParseSource(source, "lexicon.dsrc", &symbols),
                                                          enja::compiled::kLayout50));
}
BENCHMARK(BM_CompileLexicon)->Iterations(1)->Unit(benchmark::kSecond);

void BM_OpenSystemDictionary(benchmark::State& state)
{
    for (auto _ : state) {
        const auto dictionary = enja::OpenCompiledDictionaryFile(LEXICON_DICTIONARY);
        benchmark::DoNotOptimize(dictionary.LookupByText("book").AtEnd());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(LEXICON_DICTIONARY));
}
BENCHMARK(BM_OpenSystemDictionary)->Unit(benchmark::kMillisecond);

// The counts of the builder's report (entries, FinePOSes, paraphrases, by category).
void BM_DictionaryCounts(benchmark::State& state)
{
    for (auto _ : state) {
    }
    for (const auto& line : Lines(ReadText(std::filesystem::path(LEXICON_DICTIONARY).parent_path() / "report.txt"))) {
        const auto colon = line.rfind(": ");
        if (colon != std::string::npos && line.find("seconds") == std::string::npos)
            state.counters[line.substr(0, colon)] = std::stod(line.substr(colon + 2));
    }
}
BENCHMARK(BM_DictionaryCounts)->Iterations(1);

// Words the hit rate leaves out: articles, pronouns, prepositions, conjunctions and the
// auxiliaries, which a sentence's Japanese renders by particles and endings.
const std::set<std::string>& FunctionWords()
{
    static const std::set<std::string> words = {
        "a", "an", "the", "i", "you", "he", "she", "it", "we", "they", "me", "him", "her", "us", "them", "my",
        "your", "his", "its", "our", "their", "this", "that", "these", "those", "of", "to", "in", "on", "at",
        "for", "with", "from", "by", "about", "and", "or", "but", "if", "so", "as", "be", "am", "is", "are",
        "was", "were", "been", "being", "have", "has", "had", "do", "does", "did", "will", "would", "can",
        "could", "shall", "should", "may", "might", "must", "not", "s", "t", "m", "re", "ve", "ll", "d"};
    return words;
}

// The evidence texts of each reading (FinePOS) of the word's entries, through the CF leader,
// the heaviest reading first; a reading whose first translation has no Japanese stem (a
// particle or an engine text written in romaji) is left out.
using Readings = std::vector<std::vector<std::string>>;
Readings Translations(const enja::Dictionary_EX& dictionary, const std::string& word)
{
    std::vector<std::pair<int, std::vector<std::string>>> weighted;
    for (auto entry = dictionary.LookupByText(word); !entry.AtEnd(); entry.Advance()) {
        for (auto f = entry.Current().GetFinePOSes(); !f.AtEnd(); f.Advance()) {
            std::vector<std::string> texts;
            bool firstHasStem = false;
            for (auto p = f.Current().GetCFLeader().GetParaphrases(); !p.AtEnd(); p.Advance()) {
                const std::string stored = p.Current().GetTranslation();
                const std::string stem = bench::StoredStem(stored);
                if (texts.empty())
                    firstHasStem = !stem.empty();
                texts.push_back(bench::Evidence(
                    stem, enja::BuildTranslationInflection(stored, p.Current().GetTranslationInflectionPattern(),
                                                           f.Current().GetSourcePOS())));
            }
            if (firstHasStem)
                weighted.emplace_back(f.Current().GetFinePOSWeight(), std::move(texts));
        }
    }
    std::stable_sort(weighted.begin(), weighted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Readings readings;
    for (auto& [weight, texts] : weighted)
        readings.push_back(std::move(texts));
    return readings;
}

// The readings of a token, or, when it has none, of the singular the analysis's plural
// rows would find for it (cities: city, boxes: box, books: book).
Readings TokenTranslations(const enja::Dictionary_EX& dictionary, const std::string& token)
{
    auto found = Translations(dictionary, token);
    const std::pair<const char*, const char*> plurals[] = {{"ies", "y"}, {"es", ""}, {"s", ""}};
    for (const auto& [ending, stem] : plurals) {
        if (!found.empty())
            break;
        if (token.size() > std::string_view(ending).size() + 1 && token.ends_with(ending))
            found = Translations(dictionary, token.substr(0, token.size() - std::string_view(ending).size()) + stem);
    }
    return found;
}

// Whether the evidence of one of the first count translations occurs in the reference.
bool Occurs(const std::string& reference, const std::vector<std::string>& texts, std::size_t count)
{
    for (std::size_t k = 0; k < texts.size() && k < count; ++k) {
        if (bench::OccursInReference(reference, texts[k]))
            return true;
    }
    return false;
}

void BM_TopChoiceHitRate(benchmark::State& state)
{
    const std::filesystem::path dev(LEXICON_DEV_SET);
    if (!std::filesystem::exists(dev / "dev.en")) {
        state.SkipWithError("the development set is not present");
        for (auto _ : state) {
        }
        return;
    }
    const auto english = Lines(ReadText(dev / "dev.en"));
    const auto japanese = Lines(ReadText(dev / "dev.ja"));
    const auto dictionary = enja::OpenCompiledDictionaryFile(LEXICON_DICTIONARY);
    double words = 0, covered = 0, heaviest = 0, first = 0, ceiling = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < english.size() && i < japanese.size(); ++i) {
            std::string reference = text::FromUtf16(text::FromUtf8(japanese[i]), CP_SHIFT_JIS);
            std::erase(reference, ' ');
            std::istringstream tokens(english[i]);
            for (std::string token; tokens >> token;) {
                if (!std::all_of(token.begin(), token.end(), [](char c) { return c >= 'a' && c <= 'z'; }) ||
                    FunctionWords().contains(token))
                    continue;
                ++words;
                const auto readings = TokenTranslations(dictionary, token);
                if (readings.empty())
                    continue;
                ++covered;
                heaviest += Occurs(reference, readings.front(), 1);
                first += std::any_of(readings.begin(), readings.end(),
                                     [&](const auto& texts) { return Occurs(reference, texts, 1); });
                ceiling += std::any_of(readings.begin(), readings.end(), [&](const auto& texts) {
                    return Occurs(reference, texts, kCeilingTranslations);
                });
            }
        }
    }
    state.counters["content_words"] = words;
    state.counters["with_reading_pct"] = 100 * covered / words;
    state.counters["top_choice_hit_pct"] = 100 * first / covered;
    state.counters["heaviest_reading_hit_pct"] = 100 * heaviest / covered;
    state.counters["top_ten_ceiling_pct"] = 100 * ceiling / covered;
}
BENCHMARK(BM_TopChoiceHitRate)->Iterations(1);

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string Joined(const std::vector<std::string>& words, std::size_t begin, std::size_t end)
{
    std::string text;
    for (std::size_t k = begin; k < end; ++k)
        text += (text.empty() ? "" : " ") + words[k];
    return text;
}

// True when an entry written exactly as the headword has a FinePOS whose construction keys
// begin with the given words (any FinePOS when there are none).
bool HasReadingWithKeys(const enja::Dictionary_EX& dictionary, const std::string& headword,
                        const std::vector<std::string>& keys)
{
    for (auto entry = dictionary.LookupByText(headword); !entry.AtEnd(); entry.Advance()) {
        if (entry.Current().GetHeadword() != headword)
            continue;
        for (auto f = entry.Current().GetFinePOSes(); !f.AtEnd(); f.Advance()) {
            const auto subPOS = f.Current().GetConstructionKeys();
            bool matches = true;
            for (std::size_t k = 0; k < keys.size(); ++k)
                matches = matches && subPOS.Text(static_cast<int>(k) + 1) == keys[k];
            if (matches)
                return true;
        }
    }
    return false;
}

// An expression is found as one entry when some split of it into a headword and at most
// two construction keys has a reading.
bool FoundAsOneEntry(const enja::Dictionary_EX& dictionary, const std::string& expression)
{
    const auto words = Words(expression);
    for (std::size_t split = words.size(); split >= 1; --split) {
        const std::vector<std::string> keys(words.begin() + static_cast<std::ptrdiff_t>(split), words.end());
        if (keys.size() <= 2 && HasReadingWithKeys(dictionary, Joined(words, 0, split), keys))
            return true;
    }
    return false;
}

void BM_MultiWordExpressionsFound(benchmark::State& state)
{
    const auto dictionary = enja::OpenCompiledDictionaryFile(LEXICON_DICTIONARY);
    std::map<std::string, std::pair<double, double>> byKind;  // kind -> (found, listed)
    for (auto _ : state) {
        for (const auto& line : Lines(ReadText(LEXICON_EXPRESSIONS))) {
            const auto tab = line.find('\t');
            if (line.empty() || line.starts_with('#') || tab == std::string::npos || line.starts_with("expression\t"))
                continue;
            auto& [found, listed] = byKind[line.substr(tab + 1)];
            ++listed;
            found += FoundAsOneEntry(dictionary, line.substr(0, tab));
        }
    }
    double found = 0, listed = 0;
    for (const auto& [kind, counts] : byKind) {
        state.counters[kind + "_found_pct"] = 100 * counts.first / counts.second;
        found += counts.first;
        listed += counts.second;
    }
    state.counters["listed"] = listed;
    state.counters["found_pct"] = listed ? 100 * found / listed : 0;
}
BENCHMARK(BM_MultiWordExpressionsFound)->Iterations(1);

} // namespace
