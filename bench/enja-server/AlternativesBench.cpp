// The engine object's alternatives across processes, with the test engine program: the
// alternative words of a word with 50 translations (GenerateAlternateWords and reading
// every alternative), SimpleGenerateChosenInflection calls per second, and the alternative
// translations of one sentence (GenerateAlternates) through the translation core's chains
// with the program's fixture grammar. The 50 translations are a technical dictionary
// compiled here, in a technical-dictionary folder of the benchmark's own registry.
#include "bench/engine-server/EngineProgramBench.h"
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/dict/CompiledFormat.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/registry/Registry.h"
#include "tools/dictc/DictionaryWriter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Sets how many nouns the dictionary gets, how few alternatives count as success, and where the
// inflection index wraps. Nouns() can make at most 64, so a larger value here would need more
// syllables there.
constexpr int kTranslations = 50;

// Fifty romanised nouns: two syllables each.
std::vector<std::string> Nouns()
{
    // Eight syllables give 64 ordered pairs, and the size check keeps the first 50, from "kaka" to
    // "suki". The syllables are all two letters long, so no two pairs spell the same noun.
    static const char* const kSyllables[] = {"ka", "ki", "ku", "ke", "ko", "sa", "su", "se"};
    std::vector<std::string> nouns;
    for (const char* first : kSyllables)
        for (const char* second : kSyllables)
            if (nouns.size() < kTranslations)
                nouns.push_back(std::string(first) + second);
    return nouns;
}

// The test engine program registered, with "widget" (a noun of 50 translations) in the
// technical dictionary Widgets.td of its technical-dictionary folder.
class AlternativesEngine : public bench::RegisteredEngineProgram {
public:
    // The base class is constructed first, so the program is registered before the dictionary is
    // written and its folder named. Both are in place before Engine() can activate anything.
    AlternativesEngine()
        : RegisteredEngineProgram(TEST_ENGINE_PATH, MizuEJTranslationEngineLib::Library,
                                  MizuEJTranslationEngineLib::CLSID_TranslationEngine)
    {
        dictc::DictionarySource source;
        source.file = "Widgets";
        source.id = 300;
        // The references entry and finePOS stay valid because each of their vectors gets a single
        // element. The paraphrase reference is taken anew on each pass, since the next
        // emplace_back may move the elements.
        dictc::EntrySource& entry = source.entries.emplace_back();
        entry.headword = "widget";
        dictc::FinePOSSource& finePOS = entry.finePOSes.emplace_back();
        // The source part of speech is the grammar's own code for N. WidgetAlternatives starts
        // from the same category but converts it to the dictionary's code before the call.
        finePOS.sourcePOS = static_cast<WORD>(*enja::GrammarTables().CategoryCode("N"));
        DWORD word = 0;
        for (const std::string& noun : Nouns()) {
            dictc::ParaphraseSource& paraphrase = finePOS.paraphrases.emplace_back();
            paraphrase.translation = noun;
            paraphrase.pattern = enja::JapaneseCodeOfClass(0);
            // The increment comes first, so words are numbered from 1: "kaka" gets 1 and "suki"
            // gets 50.
            paraphrase.word = ++word;
        }
        dictc::WriteDictionaryFile(source, enja::compiled::kLayout50, folder_.Path() / "Widgets.td");
        const std::u16string folder = folder_.Path().u16string();
        HKEY key = nullptr;
        RegCreateKeyW(HKEY_CURRENT_USER, enja::kTechDictKey, &key);
        // A REG_SZ size is given in bytes and includes the terminating null: a path of 20
        // characters is stored as (20 + 1) * 2 = 42 bytes.
        RegSetValueExW(key, enja::kTechDictFolderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       static_cast<DWORD>((folder.size() + 1) * sizeof(char16_t)));
        RegCloseKey(key);
    }

    // An engine whose preferences add the technical dictionary, and `extra` preferences.
    using Preferences = std::vector<std::pair<std::u16string, std::u16string>>;
    // Returns null when activation, the preferences or a single put fails, so callers test one
    // pointer instead of separate errors.
    com::ComPtr<ITranslationEngine3> Engine(const Preferences& extra = {}) const
    {
        com::ComPtr<ITranslationEngine3> engine = Activate();
        com::ComPtr<IDispatch> preferences;
        com::ComPtr<ITranslationPreferences2> set;
        if (engine == nullptr || FAILED(engine->get_Preferences(preferences.ReleaseAndGetAddressOf())) ||
            FAILED(preferences.As(&set)))
            return nullptr;
        // The dictionary goes in first and the extra preferences follow in the caller's order, so
        // an extra of the same name would be put after it.
        Preferences values{{u"Dictionary_1", u"file:///Widgets.td"}};
        values.insert(values.end(), extra.begin(), extra.end());
        for (const auto& [name, value] : values) {
            if (FAILED(set->put_Preference(com::Bstr(name).Get(), com::Bstr(value).Get())))
                return nullptr;
        }
        return engine;
    }

private:
    // Holds Widgets.td for as long as the registration object lives, so that object has to outlast
    // the engines using the dictionary.
    TempFolder folder_;
};

