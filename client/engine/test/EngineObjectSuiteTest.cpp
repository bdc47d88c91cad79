/*
 * Checks how a TranslationEngineObjectSuite starts its engine, finds preferences for it and opens
 * the options editor, and what it holds after a failure. The fixture's description leads to a test
 * engine through a replaceable function, so a test can break one step of the start and mend it
 * again. Outcome turns whatever a call throws into text that the tables can compare, with "ok" for
 * a call that returns.
 */
#include "client/engine/TranslationEngineObjectSuite.h"

#include "EngineOutcomes.h"
#include "TestEngineObjects.h"
#include "TestLocator.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::AsDispatch;
using testing::MakeTestSpecification;
using testing::Outcome;
using testing::ServedClass;
using testing::TestEngine;
using testing::TestOptionsEditor;
using testing::TestPreferences;
using testing::TestTranslationEngine;

constexpr CLSID kEditorClass = {0x7C41A0D2, 0x1B35, 0x4E6C, {0x8A, 0x20, 0x33, 0x5E, 0x91, 0x0F, 0x6D, 0x42}};

class EngineObjectSuiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        engine = TestTranslationEngine::Create();
        // The call goes through the engineAnswer member instead of a copy of it, so replacing that
        // member also affects suites that were already built.
        description.startEngine = [this](IDispatch** started) { return engineAnswer(started); };
    }
    void TearDown() override { CoUninitialize(); }

    // The specification is made from the description at each call, so tests set the description's
    // fields before they ask for a suite.
    TranslationEngineObjectSuite Suite() const
    {
        return TranslationEngineObjectSuite(TranslationEngineSpecificationRef(MakeTestSpecification(description).Get()));
    }

    TestRegistry registry;
    com::ComPtr<TestTranslationEngine> engine;
    // The engine member is read when the start happens, so a test that puts a new engine there
    // gets that one started.
    std::function<HRESULT(IDispatch**)> engineAnswer = [this](IDispatch** started) {
        return com::ComPtr<IDispatch>(static_cast<ITranslationEngine3*>(engine.Get())).CopyTo(started);
    };
    TestEngine description{u"Alpha", u"1", u"English to Japanese"};
};

TEST_F(EngineObjectSuiteTest, TheEngineStartsWithItsPreferencesOrItsDefaults)
{
    struct Case {
        const char* what;
        bool currentPreferences;
        bool defaults;
        std::string outcome;
        int defaultsMade;
    };
    // The engine's current preferences come first, and defaults are made only when there are none,
    // hence the count of 0 in the first case. The last case counts 1 because the engine was asked
    // for defaults although it gave no object.
    const Case cases[] = {
        {"the engine's current preferences", true, true, "ok", 0},
        {"no current preferences: the defaults", false, true, "ok", 1},
        {"neither answer gives an object", false, false, "PreferencesCannotBeStarted", 1},
    };
    for (const Case& c : cases) {
        // A new engine for each case starts defaultsMade and handedOver from nothing.
        engine = TestTranslationEngine::Create();
        auto current = TestPreferences::Create();
        if (c.currentPreferences)
            engine->preferences = AsDispatch(current);
        engine->makesDefaults = c.defaults;
        TranslationEngineObjectSuite suite = Suite();
        EXPECT_EQ(Outcome([&] { EXPECT_EQ(suite.GetTranslationEngine().Get(), engine.Get()); }), c.outcome) << c.what;
        EXPECT_EQ(engine->defaultsMade, c.defaultsMade) << c.what;
        // A failed start must not leave a half-filled suite: the engine did start in this case,
        // yet the suite doesn't keep it.
        if (c.outcome != "ok") {
            EXPECT_FALSE(suite.engine) << c.what;
            EXPECT_FALSE(suite.preferences) << c.what;
            continue;
        }
        // The engine translates with exactly the preferences the suite holds, handed over once.
        ASSERT_EQ(engine->handedOver.size(), 1u) << c.what;
        EXPECT_EQ(engine->handedOver[0], suite.preferences.Get()) << c.what;
        if (c.currentPreferences) {
            EXPECT_EQ(suite.preferences.Get(), AsDispatch(current).Get()) << c.what;
        }
        suite.GetTranslationEngine();
        EXPECT_EQ(engine->handedOver.size(), 1u) << "a started suite hands nothing over again: " << c.what;
    }
}

