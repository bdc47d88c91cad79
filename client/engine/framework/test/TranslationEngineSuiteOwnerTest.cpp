/*
 * Runs the engine suite owner against two test engines offered by a test locator, with styles and
 * settings kept in a test registry. Styles go in through the store or the owner, reach an engine's
 * preferences object, and are read back from both ends with StoredStyle and Running. The owner's
 * hooks record what they are told, so tests clear that record or take a count just before the step
 * they check. Tests also edit the locator's state after it is up, to take engines away or make
 * them fail to start.
 */
#include "client/engine/framework/TranslationEngineSuiteOwner.h"

#include "TestSuiteOwner.h"

#include "common/services/EngineClientErrors.h"
#include "client/engine/EngineConfigList.h"
#include "client/engine/TranslationStyleStore.h"
#include "client/engine/test/EngineOutcomes.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "common/prefs/FrameworkExceptions.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace client {
namespace {

using testing::AlertCapture;
using testing::AsDispatch;
using testing::HexResult;
using testing::MakeTestSpecification;
using testing::Outcome;
using testing::TestLocatorServer;
using testing::TestLocatorState;
using testing::TestPreferences;
using testing::TestOwner;
using testing::TestTranslationEngine;
using Values = std::map<std::u16string, std::u16string>;

constexpr const char* kEnJa = "English to Japanese";
constexpr const char* kJaEn = "Japanese to English";

// Two engines, "Alpha 1" (English to Japanese) and "Beta 1" (Japanese to English), each one
// running object as its server would be, with an empty default style stored for each.
class TranslationEngineSuiteOwnerTest : public ::testing::Test {
protected:
    // The engines must exist before the state that starts them, and the state is filled before the
    // server is built on it. Later edits to state.engines show up in look-ups, which lets a test
    // remove an engine halfway.
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        alpha = MakeEngine();
        beta = MakeEngine();
        state.engines = {{u"Alpha", u"1", u"English to Japanese", testing::Starts(alpha)},
                         {u"Beta", u"1", u"Japanese to English", testing::Starts(beta)}};
        server.emplace(state);
        StoreStyle("Alpha 1", "", {});
        StoreStyle("Beta 1", "", {});
    }
    // The server has to end while COM is still up. It is held in an optional so that it can be
    // ended here, because members are destroyed only after TearDown.
    void TearDown() override
    {
        server.reset();
        CoUninitialize();
    }

    static com::ComPtr<TestTranslationEngine> MakeEngine()
    {
        auto engine = TestTranslationEngine::Create();
        // Speed 1 marks the engine's own defaults: seeing it in Running means that no style was
        // loaded over them.
        engine->defaults = {{u"Speed", u"1"}};
        return engine;
    }
    static void StoreStyle(const std::string& engineName, const std::string& name, Values values)
    {
        auto prefs = TestPreferences::Create();
        prefs->values = std::move(values);
        WriteTranslationStyle(engineName, name, static_cast<IPersistStream*>(prefs.Get()));
    }
    // The stored style's values, or nothing when it is not stored.
    static std::optional<Values> StoredStyle(const std::string& engineName, const std::string& name)
    {
        auto prefs = TestPreferences::Create();
        // A style that is not stored is reported by a thrown string, which becomes an empty
        // optional here. Other exceptions pass through and fail the test.
        try {
            ReadTranslationStyle(engineName, name, static_cast<IPersistStream*>(prefs.Get()));
        } catch (const char*) {
            return std::nullopt;
        }
        return prefs->values;
    }
    static TranslationEngineSpecificationRef Spec(const std::string& pair)
    {
        return GetEngineSpecificationForLanguagePair(pair);
    }
    // The values of the preferences the engine translates with.
    static Values Running(const com::ComPtr<TestTranslationEngine>& engine)
    {
        // The casts step down from the held interface to the test object, so they are valid only
        // while the engine's preferences are a TestPreferences. A null pointer stays null through
        // them and gives an empty map.
        auto* prefs = static_cast<TestPreferences*>(static_cast<ITranslationPreferences2*>(engine->preferences.Get()));
        return prefs == nullptr ? Values{} : prefs->values;
    }

