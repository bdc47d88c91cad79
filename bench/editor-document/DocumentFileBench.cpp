// The translation document's compound file: a document of 10 MB of text (5 million UTF-16
// units, half source, half translation) in 50,000 sentences with a dictionary source on
// every source word, saved over its file, and the file opened in a new document. The
// engine is the Engine client's test engine behind its test locator, in a registry of the
// benchmark's own, so the figures are the document's and the storage layer's alone (whose
// raw 10 MB figures are in storage_bench).
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "platform/com/Activation.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/ui/MessageBox.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

constexpr std::size_t kSentences = 50000;
constexpr std::size_t kWordsPerSentence = 10;
constexpr std::size_t kWordLength = 4; // and a blank after each

std::u16string SentenceText(std::size_t i, char16_t first)
{
    std::u16string text;
    for (std::size_t w = 0; w < kWordsPerSentence; ++w) {
        for (std::size_t c = 0; c < kWordLength; ++c)
            text += static_cast<char16_t>(first + (i + w * 3 + c) % 26);
        text += u' ';
    }
    return text;
}

// Fills the document: each sentence's words with a dictionary source from a source word to
// the translation word at the same place.
void FillLargeDocument(editor::TranslatorAssistantDoc& document)
{
    for (std::size_t i = 0; i < kSentences; ++i) {
        std::vector<client::DictSourceEntry> entries;
        for (std::uint32_t w = 0; w < kWordsPerSentence; ++w) {
            const std::uint32_t start = w * (kWordLength + 1);
            entries.emplace_back(client::TextRange{start, kWordLength}, client::TextRange{start, kWordLength}, 1, 4, 2, 3);
        }
        document.database.AppendSentence({SentenceText(i, u'a'), SentenceText(i, u'A'), entries, {}});
    }
}

std::filesystem::path BenchFile()
{
    return std::filesystem::temp_directory_path() / ("document-file-bench-" + std::to_string(::getpid()) + ".tad");
}

// Runs the body with a large document saved at BenchFile, the test engine in place.
template <class Body>
void WithLargeDocument(benchmark::State& state, Body body)
{
    const TemporaryRegistry registry;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ui::SetMessageBoxHook([](const ui::MessageBoxRequest&) { return ui::IDOK; });
    {
        auto engine = client::testing::TestTranslationEngine::Create();
        client::testing::TestLocatorState locator;
        locator.engines = {{u"Quillmark E to J Translation Engine", u"1", u"English to Japanese",
                            client::testing::Starts(engine)}};
        const client::testing::TestLocatorServer server(locator);
        engine->specification = client::testing::MakeTestSpecification(locator.engines[0]);
        editor::TranslatorAssistantDoc document;
        if (!document.OnNewDocument()) {
            state.SkipWithError("no new document");
        } else {
            FillLargeDocument(document);
            if (!document.OnSaveDocument(BenchFile()))
                state.SkipWithError("the document was not saved");
            else
                body(document);
        }
    }
    std::filesystem::remove(BenchFile());
    ui::SetMessageBoxHook({});
    CoUninitialize();
}

void BM_SaveLargeDocument(benchmark::State& state)
{
    WithLargeDocument(state, [&](editor::TranslatorAssistantDoc& document) {
        for (auto _ : state) {
            if (!document.OnSaveDocument(BenchFile())) {
                state.SkipWithError("the document was not saved");
                break;
            }
        }
        state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(BenchFile())) / (1024.0 * 1024.0);
    });
}

void BM_ReopenLargeDocument(benchmark::State& state)
{
    WithLargeDocument(state, [&](editor::TranslatorAssistantDoc&) {
        for (auto _ : state) {
            editor::TranslatorAssistantDoc reopened;
            if (!reopened.OnOpenDocument(BenchFile()) || reopened.database.GetSentenceCount() != kSentences) {
                state.SkipWithError("the document did not reopen whole");
                break;
            }
        }
    });
}

BENCHMARK(BM_SaveLargeDocument)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReopenLargeDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