TEST_F(EngineObjectSuiteTest, AFailedStartLeavesTheSuiteEmptyAndTheNextCallTriesAgain)
{
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::string outcome;
    };
    // The cases follow the order of the start: the description's call fails, it succeeds without
    // an object, no preferences are found, and the engine refuses those it is given. An HRESULT
    // from a failed call comes through unchanged, while a missing object has an error of its own.
    const Case cases[] = {
        {"the description cannot start an engine",
         [this] { engineAnswer = [](IDispatch**) { return E_FAIL; }; },
         testing::HexResult(E_FAIL)},
        {"the description gives no engine",
         [this] { engineAnswer = [](IDispatch**) { return S_OK; }; },
         "EngineCannotBeStarted"},
        {"neither preferences answer", [this] { engine->makesDefaults = false; }, "PreferencesCannotBeStarted"},
        {"the engine refuses the preferences", [this] { engine->putResult = E_ACCESSDENIED; },
         testing::HexResult(E_ACCESSDENIED)},
    };
    for (const Case& c : cases) {
        engine = TestTranslationEngine::Create();
        const auto working = engineAnswer;
        c.breakIt();
        TranslationEngineObjectSuite suite = Suite();
        EXPECT_EQ(Outcome([&] { suite.GetTranslationEngine(); }), c.outcome) << c.what;
        EXPECT_FALSE(suite.engine) << c.what;
        EXPECT_FALSE(suite.preferences) << c.what;
        // Everything a case may have broken is mended while the same suite lives on, so the second
        // call shows that the earlier failure wasn't remembered.
        engineAnswer = working;
        engine->makesDefaults = true;
        engine->putResult = S_OK;
        EXPECT_EQ(Outcome([&] { suite.GetTranslationEngine(); }), "ok") << "tried again: " << c.what;
        EXPECT_TRUE(suite.preferences) << c.what;
    }

    // Without a specification there is nothing to start from, which gives E_NOINTERFACE and not
    // the error for an engine that can't be started.
    TranslationEngineObjectSuite empty;
    EXPECT_EQ(Outcome([&] { empty.GetTranslationEngine(); }), testing::HexResult(E_NOINTERFACE));
    EXPECT_EQ(Outcome([&] { empty.EnsurePreferences(); }), testing::HexResult(E_NOINTERFACE));
    EXPECT_FALSE(empty.engine);
    EXPECT_TRUE(empty.specification.IsEmpty());
}

TEST_F(EngineObjectSuiteTest, PreferencesStartTheEngineAndCopiesShareTheObjects)
{
    TranslationEngineObjectSuite suite = Suite();
    // The engine hasn't been started yet; asking for the preferences starts it, since they come
    // from it.
    const com::ComPtr<IDispatch> preferences = suite.EnsurePreferences();
    EXPECT_TRUE(preferences);
    // The cast takes the same route as the one in engineAnswer, so both sides are the same
    // IDispatch pointer of the object.
    EXPECT_EQ(suite.engine.Get(), static_cast<IDispatch*>(static_cast<ITranslationEngine3*>(engine.Get())));
    const TranslationEngineObjectSuite copy = suite;
    // A copy holds the same objects, so a change to the preferences made through one suite is seen
    // through the other.
    EXPECT_EQ(copy.engine.Get(), suite.engine.Get());
    EXPECT_EQ(copy.preferences.Get(), preferences.Get());
}

TEST_F(EngineObjectSuiteTest, ASuiteFromObjectsAsksTheEngineForItsDescriptionOnlyWhenNoneIsGiven)
{
    const com::ComPtr<IDispatch> own = MakeTestSpecification({u"Own", u"3", u"Japanese to English"});
    const com::ComPtr<IDispatch> given = MakeTestSpecification({u"Given", u"1", u"English to Japanese"});
    engine->specification = own;
    auto preferences = TestPreferences::Create();
    IDispatch* engineObject = static_cast<ITranslationEngine3*>(engine.Get());

    // The arguments are engine, preferences and description. With no description given, the
    // engine's own one is taken.
    EXPECT_EQ(TranslationEngineObjectSuite(engineObject, nullptr, nullptr).specification.Dispatch(), own.Get());
    const TranslationEngineObjectSuite withGiven(engineObject, AsDispatch(preferences).Get(), given.Get());
    EXPECT_EQ(withGiven.specification.Dispatch(), given.Get());
    EXPECT_EQ(withGiven.preferences.Get(), AsDispatch(preferences).Get());
    // Unlike a start from a description, this constructor doesn't pass the preferences to the
    // engine.
    EXPECT_TRUE(engine->handedOver.empty()) << "the preferences are taken as they are";

    engine->specificationResult = E_FAIL;
    // An engine that can't describe itself leaves the specification empty and the constructor
    // doesn't throw, while GetEngineSpecification throws the same failure.
    EXPECT_TRUE(TranslationEngineObjectSuite(engineObject, nullptr, nullptr).specification.IsEmpty());
    EXPECT_TRUE(TranslationEngineObjectSuite(nullptr, nullptr, nullptr).specification.IsEmpty());
}

