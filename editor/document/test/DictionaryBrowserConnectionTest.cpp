// The editor's link to the dictionary browser: made on demand from the engine's ProgID and
// set up for the editor, kept when the next document's engine names the same browser,
// replaced (and shown when the old one was) when it names another, the user-dictionary
// editor taken from the browser or from the engine, and a browser that fails every call or
// cannot be made; fake browsers and editors served in this process under ProgIDs of their
// own.
#include "editor/document/DictionaryBrowserConnection.h"

#include "common/services/EngineClientErrors.h"
#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "common/services/test/TestPreferences.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/text/Conversion.h"

#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>

namespace editor {
namespace {

using client::testing::MakeTestSpecification;
using client::testing::ServedClass;
using client::testing::TestDictionaryBrowser;
using client::testing::TestEngine;
using client::testing::TestUserDictionaryEditor;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The six class ids differ only in their first field, so each served class is registered under an
// id of its own.
constexpr CLSID kBrowserClass = {0x7C2E3F51, 0x4D66, 0x4B3B, {0x93, 0x50, 0x2E, 0x8D, 0x94, 0x31, 0x6A, 0xC7}};
constexpr CLSID kOtherBrowserClass = {0x7C2E3F52, 0x4D66, 0x4B3B, {0x93, 0x50, 0x2E, 0x8D, 0x94, 0x31, 0x6A, 0xC7}};
constexpr CLSID kOldBrowserClass = {0x7C2E3F53, 0x4D66, 0x4B3B, {0x93, 0x50, 0x2E, 0x8D, 0x94, 0x31, 0x6A, 0xC7}};
constexpr CLSID kEditingBrowserClass = {0x7C2E3F54, 0x4D66, 0x4B3B, {0x93, 0x50, 0x2E, 0x8D, 0x94, 0x31, 0x6A, 0xC7}};
constexpr CLSID kStillbornBrowserClass = {0x7C2E3F55, 0x4D66, 0x4B3B, {0x93, 0x50, 0x2E, 0x8D, 0x94, 0x31, 0x6A, 0xC7}};
constexpr CLSID kEditorClass = {0x7C2E3F56, 0x4D66, 0x4B3B, {0x93, 0x50, 0x2E, 0x8D, 0x94, 0x31, 0x6A, 0xC7}};

const std::string kPath = "path:Quillmark_Corp\\DeroveravozEzuzezeve\\DictionaryBrowser Preferences";

// What a freshly made browser is told with preferences (no main window: parent 0).
const std::vector<std::string> kSetUp = {kPath, "prefs2", "parent:0"};

// Takes the list by value and extends the copy, so kSetUp itself stays unchanged for other
// expectations.
std::vector<std::string> Then(std::vector<std::string> calls, std::initializer_list<const char*> more)
{
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
}

// A browser that also edits user dictionaries: its editing face is its own, the
// application faces are those of a recording browser inside it.
class EditingBrowser final : public com::ComObject<EditingBrowser, IUserDictionaryEditor> {
public:
    EditingBrowser() : inner(TestDictionaryBrowser::Create(true, true)) {}
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        // Requests for the application interfaces go to the inner browser, which records the calls
        // made through them. Everything else, the editing interface included, is answered by this
        // object.
        if (riid == IID_IDictionaryBrowserApplication || riid == IID_IDictionaryBrowserApplication2)
            return inner->QueryInterface(riid, object);
        return ComObject::QueryInterface(riid, object);
    }
    HRESULT get_DictionaryPath(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_DictionaryPath(BSTR path) override
    {
        // Stores a copy of the characters, so the record stays valid after the caller frees its
        // string.
        paths.emplace_back(com::Bstr(path).View());
        return S_OK;
    }
    HRESULT show(LONG) override { return E_NOTIMPL; }
    HRESULT EditOrAddEntry(BSTR) override { return E_NOTIMPL; }
    HRESULT EditOrAddEntryEx(LONG, BSTR, UINT, BSTR, UINT) override { return E_NOTIMPL; }

    com::ComPtr<TestDictionaryBrowser> inner;
    std::vector<std::u16string> paths;
};

// One served browser class: every object it makes is kept, in order, and answers every
// recorded call with `answers`.
struct BrowserClass {
    // The two switches choose which application interfaces the made browsers offer: both for a
    // current browser, only the first for an older one. The factory captures `this`, so the object
    // must stay where it was built.
    BrowserClass(const std::u16string& progId, REFCLSID clsid, bool first, bool second)
        : served(progId, clsid, [this, first, second]() -> com::ComPtr<IUnknown> {
              made.push_back(TestDictionaryBrowser::Create(first, second));
              // Copied when the browser is made. Changing `answers` later affects only browsers
              // made after that, so a test has to set it before the connection asks for one.
              made.back()->result = answers;
              return com::ComPtr<IUnknown>(static_cast<IDictionaryBrowserApplication*>(made.back().Get()));
          })
    {
    }
    TestDictionaryBrowser& Last() { return *made.back().Get(); }
    // Whether the connection let go of the first browser made.
    bool FirstLetGo()
    {
        // AddRef followed by Release returns the present reference count. It is 1 when only the
        // entry in `made` holds the browser; a connection still holding it would make it at least
        // 2.
        made.front()->AddRef();
        return made.front()->Release() == 1;
    }

