// The editor's engine-suite owner layer over the test locator's engines: the setters that
// only write the editor's preference file, an engine description taken at once, a style
// selected with its engine, the preferences check, and the options editor shown over a
// window with its local event loop (closed, changed, quit, dying, failing).
#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/TAEngineSuiteOwner.h"

#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/TranslationStyleStore.h"
#include "client/engine/test/EngineOutcomes.h"
#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "common/services/test/TestPreferences.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/registry/test/TestRegistry.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace editor {
namespace {

using client::TranslationEngineSpecificationRef;
using client::testing::AsDispatch;
using client::testing::HexResult;
using client::testing::Outcome;
using client::testing::ServedClass;
using client::testing::TestLocatorServer;
using client::testing::TestLocatorState;
using client::testing::TestOptionsEditor;
using client::testing::TestPreferences;
using client::testing::TestTranslationEngine;
using Values = std::map<std::u16string, std::u16string>;
using Showing = TestOptionsEditor::Showing;

// These must match the language texts given to the engines in `SetUp`. Each pair belongs to
// exactly one engine, so naming a pair picks it: `kEnJa` leads to "Alpha 1" and `kJaEn` to "Beta
// 1".
constexpr const char* kEnJa = "English to Japanese";
constexpr const char* kJaEn = "Japanese to English";
// Only the first engine is given this ProgID, which makes the second one the case of an engine
// without an options editor.
constexpr const char16_t* kEditorProgID = u"Test.EditorOptionsEditor";
constexpr CLSID kEditorClass = {0x7D2C4E10, 0x93A1, 0x4B6E, {0x8F, 0x20, 0x51, 0xC3, 0x6A, 0x0B, 0x9D, 0x47}};

// What an options editor does when its dialog closes: the late-bound call by number.
HRESULT CallFinished(IDispatch* notifier)
{
    // The single argument is a null `IDispatch`, so there is no reference to release and the
    // variant needs no clearing afterwards.
    VARIANT editor;
    VariantInit(&editor);
    editor.vt = VT_DISPATCH;
    editor.pdispVal = nullptr;
    DISPPARAMS parameters{&editor, nullptr, 1, 0};
    // Member 1 is called directly, without asking for its id by name. The result, exception
    // details and argument error are all passed as null, so the returned `HRESULT` is the only
    // answer.
    return notifier->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
}

// Ends the quit that a test asked of the application, so that later loops run again.
void RunAndEndApplicationLoop()
{
    // Queued before `exec`, which blocks. The zero timer fires once the loop runs and makes it
    // return; entering `exec` is what clears the earlier quit request.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Sets up two engines behind a test locator: Alpha has an options editor and a stored style
// "Formal", Beta has neither. The tests steer the shared `editor` through its hook and result
// fields, let an owner open it, and then read what the editor recorded.
class TAEngineSuiteOwnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // COM has to be running before any class is served. A failed assertion here ends `SetUp`,
        // and googletest then skips the test body.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        alpha = MakeEngine();
        beta = MakeEngine();
        // Name and version together form the full name that the tests expect and that styles are
        // stored under, such as "Alpha 1".
        state.engines = {{u"Alpha", u"1", u"English to Japanese", client::testing::Starts(alpha)},
                         {u"Beta", u"1", u"Japanese to English", client::testing::Starts(beta)}};
        state.engines[0].preferencesEditorProgID = kEditorProgID;
        server.emplace(state);
        // The factory hands out the fixture's one editor on every activation, so a test can
        // arrange it beforehand and inspect the same object afterwards.
        served = std::make_unique<ServedClass>(kEditorProgID, kEditorClass, [this] {
            return com::ComPtr<IUnknown>(static_cast<IPreferencesEditing*>(editor.Get()));
        });
        // The engine is named by its full name, version included. `Style` is not among the
        // engine's defaults, so finding it in the preferences proves that the stored style was
        // loaded.
        StoreStyle("Alpha 1", "Formal", {{u"Style", u"Formal"}});
    }
    void TearDown() override
    {
        // The served class goes first because its factory reads `editor`. The class, the server
        // and the editor are all let go before COM is shut down.
        served.reset();
        server.reset();
        editor.Reset();
        CoUninitialize();
    }

