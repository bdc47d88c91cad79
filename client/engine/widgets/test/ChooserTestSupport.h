// What the chooser tests share: an owner that records what the choosers ask and tell it, the
// surroundings the choosers reach (a registry of the test's own, the object layer, a locator
// served in this process, stored styles), a style manager served in this process, and the
// texts of a menu's items.
#pragma once

#include "client/engine/OptionChooser_.h"

#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/NemboAppletInterfaces.h"
#include "platform/desktop/WindowActivation.h"
#include "platform/registry/test/TestRegistry.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace client::testing {

class FakeOwner : public OptionChooser_::Owner {
public:
    std::string GetCurrentLanguagePair() override;
    void SetCurrentLanguagePair(const std::string& pair) override;
    int GetLanguagePairState(std::string sourceLanguage, std::string targetLanguage) override;
    com::ComPtr<IDispatch> GetOptionPreferences(const std::string& name, const TranslationEngineSpecificationRef& spec) override;
    void StoreOptionPreferences(const std::string& name, const TranslationEngineSpecificationRef& spec,
                                IDispatch* preferences) override;
    bool EditOptionPreferences(const std::string& name, const TranslationEngineSpecificationRef& spec,
                               IDispatch* preferences, QWidget* parent) override;
    std::string GetCurrentOptionName(const std::string& pair) override;
    void SetCurrentOptionName(const std::string& pair, const std::string& name) override;

    std::string pair = "English to Japanese";
    std::map<std::string, std::string> optionNames;  // by pair; missing: the default style
    std::map<std::string, int> pairStates;           // by "source target"; missing: 2
    bool failPair = false;                           // the current pair throws E_FAIL
    bool failOptionName = false;                     // the current style throws E_FAIL
    bool acceptEdit = true;
    std::vector<std::string> calls;                  // "name(arguments)" of each call that changes or stores
};

// Stores the styles (a few bytes each) under the engine's full name ("name version") in the
// shared translation-engine preferences; the empty name is the default style.
void WriteStoredStyles(const std::string& engineFullName, const std::vector<std::string>& names);

// A registry, the object layer and a locator that offers the engines given.
class ChooserSurroundings {
public:
    explicit ChooserSurroundings(std::vector<TestEngine> engines);
    ~ChooserSurroundings();
    ChooserSurroundings(const ChooserSurroundings&) = delete;
    ChooserSurroundings& operator=(const ChooserSurroundings&) = delete;

    // Pairs "Source to Target" for every ordered pair of the languages.
    static std::vector<TestEngine> EnginesForPairs(const std::vector<std::string>& pairs);

    TestRegistry registry;
    TestLocatorState locator;

private:
    std::unique_ptr<TestLocatorServer> server_;
};

// Tests on the pair "English to Japanese" whose engine ("Engine English to Japanese 1") has
// the given styles stored, with an owner on that pair.
class StyledEngineTest : public ::testing::Test {
protected:
    explicit StyledEngineTest(const std::vector<std::string>& styles)
    {
        WriteStoredStyles("Engine English to Japanese 1", styles);
    }

    ChooserSurroundings surroundings{ChooserSurroundings::EnginesForPairs({"English to Japanese"})};
    FakeOwner owner;
};

// A style manager served in this process under "StyleProfileManager.Application".
class TestStyleManager {
public:
    struct Command {
        LONG code;
        std::u16string style;
        std::u16string pair;
    };

    explicit TestStyleManager(LONG window);
    ~TestStyleManager();
    TestStyleManager(const TestStyleManager&) = delete;
    TestStyleManager& operator=(const TestStyleManager&) = delete;

    std::vector<Command> commands;
    LONG window;
    HRESULT commandAnswer = S_OK;
    desktop::RecordingWindowActivationBackend desktop;

private:
    ServedClass served_;
    desktop::WindowActivationBackend* previousDesktop_;
};

// Once a menu opens, picks its item of that command with the keyboard (or closes the menu
// when it has none).
void PickWhenOpen(unsigned id);

// The text of each item (separators as "-"), sub-menus by their own text.
QStringList MenuTexts(const QMenu& menu);

} // namespace client::testing