    HRESULT answers = S_OK;
    std::vector<com::ComPtr<TestDictionaryBrowser>> made;
    // Declared last so that `made` and `answers` exist before the class can be asked for an
    // object, and are still there while it is being withdrawn.
    ServedClass served;
};

class DictionaryBrowserConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
    void TearDown() override
    {
        // The connection goes first because it may hold objects of the served classes. The classes
        // are then withdrawn, and COM is left last; the classes are optionals so that this can
        // happen here and not in the fixture's destructor, which runs after TearDown.
        DictionaryBrowserConnection::Release();
        browsers.reset();
        others.reset();
        oldBrowsers.reset();
        editingBrowsers.reset();
        stillborn.reset();
        editors.reset();
        CoUninitialize();
    }

    // A specification whose engine names the given ProgIDs. An empty browser ProgID stands for an
    // engine without a browser; the editor's defaults to a class that is served.
    static client::TranslationEngineSpecificationRef Engine(const char16_t* browserProgId,
                                                            const char16_t* editorProgId = u"Test.UDEditor")
    {
        TestEngine engine(u"Test EnJa", u"1.0", u"English to Japanese");
        engine.dictionaryBrowserProgID = browserProgId;
        engine.userDictionaryEditorProgID = editorProgId;
        return client::TranslationEngineSpecificationRef(MakeTestSpecification(engine).Get());
    }

    static IDispatch* AsDispatch(client::testing::TestPreferences& prefs)
    {
        // Going through one named interface gives the same IDispatch pointer for the same object
        // each time, which the comparisons with the recorded preferences rely on.
        return static_cast<ITranslationPreferences2*>(&prefs);
    }
    IDispatch* Preferences() { return AsDispatch(*preferences.Get()); }

