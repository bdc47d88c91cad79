// Translation of a corpus's English through the engine program across processes, as
// clients reach it, beside the same translations by the engine's object in this process, so
// that the ratios show what crossing the process boundary costs:
//   - one synchronous Translate call a sentence, and the whole text in one call;
//   - one background translation a sentence with the client's own source, sink, progress
//     and error objects, set up as the quick translator sets it up (its error object given,
//     the plain-text preferences set when the preference object changed since they were,
//     StartTranslation, the engine's Done waited for).
// Items are sentences; the counter "requests/sentence" is what crossed this process's
// sockets (both ways) per sentence. The corpus is the development set's English (dev.en,
// restored to written English) beside the project, or the folder named by --corpus; the
// engine program is registered in a registry of the benchmark's own.
//   enja_server_cross_process_bench [--corpus=FOLDER] [benchmark options]
#include "bench/enja-core/EnglishRestoring.h"
#include "bench/engine-server/EngineProgramBench.h"
#include "bench/translation/Corpus.h"
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/server/CoreTranslationChains.h"
#include "engine/enja/server/TranslationEngine.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tma/TBE_Archive.h"
#include "engine/framework/DataFolders.h"
#include "platform/base/Event.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/Marshal.h"
#include "platform/text/Conversion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The corpus's sentences as written English, in UTF-16.
const std::vector<std::u16string>& Sentences()
{
    static const std::vector<std::u16string> sentences = [] {
        std::vector<std::u16string> read;
        for (const std::string& line : bench::ReadLines(bench::CorpusFolder() / "dev.en"))
            read.push_back(text::FromUtf8(bench::RestoreEnglish(line)));
        return read;
    }();
    return sentences;
}

// The sentences as one text, a line each.
std::u16string WholeText()
{
    std::u16string text;
    for (const std::u16string& sentence : Sentences())
        text += sentence + u"\n";
    return text;
}

// The engine program's class, registered in the benchmark's own registry.
class RegisteredEngine : public bench::RegisteredEngineProgram {
public:
    RegisteredEngine()
        : RegisteredEngineProgram(ENGINE_PROGRAM_PATH, MizuEJTranslationEngineLib::Library,
                                  MizuEJTranslationEngineLib::CLSID_TranslationEngine)
    {
    }
};

// The engine's object made in this process, after the start-up the engine program makes.
com::ComPtr<ITranslationEngine3> InProcessEngine()
{
    static const bool started = [] {
        enja::InstallTranslationChains(std::make_shared<enja::CoreTranslationChains>());
        framework::InstallTBE_Archive(&enja::TheTBE_Archive());
        framework::SetUserDataFolderLookup(enja::UserDataFolder);
        enja::InitializeTranslationCore(enja::BuiltInGrammarTables());
        return true;
    }();
    (void)started;
    com::ComPtr<ITranslationEngine3> engine;
    engine.Attach(static_cast<ITranslationEngine3*>(enja::TranslationEngine::Create().Detach()));
    return engine;
}

std::uint64_t RequestsSoFar()
{
    const com::CrossProcessRequests counted = com::CountCrossProcessRequests();
    return counted.sent + counted.received;
}

// Runs `translateAll` (false when a call failed) once an iteration over the corpus, and
// reports sentences and the requests that crossed per sentence.
template <class TranslateAll>
void TimeCorpus(benchmark::State& state, TranslateAll translateAll)
{
    if (Sentences().empty()) {
        state.SkipWithError("the corpus has no dev.en");
        return;
    }
    const std::uint64_t before = RequestsSoFar();
    for (auto _ : state) {
        if (!translateAll()) {
            state.SkipWithError("a translation failed");
            return;
        }
    }
    const double sentences = static_cast<double>(state.iterations() * Sentences().size());
    state.SetItemsProcessed(static_cast<std::int64_t>(sentences));
    state.counters["requests/sentence"] = static_cast<double>(RequestsSoFar() - before) / sentences;
}

