// Throughput of the Shift-JIS conversions on Japanese text, counted in Shift-JIS bytes.
// The text is the Japanese side of the development corpus, repeated to about 1 MB, or a
// generated mix of kana, kanji and ASCII when the corpus is not there.
#include "platform/text/CodePage.h"
#include "platform/text/Conversion.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A floor, not an exact size: BenchInput appends whole copies of its unit until the Shift-JIS side
// reaches it.
constexpr std::size_t kInputBytes = 1 << 20;

std::filesystem::path SharedDataFolder()
{
    const char* folder = std::getenv("SUITE_SHARED_DATA");
    // A variable that is set but empty counts as unset.
    return folder && *folder ? folder : SUITE_SHARED_DATA_DEFAULT;
}

std::u16string CorpusText()
{
    std::ifstream file(SharedDataFolder() / "tanaka-dev" / "dev.ja", std::ios::binary);
    // A file that cannot be opened gives empty text, which BenchInput takes as the sign to
    // generate its own.
    if (!file)
        return {};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return text::FromUtf8(bytes.str());
}

// Sentences of hiragana, katakana, kanji and ASCII words, the same on every run.
std::u16string GeneratedText()
{
    const std::u16string kanji = u"日本語文章漢字学校先生時間自分今年会社電話新聞東京大学研究問題";
    const std::u16string ascii[] = {u"PC", u"2024", u"OK", u"Web", u"ID"};
    // The fixed seed makes every run draw the same sequence; the unsigned arithmetic wraps at 32
    // bits by definition.
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        // The high half is used because the low bits of such a generator repeat quickly: the
        // lowest two have a period of only 4, which next(4) would show.
        return (seed >> 16) % bound;
    };
    std::u16string text;
    for (int sentence = 0; sentence < 2000; ++sentence) {
        for (int word = 0; word < 12; ++word) {
            switch (next(4)) {
            case 0:
                // U+3041 plus 0 to 82 ends at U+3093, and the katakana below run from U+30A1 plus
                // 0 to 85, ending at U+30F6. Shift-JIS has a code for each of these, so wider
                // bounds could bring in characters it lacks.
                text += static_cast<char16_t>(u'ぁ' + next(83));
                text += static_cast<char16_t>(u'ぁ' + next(83));
                break;
            case 1:
                text += static_cast<char16_t>(u'ァ' + next(86));
                break;
            case 2:
                text += kanji[next(static_cast<std::uint32_t>(kanji.size()))];
                break;
            default:
                text += ascii[next(5)];
                break;
            }
        }
        text += u"。\n";
    }
    return text;
}

// Both strings hold the same text, so either direction converts the same characters.
struct Input {
    std::string sjis;
    std::u16string utf16;
    const char* source;
};

const Input& BenchInput()
{
    // Built once, on the first call. The benchmarks fetch it before their timed loops, so neither
    // reading nor generating the text is measured.
    static const Input input = [] {
        std::u16string unit = CorpusText();
        const char* source = "corpus";
        // An empty unit could never fill the loop below.
        if (unit.empty()) {
            unit = GeneratedText();
            source = "generated";
        }
        const std::string unitSjis = text::FromUtf16(unit, CP_SHIFT_JIS);
        Input result{{}, {}, source};
        // A unit of 300,000 bytes is appended four times: three copies make 900,000, still under
        // 1,048,576. Both sides grow together and so stay the same text.
        while (result.sjis.size() < kInputBytes) {
            result.sjis += unitSjis;
            result.utf16 += unit;
        }
        return result;
    }();
    return input;
}

void Report(benchmark::State& state)
{
    // Both directions count the Shift-JIS size, even when the input is UTF-16, so their rates can
    // be compared. Call this after the timed loop, when the iteration count is final.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BenchInput().sjis.size()));
    state.SetLabel(BenchInput().source);
}

void ShiftJisToUtf16(benchmark::State& state)
{
    const std::string& sjis = BenchInput().sjis;
    for (auto _ : state)
        benchmark::DoNotOptimize(text::ToUtf16(sjis, CP_SHIFT_JIS));
    Report(state);
}

void Utf16ToShiftJis(benchmark::State& state)
{
    const std::u16string& utf16 = BenchInput().utf16;
    for (auto _ : state)
        benchmark::DoNotOptimize(text::FromUtf16(utf16, CP_SHIFT_JIS));
    Report(state);
}

// The Windows-shaped calls into a buffer allocated once, as callers that reuse buffers do.
void MultiByteToWideCharIntoBuffer(benchmark::State& state)
{
    const std::string& sjis = BenchInput().sjis;
    // One UTF-16 unit per input byte is enough: a single-byte character gives one unit, and a
    // two-byte one also gives one.
    std::vector<char16_t> buffer(sjis.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(MultiByteToWideChar(CP_SHIFT_JIS, 0, sjis.data(), static_cast<int>(sjis.size()),
                                                     buffer.data(), static_cast<int>(buffer.size())));
        // Makes the compiler treat the buffer's contents as read, so the writes count as needed
        // work.
        benchmark::ClobberMemory();
    }
    Report(state);
}

void WideCharToMultiByteIntoBuffer(benchmark::State& state)
{
    const std::u16string& utf16 = BenchInput().utf16;
    // Shift-JIS takes at most two bytes for a UTF-16 unit, as for a kanji; ASCII takes one.
    std::vector<char> buffer(2 * utf16.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(WideCharToMultiByte(CP_SHIFT_JIS, 0, utf16.data(), static_cast<int>(utf16.size()),
                                                     buffer.data(), static_cast<int>(buffer.size()), nullptr,
                                                     nullptr));
        benchmark::ClobberMemory();
    }
    Report(state);
}

BENCHMARK(ShiftJisToUtf16);
BENCHMARK(Utf16ToShiftJis);
BENCHMARK(MultiByteToWideCharIntoBuffer);
BENCHMARK(WideCharToMultiByteIntoBuffer);

} // namespace
