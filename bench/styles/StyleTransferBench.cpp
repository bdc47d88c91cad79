// Exporting a style that names a 50 MB user dictionary, importing it again with one clash
// answered by a new name, and parsing a list file of 10,000 lines, over a scripted engine in
// temporary folders.
#include "styles/StyleExporter.h"
#include "styles/StyleImporter.h"
#include "styles/V3ListFile.h"

#include "client/engine/StyleTemplateFile.h"
#include "client/engine/test/TestEngineObjects.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/test/TestPreferences.h"
#include "platform/base/test/TempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using client::testing::TestDictionaryInformation;
using client::testing::TestPreferences;
using client::testing::TestTranslationEngine;

// The shift gives 50 × 1,048,576 = 52,428,800 bytes. It is done in 32-bit unsigned arithmetic
// before the value is widened, so a factor of 4096 or more in place of 50 would wrap.
constexpr std::uintmax_t kDictionaryBytes = 50u << 20;

// An installation holding a 50 MB user dictionary and a style that names it.
struct Installation {
    Installation()
    {
        // The folder has to exist first: an ofstream creates a file but not its parent folder, and
        // the write below reports no error if it cannot open.
        std::filesystem::create_directories(root / "user");
        information->folders = {{2, (root / "user/").u16string()}};
        engine->dictionaryInformation = information;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a benchmark can copy it.
        std::ofstream(root / "user/Big.user", std::ios::binary) << std::string(kDictionaryBytes, 'w');
        // The style names its dictionary by bare file name. Big.user is found through the folder
        // registered above for kind 2, so the two have to agree.
        preferences->offersStorage = true;
        preferences->values = {{u"Dictionary_0", u"Big.user"}, {u"Style UI Name", u"Legal"},
                               {u"Style Save Time", u"1112324096"}};
    }

    // Declared first and therefore destroyed last, after the engine objects whose folder list
    // points into it.
    TempFolder root;
    com::ComPtr<TestDictionaryInformation> information = TestDictionaryInformation::Create();
    com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
    com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
};

// Answers the exporter's questions without a user, so that a run never stops at a dialog, while
// the files are really copied.
class ExportOwner : public styles::StyleExporter::Owner {
public:
    // Gives the folder away and leaves an empty path behind, so one assignment serves one browse.
    // The loops below set the folder again in each round for this reason.
    std::filesystem::path BrowseForFolder(const std::u16string&) override { return std::exchange(folder, {}); }
    // The target folder is shared by all rounds, so from the second one on it can already hold the
    // files of the round before.
    bool AskOverwrite(const std::u16string&) override { return true; }
    void ShowSaveError(const std::u16string&) override { failed = true; }
    styles::CopyOutcome CopyFiles(const std::vector<styles::FileCopy>& copies) override
    {
        return styles::CopyFiles(copies, {});
    }
    com::ComPtr<IDispatch> EngineOfPair(const std::string&) override { return {}; }
    std::filesystem::path folder;
    // Set by a failed save and not cleared again; an owner that has seen one failure keeps
    // reporting it.
    bool failed = false;
};

void BM_ExportAStyleNamingA50MBDictionary(benchmark::State& state)
{
    Installation installation;
    TempFolder target;
    // Holds a reference for the whole benchmark, because the exporter made in each round is handed
    // the bare pointer.
    const com::ComPtr<IDispatch> exported = client::testing::AsDispatch(installation.preferences);
    ExportOwner owner;
    for (auto _ : state) {
        owner.folder = target.Path();
        styles::StyleExporter exporter(owner, installation.engine.Get(), "English to Japanese", "Legal", exported.Get(), 0);
        // A failure can show in two ways, as the result of Export or as a call of ShowSaveError,
        // so both are looked at.
        if (!exporter.Export() || owner.failed)
            state.SkipWithError("the export failed");
    }
    // Counts the dictionary alone; the style file written beside it is left out. Ten rounds make
    // 524,288,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDictionaryBytes));
}
// Wall-clock time is the measure here, since a large copy may spend much of its time waiting for
// the disk, which processor time would not show.
BENCHMARK(BM_ExportAStyleNamingA50MBDictionary)->Unit(benchmark::kMillisecond)->UseRealTime();

