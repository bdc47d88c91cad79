// The link to the dictionary browser: made on demand from the engine's ProgID, set up for this
// program, kept in step with engine changes, hidden and let go on closing; fake browsers
// served in this process under ProgIDs of their own.
#include "quick/DictionaryBrowserConnection.h"
#include "quick/MainWindow.h"
#include "quick/test/WindowFixture.h"

#include "common/services/EngineClientErrors.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"

#include <gmock/gmock.h>

#include <optional>

namespace quick {
namespace {

using client::testing::MakeTestSpecification;
using client::testing::ServedClass;
using client::testing::TestDictionaryBrowser;
using client::testing::TestEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Three fake browser classes stand behind one shared connection, and each test drives it through
// UseEngine, GetBrowser and Close, then reads the calls its fakes recorded. An engine change with
// no browser open only stores the ProgID, and the browser is made by the next GetBrowser. With one
// open, the change replaces it at once, or hands over the preferences if the ProgID is the same.
// The connection outlives a single call and is reached through Get, so the fixtures delete it
// after each test while the fakes still exist.
constexpr CLSID kBrowserClass = {0x6B1D2E41, 0x3C55, 0x4A2A, {0x82, 0x4F, 0x1D, 0x7C, 0x83, 0x20, 0x59, 0xB6}};
constexpr CLSID kOtherBrowserClass = {0x6B1D2E42, 0x3C55, 0x4A2A, {0x82, 0x4F, 0x1D, 0x7C, 0x83, 0x20, 0x59, 0xB6}};
constexpr CLSID kOldBrowserClass = {0x6B1D2E43, 0x3C55, 0x4A2A, {0x82, 0x4F, 0x1D, 0x7C, 0x83, 0x20, 0x59, 0xB6}};

// What a freshly made browser is told before anything else (no main window: parent 0).
const std::vector<std::string> kSetUp = {"path:Quillmark_Corp\\Glance\\DictionaryBrowser Preferences", "parent:0",
                                         "suffix:Quillmark K MAX 2005 Glance"};

// One served browser class: every object it makes is kept, in order, and answers every
// recorded call with `answers`.
struct BrowserClass {
    // The factory captures this, so a BrowserClass must stay where it was built. The fixture
    // therefore constructs its optionals in place instead of moving a finished object in.
    BrowserClass(const std::u16string& progId, REFCLSID clsid, bool first, bool second)
        : served(progId, clsid, [this, first, second]() -> com::ComPtr<IUnknown> {
              made.push_back(TestDictionaryBrowser::Create(first, second));
              // The answer is taken when the browser is made, so a test sets `answers` before the
              // call that creates the browser.
              made.back()->result = answers;
              return com::ComPtr<IUnknown>(static_cast<IDictionaryBrowserApplication*>(made.back().Get()));
          })
    {
    }
    // Needs at least one browser made, since back() on an empty vector is undefined. Tests first
    // assert that GetBrowser gave one, or check the size.
    TestDictionaryBrowser& Last() { return *made.back().Get(); }
    // Whether the connection let go of the first browser made.
    bool FirstLetGo()
    {
        // Release returns the count that is left, and the extra AddRef makes that readable without
        // changing it. With only `made` holding the browser the count goes 1, 2, 1 and the answer
        // is true; with the connection holding it too it goes 2, 3, 2 and the answer is false. A
        // test must hold no pointer of its own when it asks.
        made.front()->AddRef();
        return made.front()->Release() == 1;
    }

    HRESULT answers = S_OK;
    std::vector<com::ComPtr<TestDictionaryBrowser>> made;
    // Declared last, so it is built after `answers` and `made` and destroyed before them; its
    // factory uses both.
    ServedClass served;
};

class DictionaryBrowserConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
    void TearDown() override
    {
        // The connection goes first, while COM is initialised and the fakes exist. The optionals
        // are emptied here because fixture members would otherwise be destroyed only after
        // CoUninitialize. The `connection` reference must not be used after this call.
        DictionaryBrowserConnection::Delete();
        browsers.reset();
        others.reset();
        oldBrowsers.reset();
        CoUninitialize();
    }

    // Name, version and style are the same for each engine made here, so two of them differ only
    // in the browser's ProgID.
    static client::TranslationEngineSpecificationRef Engine(const char16_t* browserProgId)
    {
        TestEngine engine(u"Test EnJa", u"1.0", u"English to Japanese");
        engine.dictionaryBrowserProgID = browserProgId;
        return client::TranslationEngineSpecificationRef(MakeTestSpecification(engine).Get());
    }

    IDispatch* Preferences() { return static_cast<ITranslationPreferences2*>(preferences.Get()); }