    static com::ComPtr<TestTranslationEngine> MakeEngine()
    {
        auto engine = TestTranslationEngine::Create();
        // Deliberately has no `Style` entry: that absence is how the default style is told from
        // "Formal".
        engine->defaults = {{u"Speed", u"1"}};
        return engine;
    }
    static void StoreStyle(const std::string& engineName, const std::string& name, Values values)
    {
        auto prefs = TestPreferences::Create();
        prefs->values = std::move(values);
        // The values are written through the object's `IPersistStream`, so the stored style is
        // whatever the test preferences save of themselves.
        client::WriteTranslationStyle(engineName, name, static_cast<IPersistStream*>(prefs.Get()));
    }
    static TranslationEngineSpecificationRef Spec(const std::string& pair)
    {
        return client::GetEngineSpecificationForLanguagePair(pair);
    }
    static std::optional<std::string> Stored(const std::string& name)
    {
        std::string value;
        // Reads through a preference file object of its own instead of asking the owner, so it
        // shows what was really written. `nullopt` keeps an unreadable entry apart from a stored
        // empty string.
        if (!TranslatorAssistantPrefFile().ReadString(name.c_str(), value))
            return std::nullopt;
        return value;
    }
    static TestPreferences& Test(IDispatch* preferences)
    {
        // The casts are unchecked, so this may be used only on an `IDispatch` that came from a
        // `TestPreferences`. The step through `ITranslationPreferences2` names the base that the
        // pointer belongs to; another interface's pointer would give a wrong address.
        return *static_cast<TestPreferences*>(static_cast<ITranslationPreferences2*>(preferences));
    }
    // The editor's dialog, once Qt's loop runs: `whileShown` acts, then the dialog closes
    // with the editor's closing call unless `closes` is false.
    void WhenShown(std::function<void()> whileShown, bool closes = true)
    {
        // The hook runs while the editor is being shown, before the owner waits. It therefore only
        // queues a zero timer, and the action takes place inside the owner's event loop. The
        // functions are copied, but what a test's lambda captures by reference must live until the
        // owner returns.
        editor->whenShown = [this, whileShown, closes](const Showing& showing) {
            // Holds a reference of its own, because `showing` is only a reference parameter and
            // the queued function runs after the hook has returned.
            com::ComPtr<IDispatch> notifier = showing.notifier;
            // With `parent` as the context object, the queued call is dropped if the window is
            // destroyed first.
            QTimer::singleShot(0, &parent, [this, notifier, whileShown, closes] {
                // Recorded before `whileShown` acts, since that action may itself end the wait.
                parentDisabledWhileShown = !parent.isEnabled();
                whileShown();
                if (closes) {
                    EXPECT_EQ(CallFinished(notifier.Get()), S_OK);
                }
            });
        };
    }
    // Makes a new object on each call, so changes made in one case do not count in the next.
    // Counting has to be switched on because the owner's answer follows the change count.
    com::ComPtr<IDispatch> CountingPreferences()
    {
        auto prefs = TestPreferences::Create();
        prefs->countsChanges = true;
        return AsDispatch(prefs);
    }
    static void Change(IDispatch* preferences)
    {
        // The two temporary strings live until the call has returned, so their raw pointers are
        // valid throughout it.
        Test(preferences).put_Preference(com::Bstr(u"Changed").Get(), com::Bstr(u"yes").Get());
    }

    // Declared first, so it is in place before the other members are built and is destroyed after
    // them.
    TestRegistry registry;
    TestLocatorState state;
    // Optional so that `SetUp` can start the server after COM is running and the engines are
    // described, and `TearDown` can stop it before COM ends. `served` is a pointer for the same
    // reason.
    std::optional<TestLocatorServer> server;
    com::ComPtr<TestTranslationEngine> alpha;
    com::ComPtr<TestTranslationEngine> beta;
    com::ComPtr<TestOptionsEditor> editor = TestOptionsEditor::Create();
    std::unique_ptr<ServedClass> served;
    // The window the dialog is shown over. Qt requires a `QApplication` to exist before a widget
    // is constructed, so the test program must have one before this fixture is built.
    QWidget parent;
    bool parentDisabledWhileShown = false;
};

