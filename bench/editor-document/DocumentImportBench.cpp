// Opening a 1 MB English text file as a new document, with the Engine client's test engine
// whose scripted sentence-end finder answers at once (so the figure is the document's
// reading, decoding, rounds and sentence building, the engine's time left out), the import
// of the GPL-3 text and of a real 36-page PDF manual read through poppler, the text of a
// 100-page PDF written by Qt read through poppler, and the TMX export and import of a
// document of 10,000 sentences.
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "editor/document/CPDFImporter.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "platform/com/Activation.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/ui/MessageBox.h"

#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The benchmarks pass their measured loop to WithTestEngine, which runs it with a temporary
// registry, COM, a scripted engine offered by a test locator, and message boxes that answer
// themselves. Input is prepared before the loop, so writing the text, the PDF or the TMX source is
// not measured. The PDF importer and the message box hook are set outside any document, so the
// function that sets one also clears it for the benchmarks that follow. A step that fails marks
// the run through SkipWithError and ends it, and the rates are worked out after the loop from the
// iteration count.
constexpr std::size_t kTextBytes = 1 << 20;
constexpr std::size_t kExportSentences = 10000;
constexpr int kPdfPages = 100;
constexpr int kPdfLinesPerPage = 40;

// Ends after every period, and at the end of the text read.
HRESULT EndAfterPeriods(const std::u16string& text, unsigned, std::vector<std::uint32_t>& ends)
{
    // An end is the offset just past the period, so "Hi. Yo" gives 3 from this loop and 6 from the
    // check below.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'.')
            ends.push_back(static_cast<std::uint32_t>(i + 1));
    }
    // The rest after the last period becomes a sentence of its own. Text that closes with a period
    // already has its size as the last end, so "Hi." gives 3 once, and empty text gives no ends.
    if (!text.empty() && (ends.empty() || ends.back() != text.size()))
        ends.push_back(static_cast<std::uint32_t>(text.size()));
    return S_OK;
}

std::string EnglishText()
{
    static const char* const words[] = {"the", "engine", "reads", "a", "long", "text", "and", "finds", "its", "ends"};
    std::string text;
    // Words repeat after 10 and periods after 13, so successive sentences start at different
    // words: the first at "the", the second at words[3], "a". The whole pattern comes round again
    // after 130 words.
    for (std::size_t i = 0; text.size() < kTextBytes; ++i) {
        text += words[i % 10];
        text += (i % 13 == 12) ? ".\n" : " ";
    }
    // The last word and its separator can run past the limit. The cut makes the size exact, and as
    // the text is plain ASCII, kTextBytes also serves as the number of characters in the rate.
    text.resize(kTextBytes);
    return text;
}

// The process id keeps two runs at the same time apart. Within one run the same extension gives
// the same path, so the TMX export and import benchmarks share a name and each removes its file
// when done.
std::filesystem::path BenchPath(const char* extension)
{
    return std::filesystem::temp_directory_path() /
           ("document-import-bench-" + std::to_string(::getpid()) + extension);
}

template <class Body>
void WithTestEngine(Body body)
{
    // Declared first so that it is destroyed last, after the engine, the locator server and COM
    // have finished with the registry.
    const TemporaryRegistry registry;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Answers a message box with OK at once, as nobody is there to close it and the run would
    // otherwise wait.
    ui::SetMessageBoxHook([](const ui::MessageBoxRequest&) { return ui::IDOK; });
    {
        // The inner block ends before CoUninitialize, so the engine and the locator server are
        // released while COM is still running. Documents belong inside the body for the same
        // reason.
        auto engine = client::testing::TestTranslationEngine::Create();
        engine->sentenceEndFinder = client::testing::TestSentenceEndFinder::Create();
        engine->sentenceEndFinder->findNextEndsTimed = EndAfterPeriods;
        client::testing::TestLocatorState locator;
        locator.engines = {{u"Quillmark E to J Translation Engine", u"1", u"English to Japanese",
                            client::testing::Starts(engine)}};
        const client::testing::TestLocatorServer server(locator);
        // Built from the entry the locator offers, so the engine's own specification agrees with
        // its listing. The engines list must be filled before this.
        engine->specification = client::testing::MakeTestSpecification(locator.engines[0]);
        body();
    }
    ui::SetMessageBoxHook({});
    CoUninitialize();
}

