// What the look-up, dictionary and options tests share: a document of the test locator's
// engine (its part-of-speech and dictionary browsing services scripted, its feature answers
// the test's own) shown by a scripted view in the active child frame of a main frame that
// lists the look-up components the test gives, with the engine's dictionary browser,
// translation-memory browser, user-dictionary editor and options editor served in this
// process under ProgIDs of their own; alerts are captured.
#pragma once

#include "editor/document/MainFrameBase.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"

#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/test/AlertCapture.h"
// Qt's "slots" keyword would take the test entry's field of that name.
#pragma push_macro("slots")
#undef slots
#include "common/services/test/TestDictionaryObjects.h"
#pragma pop_macro("slots")
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace editor::testing {

class LookupFrame final : public ui::MdiFrame, public MainFrameBase {
public:
    const std::vector<client::CModuleInfo>& LookupDictionaryModules() const override { return modules; }
    bool HasDictionaryBrowser() const override { return true; }
    bool HasElectronicDictionaryViewer() const override { return false; }
    bool HasTradosToolbar() const override { return false; }
    void RepaintOptionChooser() override {}
    void AttachStatusBarToActiveDocument() override {}
    void DetachStatusBarFromDocument() override {}
    void BringToForeground() override {}

    std::vector<client::CModuleInfo> modules;
};

// The engine's answers to named features: the names listed are offered, the names in
// `failing` fail to be asked.
class ScriptedFeatures final : public client::IFeaturesSupportedHelperCache {
public:
    bool IsFeatureSupported(std::u16string_view name) override;
    std::set<std::u16string, std::less<>> offered;
    std::set<std::u16string, std::less<>> failing;
};

class DictionaryCommandsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The document's user dictionaries and translation memories, in its preferences and
    // its lists.
    void SetDictionaries(const std::vector<std::u16string>& names);
    void Select(const SentenceSelection& selection) { view->selection = selection; }
    // Two sentences: "The cat sat." / "猫がそこに座った。" with "cat" and "sat" aligned (from
    // "mine.user" and "tech.tech"), then " Two words." without a translation.
    void AddWordSentences();
    // The one browser made so far.
    client::testing::TestDictionaryBrowser& Browser();
    // Runs the GUI thread's events until the browser's window wait is over.
    void FinishBrowserWait();

    TestRegistry registry;
    client::testing::AlertCapture alerts;
    client::testing::TestLocatorState state;
    std::optional<client::testing::TestLocatorServer> server;
    com::ComPtr<client::testing::TestTranslationEngine> engine = client::testing::TestTranslationEngine::Create();
    com::ComPtr<client::testing::TestEngineServices> services = client::testing::TestEngineServices::Create();
    com::ComPtr<client::testing::TestTarget> browsing = client::testing::TestTarget::Create(nullptr);
    std::vector<com::ComPtr<client::testing::TestDictionaryBrowser>> browsers;
    std::vector<com::ComPtr<client::testing::TestTMABrowser>> memoryBrowsers;
    std::vector<com::ComPtr<client::testing::TestUserDictionaryEditor>> dictionaryEditors;
    com::ComPtr<client::testing::TestOptionsEditor> optionsEditor = client::testing::TestOptionsEditor::Create();
    std::vector<std::unique_ptr<client::testing::ServedClass>> served;
    ui::Application app;
    LookupFrame main;
    ScriptedView* view = nullptr;
    std::optional<TranslatorAssistantDoc> document;
    ScriptedFeatures* features = nullptr;
};

} // namespace editor::testing