TEST_F(TAEngineSuiteOwnerTest, ThePairAndStyleSettersOnlyWriteTheEditorsPreferenceFile)
{
    TAEngineSuiteOwner owner;
    EXPECT_EQ(owner.GetCurrentOptionName(kJaEn), "") << "a pair never seen has the default style";
    // The second round sets a pair that is already stored, which must leave the entry as it is.
    for (int time = 0; time < 2; ++time) {
        owner.SetCurrentLanguagePair(kJaEn);
        EXPECT_EQ(Stored("CurrentLanguagePair"), std::optional<std::string>(kJaEn));
    }
    owner.SetCurrentOptionName(kJaEn, "Casual");
    // The entry's name contains the pair, so every pair keeps its own style. That is why the other
    // pair still answers with the empty name below.
    EXPECT_EQ(Stored("CurrentOptionName: Japanese to English"), std::optional<std::string>("Casual"));
    EXPECT_EQ(owner.GetCurrentOptionName(kJaEn), "Casual");
    EXPECT_EQ(owner.GetCurrentOptionName(kEnJa), "");
    EXPECT_FALSE(owner.HasEngine()) << "no engine was started or switched";
    EXPECT_TRUE(owner.Suite().specification.IsEmpty());
    // The sum stays 0 only if neither engine was asked to make default preferences.
    EXPECT_EQ(alpha->defaultsMade + beta->defaultsMade, 0);
}

TEST_F(TAEngineSuiteOwnerTest, ADescriptionIsTakenAtOnceAndANullOneIsIgnored)
{
    TAEngineSuiteOwner owner;
    owner.NoteEngineSpecificationChanged(Spec(kJaEn));
    EXPECT_EQ(owner.Suite().specification.GetFullName(client::kNarrow), "Beta 1");
    EXPECT_EQ(Stored("CurrentEngineFullName"), std::optional<std::string>("Beta 1"));
    // A default-constructed reference is the null description. The owner must keep Beta, and the
    // next call shows that it still accepts a real description afterwards.
    owner.NoteEngineSpecificationChanged(TranslationEngineSpecificationRef());
    EXPECT_EQ(owner.Suite().specification.GetFullName(client::kNarrow), "Beta 1");
    owner.NoteEngineSpecificationChanged(Spec(kEnJa));
    EXPECT_EQ(owner.Suite().specification.GetFullName(client::kNarrow), "Alpha 1");
}