// The alternatives of "widget" in "The widget turns.", its current translation かか.
com::ComPtr<IAlternateWordsInfo3> WidgetAlternatives(ITranslationEngine3* engine)
{
    com::ComPtr<IAlternateWord3> words;
    com::ComPtr<IDispatch> made;
    com::ComPtr<IAlternateWordsInfo3> info;
    const auto noun = static_cast<UINT>(enja::DictionaryCodeOfFeature(*enja::GrammarTables().CategoryCode("N")));
    // In the sentence "widget" fills characters 4 to 9, so 4 is its start and 10 the position just
    // past it. A change of sentence has to change both. The chain stops at the first failure, and
    // a null engine is accepted and gives null.
    if (engine == nullptr || FAILED(engine->QueryInterface(IID_IAlternateWord3, words.ReleaseAndGetVoidAddress())) ||
        FAILED(words->GenerateAlternateWords(com::Bstr(u"The widget turns.").Get(), 4, 10, noun,
                                             com::Bstr(u"かか").Get(), 0, 0, made.ReleaseAndGetAddressOf())) ||
        FAILED(made.As(&info)))
        return nullptr;
    return info;
}

void AlternateWordsOfAWordWithFiftyTranslations(benchmark::State& state)
{
    // Declared before the engine pointer, so it is destroyed after the pointer is released. This
    // setup lies outside the timed loop.
    const AlternativesEngine program;
    const com::ComPtr<ITranslationEngine3> engine = program.Engine();
    for (auto _ : state) {
        const com::ComPtr<IAlternateWordsInfo3> info = WidgetAlternatives(engine.Get());
        UINT count = 0;
        // More than 50 alternatives are accepted; fewer mean that the dictionary's translations
        // did not all arrive. The break is needed because SkipWithError does not leave the loop by
        // itself.
        if (info == nullptr || FAILED(info->get_count(&count)) || count < kTranslations) {
            state.SkipWithError("the word's alternatives are not there");
            break;
        }
        for (UINT i = 0; i < count; ++i) {
            com::Bstr target;
            com::Bstr source;
            UINT pos = 0;
            LONG enabled = 0;
            info->GetTrgText(static_cast<INT>(i), target.ReleaseAndGetAddressOf());
            info->GetSrcText(static_cast<INT>(i), source.ReleaseAndGetAddressOf());
            info->GetTrgPOS(static_cast<INT>(i), &pos);
            // Reuses pos merely as a place for the answer, overwriting the part of speech; neither
            // value is read.
            info->GetDictID(static_cast<INT>(i), &pos);
            info->GetEnabled(static_cast<INT>(i), &enabled);
        }
        // Assigned, not added, so the report shows one iteration's count and not a sum.
        state.counters["alternatives"] = count;
    }
}
// Real time is used because the work is done in the engine's process, which this process's CPU
// time would not include.
BENCHMARK(AlternateWordsOfAWordWithFiftyTranslations)->UseRealTime()->Unit(benchmark::kMillisecond);

void SimpleInflectionCalls(benchmark::State& state)
{
    const AlternativesEngine program;
    const com::ComPtr<ITranslationEngine3> engine = program.Engine();
    // Made once before the loop, so only the inflection calls are timed. If it is null, the first
    // iteration reports the error.
    const com::ComPtr<IAlternateWordsInfo3> info = WidgetAlternatives(engine.Get());
    const com::Bstr word(u"かか");
    INT idx = 0;
    for (auto _ : state) {
        com::Bstr text;
        UINT srcPOS = 0, trgPOS = 0, length = 0, dictId = 0;
        if (info == nullptr || FAILED(info->SimpleGenerateChosenInflection(nullptr, 0, word.Get(), 0, 0, idx,
                                                                           text.ReleaseAndGetAddressOf(), &srcPOS,
                                                                           &trgPOS, &length, &dictId))) {
            state.SkipWithError("SimpleGenerateChosenInflection failed");
            break;
        }
        // Steps through indexes 0 to 49 and wraps, (49 + 1) % 50 being 0, so the calls are spread
        // over the dictionary's translations.
        idx = (idx + 1) % kTranslations;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SimpleInflectionCalls)->UseRealTime();

// Collects the alternatives a request writes.
class CountingSink final : public com::ComObject<CountingSink, ITranslationSink> {
public:
    HRESULT WriteCharacters(BSTR) override
    {
        // Counts calls, not characters, so an empty string would count too.
        ++written;
        return S_OK;
    }
    int written = 0;
};

void AlternativeTranslationsOfOneSentence(benchmark::State& state)
{
    const AlternativesEngine program;
    const com::ComPtr<ITranslationEngine3> engine = program.Engine({{u"TestCoreChains", u"1"}});
    com::ComPtr<IAlternateTranslation2> alternates;
    // With no engine, alternates stays null and the loop reports the error.
    if (engine != nullptr)
        engine.As(&alternates);
    const std::u16string sentence = u"The boy reads a book in the library.";
    for (auto _ : state) {
        // A new sink for each iteration starts at zero, so the test of written below concerns this
        // request alone. It is read as soon as GenerateAlternates returns, which relies on the
        // alternatives being written during the call.
        const auto sink = CountingSink::Create();
        if (alternates == nullptr ||
            FAILED(alternates->GenerateAlternates(server::MemoryTranslationSource::Create(sentence).Get(), sink.Get(),
                                                  nullptr, 20, 0xFFFFFFFF, 0xFFFFFFFF, nullptr)) ||
            sink->written == 0) {
            state.SkipWithError("GenerateAlternates gave no alternative");
            break;
        }
        state.counters["alternatives"] = sink->written;
    }
    // An item is one request for the sentence, however many alternatives it gave.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AlternativeTranslationsOfOneSentence)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
