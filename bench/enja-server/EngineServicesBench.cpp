// The engine object's sentence-end, token and context services across processes, with the
// test engine program (its services run the real front end): FindNextEndsTimed over a 1 MB
// text and FindNextEnd calls (characters and calls per second), GetEngineTokens and
// GetSimpleTokens (characters per second), and BuildContext over a 100 KB HTML page. The
// texts are made here: numbered sentences of common words.
#include "bench/engine-server/EngineProgramBench.h"
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Binds the shared registration helper to the test engine's path, type library and class. Each
// benchmark declares one before its interface pointers, so C++ destroys it after they have been
// released.
class RegisteredEngine : public bench::RegisteredEngineProgram {
public:
    RegisteredEngine()
        : RegisteredEngineProgram(TEST_ENGINE_PATH, MizuEJTranslationEngineLib::Library,
                                  MizuEJTranslationEngineLib::CLSID_TranslationEngine)
    {
    }
};

// Sentences of about 40 characters, a line end after every fifth, to `size` characters.
std::u16string SentencesOf(std::size_t size)
{
    std::u16string text;
    // The length is tested before a sentence is added, so the text ends on a whole sentence and
    // can run past `size`; rates are therefore computed from the real length. For 200, five
    // sentences give 4 * 35 + 36 = 176 characters, and the sixth ends the loop at 211.
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += u"The engine reads sentence " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u" again.";
        // Indexes 4, 9, 14 and so on end in CR LF, the others in a space.
        text += i % 5 == 4 ? u"\r\n" : u" ";
    }
    return text;
}

// Makes a page of at least `size` characters out of short paragraphs, each with a bold element
// inside its sentence.
std::u16string PageOf(std::size_t size)
{
    std::u16string page = u"<html><head><title>Bench</title></head><body>\r\n";
    for (std::size_t i = 0; page.size() < size; ++i)
        page += u"<p>The engine reads <b>paragraph</b> number " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                u" of the page.</p>\r\n";
    // The tail comes after the length test and leaves the div, table, row and cell open, so
    // BuildContext also meets elements that no end tag closes.
    return page + u"<div><table><tr><td>Open";
}

// The returned pointer is borrowed: `holder` owns the source and must outlive the call that takes
// the pointer. That is why callers declare the holder as a local before the call.
IDispatch* SourceOf(const std::u16string& text, com::ComPtr<server::MemoryTranslationSource>& holder)
{
    holder = server::MemoryTranslationSource::Create(text);
    return static_cast<ITranslationSource*>(holder.Get());
}

// The result of As is not looked at: a null engine and an engine that lacks the interface both
// come out as a null service. The sentence-end and token benchmarks test for that inside their
// loops.
template <class Interface>
com::ComPtr<Interface> ServiceOf(const com::ComPtr<ITranslationEngine3>& engine)
{
    com::ComPtr<Interface> service;
    if (engine != nullptr)
        engine.As(&service);
    return service;
}