TEST_F(TAEngineSuiteOwnerTest, SelectingAStyleTakesItsEngineWithTheStylesPreferences)
{
    struct Case {
        const char* what;
        const char* style;
        std::optional<std::u16string> styleValue;
    };
    // `nullopt` means that the preferences hold no `Style` at all, as expected when they come from
    // the engine's defaults, where only `Speed` is set.
    const Case cases[] = {{"a stored style", "Formal", u"Formal"}, {"the default style, never stored", "", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAEngineSuiteOwner owner;
        owner.SelectOption(c.style, Spec(kEnJa));
        // Compares object identity. The casts go through `ITranslationEngine3` because an object
        // with several interfaces can have several `IDispatch` addresses, and only the matching
        // one compares equal.
        EXPECT_EQ(owner.GetSuiteEngine().Get(), static_cast<IDispatch*>(static_cast<ITranslationEngine3*>(alpha.Get())));
        const Values values = Test(owner.GetPreferences().Get()).values;
        // The key is counted first because `at` throws when it is missing, which is the expected
        // state for the default style.
        EXPECT_EQ(values.count(u"Style") != 0 ? std::optional<std::u16string>(values.at(u"Style")) : std::nullopt,
                  c.styleValue);
        EXPECT_EQ(owner.Suite().specification.GetFullName(client::kNarrow), "Alpha 1");
    }
    TAEngineSuiteOwner owner;
    // This failure is thrown as a plain `const char*`. The fresh owner must end up without an
    // engine, so Alpha may not stay selected when its style is missing.
    EXPECT_THROW(owner.SelectOption("Missing", Spec(kEnJa)), const char*) << "a named style that is not stored";
    EXPECT_FALSE(owner.HasEngine());
}

TEST_F(TAEngineSuiteOwnerTest, ValidationReportsToTheErrorLogAndThrowsItsFailures)
{
    struct Case {
        const char* what;
        std::function<void(TestPreferences&)> arrange;
        // `nullopt` stands for a check that returns normally; otherwise this is the exact code
        // that must be thrown.
        std::optional<std::int32_t> thrown;
    };
    const Case cases[] = {
        {"valid", [](TestPreferences&) {}, std::nullopt},
        {"no preferences interface", [](TestPreferences& p) { p.offersPreferences = false; }, E_NOINTERFACE},
        {"the check fails", [](TestPreferences& p) { p.validateResult = E_ACCESSDENIED; }, E_ACCESSDENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto prefs = TestPreferences::Create();
        c.arrange(*prefs);
        TAEngineSuiteOwner owner;
        std::optional<std::int32_t> thrown;
        try {
            owner.ValidatePreferences(AsDispatch(prefs).Get());
        } catch (std::int32_t hr) {
            thrown = hr;
        }
        EXPECT_EQ(thrown, c.thrown);
    }
    TAEngineSuiteOwner owner;
    // Null preferences must give the same code as an object that lacks the preferences interface.
    EXPECT_EQ(Outcome([&] { owner.ValidatePreferences(nullptr); }), HexResult(E_NOINTERFACE));
}

TEST_F(TAEngineSuiteOwnerTest, TheEditorsPreferenceFileIsTheOwnersFile)
{
    TAEngineSuiteOwner owner;
    auto* file = owner.GetPrefFile();
    ASSERT_NE(file, nullptr);
    // Null is ruled out separately above, because a `dynamic_cast` of a null pointer also gives
    // null and would hide which of the two went wrong.
    EXPECT_NE(dynamic_cast<TranslatorAssistantPrefFile*>(file), nullptr);
}

TEST_F(TAEngineSuiteOwnerTest, TheOptionsEditorShowsOverTheWindowAndTheAnswerFollowsTheChangeCount)
{
    struct Case {
        const char* what;
        bool changes;
    };
    const Case cases[] = {{"closed without a change", false}, {"closed after a change", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The editor is shared by both cases, so the earlier record has to go for the count of one
        // below to hold.
        editor->shownModeless.clear();
        const com::ComPtr<IDispatch> prefs = CountingPreferences();
        // Capturing by reference works because the action runs inside `EditOptionPreferences`,
        // which returns before `c` and `prefs` go out of scope.
        WhenShown([&] {
            if (c.changes)
                Change(prefs.Get());
        });
        TAEngineSuiteOwner owner;
        // The answer is true only for the case that changed a preference while the dialog was
        // open; closing alone gives false.
        EXPECT_EQ(owner.EditOptionPreferences("Formal", Spec(kEnJa), prefs.Get(), &parent), c.changes);
        // The window is blocked only for the duration: disabled when the queued action ran,
        // enabled once the call is back.
        EXPECT_TRUE(parentDisabledWhileShown);
        EXPECT_TRUE(parent.isEnabled());
        ASSERT_EQ(editor->shownModeless.size(), 1u);
        EXPECT_EQ(editor->shownModeless[0].styleName, u"Formal");
        EXPECT_EQ(editor->shownModeless[0].dictionaryBrowser.Get(), nullptr) << "no browser connection yet";
        ASSERT_FALSE(editor->edited.empty());
        EXPECT_EQ(editor->edited.back(), prefs.Get());
        EXPECT_TRUE(editor->featuresMarked.empty()) << "the markup features are not announced";
        // Drops the recorded preferences so that `back()` in the next case cannot refer to this
        // one's object.
        editor->edited.clear();
    }
}

TEST_F(TAEngineSuiteOwnerTest, TheBrowserHookGivesTheEditorItsBrowserOrNothing)
{
    auto browser = TestPreferences::Create();
    struct Case {
        const char* what;
        std::function<com::ComPtr<IDispatch>()> hook;
        // A raw pointer, valid because `browser` keeps the object alive for the whole test. Null
        // means that the editor is still shown but gets no browser, which is expected when the
        // hook throws.
        IDispatch* handed;
    };
    const Case cases[] = {
        {"a browser", [&] { return AsDispatch(browser); }, AsDispatch(browser).Get()},
        {"a failing connection", []() -> com::ComPtr<IDispatch> { throw std::int32_t(E_FAIL); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor->shownModeless.clear();
        WhenShown([] {});
        TAEngineSuiteOwner owner;
        owner.dictionaryBrowser = c.hook;
        EXPECT_FALSE(owner.EditOptionPreferences("", Spec(kEnJa), CountingPreferences().Get(), &parent));
        ASSERT_EQ(editor->shownModeless.size(), 1u);
        EXPECT_EQ(editor->shownModeless[0].dictionaryBrowser.Get(), c.handed);
    }
}

TEST_F(TAEngineSuiteOwnerTest, WithoutAHookTheEditorGetsTheBrowserTheConnectionHoldsAndNoneIsMade)
{
    constexpr CLSID kBrowserClass = {0x7C2E3F61, 0x4D66, 0x4B3B, {0x93, 0x50, 0x2E, 0x8D, 0x94, 0x31, 0x6A, 0xC7}};
    // Keeps every browser the served class hands out, so its size tells how many were made during
    // the test.
    std::vector<com::ComPtr<client::testing::TestDictionaryBrowser>> made;
    ServedClass browsers(u"Test.OwnersBrowser", kBrowserClass, [&made]() -> com::ComPtr<IUnknown> {
        made.push_back(client::testing::TestDictionaryBrowser::Create(true, true));
        return com::ComPtr<IUnknown>(static_cast<IDictionaryBrowserApplication2*>(made.back().Get()));
    });
    // The connection is reached through static functions and would outlive the test, so a
    // destructor releases it even when an assertion returns early. Being declared after
    // `browsers`, it runs before that class is withdrawn.
    struct ReleaseConnection {
        ~ReleaseConnection() { DictionaryBrowserConnection::Release(); }
    } releaseConnection;
    client::testing::TestEngine engine(u"Test EnJa", u"1.0", u"English to Japanese");
    engine.dictionaryBrowserProgID = u"Test.OwnersBrowser";
    const TranslationEngineSpecificationRef browsing(client::testing::MakeTestSpecification(engine).Get());

    // Opens the editor once with a new owner that has no hook, and returns the browser it
    // received. The pointer stays valid because the editor's record holds a reference until the
    // next call clears it.
    const auto handed = [&]() -> IDispatch* {
        editor->shownModeless.clear();
        WhenShown([] {});
        TAEngineSuiteOwner owner;
        EXPECT_FALSE(owner.EditOptionPreferences("", Spec(kEnJa), CountingPreferences().Get(), &parent));
        EXPECT_EQ(editor->shownModeless.size(), 1u);
        // Tests for an empty list itself because an `ASSERT` cannot be used in a lambda that
        // returns a value.
        return editor->shownModeless.empty() ? nullptr : editor->shownModeless[0].dictionaryBrowser.Get();
    };
    EXPECT_EQ(handed(), nullptr) << "no connection";
    EXPECT_FALSE(DictionaryBrowserConnection::Exists()) << "none is made for the editor";

    // Giving the connection an engine that names a browser is what creates one, so `made` goes
    // from 0 to 1 here.
    DictionaryBrowserConnection::Get().SetEngine(browsing, nullptr);
    ASSERT_EQ(made.size(), 1u);
    com::ComPtr<IDispatch> held;
    // Asks the browser for `IDispatch` so that the comparison uses the same interface pointer that
    // the editor was given.
    ASSERT_TRUE(SUCCEEDED(made[0]->QueryInterface(IID_IDispatch, held.ReleaseAndGetVoidAddress())));
    EXPECT_EQ(handed(), held.Get());

    // A connection that holds no browser makes none for the editor.
    DictionaryBrowserConnection::Release();
    // Brings the connection back without an engine, so it exists but holds no browser. The count
    // must still be 1 after the editor has been shown again.
    DictionaryBrowserConnection::Get();
    EXPECT_EQ(handed(), nullptr);
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(TAEngineSuiteOwnerTest, WithoutADescriptionOrAnOptionsEditorNothingIsShown)
{
    TAEngineSuiteOwner owner;
    // A null description is answered quietly with false, whereas an engine without an options
    // editor ends in an exception.
    EXPECT_FALSE(owner.EditOptionPreferences("", TranslationEngineSpecificationRef(), CountingPreferences().Get(), &parent));
    EXPECT_EQ(Outcome([&] { owner.EditOptionPreferences("", Spec(kJaEn), CountingPreferences().Get(), &parent); }),
              "PreferencesNotSupported")
        << "the second engine names no options editor";
    // Covers both calls above: neither reached the editor, and neither left the window disabled.
    EXPECT_TRUE(editor->shownModeless.empty());
    EXPECT_TRUE(parent.isEnabled());
}

TEST_F(TAEngineSuiteOwnerTest, QuittingTheApplicationWhileTheDialogIsOpenEndsTheWaitWithTheCountThen)
{
    const com::ComPtr<IDispatch> prefs = CountingPreferences();
    // Passing `false` leaves out the closing call, so only the quit can end the wait. The change
    // comes first, and so the expected answer is true.
    WhenShown(
        [&] {
            Change(prefs.Get());
            QCoreApplication::exit(0);
        },
        false);
    TAEngineSuiteOwner owner;
    EXPECT_TRUE(owner.EditOptionPreferences("Formal", Spec(kEnJa), prefs.Get(), &parent));
    EXPECT_TRUE(parentDisabledWhileShown);
    EXPECT_TRUE(parent.isEnabled()) << "enabled again though the editor never answered";
    // The quit request would otherwise still be in force and end the event loops of later tests.
    RunAndEndApplicationLoop();
    // The editor's record still holds the notifier after the wait is over. The late call must
    // succeed and leave the window as it is.
    EXPECT_EQ(CallFinished(editor->shownModeless.back().notifier.Get()), S_OK) << "a late close is harmless";
    EXPECT_TRUE(parent.isEnabled());
}

TEST_F(TAEngineSuiteOwnerTest, AnEditorThatDiesOrFailsLeavesTheWindowEnabled)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // Holds either the returned answer as "true" or "false", or the text that `Outcome` makes
        // of an exception, so one string covers both ways of ending.
        std::string outcome;
    };
    // In the first case, clearing the list drops the recorded notifier, and the queued function's
    // own reference goes when it finishes. No closing call can come after that, so the wait has to
    // end by itself. The other two cases fail before any dialog is up.
    const Case cases[] = {
        {"dies while its dialog is open",
         [this] { WhenShown([this] { editor->shownModeless.clear(); }, false); }, "false"},
        {"refuses the preferences", [this] { editor->editResult = E_FAIL; }, "PreferencesNotSupported"},
        {"fails the show", [this] { editor->showResult = RPC_E_SERVERFAULT; }, HexResult(RPC_E_SERVERFAULT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one editor, so the result codes and the hook set by one must be undone
        // before the next is arranged.
        editor->editResult = S_OK;
        editor->showResult = S_OK;
        editor->whenShown = nullptr;
        c.arrange();
        TAEngineSuiteOwner owner;
        // Starts as true, so an outcome of "false" can only come from the value the owner
        // returned.
        bool changed = true;
        std::string outcome = Outcome(
            [&] { changed = owner.EditOptionPreferences("", Spec(kEnJa), CountingPreferences().Get(), &parent); });
        if (outcome == "ok")
            outcome = changed ? "true" : "false";
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_TRUE(parent.isEnabled());
    }
}

} // namespace
} // namespace editor
