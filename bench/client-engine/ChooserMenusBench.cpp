// The cost of building the choosers' menus as a button does when it is pressed: the pair menu
// (flat for 4 pairs, grouped for 20 and 90) and the style menu (10 and 101 stored styles),
// each from a fresh owner refresh: the locator asked for its pairs (served in this process, so
// that the figure is the menu's own work, not a locator program's start), the styles read
// from the registry, the items with their pictures made. Offscreen, in a registry of the
// benchmark's own.
#include "client/engine/widgets/EngineChooserMenu.h"
#include "client/engine/widgets/OptionChooserButton.h"

#include "client/engine/test/TestLocator.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/com/Activation.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using client::testing::TestEngine;

const char* const kLanguages[] = {"Chinese", "English", "French",     "German",  "Italian",
                                  "Japanese", "Korean", "Portuguese", "Russian", "Spanish"};

// The first `count` ordered pairs of the ten languages.
std::vector<TestEngine> Engines(int count)
{
    std::vector<TestEngine> engines;
    for (const char* source : kLanguages) {
        for (const char* target : kLanguages) {
            if (std::string_view(source) != target && static_cast<int>(engines.size()) < count) {
                const std::string pair = std::string(source) + " to " + target;
                const std::u16string wide(pair.begin(), pair.end());
                engines.push_back({u"Engine " + wide, u"1", wide});
            }
        }
    }
    return engines;
}

class Owner : public client::OptionChooser_::Owner {
public:
    std::string GetCurrentLanguagePair() override { return "English to Japanese"; }
    void SetCurrentLanguagePair(const std::string&) override {}
    com::ComPtr<IDispatch> GetOptionPreferences(const std::string&, const client::TranslationEngineSpecificationRef&) override
    {
        return {};
    }
    void StoreOptionPreferences(const std::string&, const client::TranslationEngineSpecificationRef&, IDispatch*) override {}
    bool EditOptionPreferences(const std::string&, const client::TranslationEngineSpecificationRef&, IDispatch*,
                               QWidget*) override
    {
        return false;
    }
    std::string GetCurrentOptionName(const std::string&) override { return "Style 3"; }
    void SetCurrentOptionName(const std::string&, const std::string&) override {}
};

// The registry, the object layer and the in-process locator for one benchmark.
class Surroundings {
public:
    explicit Surroundings(std::vector<TestEngine> engines)
    {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        state_.engines = std::move(engines);
        server_ = std::make_unique<client::testing::TestLocatorServer>(state_);
    }
    ~Surroundings()
    {
        server_.reset();
        CoUninitialize();
    }

    void WriteStyles(int count)
    {
        client::XQPrefsFile_TranslationEnginePrefs prefs;
        HKEY key = nullptr;
        RegCreateKeyExA(prefs.OpenKey(), "Engine English to Japanese 1", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr);
        const BYTE image[64] = {};
        for (int index = 0; index < count; ++index) {
            RegSetValueExA(key, ("Style " + std::to_string(index)).c_str(), 0, REG_BINARY, image, sizeof image);
        }
        RegCloseKey(key);
    }

private:
    TemporaryRegistry registry_;
    client::testing::TestLocatorState state_;
    std::unique_ptr<client::testing::TestLocatorServer> server_;
};

void BM_BuildPairMenu(benchmark::State& state)
{
    const int pairs = static_cast<int>(state.range(0));
    Surroundings surroundings(Engines(pairs));
    Owner owner;
    for (auto _ : state) {
        std::unique_ptr<QMenu> menu;
        if (pairs < 5) {
            auto flat = std::make_unique<client::EngineChooserMenu>(nullptr);
            flat->SetOwner(&owner, false);
            menu = std::move(flat);
        } else {
            auto grouped = std::make_unique<client::EngineChooserMenuClass>(nullptr);
            grouped->SetOwner(&owner, false);
            menu = std::move(grouped);
        }
        benchmark::DoNotOptimize(menu->actions().size());
    }
}
BENCHMARK(BM_BuildPairMenu)->Arg(4)->Arg(20)->Arg(90)->Unit(benchmark::kMillisecond);

void BM_BuildStyleMenu(benchmark::State& state)
{
    Surroundings surroundings({{u"Engine English to Japanese", u"1", u"English to Japanese"}});
    surroundings.WriteStyles(static_cast<int>(state.range(0)));
    Owner owner;
    for (auto _ : state) {
        client::OptionChooserButton_SupportEngineOptions::MyOptionChooserMenu menu(nullptr);
        menu.SetOwner(&owner, false);
        benchmark::DoNotOptimize(menu.actions().size());
    }
}
BENCHMARK(BM_BuildStyleMenu)->Arg(10)->Arg(101)->Unit(benchmark::kMillisecond);

} // namespace