void BM_ImportEnglishText(benchmark::State& state)
{
    const std::filesystem::path path = BenchPath(".txt");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the import opens it.
    std::ofstream(path, std::ios::binary) << EnglishText();
    WithTestEngine([&] {
        for (auto _ : state) {
            // A fresh document for each round keeps earlier sentences out of the count. Its
            // construction and destruction are part of the measured time.
            editor::TranslatorAssistantDoc document;
            // The text holds thousands of periods, so fewer than two sentences means it was not
            // split, even if the import reported success.
            if (!document.ImportTextFile(path, 0) || document.database.GetSentenceCount() < 2) {
                // SkipWithError does not leave the loop by itself, hence the break.
                state.SkipWithError("the text was not imported");
                break;
            }
        }
    });
    std::filesystem::remove(path);
    state.counters["chars_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kTextBytes), benchmark::Counter::kIsRate);
}

// An import of a file of the system, its size in characters per second.
void ImportSystemFile(benchmark::State& state, const std::filesystem::path& path, bool pdf)
{
    // Checked before the importer is set, so this early return has nothing to undo.
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("the file is missing");
        return;
    }
    if (pdf)
        editor::SetPDFImporter(std::make_unique<editor::CPDFImporter>());
    std::size_t characters = 0;
    WithTestEngine([&] {
        for (auto _ : state) {
            editor::TranslatorAssistantDoc document;
            if (!(pdf ? document.ImportTextOrPdfFile(path, 65001, true) : document.ImportTextFile(path, 0))) {
                state.SkipWithError("the file was not imported");
                break;
            }
            // Starts again each round, so after the loop it holds the size of one import. The rate
            // below multiplies it by the iterations.
            characters = 0;
            for (std::size_t i = 0; i < document.database.GetSentenceCount(); ++i)
                characters += document.database.GetSentence(i).GetSrcText().size();
        }
    });
    editor::SetPDFImporter(nullptr);
    state.counters["chars"] = static_cast<double>(characters);
    state.counters["chars_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * characters), benchmark::Counter::kIsRate);
}

void BM_ImportGpl3(benchmark::State& state)
{
    ImportSystemFile(state, "/usr/share/common-licenses/GPL-3", false);
}

void BM_ImportPdfManual(benchmark::State& state)
{
    ImportSystemFile(state, "/usr/share/doc/libtasn1-doc/libtasn1.pdf", true);
}

void BM_ExportTmx(benchmark::State& state)
{
    const std::filesystem::path path = BenchPath(".tmx");
    WithTestEngine([&] {
        editor::TranslatorAssistantDoc document;
        // The return leaves the lambda alone, so the clean-up after WithTestEngine still runs.
        if (!document.OnNewDocument()) {
            state.SkipWithError("no new document");
            return;
        }
        // One letter changes with a cycle of 26, so sentence 27 has "b" and "B". The "&" and
        // "<more>" cannot stand as they are in XML text, which brings escaping into the measured
        // export.
        for (std::size_t i = 0; i < kExportSentences; ++i)
            document.database.AppendSentence({u"Sentence number " + std::u16string(1, u'a' + i % 26) + u" & <more>. ",
                                              u"文 " + std::u16string(1, u'A' + i % 26) + u"。", {}, {}});
        // The document was filled once above, so the loop measures the export alone, written to
        // the same path each round.
        for (auto _ : state) {
            if (!document.ExportTMX(path)) {
                state.SkipWithError("not exported");
                break;
            }
        }
        state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    });
    std::filesystem::remove(path);
}

// A PDF of 100 pages of 40 lines of English each, written by Qt.
void WritePdf(const std::filesystem::path& path)
{
    QPdfWriter writer(QString::fromStdString(path.string()));
    // Declared after the writer and so destroyed before it: painting ends first, then the writer
    // closes the file, which is complete when this function returns.
    QPainter painter(&writer);
    painter.setFont(QFont("DejaVu Sans", 10));
    // Two line heights more than the lines drawn. Text is placed by its baseline, so lines sit at
    // 1 to 40 line heights, the first clear of the top edge and the last two heights above the
    // bottom.
    const int lineHeight = writer.height() / (kPdfLinesPerPage + 2);
    for (int page = 0; page < kPdfPages; ++page) {
        // The writer opens on its first page. A new page before that one too would give 101 pages.
        if (page > 0)
            writer.newPage();
        for (int line = 0; line < kPdfLinesPerPage; ++line)
            painter.drawText(0, (line + 1) * lineHeight,
                             QStringLiteral("Page %1, line %2: the engine reads a long text and finds its ends.")
                                 .arg(page + 1)
                                 .arg(line + 1));
    }
}

void BM_PdfText100Pages(benchmark::State& state)
{
    const std::filesystem::path path = BenchPath(".pdf");
    WritePdf(path);
    editor::SetPDFImporter(std::make_unique<editor::CPDFImporter>());
    std::size_t bytes = 0;
    WithTestEngine([&] {
        // Kept outside the loop, as only the reading of the text is measured here and no sentences
        // are built.
        editor::TranslatorAssistantDoc document;
        for (auto _ : state) {
            std::string text;
            if (!document.ReadPdfText(path, text)) {
                state.SkipWithError("the PDF text was not read");
                break;
            }
            bytes = text.size();
        }
    });
    editor::SetPDFImporter(nullptr);
    std::filesystem::remove(path);
    state.counters["text_bytes"] = static_cast<double>(bytes);
    state.counters["pages_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kPdfPages), benchmark::Counter::kIsRate);
}

void BM_ImportTmx(benchmark::State& state)
{
    const std::filesystem::path path = BenchPath(".tmx");
    WithTestEngine([&] {
        {
            // The block destroys the original document before the measured imports begin, leaving
            // its file as their input.
            editor::TranslatorAssistantDoc original;
            if (!original.OnNewDocument()) {
                state.SkipWithError("no new document");
                return;
            }
            for (std::size_t i = 0; i < kExportSentences; ++i)
                original.database.AppendSentence({u"Sentence number " + std::u16string(1, u'a' + i % 26) +
                                                      u" & <more>. ",
                                                  u"文 " + std::u16string(1, u'A' + i % 26) + u"。", {}, {}});
            original.ExportTMX(path);
        }
        for (auto _ : state) {
            editor::TranslatorAssistantDoc document;
            // The exact count catches units that were lost as well as units that were added.
            if (!document.ImportTMXFile(path) || document.database.GetSentenceCount() != kExportSentences) {
                state.SkipWithError("not imported");
                break;
            }
        }
    });
    std::filesystem::remove(path);
    state.counters["units_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kExportSentences), benchmark::Counter::kIsRate);
}

// Fixed iteration counts stop the library from choosing its own number of rounds, which keeps
// these slow cases short.
BENCHMARK(BM_ImportEnglishText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportGpl3)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportPdfManual)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PdfText100Pages)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportTmx)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportTmx)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
