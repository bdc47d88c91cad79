// Opening a previous version's workspace of 10,000 sentences as a new document, each
// sentence with a Japanese translation, a dictionary source and a part-of-speech setting,
// over the Engine client's test engine and locator.
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/WorkspaceFiles.h"

#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "platform/com/Activation.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/ui/MessageBox.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// A workspace is built in memory and written to a temporary file once, then each round imports
// that file into a fresh document. The engine and its locator server live in an inner block that
// closes before CoUninitialize, and the registry outlasts them both. The file stays until its size
// has been reported.
constexpr std::size_t kSentences = 10000;

editor::testing::Workspace LargeWorkspace()
{
    using namespace editor::testing;
    Workspace workspace;
    workspace.options = {{{3, 22}, {102, 50}}};
    workspace.dictionaries = {{{3, 2, 5, std::nullopt, std::nullopt}, {1, 2, 7, "mine.user", std::nullopt}}};
    // The sentence list is optional in a workspace, so it has to be created before the loop can
    // add to it.
    workspace.sentences.emplace();
    for (std::size_t i = 0; i < kSentences; ++i) {
        // "The sentence number N is here." and a translation of Shift-JIS characters.
        WorkspaceSentence sentence = TextSentence("The sentence number " + std::to_string(i) + " is here. ",
                                                  "\x95\xb6\x82\xcd\x82\xb1\x82\xb1\x82\xc9\x82\xa0\x82\xe9\x81\x42",
                                                  static_cast<std::uint32_t>(i % 8));
        // The leading 4 and 8 match the offset and length of "sentence" in the source text. The
        // fifth value is 5 for even sentences and 7 for odd ones, the same numbers that the two
        // dictionary records above carry, so both turn up throughout the file.
        sentence.dictSources = {DictSourceWords({4, 8, 0, 2, static_cast<std::uint16_t>(i % 2 ? 7 : 5), 1, 8, 1, 0})};
        // The list and its flag are separate members, so they are set together, as with the
        // part-of-speech settings below.
        sentence.hasDictSources = true;
        sentence.posSettings = {{1, 4, 12}};
        sentence.hasPOSSettings = true;
        workspace.sentences->push_back(std::move(sentence));
    }
    return workspace;
}

void BM_ImportPreviousWorkspace(benchmark::State& state)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("workspace-import-bench-" + std::to_string(::getpid()) + ".xqw");
    // Written before the loop, so making the 10,000 sentences and the file is not measured.
    editor::testing::WriteWorkspace(path, LargeWorkspace());
    const TemporaryRegistry registry;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Any message box the import raises is answered with OK, so the run never waits for a person.
    ui::SetMessageBoxHook([](const ui::MessageBoxRequest&) { return ui::IDOK; });
    {
        auto engine = client::testing::TestTranslationEngine::Create();
        engine->defaults = {{u"Dictionary_0", u"main.sys"}};
        client::testing::TestLocatorState locator;
        locator.engines = {{u"Quillmark E to J Translation Engine", u"1", u"English to Japanese",
                            client::testing::Starts(engine)}};
        const client::testing::TestLocatorServer server(locator);
        engine->specification = client::testing::MakeTestSpecification(locator.engines[0]);
        for (auto _ : state) {
            editor::TranslatorAssistantDoc document;
            document.ImportPreviousWorkspace(path);
            // The sentence count is the test of success here: one sentence too few or too many
            // ends the run with an error.
            if (document.database.GetSentenceCount() != kSentences) {
                state.SkipWithError("sentences lost");
                break;
            }
        }
    }
    ui::SetMessageBoxHook({});
    CoUninitialize();
    // The size has to be read before the file is removed on the next line.
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    std::filesystem::remove(path);
    state.counters["sentences_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kSentences), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ImportPreviousWorkspace)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
