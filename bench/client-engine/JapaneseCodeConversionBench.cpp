// Throughput of the Japanese code conversion on a generated 10 MB text of kana, kanji and
// ASCII: code-page detection of UTF-8, Shift_JIS and EUC-JP files (the last two decided by
// their first bytes) and of 10 MB of ASCII that ends in EUC-JP (read whole), and decoding of
// EUC-JP and ISO-2022-JP (both through Shift_JIS), counted in input bytes.
#include "common/services/TextFileEncoding.h"

#include "platform/text/CodePage.h"
#include "platform/text/Conversion.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::size_t kTextBytes = 10u << 20;

// Lines of hiragana, katakana, kanji and ASCII words, the same on every run, about 10 MB in
// Shift_JIS.
const std::u16string& GeneratedText()
{
    static const std::u16string text = [] {
        const std::u16string words[] = {u"日本語", u"の", u"文章", u"を", u"テスト", u"する", u"ために",
                                        u"Web", u"2024", u"東京", u"大学", u"研究", u"カタカナ", u"。"};
        std::uint32_t seed = 12345;
        std::u16string result;
        std::size_t bytes = 0;
        while (bytes < kTextBytes) {
            for (int word = 0; word < 16; ++word) {
                seed = seed * 1103515245u + 12345u;
                const std::u16string& chosen = words[(seed >> 16) % std::size(words)];
                result += chosen;
                bytes += chosen.size() * 2;
            }
            result += u"\r\n";
            bytes += 2;
        }
        return result;
    }();
    return text;
}

const std::string& Encoded(UINT codePage)
{
    static const std::string shiftJIS = text::FromUtf16(GeneratedText(), CP_SHIFT_JIS);
    static const std::string euc = text::FromUtf16(GeneratedText(), CP_EUC_JP);
    static const std::string jis = text::FromUtf16(GeneratedText(), CP_ISO2022JP);
    static const std::string utf8 = text::ToUtf8(GeneratedText());
    // ASCII that every detector must read to its end, where one EUC-JP character decides.
    static const std::string asciiThenEUC = std::string(kTextBytes, 'a') + "\xA4\xA2";
    switch (codePage) {
    case 0:
        return asciiThenEUC;
    case CP_EUC_JP:
        return euc;
    case CP_ISO2022JP:
        return jis;
    case CP_UTF8:
        return utf8;
    default:
        return shiftJIS;
    }
}

void BM_Detect(benchmark::State& state, UINT codePage)
{
    const std::string& bytes = Encoded(codePage);
    for (auto _ : state)
        benchmark::DoNotOptimize(client::DetectTextEncodingFromBOM(bytes, "Japanese"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_Decode(benchmark::State& state, UINT codePage, int decodedAs)
{
    const std::string& bytes = Encoded(codePage);
    for (auto _ : state)
        benchmark::DoNotOptimize(client::DecodeTextWithCodePage(bytes, decodedAs));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK_CAPTURE(BM_Detect, shift_jis, CP_SHIFT_JIS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Detect, euc_jp, CP_EUC_JP)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Detect, utf8, CP_UTF8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Detect, ascii_then_euc_jp, 0u)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, euc_jp, CP_EUC_JP, 51932)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, iso_2022_jp, CP_ISO2022JP, 50220)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, shift_jis, CP_SHIFT_JIS, 932)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