    TestRegistry registry;
    TestLocatorState state;
    std::optional<TestLocatorServer> server;
    com::ComPtr<TestTranslationEngine> alpha;
    com::ComPtr<TestTranslationEngine> beta;
};

TEST_F(TranslationEngineSuiteOwnerTest, WithoutAPreferenceFileTheDefaultsHoldAndNothingIsStored)
{
    StoreStyle("Alpha 1", "Formal", {{u"Style", u"Formal"}});
    TestOwner owner(false);
    EXPECT_EQ(owner.GetCurrentLanguagePair(), kEnJa);
    // With no preference file the setters have nowhere to write, so the getters below still give
    // the defaults: English to Japanese and two empty names. The "Formal" style exists in the
    // store, so the empty option name is not due to a missing style.
    owner.SetCurrentOptionName(kEnJa, "Formal");
    owner.SetCurrentEngineFullName("Other 9");
    owner.SetCurrentLanguagePair(kJaEn);
    EXPECT_EQ(owner.GetCurrentLanguagePair(), kEnJa);
    EXPECT_EQ(owner.GetCurrentOptionName(kEnJa), "");
    EXPECT_EQ(owner.GetCurrentEngineFullName(), "");
    EXPECT_EQ(owner.GetPrefFile(), nullptr);
}

TEST_F(TranslationEngineSuiteOwnerTest, TheStoredPairAgainDoesNothingAndAnotherReappliesItsStyle)
{
    TestOwner owner;
    // With nothing stored the pair already reads as English to Japanese, so setting it is no
    // change and neither hook is called.
    owner.SetCurrentLanguagePair(kEnJa);
    EXPECT_TRUE(owner.noted.empty());
    EXPECT_TRUE(owner.reapplied.empty());

    StoreStyle("Beta 1", "Plain", {{u"Style", u"Plain"}});
    TestOwner writer;
    writer.SetCurrentOptionName(kJaEn, "Plain");
    // Setting an option name can re-apply a style too. The record is cleared so that the one entry
    // expected below comes from the change of pair.
    writer.reapplied.clear();
    writer.SetCurrentLanguagePair(kJaEn);
    EXPECT_EQ(writer.GetCurrentLanguagePair(), kJaEn);
    EXPECT_EQ(writer.noted, std::vector<std::string>{"Beta 1"});
    EXPECT_EQ(writer.reapplied, std::vector<std::string>{"Plain"});
    writer.SetCurrentLanguagePair(kJaEn);
    EXPECT_EQ(writer.reapplied.size(), 1u);
}

TEST_F(TranslationEngineSuiteOwnerTest, TheEngineStartsWithTheCurrentStyleLoaded)
{
    StoreStyle("Alpha 1", "Formal", {{u"Style", u"Formal"}});
    TestOwner owner;
    owner.SetCurrentOptionName(kEnJa, "Formal");
    const com::ComPtr<IDispatch> engine = owner.GetEngine();
    EXPECT_EQ(engine.Get(), static_cast<IDispatch*>(static_cast<ITranslationEngine3*>(alpha.Get())));
    EXPECT_EQ(Running(alpha), (Values{{u"Style", u"Formal"}}));
    EXPECT_EQ(owner.GetCurrentEngineFullName(), "Alpha 1");
    ASSERT_FALSE(owner.validated.empty());
    EXPECT_EQ(owner.validated.back(), owner.GetPreferences().Get()) << "the loaded preferences were checked";

    TestOwner fresh;
    // Must be set before GetEngine, since the current style is loaded when the engine is started.
    // "Formal" is still the stored option name, so without this the second owner would load it.
    fresh.loadCurrentOptionOnCreate = false;
    // Both owners get the same alpha object. Its preferences are dropped so that the values left
    // by the first owner cannot be taken for those of the second.
    alpha->preferences.Reset();
    fresh.GetEngine();
    EXPECT_EQ(Running(alpha), (Values{{u"Speed", u"1"}})) << "the engine's defaults, no style loaded";
}

