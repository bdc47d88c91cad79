/*
 * Opens the dictionary browser, the user-dictionary editor and the translation-memory browser
 * against fakes and checks what the caller gets back. The fixture serves two fake objects as COM
 * classes, so an open goes from ProgID to factory to fake, and the fakes record the paths and show
 * calls they receive. Tests steer the factories through `makes` and read `created` to tell a new
 * object from one found in the running object table. COM has to be initialised before the classes
 * are served and closed after they are withdrawn.
 */
#include "client/engine/framework/EngineApplets.h"

#include "client/engine/TranslationEngineObjectSuite.h"
#include "client/engine/test/EngineOutcomes.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/RunningObjects.h"
#include "platform/com/Activation.h"
#include "platform/com/RunningObjectTable.h"
#include "platform/desktop/WindowActivation.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::MakeTestSpecification;
using testing::Outcome;
using testing::ServedClass;
using testing::TestTMABrowser;
using testing::TestUserDictionaryEditor;

constexpr CLSID kEditorClass = {0x5A0C7E31, 0x2D44, 0x4B19, {0x91, 0x3E, 0x0C, 0x6B, 0x72, 0x1F, 0x48, 0xA5}};
constexpr CLSID kBrowserClass = {0x5A0C7E32, 0x2D44, 0x4B19, {0x91, 0x3E, 0x0C, 0x6B, 0x72, 0x1F, 0x48, 0xA5}};

// Registers the object as running for the class and the file while it lives.
class RunningRegistration {
public:
    RunningRegistration(IUnknown* object, REFCLSID clsid, const std::u16string& path)
    {
        EXPECT_EQ(GetRunningObjectTable(0, table_.ReleaseAndGetAddressOf()), S_OK);
        // With this flag the table holds a strong reference, so the object stays alive until the
        // cookie is revoked.
        EXPECT_EQ(table_->Register(ROTFLAGS_REGISTRATIONKEEPSALIVE, object, MakeClassFileMoniker(clsid, path).Get(),
                                   &cookie_),
                  S_OK);
    }
    // Runs when the test's scope ends, which is before TearDown closes COM.
    ~RunningRegistration() { table_->Revoke(cookie_); }

private:
    com::ComPtr<IRunningObjectTable> table_;
    DWORD cookie_ = 0;
};

// A user-dictionary editor and a translation-memory browser served under ProgIDs of their
// own; each creation is counted and can be made to fail.
class EngineAppletsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SUCCEEDED also accepts S_FALSE, given when the thread is already initialised; that too
        // must be balanced by CoUninitialize.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        previousDesktop = desktop::SetWindowActivationBackend(&desktopRequests);
        // `makes` is read at each creation, so a test can switch it after SetUp. The count goes up
        // even when null is returned, and a success hands out the shared `editor`, whose records
        // the test can then read.
        editorClass.emplace(u"Test.UserDictionaryEditor", kEditorClass, [this]() -> com::ComPtr<IUnknown> {
            ++created;
            return makes ? com::ComPtr<IUnknown>(static_cast<IUserDictionaryEditor*>(editor.Get())) : nullptr;
        });
        browserClass.emplace(u"Test.TMABrowser", kBrowserClass, [this]() -> com::ComPtr<IUnknown> {
            ++created;
            return makes ? com::ComPtr<IUnknown>(static_cast<ITMABrowsing*>(browser.Get())) : nullptr;
        });
        description.tmaEditorProgID = u"Test.TMABrowser";
    }
    // Undoes SetUp in reverse order; the recording backend is a member of the fixture, so the
    // previous one has to be back before the fixture dies.
    void TearDown() override
    {
        browserClass.reset();
        editorClass.reset();
        desktop::SetWindowActivationBackend(previousDesktop);
        CoUninitialize();
    }

    // Built afresh on each call, so a change to `description` reaches the next suite.
    TranslationEngineObjectSuite Suite() const
    {
        return TranslationEngineObjectSuite(TranslationEngineSpecificationRef(MakeTestSpecification(description).Get()));
    }

    TestRegistry registry;
    desktop::RecordingWindowActivationBackend desktopRequests;
    desktop::WindowActivationBackend* previousDesktop = nullptr;
    com::ComPtr<TestUserDictionaryEditor> editor = TestUserDictionaryEditor::Create();
    com::ComPtr<TestTMABrowser> browser = TestTMABrowser::Create();
    // Optional because they must be built after CoInitializeEx and destroyed before
    // CoUninitialize; plain members would outlive TearDown.
    std::optional<ServedClass> editorClass;
    std::optional<ServedClass> browserClass;
    int created = 0;
    bool makes = true;
    testing::TestEngine description{u"Alpha", u"1", u"English to Japanese"};
};