bool TranslateEachSentence(ITranslationEngine3* engine)
{
    for (const std::u16string& sentence : Sentences()) {
        com::Bstr translated;
        if (FAILED(engine->Translate(com::Bstr(sentence).Get(), translated.ReleaseAndGetAddressOf())))
            return false;
    }
    return true;
}

bool TranslateInOneCall(ITranslationEngine3* engine, const com::Bstr& text)
{
    com::Bstr translated;
    return SUCCEEDED(engine->Translate(text.Get(), translated.ReleaseAndGetAddressOf())) && translated.Length() > 0;
}

// A client's source, sink, progress and error objects in one, as the quick translator's:
// the source hands out its text in pieces of at most 64,000 characters, the sink takes
// sentences with their alignment and plain characters, Done signals the event.
class ClientCallbacks final : public com::ComObject<ClientCallbacks, ITranslationSource, ITranslationSink,
                                                    IFancyTranslationSink, ISimpleTranslationProgress,
                                                    ITranslationError> {
public:
    static constexpr std::size_t kPieceLength = 64000;

    ClientCallbacks(std::u16string source, base::Event* done) : source_(std::move(source)), done_(done) {}

    HRESULT ReadCharacters(BSTR* data) override
    {
        const std::size_t length = std::min(kPieceLength, source_.size() - position_);
        *data = SysAllocStringLen(source_.data() + position_, static_cast<UINT>(length));
        position_ += length;
        return S_OK;
    }
    HRESULT WriteCharacters(BSTR data) override
    {
        written_ += SysStringLen(data);
        return S_OK;
    }
    HRESULT WriteSentence(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                          int, BSTR outputText) override
    {
        written_ += SysStringLen(outputText);
        return S_OK;
    }
    HRESULT get_NotificationFrequency(float* value) override
    {
        *value = -1.0F;
        return S_OK;
    }
    HRESULT NoteBytesProcessed(int) override { return S_OK; }
    HRESULT Done(LONG terminatedNormally) override
    {
        normalEnd_ = terminatedNormally != FALSE;
        done_->Set();
        return S_OK;
    }
    HRESULT LogError(LONG, LONG, VARIANT, VARIANT, VARIANT, VARIANT, BSTR) override { return S_OK; }

    bool Translated() const { return normalEnd_ && written_ > 0; }

private:
    std::u16string source_;
    std::size_t position_ = 0;
    base::Event* done_;
    std::size_t written_ = 0;
    bool normalEnd_ = false;
};

// The plain-text preferences as the quick translator gives them: set once, and set again
// only when the preference object's change count moved since they were set.
class PlainText {
public:
    bool Apply(IDispatch* preferences)
    {
        com::ComPtr<ITranslationPreferences2> typed;
        if (FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, typed.ReleaseAndGetVoidAddress())))
            return false;
        UINT count = 0;
        if (set_ && SUCCEEDED(typed->get_ChangeCount(&count)) && count == changeCount_)
            return true;
        if (FAILED(typed->put_Preference(com::Bstr(u"HTML").Get(), com::Bstr(u"0").Get())) ||
            FAILED(typed->put_Preference(com::Bstr(u"SGML").Get(), com::Bstr(u"0").Get())) ||
            FAILED(typed->get_ChangeCount(&changeCount_)))
            return false;
        set_ = true;
        return true;
    }

private:
    bool set_ = false;
    UINT changeCount_ = 0;
};