TEST_F(TranslationEngineSuiteOwnerTest, AStoredStyleReachesTheRunningEngineOnlyWhenItIsTheCurrentOne)
{
    StoreStyle("Alpha 1", "Formal", {{u"Style", u"Formal"}});
    TestOwner owner;
    owner.SetCurrentOptionName(kEnJa, "Formal");
    owner.GetEngine();
    // Starting the engine may already have handed preferences over, so the check at the end is
    // made against this count.
    const std::size_t handedOver = alpha->handedOver.size();

    struct Case {
        const char* what;
        std::string name;
        std::string pair;
        Values running;
    };
    const Case cases[] = {
        {"another style", "Other", kEnJa, {{u"Style", u"Formal"}}},
        {"another engine's style", "Formal", kJaEn, {{u"Style", u"Formal"}}},
        {"the current style in another letter case", "FORMAL", kEnJa, {{u"Style", u"Loud"}}},
    };
    // The cases run in order on one owner. Each one stores Style "Loud", but the engine keeps
    // "Formal" through the first two and changes only at the third, where both engine and name
    // match. The second case has the current name with the other pair, so its style lands under
    // "Beta 1".
    for (const Case& c : cases) {
        auto prefs = TestPreferences::Create();
        prefs->values = {{u"Style", u"Loud"}};
        owner.StoreOptionPreferences(c.name, Spec(c.pair), AsDispatch(prefs).Get());
        EXPECT_EQ(Running(alpha), c.running) << c.what;
        EXPECT_EQ(StoredStyle(c.pair == kEnJa ? "Alpha 1" : "Beta 1", c.name), prefs->values) << c.what;
    }
    EXPECT_EQ(alpha->handedOver.size(), handedOver + 1) << "handed over once, for the current style";
}

TEST_F(TranslationEngineSuiteOwnerTest, EqualPreferencesAreNotHandedOverAgain)
{
    StoreStyle("Alpha 1", "Formal", {{u"Style", u"Formal"}});
    TestOwner owner;
    owner.SetCurrentOptionName(kEnJa, "Formal");
    owner.GetEngine();
    auto* running = static_cast<TestPreferences*>(static_cast<ITranslationPreferences2*>(alpha->preferences.Get()));
    const std::size_t handedOver = alpha->handedOver.size();
    owner.reapplied.clear();
    owner.SetCurrentOptionName(kEnJa, "Formal");
    EXPECT_EQ(owner.reapplied, std::vector<std::string>{"Formal"}) << "the same name is still re-applied";
    // The stored values and the running ones are both Style "Formal". Re-applying therefore ends
    // at the comparison, with neither a hand-over nor a merge.
    EXPECT_EQ(alpha->handedOver.size(), handedOver);
    EXPECT_EQ(running->merges, 0);
}