TEST_F(EngineObjectSuiteTest, TheOptionsEditorOpensOnceWithTheSuitesPreferences)
{
    auto editor = TestOptionsEditor::Create();
    bool makes = true;
    // The factory reads the makes flag by reference at each creation, so one registered class
    // serves both the working cases and the one where no object comes out.
    ServedClass served(u"Test.OptionsEditor", kEditorClass, [&]() -> com::ComPtr<IUnknown> {
        if (!makes)
            return {};
        return com::ComPtr<IUnknown>(static_cast<IPreferencesEditing*>(editor.Get()));
    });
    auto noEditing = TestPreferences::Create();
    // This class can be created, but its object lacks the editing interface, which separates that
    // failure from a failed creation.
    ServedClass plain(u"Test.NoEditing", {0x11, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}},
                      [&] { return com::ComPtr<IUnknown>(static_cast<ITranslationPreferences2*>(noEditing.Get())); });

    struct Case {
        const char* what;
        std::u16string progId;
        bool makes;
        HRESULT editResult;
        std::string outcome;
    };
    // Each case gets one step further than the one before: no ProgID, a ProgID without a class, a
    // class that gives no object, an object without the interface, an edit that fails, and
    // success.
    const Case cases[] = {
        {"no options editor", u"", true, S_OK, "PreferencesNotSupported"},
        {"an unknown ProgID", u"Test.Missing", true, S_OK, "PreferencesCannotBeFound"},
        {"the editor cannot be made", u"Test.OptionsEditor", false, S_OK, "PreferencesCannotBeStarted"},
        {"no editing interface", u"Test.NoEditing", true, S_OK, testing::HexResult(E_NOINTERFACE)},
        {"the editor refuses the preferences", u"Test.OptionsEditor", true, E_FAIL, testing::HexResult(E_FAIL)},
        {"opened", u"Test.OptionsEditor", true, S_OK, "ok"},
    };
    for (const Case& c : cases) {
        description.preferencesEditorProgID = c.progId;
        makes = c.makes;
        editor->editResult = c.editResult;
        editor->edited.clear();
        TranslationEngineObjectSuite suite = Suite();
        // The engine is started first, so the outcome below comes from the editor's steps alone.
        suite.GetTranslationEngine();
        EXPECT_EQ(Outcome([&] { suite.GetPreferencesEditor(); }), c.outcome) << c.what;
        // The editor is kept only after it has accepted the preferences; one that refused them is
        // not held by the suite.
        EXPECT_EQ(static_cast<bool>(suite.preferencesEditor), c.outcome == "ok") << c.what;
        if (c.outcome != "ok")
            continue;
        ASSERT_EQ(editor->edited.size(), 1u);
        EXPECT_EQ(editor->edited[0], suite.preferences.Get());
        // The second call must return the held editor without another edit, so the count below
        // stays at 1.
        EXPECT_EQ(suite.GetPreferencesEditor().Get(), suite.preferencesEditor.Get());
        EXPECT_EQ(editor->edited.size(), 1u) << "an open editor is returned as it is";
    }
}

TEST_F(EngineObjectSuiteTest, FuzzyMatchEditorAndTheEnginesLanguages)
{
    EXPECT_FALSE(Suite().HasFuzzyMatchEditor());
    description.fuzzyMatchEditorProgID = u"Test.Fuzzy";
    // No class is registered under this ProgID, so the answer rests on the description naming an
    // editor and not on whether it can be made.
    EXPECT_TRUE(Suite().HasFuzzyMatchEditor());
    EXPECT_EQ(Outcome([] { TranslationEngineObjectSuite().HasFuzzyMatchEditor(); }), testing::HexResult(E_NOINTERFACE));

    engine->specification = MakeTestSpecification({u"Own", u"3", u"Japanese to English"});
    IDispatch* engineObject = static_cast<ITranslationEngine3*>(engine.Get());
    // The languages come from the pair in the engine's own description: "Japanese to English"
    // gives Japanese as source and English as target. The fixture's description, "English to
    // Japanese", plays no part.
    EXPECT_EQ(GetEngineSourceLanguage(engineObject), u"Japanese");
    EXPECT_EQ(GetEngineTargetLanguage(engineObject), u"English");
    auto notAnEngine = TestPreferences::Create();
    // An object that is no engine and a null pointer give the same E_NOINTERFACE.
    EXPECT_EQ(Outcome([&] { GetEngineSourceLanguage(AsDispatch(notAnEngine).Get()); }), testing::HexResult(E_NOINTERFACE));
    EXPECT_EQ(Outcome([&] { GetEnginePreferences(nullptr); }), testing::HexResult(E_NOINTERFACE));
    engine->specificationResult = E_FAIL;
    EXPECT_EQ(Outcome([&] { GetEngineSpecification(engineObject); }), testing::HexResult(E_FAIL));
}

} // namespace
} // namespace client