// An unknown ProgID gives "CannotBeFound", a factory that returns null gives "CannotBeStarted". An
// object that is created but lacks the editor's interface gives the bare E_NOINTERFACE instead of
// an applet name.
TEST_F(EngineAppletsTest, ProgramsThatCannotBeFoundOrStartedAreReportedByName)
{
    struct Case {
        const char* what;
        std::function<void()> open;
        bool makes;
        std::string outcome;
    };
    const Case cases[] = {
        {"browser, unknown", [] { OpenDictionaryBrowserApplet("Test.Missing"); }, true,
         "AppletCannotBeFound:Dictionary Browser"},
        {"browser, not made", [] { OpenDictionaryBrowserApplet("Test.UserDictionaryEditor"); }, false,
         "AppletCannotBeStarted:Dictionary Browser"},
        {"browser", [] { EXPECT_TRUE(OpenDictionaryBrowserApplet("Test.UserDictionaryEditor")); }, true, "ok"},
        {"editor, unknown", [] { OpenUserDictionaryEditor("Test.Missing", u"/d/mine.user"); }, true,
         "AppletCannotBeFound:User Dictionary Editor"},
        {"editor, not made", [] { OpenUserDictionaryEditor("Test.UserDictionaryEditor", u"/d/mine.user"); }, false,
         "AppletCannotBeStarted:User Dictionary Editor"},
        {"editor, not an editor", [] { OpenUserDictionaryEditor("Test.TMABrowser", u"/d/mine.user"); }, true,
         testing::HexResult(E_NOINTERFACE)},
        {"memory browser, not made", [this] { Suite().OpenTMABrowser(u"/d/memory.tma"); }, false,
         "AppletCannotBeStarted:TMA Browser"},
        {"memory browser, unknown",
         [this] {
             // Changes the fixture for good, so this case stays behind the one that needs the
             // browser's real ProgID.
             description.tmaEditorProgID = u"Test.Missing";
             Suite().OpenTMABrowser(u"/d/memory.tma");
         },
         true, "AppletCannotBeFound:TMA Browser"},
    };
    for (const Case& c : cases) {
        makes = c.makes;
        EXPECT_EQ(Outcome(c.open), c.outcome) << c.what;
    }
}

TEST_F(EngineAppletsTest, AUserDictionaryEditorOpensTheFileOrIsFoundRunning)
{
    const com::ComPtr<IUnknown> opened = OpenUserDictionaryEditor("Test.UserDictionaryEditor", u"/d/mine.user");
    EXPECT_EQ(editor->paths, std::vector<std::u16string>{u"/d/mine.user"});
    EXPECT_EQ(editor->shown, std::vector<LONG>{1});
    EXPECT_EQ(created, 1);

    // A second editor, distinct from the served one, shows which of the two the call returns.
    auto running = TestUserDictionaryEditor::Create();
    RunningRegistration registration(static_cast<IUserDictionaryEditor*>(running.Get()), kEditorClass, u"/d/mine.user");
    const com::ComPtr<IUnknown> found = OpenUserDictionaryEditor("Test.UserDictionaryEditor", u"/d/mine.user");
    // Raw addresses are compared, so the casts walk down to one particular IUnknown base of the
    // object.
    EXPECT_EQ(found.Get(), static_cast<IUnknown*>(static_cast<IDispatch*>(static_cast<IUserDictionaryEditor*>(running.Get()))));
    EXPECT_TRUE(running->paths.empty()) << "a running editor is returned without a call";
    EXPECT_TRUE(running->shown.empty());
    EXPECT_EQ(created, 1) << "nothing is created twice";
}

TEST_F(EngineAppletsTest, ATranslationMemoryBrowserOpensTheArchiveOrIsBroughtForward)
{
    const com::ComPtr<IDispatch> opened = Suite().OpenTMABrowser(u"/d/memory.tma");
    EXPECT_TRUE(opened);
    EXPECT_EQ(browser->opened, std::vector<std::u16string>{u"file:///d/memory.tma"});
    EXPECT_EQ(browser->shown, std::vector<LONG>{1});
    EXPECT_TRUE(desktopRequests.requests.empty());

    // Each round's registration ends with the loop body, so the second round finds its own browser
    // and not the first.
    for (const LONG window : {0, 0x2a00017}) {
        auto running = TestTMABrowser::Create();
        running->window = window;
        RunningRegistration registration(static_cast<ITMABrowsing*>(running.Get()), kBrowserClass,
                                         u"file:///d/other.tma");
        desktopRequests.requests.clear();
        const com::ComPtr<IDispatch> found = Suite().OpenTMABrowser(u"file:///d/other.tma");
        EXPECT_EQ(found.Get(), static_cast<IDispatch*>(static_cast<ITMABrowsing*>(running.Get())));
        EXPECT_TRUE(running->opened.empty());
        // Window 0 stands for no window, so no activation is asked for; the other value must be
        // asked for exactly once.
        EXPECT_EQ(desktopRequests.requests,
                  window == 0 ? std::vector<std::uint64_t>{} : std::vector<std::uint64_t>{0x2a00017});
    }
    EXPECT_EQ(created, 1) << "a running browser is not created again";
}

} // namespace
} // namespace client