    TestRegistry registry;
    // Built in place, because the factory inside keeps a pointer to this very object.
    std::optional<BrowserClass> browsers{std::in_place, u"Test.Browser", kBrowserClass, true, true};
    std::optional<BrowserClass> others{std::in_place, u"Test.OtherBrowser", kOtherBrowserClass, true, true};
    // Offers the first application interface but not the second.
    std::optional<BrowserClass> oldBrowsers{std::in_place, u"Test.OldBrowser", kOldBrowserClass, true, false};
    std::vector<com::ComPtr<EditingBrowser>> editingMade;
    std::optional<ServedClass> editingBrowsers{std::in_place, u"Test.EditingBrowser", kEditingBrowserClass,
                                               [this]() -> com::ComPtr<IUnknown> {
                                                   // Kept here as well as handed out, so a test can
                                                   // look at the browser's recorded paths afterwards.
                                                   editingMade.push_back(EditingBrowser::Create());
                                                   return com::ComPtr<IUnknown>(
                                                       static_cast<IUserDictionaryEditor*>(editingMade.back().Get()));
                                               }};
    // Counts how often the class below was asked for an object, which shows whether a request
    // really tried again.
    int stillbornTries = 0;
    std::optional<ServedClass> stillborn{std::in_place, u"Test.StillbornBrowser", kStillbornBrowserClass,
                                         [this]() -> com::ComPtr<IUnknown> {
                                             ++stillbornTries;
                                             // The class is registered, yet its factory yields no
                                             // object. That is the "cannot be started" case, as
                                             // against a ProgID that nobody registered.
                                             return {};
                                         }};
    std::vector<com::ComPtr<TestUserDictionaryEditor>> editorsMade;
    std::optional<ServedClass> editors{std::in_place, u"Test.UDEditor", kEditorClass,
                                       [this]() -> com::ComPtr<IUnknown> {
                                           editorsMade.push_back(TestUserDictionaryEditor::Create());
                                           return com::ComPtr<IUnknown>(
                                               static_cast<IUserDictionaryEditor*>(editorsMade.back().Get()));
                                       }};
    com::ComPtr<client::testing::TestPreferences> preferences = client::testing::TestPreferences::Create();
};

TEST_F(DictionaryBrowserConnectionTest, TheConnectionIsMadeEmptyOnFirstUseAndDeletedByRelease)
{
    EXPECT_FALSE(DictionaryBrowserConnection::Exists());
    // Asking for visibility does not create a connection; the next lines are what first brings it
    // into being.
    EXPECT_FALSE(DictionaryBrowserConnection::IsVisible());
    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
    EXPECT_TRUE(DictionaryBrowserConnection::Exists());
    EXPECT_EQ(&DictionaryBrowserConnection::Get(), &connection);
    EXPECT_EQ(connection.BrowserProgID(), "");
    // With no browser ProgID known there is no browser, and no error.
    EXPECT_FALSE(connection.GetBrowser(Preferences()));
    // A connection that holds no browser is not visible, just like no connection at all.
    EXPECT_FALSE(DictionaryBrowserConnection::IsVisible());

    connection.SetEngine(Engine(u"Test.Browser"), Preferences());
    // SetEngine makes the browser at once, without waiting for GetBrowser.
    ASSERT_EQ(browsers->made.size(), 1u);
    DictionaryBrowserConnection::Release();
    EXPECT_FALSE(DictionaryBrowserConnection::Exists());
    EXPECT_TRUE(browsers->FirstLetGo());
    // This Get makes a new connection, which TearDown releases again.
    EXPECT_EQ(DictionaryBrowserConnection::Get().BrowserProgID(), "") << "the next connection starts empty";
}

TEST_F(DictionaryBrowserConnectionTest, TheEnginesBrowserIsMadeSetUpOnceAndGivenEachNewPreferences)
{
    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
    connection.SetEngine(Engine(u"Test.Browser", u"Test.UDEditor"), Preferences());
    EXPECT_EQ(connection.BrowserProgID(), "Test.Browser");
    EXPECT_EQ(connection.UserDictionaryEditorProgID(), "Test.UDEditor");
    ASSERT_EQ(browsers->made.size(), 1u);
    EXPECT_EQ(browsers->Last().calls, kSetUp);
    // The recorded pointer is compared, so the browser must have received the caller's own
    // preferences object.
    EXPECT_EQ(browsers->Last().preferences.back().Get(), Preferences());

    // Another document on an engine naming the same browser: the same object, new preferences.
    const com::ComPtr<client::testing::TestPreferences> second = client::testing::TestPreferences::Create();
    // Null preferences fetch the held browser without telling it anything.
    const com::ComPtr<IUnknown> browser = connection.GetBrowser(nullptr);
    connection.SetEngine(Engine(u"Test.Browser"), AsDispatch(*second.Get()));
    EXPECT_EQ(browsers->made.size(), 1u);
    // The same ProgID means the browser is kept: the path and the parent window are not sent
    // again, only the new preferences.
    EXPECT_EQ(browsers->Last().calls, Then(kSetUp, {"prefs2"}));
    EXPECT_EQ(browsers->Last().preferences.back().Get(), AsDispatch(*second.Get()));
    EXPECT_EQ(connection.GetBrowser(nullptr), browser);
    // Three set-up calls and one later hand-over make four; the two GetBrowser(nullptr) calls
    // added none.
    EXPECT_EQ(browsers->Last().calls.size(), 4u) << "no preferences, nothing handed over";

    const DictionaryBrowserInterfaces interfaces = connection.GetInterfaces(Preferences());
    EXPECT_EQ(interfaces.browser, browser);
    EXPECT_TRUE(interfaces.application);
    EXPECT_TRUE(interfaces.application2);
    // GetInterfaces passes preferences on in the same way as GetBrowser, so this is a fifth call.
    EXPECT_EQ(browsers->Last().calls.back(), "prefs2");
}

TEST_F(DictionaryBrowserConnectionTest, AnOlderBrowserGetsThePreferencesThroughItsOwnInterface)
{
    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
    connection.SetEngine(Engine(u"Test.OldBrowser"), Preferences());
    ASSERT_EQ(oldBrowsers->made.size(), 1u);
    // The preferences are the only thing this browser is told; neither a path nor a parent window
    // reaches it through the first interface.
    EXPECT_THAT(oldBrowsers->Last().calls, ElementsAre("prefs1"));
    const DictionaryBrowserInterfaces interfaces = connection.GetInterfaces(nullptr);
    EXPECT_TRUE(interfaces.application);
    EXPECT_FALSE(interfaces.application2);
    // It cannot say whether its window shows; a held browser counts as shown.
    EXPECT_TRUE(DictionaryBrowserConnection::IsVisible());
}

// One starting state of the old browser and the complete list of calls the new one must then have
// received.
struct EngineChangeCase {
    const char* name;
    bool visible;
    std::vector<std::string> newBrowserCalls;
};

void PrintTo(const EngineChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class EngineChange : public DictionaryBrowserConnectionTest, public ::testing::WithParamInterface<EngineChangeCase> {};

TEST_P(EngineChange, ReplacesTheBrowserAndShowsTheNewOneOnlyWhenTheOldOneWasVisible)
{
    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
    connection.SetEngine(Engine(u"Test.Browser"), Preferences());
    ASSERT_EQ(browsers->made.size(), 1u);
    // Sets what the fake answers when asked whether its window shows.
    browsers->Last().visible = GetParam().visible ? 1 : 0;
    EXPECT_EQ(DictionaryBrowserConnection::IsVisible(), GetParam().visible);

    // A different ProgID forces the exchange. The state of the old browser decides whether the new
    // one is told to show itself.
    connection.SetEngine(Engine(u"Test.OtherBrowser"), Preferences());
    EXPECT_EQ(connection.BrowserProgID(), "Test.OtherBrowser");
    ASSERT_EQ(others->made.size(), 1u);
    // The whole list is compared, so in the hidden case a stray visible call, even one that hides,
    // would fail the test.
    EXPECT_EQ(others->Last().calls, GetParam().newBrowserCalls);
    EXPECT_EQ(DictionaryBrowserConnection::IsVisible(), GetParam().visible);
    // The exchange must also drop the reference to the old browser, or its process would be kept
    // alive by a connection that no longer uses it.
    EXPECT_TRUE(browsers->FirstLetGo());
}

// The lambda turns the case's name into the end of the test's name, so a failure reads as visible
// or hidden instead of a number.
INSTANTIATE_TEST_SUITE_P(DictionaryBrowserConnectionTest, EngineChange,
                         ::testing::Values(EngineChangeCase{"visible", true, Then(kSetUp, {"visible:1"})},
                                           EngineChangeCase{"hidden", false, kSetUp}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DictionaryBrowserConnectionTest, AnEngineWithoutABrowserLetsTheOldOneGoAndLeavesNothingToShow)
{
    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
    connection.SetEngine(Engine(u"Test.Browser"), Preferences());
    // The old browser is made visible on purpose: there is no successor to take that state over,
    // so nothing may count as visible afterwards.
    browsers->Last().visible = 1;
    connection.SetEngine(Engine(u""), Preferences());
    EXPECT_FALSE(connection.GetBrowser(Preferences()));
    EXPECT_FALSE(DictionaryBrowserConnection::IsVisible());
    EXPECT_TRUE(browsers->FirstLetGo());
}

TEST_F(DictionaryBrowserConnectionTest, ABrowserFailingEveryCallIsKeptAndOnlyShowingItFails)
{
    // Set before SetEngine, since a browser takes its answer at the moment it is made.
    browsers->answers = E_FAIL;
    others->answers = E_FAIL;
    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
    connection.SetEngine(Engine(u"Test.Browser"), Preferences());
    ASSERT_EQ(browsers->made.size(), 1u);
    EXPECT_EQ(browsers->Last().calls, kSetUp) << "every set-up call tried, each on its own";
    const com::ComPtr<IUnknown> browser = connection.GetBrowser(Preferences());
    EXPECT_TRUE(browser);
    EXPECT_EQ(browsers->Last().calls.back(), "prefs2");
    // The same ProgID once more: the failing preferences call neither throws nor makes the
    // connection replace its browser.
    connection.SetEngine(Engine(u"Test.Browser"), Preferences());
    EXPECT_EQ(connection.GetBrowser(nullptr), browser);
    // It cannot say whether it shows, so it counts as shown, and the new browser must show.
    EXPECT_TRUE(DictionaryBrowserConnection::IsVisible());
    // Showing is the one step whose failure reaches the caller, and it arrives as a thrown HRESULT
    // holding the browser's own error.
    try {
        connection.SetEngine(Engine(u"Test.OtherBrowser"), Preferences());
        FAIL() << "showing the new browser should have failed";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_FAIL);
    }
    ASSERT_EQ(others->made.size(), 1u);
    // The new browser was fully set up before the attempt to show it.
    EXPECT_EQ(others->Last().calls, Then(kSetUp, {"visible:1"}));
    // The connection keeps the new browser although showing it failed; it does not fall back to
    // the old one.
    EXPECT_EQ(connection.GetBrowser(nullptr).Get(), static_cast<IDictionaryBrowserApplication*>(others->made[0].Get()));
}

// `notFound` tells the two errors apart: true for a ProgID without a class, false for a class that
// gives no object.
struct CreationFailureCase {
    const char* name;
    const char16_t* progId;
    bool notFound;
};

void PrintTo(const CreationFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class CreationFailure : public DictionaryBrowserConnectionTest,
                        public ::testing::WithParamInterface<CreationFailureCase> {};

// The applet error for a browser that cannot be found or started, at every request.
void ExpectAppletError(const std::function<void()>& request, bool notFound)
{
    // Each handler checks that its error is the one this case expects. An exception of another
    // type passes through and fails the test that called.
    try {
        request();
        ADD_FAILURE() << "no applet error";
    } catch (const client::AppletCreationError_CannotBeFound& error) {
        EXPECT_TRUE(notFound);
        EXPECT_EQ(error.AppletName(), "Dictionary Browser");
    } catch (const client::AppletCreationError_CannotBeStarted& error) {
        EXPECT_FALSE(notFound);
        EXPECT_EQ(error.AppletName(), "Dictionary Browser");
    }
}

TEST_P(CreationFailure, GoesToTheCallerAndTheNextRequestTriesAgain)
{
    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
    ExpectAppletError([&] { connection.SetEngine(Engine(GetParam().progId), Preferences()); }, GetParam().notFound);
    // The ProgID is kept even though making the browser failed, which is what lets the following
    // requests try again.
    EXPECT_EQ(connection.BrowserProgID(), text::ToUtf8(GetParam().progId));
    // Asking for visibility neither throws nor counts as another attempt, as the count below
    // confirms.
    EXPECT_FALSE(DictionaryBrowserConnection::IsVisible());
    ExpectAppletError([&] { connection.GetBrowser(Preferences()); }, GetParam().notFound);
    // The engine names an editor that could be made, but the browser is asked first and its error
    // ends the request.
    ExpectAppletError([&] { connection.GetUserDictionaryEditor(u"/dicts/mine.WQUEJ"); }, GetParam().notFound);
    // SetEngine, GetBrowser and GetUserDictionaryEditor each tried once, giving 3. An unregistered
    // ProgID never gets as far as this factory, so there the count stays 0.
    EXPECT_EQ(stillbornTries, GetParam().notFound ? 0 : 3);

    // Once the engine names a browser that starts, the connection has one again.
    connection.SetEngine(Engine(u"Test.Browser"), Preferences());
    EXPECT_TRUE(connection.GetBrowser(nullptr));
}

// The missing ProgID is registered by nothing in the fixture; the stillborn one belongs to the
// class whose factory yields no object.
INSTANTIATE_TEST_SUITE_P(DictionaryBrowserConnectionTest, CreationFailure,
                         ::testing::Values(CreationFailureCase{"notRegistered", u"Test.MissingBrowser", true},
                                           CreationFailureCase{"notStarted", u"Test.StillbornBrowser", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DictionaryBrowserConnectionTest, ABrowserThatEditsUserDictionariesIsTheEditor)
{
    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
    connection.SetEngine(Engine(u"Test.EditingBrowser"), Preferences());
    const com::ComPtr<IUserDictionaryEditor> editor = connection.GetUserDictionaryEditor(u"/dicts/日本語 mine.WQUEJ");
    ASSERT_EQ(editingMade.size(), 1u);
    // The editor is the browser itself, found by asking it for the editing interface.
    EXPECT_EQ(editor.Get(), static_cast<IUserDictionaryEditor*>(editingMade[0].Get()));
    EXPECT_THAT(editingMade[0]->paths, ElementsAre(u"/dicts/日本語 mine.WQUEJ"));
    // The engine names an editor too, and it must not be started when the browser can do the work.
    EXPECT_THAT(editorsMade, IsEmpty());
}

TEST_F(DictionaryBrowserConnectionTest, OtherwiseTheEnginesOwnEditorOpensTheDictionary)
{
    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
    connection.SetEngine(Engine(u"Test.Browser"), Preferences());
    const com::ComPtr<IUserDictionaryEditor> editor = connection.GetUserDictionaryEditor(u"/dicts/mine.WQUEJ");
    ASSERT_EQ(editorsMade.size(), 1u);
    // The recording browser has no editing interface, so the request goes on to the ProgID the
    // engine gives for its editor.
    EXPECT_EQ(editor.Get(), static_cast<IUserDictionaryEditor*>(editorsMade[0].Get()));
    // The dictionary is handed over once and the editor is then shown once, with the argument 1.
    EXPECT_THAT(editorsMade[0]->paths, ElementsAre(u"/dicts/mine.WQUEJ"));
    EXPECT_THAT(editorsMade[0]->shown, ElementsAre(1));
    EXPECT_EQ(browsers->made.size(), 1u) << "the browser was asked first";

    // Without a browser at all the engine's editor still opens; without an editor the
    // applet error names it.
    connection.SetEngine(Engine(u"", u"Test.UDEditor"), nullptr);
    EXPECT_TRUE(connection.GetUserDictionaryEditor(u"/dicts/other.WQUEJ"));
    // This request made an editor object of its own, in addition to the one from the first
    // request.
    EXPECT_EQ(editorsMade.size(), 2u);
    // With neither a browser nor a registered editor there is nothing left to try, so the error
    // has to name the editor and not the browser.
    connection.SetEngine(Engine(u"", u"Test.MissingEditor"), nullptr);
    try {
        connection.GetUserDictionaryEditor(u"/dicts/other.WQUEJ");
        FAIL() << "no applet error";
    } catch (const client::AppletCreationError_CannotBeFound& error) {
        EXPECT_EQ(error.AppletName(), "User Dictionary Editor");
    }
}

TEST(DictionaryBrowserCallScope, SetsTheFlagForItsLifeAndRestoresItAlsoOnFailure)
{
    // The flag is shared by the whole program, so the test first makes sure that nothing before it
    // left the flag set.
    ASSERT_FALSE(dictionaryBrowserCallInProgress);
    try {
        DictionaryBrowserCall call;
        EXPECT_TRUE(dictionaryBrowserCallInProgress);
        {
            // The inner scope must put back the value it found, true, when it ends. If it simply
            // cleared the flag, the outer call would look finished while it is still running.
            DictionaryBrowserCall nested;
            EXPECT_TRUE(dictionaryBrowserCallInProgress);
        }
        EXPECT_TRUE(dictionaryBrowserCallInProgress) << "the outer call still waits";
        // Leaving by an exception destroys the outer scope during unwinding, before the handler
        // runs, and that has to clear the flag as a normal exit would.
        throw std::runtime_error("browser gone");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(dictionaryBrowserCallInProgress);
}

} // namespace
} // namespace editor
