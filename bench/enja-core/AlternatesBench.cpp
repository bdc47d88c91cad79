// The alternative-word services: alternative lists per second for a word with 50
// translations in a compiled fixture dictionary, base-form derivation and inflected-form
// generation calls per second, and the time to build the list of a frequent verb ("take")
// with the system dictionary the build makes.
#include "engine/enja/core/alternates/AlternateTranslationSet.h"
#include "engine/enja/core/alternates/BaseFormDerivation.h"
#include "engine/enja/core/alternates/InflectedFormGeneration.h"
#include "engine/enja/core/transfer/SurfaceLength.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"
#include "platform/text/Conversion.h"
#include "tools/dictc/DictionaryWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace enja;

// Must stay a multiple of the ten senses, and at most 100, because each sense takes a tenth of it
// and indexes the ten stems with that count.
constexpr int kTranslations = 50;

// The u8 literals are converted by way of UTF-16, because the engine functions called here take
// Japanese text as Shift-JIS bytes.
std::string Sjis(std::u8string_view utf8)
{
    return text::FromUtf16(text::FromUtf8(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size())),
                           CP_SHIFT_JIS);
}

// The lookup result is dereferenced directly, so the grammar tables must contain this category.
int VerbCategory() { return *GrammarTables().CategoryCode("VT01"); }

// The record does not hold the stored text, only its surface length and conjugation class. Both
// must therefore come from the same translation as the inflected word that is passed along with
// the record.
WordInfoRecord VerbRecord(std::string_view stored, int conjugationClass)
{
    WordInfoRecord record;
    record.targetPOS = static_cast<WORD>(conjugationClass);
    record.romanisedLength = TranslationSurfaceLength(stored, "", 0);
    record.sourcePOS = DictionaryCodeOfFeature(VerbCategory());
    return record;
}