class ImportOwner : public styles::StyleImporter::Owner {
public:
    std::filesystem::path BrowseForFolder(const std::u16string&) override { return std::exchange(folder, {}); }
    void ShowInformation(const std::u16string&) override {}
    // Answers a clash by declining to overwrite and giving a new name. Big.user therefore stays as
    // it is and the copy arrives as Imported.user, the file the benchmark deletes after each
    // round. The name passes through the importer's own check first, which makes that check part
    // of the measured time.
    std::optional<styles::OverwriteChoice> AskOverwriteOrNew(styles::StyleImporter& importer, DWORD kind,
                                                             const std::u16string&) override
    {
        std::u16string message;
        importer.ValidateNewName(kind, u"Imported", message);
        return styles::OverwriteChoice{false, u"Imported"};
    }
    styles::CopyOutcome CopyFiles(const std::vector<styles::FileCopy>& copies) override
    {
        return styles::CopyFiles(copies, {});
    }
    std::filesystem::path folder;
};

// The style is exported once, outside the timing, and then imported into the very installation it
// came from. Big.user is still there, and that is what causes the clash in each round.
void BM_ImportItWithOneClashAnswered(benchmark::State& state)
{
    Installation installation;
    TempFolder exportedFolder;
    ExportOwner exportOwner;
    exportOwner.folder = exportedFolder.Path();
    const com::ComPtr<IDispatch> exported = client::testing::AsDispatch(installation.preferences);
    styles::StyleExporter(exportOwner, installation.engine.Get(), "English to Japanese", "Legal", exported.Get(), 0)
        .Export();
    const com::ComPtr<TestPreferences> defaults = TestPreferences::Create();
    defaults->offersStorage = true;
    const com::ComPtr<IDispatch> base = client::testing::AsDispatch(defaults);
    ImportOwner owner;
    for (auto _ : state) {
        owner.folder = exportedFolder.Path();
        styles::StyleImporter importer(owner, installation.engine.Get(), "English to Japanese", 0);
        std::filesystem::path styleFile;
        std::filesystem::path folder;
        styles::FolderFiles files;
        // SelectImportFolder fills styleFile, folder and files, so the style may be loaded only
        // after it has succeeded. Otherwise loaded stays null, and the test below stops before
        // CopyStyleFiles is given a null pointer.
        const com::ComPtr<IDispatch> loaded = importer.SelectImportFolder(styleFile, folder, files)
                                                  ? client::LoadStylePreferencesFromFile(styleFile, base.Get(), false)
                                                  : com::ComPtr<IDispatch>();
        if (!loaded || !importer.CopyStyleFiles(loaded.Get(), folder, files))
            state.SkipWithError("the import failed");
        // Removing the copy puts the installation back as it was, outside the measured time.
        // Without it the next round would find the name Imported taken as well.
        state.PauseTiming();
        std::filesystem::remove(installation.root / "user/Imported.user");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDictionaryBytes));
}
BENCHMARK(BM_ImportItWithOneClashAnswered)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseAListFileOf10000Lines(benchmark::State& state)
{
    std::u16string text = u"; technical dictionaries\r\n";
    for (int line = 0; line < 10000; ++line) {
        const std::string number = std::to_string(line);
        const std::u16string digits(number.begin(), number.end());
        text += u"file:///tech/Old" + digits + u".dic\tfile:///tech/New" + digits + u".dic\r\n";
    }
    for (auto _ : state) {
        const std::vector<styles::ListFileLine> lines = styles::ParseListFile(text);
        // The text has 10,001 lines; the first, starting with a semicolon, is a remark and must
        // not be among the results.
        if (lines.size() != 10000)
            state.SkipWithError("lines were lost");
        // Building the map belongs to the measured work, and using its size keeps the compiler
        // from dropping it.
        benchmark::DoNotOptimize(styles::TechDictMapOf(lines).size());
    }
}
BENCHMARK(BM_ParseAListFileOf10000Lines)->Unit(benchmark::kMillisecond);

} // namespace
