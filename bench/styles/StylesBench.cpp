/*
 * Times the style manager's main operations: opening the user data dialog, rewriting styles after
 * a rename, reading styles from the registry and starting the program. The first three share one
 * setting, an engine with 200 named files and a map of 20 styles, built in memory before timing
 * begins. StyleFileUsers works on that map by reference, and the dialog reaches it through its
 * owner, so map, users and owner must outlive each dialog. The start benchmark uses none of this:
 * it runs a separate process and questions it until its window is up.
 */
#include "styles/StyleFileUsers.h"
#include "styles/StyleReading.h"
#include "styles/UserDataKinds.h"
#include "styles/XQUserDataDialog.h"

#include "client/engine/TranslationStyleStore.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/framework/AppBase.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/ui/SingleInstance.h"
#include "platform/registry/test/TestRegistry.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

using client::testing::TestDictionaryInformation;
using client::testing::TestPreferences;
using client::testing::TestTranslationEngine;

// Decimal digits are ASCII, so copying them char by char into UTF-16 is correct. Numbered(u"File",
// 12) gives File12.
std::u16string Numbered(std::u16string_view stem, int number)
{
    const std::string digits = std::to_string(number);
    return std::u16string(stem) + std::u16string(digits.begin(), digits.end());
}

// 200 files of the six kinds a style names, and 20 styles that each list ten of the user
// dictionaries.
struct Surroundings {
    Surroundings()
    {
        const DWORD kinds[] = {2, 4, 8, 16, 32, 128};
        for (int index = 0; index < 200; ++index) {
            // Kinds are dealt out in turn, so 200 files make 34 each for kinds 2 and 4 (kind 2
            // takes indexes 0, 6, ... 198) and 33 for each of the other four.
            const DWORD kind = kinds[index % 6];
            information->files[kind].push_back(TestDictionaryInformation::EngineName(kind, Numbered(u"File", index)));
        }
        engine->dictionaryInformation = information;
        for (int style = 0; style < 20; ++style) {
            const com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
            // Neighbouring styles overlap: style 0 takes dictionaries 0 to 9, style 1 takes 1 to
            // 10, and style 19 ends at 28. The modulus is the number of kind 2 files and keeps the
            // index in range if the counts here grow.
            for (int entry = 0; entry < 10; ++entry)
                preferences->values[Numbered(u"Dictionary_", entry)] = information->files[2][(style + entry) % 34];
            preferences->values[u"Dictionary_10"] = u"";
            // The first style has the empty name; the rest are Style1 to Style19. The names must
            // differ, because emplace ignores a key it already holds.
            const std::string name = style == 0 ? std::string() : "Style" + std::to_string(style);
            styles.emplace(name, styles::StyleEntry{name, client::testing::AsDispatch(preferences)});
        }
    }

    // Converts by way of ITranslationEngine3, so callers get the IDispatch of that interface. The
    // pointer is borrowed; engine keeps the ownership.
    IDispatch* Engine() const { return static_cast<ITranslationEngine3*>(engine.Get()); }

    com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
    com::ComPtr<TestDictionaryInformation> information = TestDictionaryInformation::Create();
    styles::StyleMap styles;
};

// Passes the dialog's question on to StyleFileUsers, so the search through the styles is part of
// what the dialog benchmark measures.
class Owner : public styles::XQUserDataDialog::Owner {
public:
    explicit Owner(styles::StyleFileUsers& users) : users_(users) {}
    std::vector<std::u16string> GetStylesUsingFile(DWORD kind, const std::u16string& file) override
    {
        return users_.GetStylesUsingFile(kind, file);
    }

private:
    styles::StyleFileUsers& users_;
};

void BM_OpenUserDataDialogOver200Files(benchmark::State& state)
{
    client::testing::LanguageScope english(0);
    Surroundings around;
    styles::StyleFileUsers users(around.styles, "English to Japanese", 0, [](const std::string&, IDispatch*) {});
    Owner owner(users);
    for (auto _ : state) {
        // The mask 190 is 2 + 4 + 8 + 16 + 32 + 128, exactly the kinds that Surroundings fills, so
        // all 200 files qualify. The dialog is destroyed at the end of each round, and that is
        // timed too.
        styles::XQUserDataDialog dialog(nullptr, owner, around.Engine(), u"", 190, true, -1);
        dialog.Create();
        benchmark::DoNotOptimize(dialog.Files().Entries().size());
    }
}
BENCHMARK(BM_OpenUserDataDialogOver200Files)->Unit(benchmark::kMillisecond);

void BM_RewriteTwentyStylesAfterARename(benchmark::State& state)
{
    Surroundings around;
    int stored = 0;
    // The callback merely counts, so the time covers the rewriting in memory and no registry
    // write.
    styles::StyleFileUsers users(around.styles, "English to Japanese", 0,
                                 [&stored](const std::string&, IDispatch*) { ++stored; });
    // Dictionary 5 is listed by styles 0 to 5, so a rename concerns six of the twenty styles while
    // all of them have to be searched.
    const std::u16string first = around.information->files[2][5];
    const std::u16string second = u"Renamed.user";
    bool forth = true;
    for (auto _ : state) {
        // The two names change places from round to round. Each call thus finds the name the
        // previous one left in the styles, and nothing has to be restored between rounds.
        users.NoteFileRenamed(2, forth ? second : first, forth ? first : second);
        forth = !forth;
    }
    benchmark::DoNotOptimize(stored);
}
BENCHMARK(BM_RewriteTwentyStylesAfterARename)->Unit(benchmark::kMicrosecond);

void BM_ReadTwentyStylesFromTheRegistry(benchmark::State& state)
{
    // Has to exist before the styles are written below, so that writing and reading both use the
    // test registry.
    TestRegistry registry;
    Surroundings around;
    for (const auto& [name, entry] : around.styles)
        client::WriteTranslationStyle("Bench Engine", name, entry.preferences.Get());
    for (auto _ : state) {
        const styles::StyleMap read = styles::ReadStyles(around.Engine(), "Bench Engine");
        if (read.size() != 20)
            state.SkipWithError("the styles did not come back");
    }
}
BENCHMARK(BM_ReadTwentyStylesFromTheRegistry)->Unit(benchmark::kMillisecond);

// AskFirst finds the running program by this tag, so it must match the tag the program itself
// announces.
std::string ProgramTag()
{
    return std::to_string(client::AppBase::HashString("TranslationStyleManager", 0x7fffffff));
}

// From the program's start to its window shown, as the single-instance channel reports it;
// no locator runs, so the tree holds only its root.
void BM_StartToWindowShown(benchmark::State& state)
{
    TestRegistry registry;
    for (auto _ : state) {
        Peer program({});
        for (;;) {
            const std::optional<ui::WindowState> shown =
                ui::SingleInstance::AskFirst(ProgramTag(), ui::ActivationRequest::QueryState, 1000);
            // No answer means the program is not listening yet, and an answer without shown means
            // its window is not up; in both cases it is asked again.
            if (shown && shown->shown)
                break;
        }
        // Ending the process is not timed. Waiting for it matters: an old instance still alive
        // could answer the next round's question and make the start look instant.
        state.PauseTiming();
        program.Kill(SIGTERM);
        program.Wait();
        state.ResumeTiming();
    }
}
// The number of rounds is fixed, so the library does not repeat process starts to find one for
// itself.
BENCHMARK(BM_StartToWindowShown)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
