// The fuzzy-match editor against a fake editor program served under the ProgID the engine's
// description names, in the test's registry: Fuzzy Translate with a caret (the whole source
// with CR LF line ends, the choice landing in that sentence after the caret moved), during a
// translation (an empty text), with no editor named (disabled); the connection's Configure
// and Detach keeping and restoring visibility, a missing program, the refresh step and the
// activation that drops an editor the engine no longer names.
#include "WordDocumentFixture.h"

#include "editor/commands/FuzzyEditorConnection.h"
#include "editor/commands/SideWindowCommands.h"
#include "editor/document/CompanionHooks.h"
#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/DocumentExceptions.h"

#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestLocator.h"
#include "common/services/EngineClientErrors.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandTarget.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using Calls = std::vector<std::string>;

// SetUp writes this string into the engine description and ServeEditor registers the fake under
// it. The two must stay equal, or the connection looks for a program that the test does not serve.
constexpr const char16_t* kProgID = u"Test.FuzzyMatchEditor";
// {8B2F4C61-0D7A-4E95-A3C8-51E6B9D2740F}
constexpr CLSID kFakeEditorClass = {0x8b2f4c61, 0x0d7a, 0x4e95, {0xa3, 0xc8, 0x51, 0xe6, 0xb9, 0xd2, 0x74, 0x0f}};