    TestRegistry registry;
    client::testing::TestApplicationInfo info;
    client::testing::LanguageScope english{0};
    std::optional<BrowserClass> browsers{std::in_place, u"Test.Browser", kBrowserClass, true, true};
    std::optional<BrowserClass> others{std::in_place, u"Test.OtherBrowser", kOtherBrowserClass, true, true};
    // With the second flag false this fake stands for the older browser: it is given no path or
    // parent, and records its preferences as "prefs1" instead of "prefs2".
    std::optional<BrowserClass> oldBrowsers{std::in_place, u"Test.OldBrowser", kOldBrowserClass, true, false};
    com::ComPtr<client::testing::TestPreferences> preferences = client::testing::TestPreferences::Create();
    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
};

TEST_F(DictionaryBrowserConnectionTest, BeforeAnyEngineThereIsNoBrowserAndNothingIsMade)
{
    // Having no engine is not an error: the result is null, whereas a ProgID that cannot be found
    // makes GetBrowser throw.
    EXPECT_FALSE(connection.GetBrowser());
    EXPECT_FALSE(connection.IsBrowserVisible());
    EXPECT_THAT(browsers->made, IsEmpty());
}

TEST_F(DictionaryBrowserConnectionTest, TheEnginesBrowserIsMadeOnDemandSetUpOnceAndKeptInStep)
{
    connection.UseEngine(Engine(u"Test.Browser"), Preferences());
    EXPECT_EQ(connection.BrowserProgID(), "Test.Browser");
    EXPECT_THAT(browsers->made, IsEmpty()) << "an engine change alone makes no browser";

    // Holding the pointer keeps this browser alive, so the later comparisons cannot match a new
    // object at a reused address.
    const com::ComPtr<IUnknown> browser = connection.GetBrowser();
    ASSERT_TRUE(browser);
    ASSERT_EQ(browsers->made.size(), 1u);
    // The list is compared whole: making a browser on demand does not pass it the preferences,
    // which first arrive with the next UseEngine.
    EXPECT_EQ(browsers->Last().calls, kSetUp);
    EXPECT_EQ(connection.GetBrowser(), browser);

    // The same engine again only hands the preferences over again.
    connection.UseEngine(Engine(u"Test.Browser"), Preferences());
    EXPECT_EQ(browsers->made.size(), 1u);
    EXPECT_EQ(browsers->Last().calls.back(), "prefs2");
    EXPECT_EQ(connection.GetBrowser(), browser);
}

struct EngineChangeCase {
    const char* name;
    // Both the old browser's state before the change and the state expected of the new one after
    // it.
    bool visible;
    std::vector<std::string> newBrowserCalls;
};

void PrintTo(const EngineChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class EngineChange : public DictionaryBrowserConnectionTest, public ::testing::WithParamInterface<EngineChangeCase> {};

TEST_P(EngineChange, OpensTheNewEnginesBrowserAndShowsItOnlyWhenTheOldOneWasVisible)
{
    connection.UseEngine(Engine(u"Test.Browser"), Preferences());
    ASSERT_TRUE(connection.GetBrowser());
    // Set directly on the fake, so the connection can learn it only from the browser.
    browsers->Last().visible = GetParam().visible ? 1 : 0;
    connection.UseEngine(Engine(u"Test.OtherBrowser"), Preferences());
    // Nobody called GetBrowser after the change: because a browser was open, UseEngine made the
    // new one itself, even in the hidden case.
    ASSERT_EQ(others->made.size(), 1u);
    EXPECT_EQ(others->Last().calls, GetParam().newBrowserCalls);
    EXPECT_EQ(connection.IsBrowserVisible(), GetParam().visible);
    EXPECT_TRUE(browsers->FirstLetGo());
}

// Takes its list by value, so kSetUp stays as it is. Adding "prefs2" and "visible:1" to its three
// entries gives the five calls expected in the visible case.
std::vector<std::string> Then(std::vector<std::string> calls, std::initializer_list<const char*> more)
{
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
}

INSTANTIATE_TEST_SUITE_P(DictionaryBrowserConnectionTest, EngineChange,
                         ::testing::Values(EngineChangeCase{"visible", true, Then(kSetUp, {"prefs2", "visible:1"})},
                                           EngineChangeCase{"hidden", false, Then(kSetUp, {"prefs2"})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DictionaryBrowserConnectionTest, ClosingHidesAndLetsGoAndForgetsTheEngineOnlyWhenAsked)
{
    connection.UseEngine(Engine(u"Test.Browser"), Preferences());
    ASSERT_TRUE(connection.GetBrowser());
    connection.Close(false);
    // The closed browser can still be read because `made` keeps its own reference.
    EXPECT_EQ(browsers->Last().calls.back(), "visible:0");
    EXPECT_FALSE(connection.IsBrowserVisible());

    // A fresh browser for the same engine, set up again.
    ASSERT_TRUE(connection.GetBrowser());
    ASSERT_EQ(browsers->made.size(), 2u);
    EXPECT_EQ(browsers->Last().calls, kSetUp);

    // Passing true also clears the ProgID, so the GetBrowser below returns null and the count of
    // browsers made stays at 2.
    connection.Close(true);
    EXPECT_EQ(browsers->Last().calls.back(), "visible:0");
    EXPECT_EQ(connection.BrowserProgID(), "");
    EXPECT_FALSE(connection.GetBrowser());
    EXPECT_EQ(browsers->made.size(), 2u);
}

TEST_F(DictionaryBrowserConnectionTest, AnOlderBrowserGetsItsSuffixAndPreferencesThroughItsOwnInterface)
{
    connection.UseEngine(Engine(u"Test.OldBrowser"), Preferences());
    ASSERT_TRUE(connection.GetBrowser());
    // The second handover is what brings the preferences, as GetBrowser alone only sets the
    // browser up.
    connection.UseEngine(Engine(u"Test.OldBrowser"), Preferences());
    EXPECT_THAT(oldBrowsers->Last().calls, ElementsAre("suffix:Quillmark K MAX 2005 Glance", "prefs1"));
    EXPECT_FALSE(connection.IsBrowserVisible());
    // It cannot be told to hide: the failure is reported, and the browser is let go all the same.
    EXPECT_THROW(connection.Close(false), HRESULT);
    EXPECT_FALSE(connection.IsBrowserVisible());
    EXPECT_TRUE(oldBrowsers->FirstLetGo());
}

TEST_F(DictionaryBrowserConnectionTest, ABrowserThatRefusesItsSetUpAndThePreferencesStaysOpen)
{
    browsers->answers = E_FAIL;
    connection.UseEngine(Engine(u"Test.Browser"), Preferences());
    const com::ComPtr<IUnknown> browser = connection.GetBrowser();
    ASSERT_TRUE(browser);
    // All three set-up calls are recorded although the first already failed, so one refusal does
    // not cut the set-up short.
    EXPECT_EQ(browsers->Last().calls, kSetUp);
    connection.UseEngine(Engine(u"Test.Browser"), Preferences());
    EXPECT_EQ(browsers->Last().calls.back(), "prefs2");
    EXPECT_EQ(connection.GetBrowser(), browser);
    EXPECT_EQ(browsers->made.size(), 1u);
}

TEST_F(DictionaryBrowserConnectionTest, ABrowserThatCannotBeFoundIsReportedAndTheEngineIsKept)
{
    connection.UseEngine(Engine(u"Test.Browser"), Preferences());
    ASSERT_TRUE(connection.GetBrowser());
    // Makes the later visibility check meaningful: a connection still holding the old browser
    // would answer true.
    browsers->Last().visible = 1;
    EXPECT_THROW(connection.UseEngine(Engine(u"Test.Missing"), Preferences()),
                 client::AppletCreationError_CannotBeFound);
    // The new ProgID is kept even though UseEngine threw, so the next GetBrowser tries it again
    // and throws instead of returning null.
    EXPECT_EQ(connection.BrowserProgID(), "Test.Missing");
    EXPECT_FALSE(connection.IsBrowserVisible());
    EXPECT_THROW(connection.GetBrowser(), client::AppletCreationError_CannotBeFound);
}

// The window as the connection's user, finding its engine through the locator: the engine is
// handed over when the window starts and again on a style change, and the browser is closed and
// forgotten when the window goes.
class WindowWithBrowser : public testing::WindowFixture {
protected:
    // Set before a test calls Window(), because the window takes its engine from the locator as it
    // starts.
    WindowWithBrowser() { locatorState.engines[0].dictionaryBrowserProgID = u"Test.Browser"; }
    ~WindowWithBrowser() override
    {
        // The window closes the browser through the connection as it goes, so it has to go before
        // the connection is deleted. Both happen in the destructor body, before `browsers` is
        // destroyed.
        window.reset();
        DictionaryBrowserConnection::Delete();
    }

    BrowserClass browsers{u"Test.Browser", kBrowserClass, true, true};
};

TEST_F(WindowWithBrowser, TheWindowHandsItsEngineOverOnAStyleChangeAndClosesTheBrowserWhenItGoes)
{
    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
    Window();
    EXPECT_EQ(connection.BrowserProgID(), "Test.Browser") << "the engine the window starts with";
    ASSERT_TRUE(connection.GetBrowser());
    ASSERT_EQ(browsers.made.size(), 1u);
    // The count shows that the style change caused a new call; the last entry alone could be an
    // earlier "prefs2".
    const std::size_t calls = browsers.Last().calls.size();
    window->SetOptionName("");
    ASSERT_GT(browsers.Last().calls.size(), calls);
    EXPECT_EQ(browsers.Last().calls.back(), "prefs2");
    window.reset();
    // The window's end acts like Close(true): the browser is hidden, the ProgID is cleared and no
    // new browser can be made. The connection itself remains and can still be asked.
    EXPECT_EQ(browsers.Last().calls.back(), "visible:0");
    EXPECT_EQ(connection.BrowserProgID(), "");
    EXPECT_FALSE(connection.GetBrowser());
}

} // namespace
} // namespace quick
