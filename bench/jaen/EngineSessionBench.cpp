// The Japanese-to-English engine in one process over the built library: engine sessions per
// second when the preferences do not change (no option is sent), characters per second of
// plain text through the sentence helper and of HTML through the markup chain, and entries
// per second into a user dictionary, 10,000 in one batch import against 10,000 single adds.
// The text is the development set's Japanese when it is there, else a few sentences of our
// own.
#include "common/services/SrcHelper_String.h"
#include "engine/framework/DataFolders.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/UserDictionaryImport.h"
#include "engine/jaen/pipeline/TranslateHelpers.h"
#include "engine/jaen/pipeline/TranslationChain.h"
#include "engine/jaen/prefs/TranslationPreferences.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

namespace {

// A program folder laid out as the staged one, with a registry and user data of one
// benchmark's own; the library session ends with the object, before the library's own
// objects go at the program's exit.
struct Installation {
    Installation()
    {
        folder = std::filesystem::temp_directory_path() / ("jaen-engine-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "program" / "DLLs");
        std::filesystem::create_symlink(JAEN_BENCH_LIBRARY, folder / "program" / "DLLs" / RERURIV_LIBRARY_FILE_NAME);
        std::filesystem::create_directory_symlink(JAEN_BENCH_SYS_FOLDER, folder / "program" / "SYS");
        ::setenv("SUITE_REGISTRY_DIR", (folder / "registry").c_str(), 1);
        jaen::SetEngineProgramFolder(folder / "program");
        const std::filesystem::path root = folder / "data";
        framework::SetUserDataFolderLookup([root](const std::filesystem::path& sub) { return root / sub; });
    }
    ~Installation()
    {
        jaen::ShutdownRerurivEngine();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

com::ComPtr<ITranslationPreferences2> Preferences(bool html = false)
{
    auto preferences = jaen::TranslationPreferences::Create();
    preferences->Store().Put(u"GENE_IMP", u"do");
    preferences->Store().Put(u"Dictionary_0", u"builtin://Quillmark J to E Dictionary.sdje");
    preferences->Store().Put(u"HTML", html ? u"1" : u"0");
    return com::ComPtr<ITranslationPreferences2>(preferences.Get());
}

std::vector<std::u16string> Sentences()
{
    std::vector<std::u16string> sentences;
    std::ifstream in(std::filesystem::path(JAEN_BENCH_DEV_FOLDER) / "dev.ja");
    for (std::string line; std::getline(in, line) && sentences.size() < 400;) {
        std::erase(line, ' ');
        sentences.push_back(text::FromUtf8(line));
    }
    if (sentences.empty())
        sentences = {u"猫が庭で寝ている。", u"明日は友達と山に登ります。", u"この町には古い橋がある。"};
    return sentences;
}

class CountingSink final : public com::ComObject<CountingSink, ITranslationSink> {
public:
    HRESULT WriteCharacters(BSTR data) override
    {
        characters += SysStringLen(data);
        return S_OK;
    }
    std::size_t characters = 0;
};

std::u16string Text(bool html)
{
    std::u16string text;
    for (const std::u16string& sentence : Sentences())
        text += html ? u"<p>" + sentence + u"</p>\n" : sentence + u"\n";
    return text;
}

void BM_SessionsWithUnchangedPreferences(benchmark::State& state)
{
    const Installation installation;
    const com::ComPtr<ITranslationPreferences2> preferences = Preferences();
    { jaen::EngineSession first(preferences.Get(), 0, false); }
    for (auto _ : state)
        jaen::EngineSession session(preferences.Get(), 0, false);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SessionsWithUnchangedPreferences)->Unit(benchmark::kMicrosecond);

void BM_TextThroughTheEngine(benchmark::State& state)
{
    const Installation installation;
    const bool html = state.range(0) != 0;
    const std::u16string text = Text(html);
    const com::ComPtr<ITranslationPreferences2> preferences = Preferences(html);
    for (auto _ : state) {
        auto source = client::SrcHelper_String::Create(text);
        auto sink = CountingSink::Create();
        IUnknown* src = static_cast<ITranslationSource*>(source.Get());
        IUnknown* out = static_cast<ITranslationSink*>(sink.Get());
        if (html) {
            jaen::RerurivSGMLTranslationChainHelper chain(src, preferences.Get(), out, nullptr, {}, nullptr);
            chain.Run();
        } else {
            jaen::SimplePiggyTranslateHelperWithProgressAndNormalSink helper(src, out, nullptr, preferences.Get(),
                                                                            nullptr);
            while (helper.TranslateNextSentence()) {
            }
        }
        benchmark::DoNotOptimize(sink->characters);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetLabel(std::to_string(text.size()) + " characters, items are characters");
}
BENCHMARK(BM_TextThroughTheEngine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr std::size_t kEntries = 10000;

// kEntries nouns of three katakana each, every one another headword, for `dictionary`.
std::vector<jaen::DictionaryLookupResult> Nouns(const std::u16string& dictionary)
{
    constexpr char16_t kFirst = u'ア';
    constexpr std::size_t kLetters = 80; // ア (U+30A2) to ン (U+30F3)
    std::vector<jaen::DictionaryLookupResult> nouns;
    for (std::size_t i = 0; i < kEntries; ++i) {
        jaen::DictionaryLookupResult noun;
        noun.dictionaryName = dictionary;
        for (std::size_t rest = i, letter = 0; letter < 3; ++letter, rest /= kLetters)
            noun.headword += static_cast<char16_t>(kFirst + rest % kLetters);
        noun.partOfSpeech = u"名詞";
        noun.translations.push_back({text::FromUtf8("word " + std::to_string(i)), {}});
        nouns.push_back(std::move(noun));
    }
    return nouns;
}

// kEntries entries into a new user dictionary an iteration: in one batch import (1), or
// with a single add in an engine session of its own each (0); items are entries.
void BM_UserDictionaryEntries(benchmark::State& state)
{
    const Installation installation;
    const bool batch = state.range(0) != 0;
    const com::ComPtr<ITranslationPreferences2> preferences = Preferences();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::u16string name = u"BENCH" + text::FromUtf8(std::to_string(round++));
        {
            jaen::EngineSession session(preferences.Get(), 0, false);
            session.Wrapper().CreateUserDictionary(name);
        }
        const std::vector<jaen::DictionaryLookupResult> nouns = Nouns(u"file:///" + name + u".WQUJE");
        state.ResumeTiming();
        if (batch) {
            jaen::UserDictionaryImport import(preferences.Get(), name);
            for (const jaen::DictionaryLookupResult& noun : nouns)
                import.AddEntry(noun);
            const jaen::UserDictionaryImport::Result result = import.End();
            if (!result.refused.empty() || result.count < static_cast<std::int32_t>(kEntries))
                state.SkipWithError("the import lost entries");
        } else {
            for (const jaen::DictionaryLookupResult& noun : nouns) {
                jaen::EngineSession session(preferences.Get(), 0, false);
                if (!session.AddEntry(noun))
                    state.SkipWithError("an entry was not counted");
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kEntries));
    state.SetLabel(std::to_string(kEntries) + " entries a round, items are entries");
}
BENCHMARK(BM_UserDictionaryEntries)
    ->ArgName("batch")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