// The fuzzy-match editor: records the calls the editor makes and keeps its window's state.
class FakeFuzzyEditor final : public com::ComObject<FakeFuzzyEditor, IFuzzyEditor2> {
public:
    // Lets a test withdraw the editor's own interface while the object stays alive and held, so a
    // later query fails although creation succeeded. Other interfaces, IDispatch among them, are
    // still answered by the base.
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        // COM requires the out pointer to be null when a query fails, so it is cleared before the
        // error is returned.
        if (!answersInterface && riid == IID_IFuzzyEditor2) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(riid, object);
    }
    // The parent window comes first in the record and the context after it: a parent of 0 with all
    // three objects given reads "Create(0,engine,preferences,notifier)".
    HRESULT Create(LONG hwndParent, IDispatch* engine, IDispatch* prefs, IDispatch* notifier) override
    {
        return Note("Create", std::to_string(hwndParent) + "," + Context(engine, prefs, notifier));
    }
    HRESULT GetEngineEtc(IDispatch**, IDispatch**, IDispatch**) override { return E_NOTIMPL; }
    HRESULT SetEngineEtc(IDispatch* engine, IDispatch* prefs, IDispatch* notifier) override
    {
        return Note("SetEngineEtc", Context(engine, prefs, notifier));
    }
    HRESULT ShowAlternates(BSTR text) override
    {
        // The length is taken from the BSTR, so an empty text is recorded as ShowAlternates(""),
        // and line ends appear in the record exactly as they were sent.
        return Note("ShowAlternates", "\"" + text::ToUtf8(std::u16string(text, SysStringLen(text))) + "\"");
    }
    HRESULT get_DictionaryBrowser(IDispatch**) override { return E_NOTIMPL; }
    HRESULT put_DictionaryBrowser(IDispatch* browser) override
    {
        return Note("DictionaryBrowser", browser != nullptr ? "browser" : "none");
    }
    HRESULT Select() override { return E_NOTIMPL; }
    // Leaves no record, so questions about visibility never show up in the expected call lists.
    // The value is written even when the call is told to fail.
    HRESULT get_WindowVisible(LONG* visible) override
    {
        *visible = shown;
        return failing.count("get_WindowVisible") != 0 ? E_FAIL : S_OK;
    }
    // The state changes before the result is decided, so a put that is made to fail still alters
    // what get_WindowVisible answers.
    HRESULT put_WindowVisible(LONG visible) override
    {
        shown = visible;
        return Note("WindowVisible", std::to_string(visible));
    }
    HRESULT get_WindowTitle(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_WindowTitle(BSTR) override { return E_NOTIMPL; }
    HRESULT get_ParentWindow(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ParentWindow(LONG) override { return E_NOTIMPL; }
    HRESULT get_HelpFilePath(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_HelpFilePath(BSTR) override { return E_NOTIMPL; }
    HRESULT get_WindowRectX(INT*) override { return E_NOTIMPL; }
    HRESULT get_WindowRectY(INT*) override { return E_NOTIMPL; }
    HRESULT get_WindowRectWidth(INT*) override { return E_NOTIMPL; }
    HRESULT get_WindowRectHeight(INT*) override { return E_NOTIMPL; }
    HRESULT SetWindowRect(INT, INT, INT, INT) override { return E_NOTIMPL; }

    Calls calls;
    // Keys are the names passed to Note, which carry no "put_": "WindowVisible" fails the setter,
    // while the getter is looked up as "get_WindowVisible".
    std::set<std::string> failing;
    // Tests also write this directly to hide the window behind the connection's back, which adds
    // nothing to the recorded calls.
    LONG shown = 0;
    bool answersInterface = true;

private:
    // Reduces each pointer to whether it was given. The expectations therefore prove that a
    // notifier or engine was passed, not which one.
    static std::string Context(IDispatch* engine, IDispatch* prefs, IDispatch* notifier)
    {
        return std::string(engine != nullptr ? "engine" : "none") + "," + (prefs != nullptr ? "preferences" : "none") +
               "," + (notifier != nullptr ? "notifier" : "none");
    }
    // Records the call before looking up the failure, so a call that fails still appears in the
    // list.
    HRESULT Note(const std::string& member, const std::string& arguments)
    {
        calls.push_back(member + "(" + arguments + ")");
        return failing.count(member) != 0 ? E_FAIL : S_OK;
    }
};

// The ten arrays of a choice without word entries.
struct NoEntries {
    NoEntries()
    {
        // The member array starts uninitialised, so each VARIANT is given a defined empty state
        // before an array of zero LONGs is stored in it.
        for (VARIANT& v : arrays) {
            VariantInit(&v);
            com::MakeVariantArray(std::vector<LONG>{}, &v);
        }
    }
    ~NoEntries()
    {
        for (VARIANT& v : arrays)
            VariantClear(&v);
    }
    HRESULT Choose(IFuzzyEditorNotifier& notifier, const char16_t* text)
    {
        // The notifier takes the ten arrays as separate arguments, hence the spelled-out indexes.
        // The temporary Bstr lives until the end of the full expression and so stays valid during
        // the call.
        const VARIANT* a = arrays;
        return notifier.SentenceChosen(nullptr, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9],
                                       com::Bstr(text).Get());
    }
    VARIANT arrays[10];
};

// Gives each test a document of two sentences whose engine names the editor. The editor's class is
// not served until a test calls ServeEditor, so a test that omits the call sees a program that is
// not installed.
class FuzzyEditorTest : public WordDocumentTest {
protected:
    void SetUp() override
    {
        WordDocumentTest::SetUp();
        windows->Main().MDIGetActive()->SetActiveView(view);
        NameEditor(kProgID);
        // The bare LF inside the sentence is what makes the line-end conversion visible: "a\nb."
        // has to reach the editor as "a\r\nb.".
        document->database.GetSentence(0).SetSrcText(u"a\nb.");
        document->database.AppendSentence({u"Two.", u"", {}, {}});
        for (std::size_t i = 0; i < 2; ++i)
            document->database.GetSentence(i).flags = 0;
    }
    // The connection is reached through static functions and outlives the fixture, so an editor
    // still held would carry over into the next test. It is dropped first, while its class is
    // still served and the document still exists.
    void TearDown() override
    {
        FuzzyEditorConnection::Drop();
        DictionaryBrowserConnection::Release();
        served.reset();
        WordDocumentTest::TearDown();
    }
    // The document's engine description names `progId` as its fuzzy-match editor.
    void NameEditor(const std::u16string& progId)
    {
        // Replaces the whole specification but does not tell the connection. An editor already
        // held stays until a later command or synchronisation reads the new name.
        client::testing::TestEngine engine(u"Alpha", u"1", u"English to Japanese");
        engine.fuzzyMatchEditorProgID = progId;
        document->Suite().specification =
            client::TranslationEngineSpecificationRef(client::testing::MakeTestSpecification(engine).Get());
    }
    void ServeEditor()
    {
        // Each activation hands out the same object, so calls made before a drop and after a new
        // creation collect in one list, and the window state carries over as well.
        served.emplace(kProgID, kFakeEditorClass,
                       [this] { return com::ComPtr<IUnknown>(static_cast<IDispatch*>(editor.Get())); });
    }
    // Empties the list as it returns it, so the next expectation sees just the calls made since.
    Calls TakeCalls() { return std::exchange(editor->calls, {}); }
    std::pair<bool, bool> UpdateOfCommand()
    {
        ui::CmdUI item(ID_FUZZY_TRANSLATE);
        item.DoUpdate(*document, true);
        return {item.Enabled(), item.EnableChanged()};
    }

    com::ComPtr<FakeFuzzyEditor> editor = com::ComObject<FakeFuzzyEditor, IFuzzyEditor2>::Create();
    std::optional<client::testing::ServedClass> served;
};

// What the document stores when no sentence was handed over; a choice arriving while it is stored
// changes no translation.
const SentenceSelection kEmpty{eSelectionNone, 0, -1, -1, 1};

TEST_F(FuzzyEditorTest, FuzzyTranslateHandsOverTheWholeSourceAndTheChoiceLandsInThatSentence)
{
    ServeEditor();
    // A caret after the first character of sentence 0. The expected text is still the whole
    // source, not the part on one side of the caret.
    view->selection = {eSelectionSource, 0, 1, 1, 1};
    ASSERT_TRUE(ui::RunCommand(*document, ID_FUZZY_TRANSLATE, ui::CommandSource::Accelerator));
    EXPECT_EQ(TakeCalls(), (Calls{"Create(0,engine,preferences,notifier)", "DictionaryBrowser(none)",
                                  "ShowAlternates(\"a\r\nb.\")", "WindowVisible(1)"}));
    ASSERT_TRUE(ui::RunCommand(*document, ID_FUZZY_TRANSLATE, ui::CommandSource::Accelerator));
    EXPECT_EQ(TakeCalls(), (Calls{"SetEngineEtc(engine,preferences,notifier)", "DictionaryBrowser(none)",
                                  "SetEngineEtc(engine,preferences,notifier)", "DictionaryBrowser(none)",
                                  "ShowAlternates(\"a\r\nb.\")", "WindowVisible(1)"}))
        << "a visible editor held is given the context by the document's step and by the command's start";
    EXPECT_EQ(document->fuzzyEditorSelection, (SentenceSelection{eSelectionSource, 0, 1, 1, 1}));
    // Moves the caret to sentence 1 before the choice arrives. The stored selection still names
    // sentence 0, so a choice that followed the caret would land in the wrong target.
    view->selection = {eSelectionSource, 1, 0, 0, 1};
    NoEntries choice;
    EXPECT_EQ(choice.Choose(*document->fuzzyEditorNotifier.Get(), u"選んだ訳。"), S_OK);
    EXPECT_EQ(document->database.GetSentence(0).GetTrgText(), u"選んだ訳。") << "the sentence handed over";
    EXPECT_EQ(document->database.GetSentence(1).GetTrgText(), u"");
}

TEST_F(FuzzyEditorTest, DuringATranslationOrWithoutAPositionTheEditorGetsAnEmptyText)
{
    ServeEditor();
    struct Case {
        const char* what;
        SentenceSelection selection;
        bool translating;
    };
    const Case cases[] = {
        {"a running translation", {eSelectionSource, 0, 1, 1, 1}, true},
        {"two sentences", {eSelectionSource, 0, -1, -1, 2}, false},
        {"no position", {eSelectionSource, 0, -1, -1, 1}, false},
        {"no selection", kEmpty, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a stored position in sentence 1, so the final check proves that
        // the command replaced it with the empty selection.
        document->fuzzyEditorSelection = {eSelectionSource, 1, 0, 0, 1};
        document->translationRunActive = c.translating;
        view->selection = c.selection;
        document->OnFuzzyTranslate();
        const Calls calls = TakeCalls();
        // The first case creates the editor and later ones find it held, so the leading calls
        // differ and just the last two are compared. The size check keeps size() - 2 from wrapping
        // below zero.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2], "ShowAlternates(\"\")");
        EXPECT_EQ(calls.back(), "WindowVisible(1)");
        EXPECT_EQ(document->fuzzyEditorSelection, kEmpty);
    }
    // Ends the pretended translation, so that the refusal below rests on the empty selection
    // alone. The notifier still answers S_OK.
    document->translationRunActive = false;
    NoEntries choice;
    EXPECT_EQ(choice.Choose(*document->fuzzyEditorNotifier.Get(), u"訳。"), S_OK);
    EXPECT_EQ(document->database.GetSentence(0).GetTrgText(), u"") << "the empty selection takes no choice";
    EXPECT_EQ(document->database.GetSentence(1).GetTrgText(), u"");
}

TEST_F(FuzzyEditorTest, TheCommandIsEnabledOnlyWhenTheEngineNamesAnEditor)
{
    // No editor is served here, yet the command is enabled: the state follows the name in the
    // engine description, not whether the program can be created.
    EXPECT_TRUE(UpdateOfCommand().first);
    NameEditor(u"");
    EXPECT_FALSE(UpdateOfCommand().first);
    // Calls the handler directly, past the disabled state, to show that it checks for the name
    // itself.
    EXPECT_THROW(document->OnFuzzyTranslate(), FeatureNotSupportedBySelectedEngine);
}

TEST_F(FuzzyEditorTest, AnEditorThatIsNotInstalledFailsTheCommandWithTheAppletErrorNamingIt)
{
    try {
        document->OnFuzzyTranslate();
        ADD_FAILURE() << "no failure";
    } catch (const client::AppletCreationError_CannotBeFound& error) {
        // The error carries a readable applet name, not the ProgID that failed.
        EXPECT_EQ(error.AppletName(), "Fuzzy Match Editor");
    }
    EXPECT_FALSE(FuzzyEditorConnection::Exists());
}

TEST_F(FuzzyEditorTest, DetachHandsTheEditorTheEmptyContextAndConfigureShowsAVisibleEditorAgain)
{
    ServeEditor();
    document->OnFuzzyTranslate();
    ASSERT_EQ(editor->shown, 1);
    TakeCalls();
    document->SyncCompanionWindows(false);
    EXPECT_EQ(TakeCalls(), (Calls{"SetEngineEtc(none,none,none)", "DictionaryBrowser(none)"}));
    // The window is still shown at this point, yet the answer is false: the remembered visibility
    // stands in just for an editor that was dropped.
    EXPECT_FALSE(FuzzyEditorConnection::WasVisible()) << "an editor kept tells its own visibility";
    document->SyncCompanionWindows(true);
    EXPECT_EQ(TakeCalls(), (Calls{"SetEngineEtc(engine,preferences,notifier)", "DictionaryBrowser(none)"}))
        << "a visible editor is started again without being shown";
    editor->shown = 0;
    document->SyncCompanionWindows(true);
    EXPECT_TRUE(TakeCalls().empty()) << "a hidden editor keeps its context until it is used";
}

TEST_F(FuzzyEditorTest, AnEditorDroppedAtDetachIsShownAgainByTheNextConfigure)
{
    ServeEditor();
    document->OnFuzzyTranslate();
    TakeCalls();
    // Withdrawn after the editor was created and shown, so the detach meets a held object that no
    // longer answers its interface.
    editor->answersInterface = false;
    document->SyncCompanionWindows(false);
    EXPECT_FALSE(FuzzyEditorConnection::Exists()) << "an editor without its interface is dropped";
    EXPECT_TRUE(FuzzyEditorConnection::WasVisible());
    editor->answersInterface = true;
    // Hides the fake's window, so the WindowVisible(1) expected below has to come from the
    // visibility remembered at the drop. Create is expected in place of SetEngineEtc because no
    // editor is held any more.
    editor->shown = 0;
    document->SyncFuzzyEditor(true, true, false);
    EXPECT_EQ(TakeCalls(), (Calls{"Create(0,engine,preferences,notifier)", "DictionaryBrowser(none)", "WindowVisible(1)"}));
    EXPECT_TRUE(FuzzyEditorConnection::Exists());
}

TEST_F(FuzzyEditorTest, AnotherProgIDDropsTheEditorHeld)
{
    ServeEditor();
    document->OnFuzzyTranslate();
    editor->shown = 0;
    // Nothing is served under this other name, so no replacement can come into being and Exists()
    // tells about the old editor alone.
    FuzzyEditorConnection::Configure(0, "Other.FuzzyMatchEditor", nullptr, nullptr, nullptr);
    EXPECT_FALSE(FuzzyEditorConnection::Exists());
}

TEST_F(FuzzyEditorTest, AVisibleEditorGoesWhenTheActivatedEngineNamesNone)
{
    ServeEditor();
    document->OnFuzzyTranslate();
    // The editor stays visible and held here; the synchronisation that follows is what notices the
    // empty name and drops it.
    NameEditor(u"");
    document->SyncCompanionWindows(true);
    EXPECT_FALSE(FuzzyEditorConnection::Exists());
}

TEST_F(FuzzyEditorTest, TheRefreshServesAVisibleEditorTheUsableSentenceOrAnEmptyText)
{
    ServeEditor();
    document->OnFuzzyTranslate();
    struct Case {
        const char* what;
        SentenceSelection selection;
        bool endUnchecked;
        LONG shown;
        // Unset means that no call at all is expected, not even the handing over of the context.
        std::optional<std::string> sent;
    };
    const Case cases[] = {
        {"a caret in a sentence", {eSelectionTranslation, 1, 0, 0, 1}, false, 1, "ShowAlternates(\"Two.\")"},
        {"its end still to check", {eSelectionTranslation, 1, 0, 0, 1}, true, 1, "ShowAlternates(\"\")"},
        {"a hidden editor", {eSelectionTranslation, 1, 0, 0, 1}, false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document->database.GetSentence(1).SetEndsUnchecked(c.endUnchecked);
        editor->shown = c.shown;
        view->selection = c.selection;
        // Discards what came before the refresh, which in the first case is the creation and
        // showing by OnFuzzyTranslate.
        TakeCalls();
        document->FeedFuzzyEditor();
        const Calls calls = TakeCalls();
        if (c.sent) {
            // No WindowVisible call is expected: the refresh feeds a window that is already shown
            // and does not show it again.
            EXPECT_EQ(calls, (Calls{"SetEngineEtc(engine,preferences,notifier)", "DictionaryBrowser(none)", *c.sent}));
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST_F(FuzzyEditorTest, TheMainFramesHookDropsTheEditor)
{
    ServeEditor();
    InstallCompanionHooks();
    document->OnFuzzyTranslate();
    EXPECT_TRUE(GetCompanionHooks().fuzzyEditor.Exists());
    EXPECT_TRUE(GetCompanionHooks().fuzzyEditor.IsVisible());
    GetCompanionHooks().fuzzyEditor.Release();
    EXPECT_FALSE(FuzzyEditorConnection::Exists());
    // The hooks are shared by the whole process, so they are emptied again for the tests that
    // follow.
    GetCompanionHooks() = {};
}

} // namespace
} // namespace editor::testing