// One background translation of `text` as the quick translator starts it; true when the
// engine wrote a translation and ended normally.
bool TranslateInBackground(ITranslationEngine3* engine, IDispatch* preferences, PlainText& plainText,
                           const std::u16string& text)
{
    base::Event done(base::Event::ResetMode::Manual);
    const com::ComPtr<ClientCallbacks> callbacks = ClientCallbacks::Create(text, &done);
    IDispatch* const asDispatch = static_cast<ITranslationSource*>(callbacks.Get());
    if (FAILED(engine->put_ErrorInterface(static_cast<ITranslationError*>(callbacks.Get()))) ||
        !plainText.Apply(preferences))
        return false;
    com::ComPtr<IDispatch> background;
    if (FAILED(engine->StartTranslation(asDispatch, asDispatch, asDispatch, nullptr,
                                        background.ReleaseAndGetAddressOf())))
        return false;
    done.Wait();
    background.Reset();
    // The engine lets go of the error object with the next one it is given.
    return callbacks->Translated();
}

// The engine's default preferences, given back to it as the client's, as the engine suites
// of the client programs do.
com::ComPtr<IDispatch> ClientPreferences(ITranslationEngine3* engine)
{
    com::ComPtr<IDispatch> preferences;
    if (FAILED(engine->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf())) ||
        FAILED(engine->put_Preferences(preferences.Get())))
        return nullptr;
    return preferences;
}

bool TranslateEachInBackground(ITranslationEngine3* engine, IDispatch* preferences)
{
    if (preferences == nullptr)
        return false;
    PlainText plainText;
    return std::all_of(Sentences().begin(), Sentences().end(), [&](const std::u16string& sentence) {
        return TranslateInBackground(engine, preferences, plainText, sentence);
    });
}

void InProcessEachSentence(benchmark::State& state)
{
    const RegisteredEngine registered;
    const com::ComPtr<ITranslationEngine3> engine = InProcessEngine();
    TimeCorpus(state, [&] { return TranslateEachSentence(engine.Get()); });
}
BENCHMARK(InProcessEachSentence)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void InProcessOneCall(benchmark::State& state)
{
    const RegisteredEngine registered;
    const com::ComPtr<ITranslationEngine3> engine = InProcessEngine();
    const com::Bstr text(WholeText());
    TimeCorpus(state, [&] { return TranslateInOneCall(engine.Get(), text); });
}
BENCHMARK(InProcessOneCall)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void InProcessEachInBackground(benchmark::State& state)
{
    const RegisteredEngine registered;
    const com::ComPtr<ITranslationEngine3> engine = InProcessEngine();
    const com::ComPtr<IDispatch> preferences = ClientPreferences(engine.Get());
    TimeCorpus(state, [&] { return TranslateEachInBackground(engine.Get(), preferences.Get()); });
}
BENCHMARK(InProcessEachInBackground)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void CrossProcessEachSentence(benchmark::State& state)
{
    const RegisteredEngine registered;
    const com::ComPtr<ITranslationEngine3> engine = registered.Activate();
    if (engine == nullptr) {
        state.SkipWithError("the engine did not start");
        return;
    }
    TimeCorpus(state, [&] { return TranslateEachSentence(engine.Get()); });
}
BENCHMARK(CrossProcessEachSentence)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void CrossProcessOneCall(benchmark::State& state)
{
    const RegisteredEngine registered;
    const com::ComPtr<ITranslationEngine3> engine = registered.Activate();
    if (engine == nullptr) {
        state.SkipWithError("the engine did not start");
        return;
    }
    const com::Bstr text(WholeText());
    TimeCorpus(state, [&] { return TranslateInOneCall(engine.Get(), text); });
}
BENCHMARK(CrossProcessOneCall)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void CrossProcessEachInBackground(benchmark::State& state)
{
    const RegisteredEngine registered;
    const com::ComPtr<ITranslationEngine3> engine = registered.Activate();
    if (engine == nullptr) {
        state.SkipWithError("the engine did not start");
        return;
    }
    const com::ComPtr<IDispatch> preferences = ClientPreferences(engine.Get());
    TimeCorpus(state, [&] { return TranslateEachInBackground(engine.Get(), preferences.Get()); });
}
BENCHMARK(CrossProcessEachInBackground)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks(argc, argv);
}
