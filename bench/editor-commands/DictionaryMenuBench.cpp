// Filling the document's user-dictionary popups, as each opening of the menu does: the
// dictionary list read from the preferences, the word at the selection found and one item
// per dictionary inserted, on a 10,000-sentence document whose selection is a word of its
// last sentence, with 5 and with 99 user dictionaries (the whole command range).
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"

#include "client/engine/test/TestEngineObjects.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/test/TestPreferences.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <QMenu>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using client::testing::TestEngineServices;
using client::testing::TestPreferences;

// Every feature the popups ask about is offered.
class AllFeatures final : public client::IFeaturesSupportedHelperCache {
public:
    bool IsFeatureSupported(std::u16string_view) override { return true; }
};

// Stands in for an open document: the engine and the preferences come from test objects held in
// this process, so the time measured has no engine program in it.
class MenuDocument final : public editor::TranslatorAssistantDoc {
public:
    com::ComPtr<IDispatch> GetEngine() override
    {
        // The object is converted to IDispatch by way of one named interface, which settles which
        // of its dispatch bases the pointer refers to.
        return com::ComPtr<IDispatch>(static_cast<IFinePOSInfo*>(services.Get()));
    }
    com::ComPtr<IDispatch> GetPreferences() override { return client::testing::AsDispatch(preferences); }

    com::ComPtr<TestEngineServices> services = TestEngineServices::Create();
    com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
};

void BM_FillUserDictionaryMenu(benchmark::State& state)
{
    const auto dictionaries = static_cast<std::size_t>(state.range(0));
    TestRegistry registry;
    // Paired with the CoUninitialize after the inner block. The block makes the document, and with
    // it its COM pointers, go away while COM is still initialized on this thread.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
        ui::Application app;
        ui::MdiFrame main;
        app.SetMainWindow(&main);
        MenuDocument document;
        document.featuresCache = std::make_unique<AllFeatures>();
        for (std::size_t i = 0; i < 10000; ++i) {
            const std::string text = "Sentence number " + std::to_string(i) + " holds a word.";
            document.database.AppendSentence({std::u16string(text.begin(), text.end()), u"", {}, {}});
        }
        std::vector<std::u16string> names;
        for (std::size_t i = 0; i < dictionaries; ++i) {
            // An ampersand marks a shortcut letter in Qt menu text, so these names carry a
            // character that matters in an item's label. Copying char by char into UTF-16 works
            // because the text is plain ASCII.
            const std::string name = "Dictionary & Co " + std::to_string(i) + ".user";
            names.emplace_back(name.begin(), name.end());
        }
        // Written through the same preferences object that GetPreferences hands to the document,
        // and before the loop, so that the fills find the list in place.
        client::ITranslationPreferences2Helper(document.GetPreferences().Get()).SetDictionaries(names);
        auto* child = new ui::MdiChildFrame();
        main.AddChild(*child);
        auto* view = new editor::testing::ScriptedView(child);
        document.AddView(*view);
        main.MDIActivate(*child);
        // Characters 0 to 8 cover the eight letters of "Sentence", and the last number selects one
        // sentence.
        view->selection = {editor::eSelectionSource, 9999, 0, 8, 1};
        QMenu menu;
        for (auto _ : state) {
            document.FillUserDictionaryMenu(menu, 30301, true);
            benchmark::DoNotOptimize(menu.actions().size());
        }
        // The same menu is filled in all iterations, so this also shows that a refill replaces the
        // earlier items: after 1,000 fills with 5 dictionaries there must still be 5 actions, not
        // 5,000.
        if (static_cast<std::size_t>(menu.actions().size()) != dictionaries)
            state.SkipWithError("the popup does not hold one item per dictionary");
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dictionaries));
        // The view belongs to a frame that outlives the document, so the two are parted while both
        // exist. The application outlives the main frame as well and must not keep a pointer to
        // it.
        document.RemoveView(*view);
        app.SetMainWindow(nullptr);
    }
    CoUninitialize();
}
BENCHMARK(BM_FillUserDictionaryMenu)->Arg(5)->Arg(99)->Unit(benchmark::kMicrosecond);

} // namespace
