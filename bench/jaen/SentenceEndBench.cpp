// The Japanese-to-English engine object's sentence-end finding and translation contexts in
// this process, over 1 MB (of UTF-8) of Japanese text of our own with CR LF line ends:
// FindNextEndsTimed over plain text and over HTML (sentences per second), and BuildContext
// over an HTML page (characters per second).
#include "engine/jaen/server/TranslationEngine.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t kTextBytes = 1 << 20; // of UTF-8

// Paragraphs of a few sentences each, in plain text or as HTML table cells.
std::u16string Text(bool html)
{
    const std::u16string plain = u"今日は晴れ。「はい。」と言った。\r\n明日は雨になるでしょう？\r\n\r\n■会議は十時から始まります。";
    const std::u16string cell = u"<tr><td>今日は<b>晴れ</b>。「はい。」と言った。</td></tr>\r\n<p>明日は雨になるでしょう？</p>";
    const std::u16string& piece = html ? cell : plain;
    std::u16string text;
    std::size_t bytes = 0;
    const std::size_t pieceBytes = 3 * piece.size(); // nearly every character is three bytes
    while (bytes < kTextBytes) {
        text += piece;
        bytes += pieceBytes;
    }
    return html ? u"<html><body><table>" + text : text;
}

com::ComPtr<jaen::TranslationEngine> Engine(bool html)
{
    auto engine = jaen::TranslationEngine::Create();
    com::ComPtr<IDispatch> preferences;
    if (FAILED(engine->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf())))
        throw std::runtime_error("no default preferences");
    com::ComPtr<ITranslationPreferences2> set;
    preferences.As(&set);
    set->put_Preference(com::Bstr(u"HTML").Get(), com::Bstr(html ? u"1" : u"0").Get());
    engine->put_Preferences(preferences.Get());
    return engine;
}

void FindNextEndsTimed(benchmark::State& state)
{
    const bool html = state.range(0) != 0;
    const std::u16string text = Text(html);
    const auto engine = Engine(html);
    std::size_t sentences = 0;
    for (auto _ : state) {
        com::Variant ends;
        const HRESULT hr = engine->FindNextEndsTimed(server::MemoryTranslationSource::Create(text).Get(), 0, nullptr,
                                                     0xFFFFFFFFu, ends.Get());
        if (FAILED(hr)) {
            state.SkipWithError("FindNextEndsTimed failed");
            return;
        }
        LONG upper = -1;
        SafeArrayGetUBound(ends.Get()->parray, 1, &upper);
        sentences += static_cast<std::size_t>(upper + 1);
    }
    state.counters["sentences/s"] = benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsRate);
}
BENCHMARK(FindNextEndsTimed)->ArgName("html")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BuildContext(benchmark::State& state)
{
    const std::u16string text = Text(true);
    const auto engine = Engine(true);
    for (auto _ : state) {
        com::ComPtr<IDispatch> context;
        if (FAILED(engine->BuildContext(nullptr, server::MemoryTranslationSource::Create(text).Get(),
                                        context.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("BuildContext failed");
            return;
        }
    }
    state.counters["chars/s"] = benchmark::Counter(static_cast<double>(text.size() * state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BuildContext)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
