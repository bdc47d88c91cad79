// An engine locator for tests, served in this process under "EngineLocator.Locator": it
// knows the engines the test lists (name, major version, pair) and answers the look-ups the
// engine choice makes. A list answer can be replaced by any VARIANT the test builds.
#pragma once

#include "ServedClass.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "platform/com/ComObject.h"

#include <functional>
#include <string>
#include <vector>

namespace client::testing {

struct TestEngine {
    TestEngine(std::u16string name, std::u16string version, std::u16string pair,
               std::function<HRESULT(IDispatch**)> startEngine = {})
        : name(std::move(name)), version(std::move(version)), pair(std::move(pair)), startEngine(std::move(startEngine))
    {
    }

    std::u16string name;
    std::u16string version;
    std::u16string pair;
    // What the description's GetRemoteTranslationEngine answers (E_NOTIMPL when unset).
    std::function<HRESULT(IDispatch**)> startEngine;
    std::u16string preferencesEditorProgID;
    std::u16string dictionaryBrowserProgID;
    std::u16string userDictionaryEditorProgID;
    std::u16string tmaEditorProgID;
    std::u16string fuzzyMatchEditorProgID;
};

struct TestLocatorState {
    std::vector<TestEngine> engines;
    // Fills the answer of get_AllLanguagePairs instead of the engines' pairs when set.
    std::function<void(VARIANT*)> pairsAnswer;
    std::vector<LONG> wildCardFlags; // of every call that takes one
    int created = 0;
};

// Registers the locator's ProgID and class object for the life of the object. Needs COM
// and a registry of the test's own.
class TestLocatorServer {
public:
    explicit TestLocatorServer(TestLocatorState& state);

private:
    ServedClass served_;
};

// A description object with the engine's name, version and pair.
com::ComPtr<IDispatch> MakeTestSpecification(const TestEngine& engine);

} // namespace client::testing