// A compiled dictionary in which "run" has 50 translations over ten senses, written once
// into a folder of its own and removed at exit.
class FiftyTranslations {
public:
    // The process id in the folder name keeps benchmark runs going on at the same time from
    // overwriting each other's file.
    FiftyTranslations() : folder_(std::filesystem::temp_directory_path() / ("alternates-bench-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(folder_);
        dictc::DictionarySource source;
        source.file = "fifty";
        source.id = 1;
        source.entries.emplace_back();
        source.entries.back().headword = "run";
        const char* const stems[] = {"ka", "ki", "ku", "ke", "ko", "sa", "si", "su", "se", "so"};
        DWORD key = 0;
        for (int sense = 0; sense < 10; ++sense) {
            dictc::FinePOSSource finePOS;
            finePOS.sourcePOS = static_cast<WORD>(VerbCategory());
            finePOS.subPOS = {"P1I0__0000______________", sense % 3 == 0 ? "off" : "", ""};
            for (int t = 0; t < kTranslations / 10; ++t) {
                dictc::ParaphraseSource paraphrase;
                // Two stems make each translation distinct, and the key runs on across the senses.
                // Sense 3 with t = 2 gives "ke" + "ku" + "k-", that is "kekuk-", with key 18:
                // fifteen from the first three senses and the third of this one.
                paraphrase.translation = std::string(stems[sense]) + stems[t] + "k-";
                paraphrase.pattern = JapaneseCodeOfClass(34);
                paraphrase.word = ++key;
                finePOS.paraphrases.push_back(paraphrase);
            }
            source.entries.back().finePOSes.push_back(finePOS);
        }
        // The file has to be complete before it is opened, which is why dictionary_ is an optional
        // filled here and not in the initializer list.
        dictc::WriteDictionaryFile(source, compiled::kLayout50, folder_ / "fifty.SDEJ");
        dictionary_.emplace(OpenCompiledDictionaryFile(folder_ / "fifty.SDEJ"));
    }
    ~FiftyTranslations()
    {
        // The dictionary is closed before its file is deleted. The error code overload keeps a
        // failed removal from throwing out of the destructor.
        dictionary_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const Dictionary_EX& Dictionary() const { return *dictionary_; }

private:
    std::filesystem::path folder_;
    std::optional<Dictionary_EX> dictionary_;
};

void BM_AlternativeListOfFiftyTranslations(benchmark::State& state)
{
    InstallFrontEndRules();
    // Static, because the library may call this function several times while it settles the
    // iteration count; the dictionary is compiled on the first call only.
    static const FiftyTranslations fixture;
    // "kakak-" is the fixture's first translation (sense 0, t = 0), and the target below is its
    // past form, so the word in the sentence corresponds to one of the 50 entries.
    const WordInfoRecord record = VerbRecord("kakak-", 34);
    const std::string target = Sjis(u8"かかいた");
    std::size_t reported = 0;
    for (auto _ : state) {
        // Reset in each iteration, so the counter shows the length of one list and not a sum over
        // all iterations.
        reported = 0;
        AlternateTranslationSet* set = CreateAlternateTranslationSet(
            "run", target, record, {{fixture.Dictionary()}, 2}, [&reported](ReportedAlternative) { ++reported; });
        DestroyAlternateTranslationSet(set);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["reported"] = static_cast<double>(reported);
}
BENCHMARK(BM_AlternativeListOfFiftyTranslations)->Unit(benchmark::kMicrosecond);

// Words of several classes and forms with their records.
struct InflectedWord {
    // The word as it appears in a sentence, in Shift-JIS; `stored` is the dictionary's form of the
    // same word, with a hyphen where the ending goes.
    std::string word;
    InflectedWordInfo info;
    std::string stored;
};

std::vector<InflectedWord> InflectedWords()
{
    // Takes the length from the same stored text that goes into the third field, so the two cannot
    // disagree.
    const auto info = [](std::string_view stored, int conjugationClass) {
        return InflectedWordInfo{static_cast<WORD>(conjugationClass), TranslationSurfaceLength(stored, "", 0)};
    };
    // Kanji stand in braces in a stored text and the rest is romanised, so this one reads "{書}k-".
    const std::string kaku = "{" + Sjis(u8"書") + "}k-";
    const std::string kau = "{" + Sjis(u8"買") + "}w-";
    return {
        {Sjis(u8"書いた"), info(kaku, 34), kaku},
        {Sjis(u8"書きましょう"), info(kaku, 34), kaku},
        {Sjis(u8"買わない"), info(kau, 40), kau},
        {Sjis(u8"たべない"), info("tabe-", 42), "tabe-"},
        {Sjis(u8"たかかった"), info("taka-", 101), "taka-"},
        {Sjis(u8"じゃない"), info("dear-", 37), "dear-"},
    };
}

void BM_DeriveBaseForm(benchmark::State& state)
{
    const std::vector<InflectedWord> words = InflectedWords();
    std::size_t next = 0;
    for (auto _ : state) {
        const InflectedWord& w = words[next];
        benchmark::DoNotOptimize(DeriveBaseForm(w.word, w.info, FamilyOfPOSId(w.info.targetPOS & 0xFF)));
        // Cycles through the six words, so the result is an average over their classes and forms;
        // the seventh iteration takes the first word again.
        next = (next + 1) % words.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DeriveBaseForm);

void BM_GenerateInflectedForm(benchmark::State& state)
{
    const std::vector<InflectedWord> words = InflectedWords();
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("word").AddFinePOS();
    finePOS.SetSourcePOS(static_cast<WORD>(VerbCategory()));
    std::vector<Paraphrase_EX> paraphrases;
    InflectionMemory memory;
    std::vector<WordInfoRecord> records;
    // Fills paraphrases, records and memory in the order of words, so that one index selects
    // matching entries in all of them. The base forms are derived here, outside the timed loop,
    // which leaves only generation to be measured.
    for (const InflectedWord& w : words) {
        const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
        paraphrase.SetTranslation(w.stored);
        paraphrase.SetTranslationInflectionPattern(JapaneseCodeOfClass(w.info.targetPOS & 0xFF));
        paraphrases.push_back(paraphrase);
        const DerivedBaseForm derived = DeriveBaseForm(w.word, w.info, FamilyOfPOSId(w.info.targetPOS & 0xFF));
        WordInfoRecord record;
        record.targetPOS = w.info.targetPOS;
        record.romanisedLength = w.info.romanisedLength;
        records.push_back(record);
        memory.push_back({w.word, derived.rest, derived.form, record.targetPOS, record.romanisedLength, derived.copulaPair});
    }
    std::size_t next = 0;
    for (auto _ : state) {
        // The choice is moved into the call, so each iteration needs a new one, and its allocation
        // is part of the measured time.
        auto choice = std::make_unique<TranslationChoice>(TranslationChoice{finePOS, 0, paraphrases[next]});
        benchmark::DoNotOptimize(GenerateInflectedForm(words[next].word, records[next], memory, 0, std::move(choice)));
        next = (next + 1) % words.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateInflectedForm);

// The list of "take" as a verb, with the word in the sentence one of its translations.
void BM_AlternativeListOfTakeInTheSystemDictionary(benchmark::State& state)
{
    // Checked before anything is opened, so a build without the dictionary reports a skipped
    // benchmark instead of failing.
    if (!std::filesystem::exists(SYSTEM_DICTIONARY)) {
        state.SkipWithError("the system dictionary has not been built");
        return;
    }
    InstallFrontEndRules();
    const AlternateSettings settings{{OpenCompiledDictionaryFile(SYSTEM_DICTIONARY)}, 2};
    WordInfoRecord record;
    record.sourcePOS = DictionaryCodeOfFeature(VerbCategory());
    std::string target;
    // An untimed first list, made with an empty target, supplies the word for the timed ones. The
    // callback takes the first alternative that has a choice and copies its text, class and length
    // into target and record; once target is filled, later alternatives are ignored.
    AlternateTranslationSet* first = CreateAlternateTranslationSet("take", "", record, settings, [&](ReportedAlternative r) {
        if (target.empty() && r.choice) {
            target = r.japaneseText;
            record.targetPOS = static_cast<WORD>(ConjugationClassOf(r.choice->paraphrase.GetCategory()) & 0xFF);
            record.romanisedLength = TranslationSurfaceLength(r.choice->paraphrase.GetStoredText(), "", 0);
        }
    });
    DestroyAlternateTranslationSet(first);
    std::size_t reported = 0;
    for (auto _ : state) {
        reported = 0;
        // Building and destroying the list are timed together. The dictionary was opened once with
        // the settings above, so its loading is not included.
        AlternateTranslationSet* set =
            CreateAlternateTranslationSet("take", target, record, settings, [&reported](ReportedAlternative) { ++reported; });
        DestroyAlternateTranslationSet(set);
    }
    state.counters["reported"] = static_cast<double>(reported);
}
BENCHMARK(BM_AlternativeListOfTakeInTheSystemDictionary)->Unit(benchmark::kMillisecond);

} // namespace