// Call it after the loop, when iterations() is final. kIsRate divides the total by the elapsed
// time: 100,000 characters over 50 iterations in 2 seconds give 2,500,000 per second.
void SetCharactersRate(benchmark::State& state, std::size_t characters)
{
    state.counters["chars_per_s"] =
        benchmark::Counter(static_cast<double>(characters) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void FindNextEndsTimedOverOneMegabyte(benchmark::State& state)
{
    const RegisteredEngine registered;
    // The pointer from Activate is a temporary that is released at the end of this statement; the
    // finder's own reference keeps the engine object alive.
    const auto finder = ServiceOf<ISentenceEndFinder3>(registered.Activate());
    const std::u16string text = SentencesOf(1 << 20);
    for (auto _ : state) {
        // A new source for every call, so making it is part of the measured time.
        com::ComPtr<server::MemoryTranslationSource> source;
        com::Variant ends;
        if (finder == nullptr ||
            FAILED(finder->FindNextEndsTimed(SourceOf(text, source), 0, nullptr, 0xFFFFFFFF, ends.ReleaseAndGetAddressOf()))) {
            // SkipWithError does not leave a range-based loop by itself, hence the break.
            state.SkipWithError("FindNextEndsTimed failed");
            break;
        }
    }
    SetCharactersRate(state, text.size());
}
// Real time is needed because the work is done in the engine's process, which this process's CPU
// time does not count.
BENCHMARK(FindNextEndsTimedOverOneMegabyte)->UseRealTime()->Unit(benchmark::kMillisecond);

void FindNextEndCalls(benchmark::State& state)
{
    const RegisteredEngine registered;
    const auto finder = ServiceOf<ISentenceEndFinder3>(registered.Activate());
    const std::u16string text = SentencesOf(200);
    for (auto _ : state) {
        com::ComPtr<server::MemoryTranslationSource> source;
        UINT end = 0;
        if (finder == nullptr || FAILED(finder->FindNextEnd(SourceOf(text, source), 0, nullptr, &end))) {
            state.SkipWithError("FindNextEnd failed");
            break;
        }
    }
    // Items are calls here, not characters, as the text is only 211 characters long.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FindNextEndCalls)->UseRealTime();

void EngineTokens(benchmark::State& state)
{
    const RegisteredEngine registered;
    const com::ComPtr<ITranslationEngine3> engine = registered.Activate();
    const auto tokens = ServiceOf<ITokenInfo>(engine);
    // Fetched once before the loop, so that only the token call is measured.
    com::ComPtr<IDispatch> preferences;
    if (engine != nullptr)
        engine->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf());
    const com::Bstr text(SentencesOf(100000));
    for (auto _ : state) {
        com::Variant ids;
        com::Variant texts;
        if (tokens == nullptr ||
            FAILED(tokens->GetEngineTokens(preferences.Get(), text.Get(), ids.ReleaseAndGetAddressOf(),
                                           texts.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("GetEngineTokens failed");
            break;
        }
    }
    SetCharactersRate(state, text.View().size());
}
BENCHMARK(EngineTokens)->UseRealTime()->Unit(benchmark::kMillisecond);

void SimpleTokens(benchmark::State& state)
{
    const RegisteredEngine registered;
    const auto tokens = ServiceOf<ITokenInfo>(registered.Activate());
    const com::Bstr text(SentencesOf(100000));
    for (auto _ : state) {
        com::Variant ids;
        com::Variant texts;
        if (tokens == nullptr ||
            FAILED(tokens->GetSimpleTokens(text.Get(), ids.ReleaseAndGetAddressOf(), texts.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("GetSimpleTokens failed");
            break;
        }
    }
    SetCharactersRate(state, text.View().size());
}
BENCHMARK(SimpleTokens)->UseRealTime()->Unit(benchmark::kMillisecond);

void BuildContextOfAnHTMLPage(benchmark::State& state)
{
    const RegisteredEngine registered;
    const com::ComPtr<ITranslationEngine3> engine = registered.Activate();
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<ITranslationPreferences2> set;
    // Each step uses the pointer that the step before it filled, and || stops at the first
    // failure, so the order must stay.
    if (engine == nullptr || FAILED(engine->get_Preferences(preferences.ReleaseAndGetAddressOf())) ||
        FAILED(preferences.As(&set)) || FAILED(set->put_Preference(com::Bstr(u"HTML").Get(), com::Bstr(u"1").Get()))) {
        state.SkipWithError("no HTML preferences");
        return;
    }
    const auto producer = ServiceOf<ITranslationContextProducer>(engine);
    const std::u16string page = PageOf(100000);
    for (auto _ : state) {
        com::ComPtr<server::MemoryTranslationSource> source;
        com::ComPtr<IDispatch> context;
        // The first argument is null; the HTML setting was made beforehand on the object that the
        // engine's get_Preferences returned.
        if (FAILED(producer->BuildContext(nullptr, SourceOf(page, source), context.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("BuildContext failed");
            break;
        }
    }
    SetCharactersRate(state, page.size());
}
BENCHMARK(BuildContextOfAnHTMLPage)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