// A style is stored only when it is new or its values differ from the stored ones: a
// preferences object that cannot be saved shows whether a write was tried.
TEST_F(TranslationEngineSuiteOwnerTest, AnUnchangedStyleIsNotWrittenAgain)
{
    struct Case {
        const char* what;
        const char* name;
        Values values;
        bool written;
    };
    const Case cases[] = {
        {"the same values", "Formal", {{u"Style", u"Formal"}}, false},
        {"a changed value", "Formal", {{u"Style", u"Casual"}}, true},
        {"a further name", "Formal", {{u"Style", u"Formal"}, {u"Speed", u"2"}}, true},
        {"a style not stored yet", "Fresh", {{u"Style", u"Formal"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same stored style, since the one before may have replaced it,
        // as the "Casual" case does.
        StoreStyle("Alpha 1", "Formal", {{u"Style", u"Formal"}});
        TestOwner owner;
        auto prefs = TestPreferences::Create();
        prefs->values = c.values;
        // With saving made to fail, a write that is tried throws and a skipped one passes quietly.
        // For the same values nothing is thrown, which shows that the object was never asked to
        // save.
        prefs->saveResult = E_FAIL;
        bool tried = false;
        try {
            owner.WriteOptionPreferences(c.name, Spec(kEnJa), AsDispatch(prefs).Get());
        } catch (...) {
            tried = true;
        }
        EXPECT_EQ(tried, c.written);
        // The second call may save, so the store must end up with the case's values whether or not
        // a write was needed.
        prefs->saveResult = S_OK;
        owner.WriteOptionPreferences(c.name, Spec(kEnJa), AsDispatch(prefs).Get());
        EXPECT_EQ(StoredStyle("Alpha 1", c.name), std::optional<Values>(c.values));
    }
}

TEST_F(TranslationEngineSuiteOwnerTest, PreferencesDifferByNamesAndValues)
{
    struct Case {
        const char* what;
        Values a;
        Values b;
        bool differ;
    };
    // A name missing on one side counts as an empty value when both sides have the same number of
    // names. So x="" against y="" is equal, while x="1" against y="1" differs, because x reads as
    // empty on the other side.
    const Case cases[] = {
        {"equal", {{u"x", u"1"}, {u"y", u""}}, {{u"x", u"1"}, {u"y", u""}}, false},
        {"both empty", {}, {}, false},
        {"a value", {{u"x", u"1"}}, {{u"x", u"2"}}, true},
        {"a name more", {{u"x", u"1"}}, {{u"x", u"1"}, {u"y", u"1"}}, true},
        {"same count, another name", {{u"x", u""}}, {{u"y", u""}}, false},
        {"same count, another name with a value", {{u"x", u"1"}}, {{u"y", u"1"}}, true},
    };
    TestOwner owner;
    for (const Case& c : cases) {
        auto a = TestPreferences::Create();
        auto b = TestPreferences::Create();
        a->values = c.a;
        b->values = c.b;
        EXPECT_EQ(owner.PreferencesDiffer(AsDispatch(a).Get(), AsDispatch(b).Get()), c.differ) << c.what;
    }
    auto notPreferences = TestPreferences::Create();
    notPreferences->offersPreferences = false;
    EXPECT_EQ(Outcome([&] { owner.PreferencesDiffer(nullptr, AsDispatch(notPreferences).Get()); }),
              HexResult(E_NOINTERFACE));
}

TEST_F(TranslationEngineSuiteOwnerTest, ChangingToTheEngineInUseKeepsItAndAnotherReplacesIt)
{
    TestOwner owner;
    const com::ComPtr<IDispatch> engine = owner.GetEngine();
    owner.ChangeEngine(Spec(kEnJa));
    // The suite is looked at directly. GetEngine would start an engine again had it been released,
    // and as alpha is a single object the pointer would be the same and hide it.
    EXPECT_EQ(owner.Suite().engine.Get(), engine.Get());

    // Changing to the other engine also moves the stored pair and engine name, which are checked
    // before GetEngine is asked for the new engine.
    owner.ChangeEngine(Spec(kJaEn));
    EXPECT_EQ(owner.GetCurrentLanguagePair(), kJaEn);
    EXPECT_EQ(owner.GetCurrentEngineFullName(), "Beta 1");
    EXPECT_EQ(owner.GetEngine().Get(), static_cast<IDispatch*>(static_cast<ITranslationEngine3*>(beta.Get())));
}

TEST_F(TranslationEngineSuiteOwnerTest, SyncingFallsBackToTheDefaultStyle)
{
    StoreStyle("Alpha 1", "", {{u"Style", u"Standard"}});
    StoreStyle("Alpha 1", "Gone", {{u"Style", u"Gone"}});
    TestOwner owner;
    owner.SetCurrentOptionName(kEnJa, "Gone");
    owner.GetEngine();
    // Deleted in the store behind the owner's back, so the owner still has "Gone" as its current
    // name until it syncs.
    DeleteTranslationStyle("Alpha 1", "Gone");
    owner.reapplied.clear();
    owner.SyncCurrentOption();
    EXPECT_EQ(owner.GetCurrentOptionName(kEnJa), "");
    EXPECT_EQ(Running(alpha), (Values{{u"Style", u"Standard"}}));

    // The default style is current by now, yet OptionExists does not find the empty name. Each
    // sync therefore takes the fallback again and records one more re-apply.
    owner.reapplied.clear();
    owner.SyncCurrentOption();
    EXPECT_EQ(owner.reapplied, std::vector<std::string>{""}) << "the default style is never found, so re-applied";

    auto* running = static_cast<TestPreferences*>(static_cast<ITranslationPreferences2*>(alpha->preferences.Get()));
    // The running value is changed first because equal preferences are not merged. Only with a
    // difference is the merge reached, so that its E_FAIL can come out of the sync.
    running->values[u"Style"] = u"Changed";
    running->mergeResult = E_FAIL;
    EXPECT_EQ(Outcome([&] { owner.SyncCurrentOption(); }), HexResult(E_FAIL)) << "a failing merge is thrown here";
}

TEST_F(TranslationEngineSuiteOwnerTest, StylesAreRenamedDeletedAndFound)
{
    TestOwner owner;
    const TranslationEngineSpecificationRef spec = Spec(kEnJa);
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        HRESULT saveResult;
        std::string outcome;
        bool oldStays;
        bool newStored;
    };
    // The old style goes only after the new one is written, so a failing write leaves "Formal" in
    // place and stores no "Polite". Style names ignore letter case, so after a rename from
    // "Formal" to "FORMAL" both spellings find the one style, which must not be deleted as the old
    // one.
    const Case cases[] = {
        {"renamed", "Formal", "Polite", S_OK, "ok", false, true},
        {"the write fails", "Formal", "Polite", STG_E_MEDIUMFULL, HexResult(STG_E_MEDIUMFULL), true, false},
        {"only the letter case changes", "Formal", "FORMAL", S_OK, "ok", true, true},
    };
    for (const Case& c : cases) {
        // The first case leaves "Polite" stored, which would make the failing write of the second
        // look like a success.
        DeleteTranslationStyle("Alpha 1", "Polite");
        StoreStyle("Alpha 1", "Formal", {{u"Style", u"Formal"}});
        auto prefs = TestPreferences::Create();
        prefs->saveResult = c.saveResult;
        EXPECT_EQ(Outcome([&] { owner.RenameOption(c.from, c.to, spec, AsDispatch(prefs).Get()); }), c.outcome)
            << c.what;
        // The object is passed in empty and comes back with the old style's values: the rename
        // reads the old style into it and then saves it under the new name. This holds for the
        // failing write too, as the reading comes first.
        EXPECT_EQ(prefs->values, (Values{{u"Style", u"Formal"}})) << c.what;
        EXPECT_EQ(StoredStyle("Alpha 1", c.from).has_value(), c.oldStays) << c.what;
        EXPECT_EQ(StoredStyle("Alpha 1", c.to).has_value(), c.newStored) << c.what;
    }

    EXPECT_TRUE(owner.OptionExists(spec, "formal"));
    EXPECT_FALSE(owner.OptionExists(spec, "")) << "the default style is stored but never listed";
    EXPECT_FALSE(owner.OptionExists(TranslationEngineSpecificationRef(), "Formal"));
    owner.DeleteOption("FORMAL", spec);
    EXPECT_FALSE(owner.OptionExists(spec, "Formal"));
    // Deleting a style that is not stored, or one for an empty specification, does nothing. An
    // exception from either call would fail the test.
    owner.DeleteOption("Missing", spec);
    owner.DeleteOption("Formal", TranslationEngineSpecificationRef());
    auto prefs = TestPreferences::Create();
    try {
        owner.ReadOptionPreferences("Missing", spec, AsDispatch(prefs).Get());
        ADD_FAILURE() << "a style that is not stored cannot be read";
    } catch (const char* text) {
        EXPECT_STREQ(text, "");
    }
    // With the default style gone as well, reading it leaves the given object untouched, where the
    // missing named style above threw. The marker set next shows that no value was cleared or
    // replaced.
    owner.DeleteOption("", spec);
    prefs->values = {{u"Marker", u"engine default"}};
    EXPECT_NO_THROW(owner.ReadOptionPreferences("", spec, AsDispatch(prefs).Get()))
        << "the default style that is not stored keeps the engine's defaults";
    EXPECT_EQ(prefs->values, (std::map<std::u16string, std::u16string>{{u"Marker", u"engine default"}}));
}

TEST_F(TranslationEngineSuiteOwnerTest, AMissingEngineIsReportedOnceAndThenSilently)
{
    // Beta goes, so Japanese to English has no engine left.
    state.engines.pop_back();
    for (const bool noted : {false, true}) {
        AlertCapture alerts;
        TestOwner owner;
        // The pair is written straight to the preference file, because SetCurrentLanguagePair
        // would look for the engine and re-apply its style before the step under test.
        owner.GetPrefFile()->WriteString("CurrentLanguagePair", kJaEn);
        owner.engineFailureNoted = noted;
        bool silent = false;
        try {
            owner.GetEngine();
        } catch (const SilentErrorException&) {
            silent = true;
        }
        EXPECT_TRUE(silent) << noted;
        // The flag decides only about the alert: one is shown when it is false, none when it is
        // true. The silent exception is thrown in both rounds.
        ASSERT_EQ(alerts.shown.size(), noted ? 0u : 1u);
        if (!noted) {
            EXPECT_NE(alerts.shown[0].text.find(u"finding or starting the translation engine"), std::u16string::npos);
        }
        EXPECT_EQ(owner.GetEngineFullNameNoThrow(), "");
    }

    AlertCapture alerts;
    TestOwner owner;
    owner.pairOverride = "";
    state.engines.clear();
    EXPECT_EQ(Outcome([&] { owner.EnsureEngineSpecification(); }), HexResult(E_NOINTERFACE))
        << "no pairs at all: the look-up throws";
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(TranslationEngineSuiteOwnerTest, AnEmptyPairTakesTheDefaultPairOrTheLocatorsFirst)
{
    TestOwner owner;
    owner.pairOverride = "";
    EXPECT_EQ(owner.EnsureEngineSpecification().GetFullName(kNarrow), "Alpha 1");
    // With Alpha gone the default pair, English to Japanese, finds no engine, so the first one the
    // locator still offers is taken, which is Beta. A new owner is used because it holds no
    // specification from the look-up before.
    state.engines.erase(state.engines.begin());
    TestOwner other;
    other.pairOverride = "";
    EXPECT_EQ(other.EnsureEngineSpecification().GetFullName(kNarrow), "Beta 1");
}

TEST_F(TranslationEngineSuiteOwnerTest, AChangedEngineNameReleasesTheEngine)
{
    TestOwner owner;
    owner.GetEngine();
    EXPECT_FALSE(owner.ReleaseSuiteIfEngineChanged());
    EXPECT_TRUE(owner.HasEngine());
    // The stored name now differs from that of the running engine, "Alpha 1". The release is still
    // held back while engineFailureNoted is set, and the same call goes through once the flag is
    // cleared.
    owner.SetCurrentEngineFullName("Alpha 2");
    owner.engineFailureNoted = true;
    EXPECT_FALSE(owner.ReleaseSuiteIfEngineChanged());
    owner.engineFailureNoted = false;
    EXPECT_TRUE(owner.ReleaseSuiteIfEngineChanged());
    EXPECT_FALSE(owner.HasEngine());
    EXPECT_FALSE(owner.Suite().specification.IsEmpty()) << "the description is kept";
}

TEST_F(TranslationEngineSuiteOwnerTest, GivenEngineObjectsAreUsedAsTheyAre)
{
    // The owner takes the name it notes from the engine it is given, so the engine needs a
    // specification: "Alpha" and "1" make "Alpha 1".
    alpha->specification = MakeTestSpecification({u"Alpha", u"1", u"English to Japanese"});
    auto given = TestPreferences::Create();
    given->values = {{u"Given", u"1"}};
    TestOwner owner;
    owner.UseEngineObjects(static_cast<ITranslationEngine3*>(alpha.Get()), AsDispatch(given).Get(), nullptr);
    EXPECT_FALSE(owner.loadCurrentOptionOnCreate);
    EXPECT_EQ(owner.noted, std::vector<std::string>{"Alpha 1"});
    EXPECT_EQ(owner.GetPreferences().Get(), AsDispatch(given).Get());
    EXPECT_TRUE(alpha->handedOver.empty()) << "objects given together are not handed over";

    // A copy shares the engine but not the flag: UseEngineObjects turned loading off in the
    // original, and the copy starts with it on.
    TestOwner copy(owner);
    EXPECT_EQ(copy.Suite().engine.Get(), owner.Suite().engine.Get());
    EXPECT_TRUE(copy.loadCurrentOptionOnCreate);
}

TEST_F(TranslationEngineSuiteOwnerTest, TheCurrentStyleIsShownInTheInterfaceLanguage)
{
    struct Case {
        int language;
        std::string stored;
        std::string shown;
    };
    // Only the empty name and "!!!!!!!!" are replaced by a text for display; "Mine" appears as
    // stored, even in language 1. Language 1 has texts of its own, while 0, 2 and the
    // out-of-the-way 7 share the English ones.
    const Case cases[] = {
        {0, "", "Default"},
        {1, "", "\x95\x57\x8f\x80\x90\xdd\x92\xe8"},
        {2, "", "Default"},
        {7, "", "Default"},
        {0, "!!!!!!!!", "in Document"},
        {1, "!!!!!!!!", "\x95\xb6\x8f\x91\x8c\xc5\x97\x4c"},
        {2, "!!!!!!!!", "in Document"},
        {1, "Mine", "Mine"},
    };
    // Setting a current name also re-applies that style, so both named styles are stored before
    // the loop.
    StoreStyle("Alpha 1", "Mine", {});
    StoreStyle("Alpha 1", "!!!!!!!!", {});
    for (const Case& c : cases) {
        testing::LanguageScope language(c.language);
        TestOwner owner;
        owner.SetCurrentOptionName(kEnJa, c.stored);
        EXPECT_EQ(owner.GetCurrentOptionDisplayName(kEnJa), c.shown) << c.language << " " << c.stored;
    }
}

TEST_F(TranslationEngineSuiteOwnerTest, AnOptionsEditorIsOnlyEverNotSupported)
{
    EXPECT_FALSE(CreatePreferencesEditorForSpecification(TranslationEngineSpecificationRef()));
    // An empty specification gives no editor and no exception. A missing editor program and, below
    // it, an engine that fails to start both end in the same PreferencesNotSupported outcome, so
    // callers do not see the underlying error.
    state.engines[0].preferencesEditorProgID = u"Test.Missing";
    EXPECT_EQ(Outcome([&] { CreatePreferencesEditorForSpecification(Spec(kEnJa)); }), "PreferencesNotSupported");
    state.engines[0].startEngine = [](IDispatch**) { return E_FAIL; };
    EXPECT_EQ(Outcome([&] { CreatePreferencesEditorForSpecification(Spec(kEnJa)); }), "PreferencesNotSupported");
}

} // namespace
} // namespace client
