// The quick translator's Save As of a source and a translation of 1 MB each (made-up English
// lines and Japanese lines): the whole write, from the texts to the file renamed into place,
// as an HTML page, as UTF-16 text and as Shift-JIS text.
#include "quick/SourceAndTranslationWriter.h"
#include "quick/test/LongText.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

// Lines of made-up English, 1 MB in all, and as many characters of Japanese lines.
const std::u16string& Source()
{
    static const std::u16string text = [] {
        std::u16string lines;
        while (lines.size() < kMegabyte)
            lines += quick::testing::MadeUpLine(200) + u"\n";
        lines.resize(kMegabyte);
        return lines;
    }();
    return text;
}

const std::u16string& Translation()
{
    static const std::u16string text = [] {
        std::u16string lines;
        while (lines.size() < kMegabyte)
            lines += u"少年は本を読む。赤い狐が青い空の下を走った。\n";
        lines.resize(kMegabyte);
        return lines;
    }();
    return text;
}

// A folder of this run's own, removed at the end.
struct Folder {
    Folder() : path(std::filesystem::temp_directory_path() / ("quick-save-as-bench." + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void Report(benchmark::State& state, const std::filesystem::path& file)
{
    state.counters["file MB"] = static_cast<double>(std::filesystem::file_size(file)) / kMegabyte;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>((Source().size() + Translation().size()) * 2));
}

void SaveAs1MBAsHtml(benchmark::State& state)
{
    const Folder folder;
    const std::filesystem::path file = folder.path / "saved.htm";
    for (auto _ : state) {
        if (!quick::WriteTranslationHtml(file, Source(), Translation(), u"Noto Sans", u"Noto Sans CJK JP", true)) {
            state.SkipWithError("the page was not written");
            return;
        }
    }
    Report(state, file);
}
BENCHMARK(SaveAs1MBAsHtml)->Unit(benchmark::kMillisecond);

void SaveAs1MBAsText(benchmark::State& state, quick::TextFileForm form)
{
    const Folder folder;
    const std::filesystem::path file = folder.path / "saved.txt";
    for (auto _ : state) {
        if (!quick::WriteTranslationText(file, Source(), Translation(), form)) {
            state.SkipWithError("the text was not written");
            return;
        }
    }
    Report(state, file);
}
BENCHMARK_CAPTURE(SaveAs1MBAsText, Utf16, quick::TextFileForm::Utf16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveAs1MBAsText, ShiftJIS, quick::TextFileForm::ShiftJIS)->Unit(benchmark::kMillisecond);

} // namespace
