// The document's translation-option and rule commands over the test locator's engines, in a
// registry and home folder of their own, shown by a scripted view whose selection the
// commands take: the options editor opened on each panel, the HTML and rule switches, the
// don't-translate marks, the pre-edit of the selected sentences and the rule loop beneath it.
#include "editor/RuleEditorInterfaces.h"
#include "editor/document/AnyProgressDialog.h"
#include "editor/document/DocumentExceptions.h"
#include "editor/document/EditorCommands.h"
#include "editor/document/RuleEditLoop.h"
#include "editor/document/RuleFiles.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/test/ScriptedView.h"

#include "client/engine/TranslationStyleStore.h"
#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/NemboAppletInterfaces.h"
#include "common/prefs/UILanguage.h"
#include "client/framework/RunningObjects.h"
#include "client/framework/test/AlertCapture.h"
#include "common/services/StringConversion.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/UserDataFolder.h"
#include "common/services/test/RuleFileWriting.h"
#include "common/services/test/TestPreferences.h"
#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/RunningObjectTable.h"
#include "platform/desktop/WindowActivation.h"
#include "platform/registry/test/RegistryStringValue.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace editor {
namespace {

using client::testing::ServedClass;
using client::testing::TestLocatorServer;
using client::testing::TestLocatorState;
using client::testing::TestOptionsEditor;
using client::testing::TestPreferences;
using client::testing::TestTranslationEngine;

// The engine record built in SetUp names this ProgID and the served class answers for it under
// this class identifier, so the document reaches the fixture's options editor by ordinary lookup
// rather than by being handed the object.
constexpr const char16_t* kEditorProgID = u"Test.RuleCommandsOptionsEditor";
constexpr CLSID kEditorClass = {0x5B1E7C29, 0x0D44, 0x4F8A, {0x9E, 0x13, 0x6C, 0x27, 0xB0, 0x58, 0xA1, 0x3D}};

// One pre-edit rule line: number, enabled, the text and its flags, no second text, and the
// replacement of the first action (0, replace).
std::u16string ReplaceRule(int number, std::u16string_view text, std::u16string_view replacement)
{
    // The number becomes one character by adding it to '0', so it must lie in 0 to 9.
    // ReplaceRule(1, u"colour", u"color") yields the tab-separated fields 1, 1, colour, 1, 0, an
    // empty one, 1, 0, 4, an empty one, 0 and color, closed by a carriage return and line feed.
    std::u16string line = std::u16string(1, static_cast<char16_t>(u'0' + number)) + u"\t1\t";
    line += text;
    line += u"\t1\t0\t\t1\t0\t4\t\t0\t";
    line += replacement;
    return line + u"\r\n";
}

// One post-edit rule line: the translation's text replaced, whatever the source holds.
std::u16string PostRule(int number, std::u16string_view text, std::u16string_view replacement)
{
    // The third field, where a pre-edit line has its text, stays empty here, which is what lets
    // the rule match any source. The text to find comes three fields later, and the replacement
    // stands before the 4 rather than after it, so the two builders can't share one tail. The
    // number is again a single digit.
    std::u16string line = std::u16string(1, static_cast<char16_t>(u'0' + number)) + u"\t1\t\t1\t0\t";
    line += text;
    line += u"\t1\t0\t0\t";
    line += replacement;
    return line + u"\t4\t\r\n";
}

// A rule editor program: the files it was asked to open, its showings and its window.
class FakeRuleEditor final : public com::ComObject<FakeRuleEditor, IRuleFileEditing, INemboAppletInterface> {
public:
    HRESULT Reserved1() override { return E_NOTIMPL; }
    HRESULT OpenRuleFile(BSTR fileName) override
    {
        // A null BSTR is COM's way of passing an empty string, and building a std::u16string from
        // a null pointer is undefined, hence the substitute. The name is recorded before the
        // result is returned, so an open that fails with openResult still leaves its trace.
        opened.emplace_back(fileName != nullptr ? fileName : u"");
        return openResult;
    }
    HRESULT Reserved3() override { return E_NOTIMPL; }
    HRESULT ShowEditor(LONG show) override
    {
        shown.push_back(show);
        return S_OK;
    }
    HRESULT Command(LONG, BSTR, BSTR) override { return S_OK; }
    // The handle is an arbitrary number that belongs to no real window. It is meant to be
    // recognised again in the recorded activation requests when an editor already running is
    // brought forward.
    HRESULT GetHwnd(LONG* window) override
    {
        *window = 4711;
        return S_OK;
    }
    HRESULT Quit(LONG* answer) override
    {
        *answer = 0;
        return S_OK;
    }
    std::vector<std::u16string> opened;
    std::vector<LONG> shown;
    // Tests change this to make OpenRuleFile fail after it has noted the name, which shows whether
    // the caller goes on to ShowEditor all the same.
    HRESULT openResult = S_OK;
};

// What an options editor does when its dialog closes: the late-bound call by number.
HRESULT CallFinished(IDispatch* notifier)
{
    // The call passes one positional argument, a dispatch pointer that is null, to member number
    // 1. Nothing has to be cleared afterwards, because a null pointer holds no reference. The
    // result, exception and argument-error slots are null too, so the HRESULT is all the caller
    // learns.
    VARIANT editor;
    VariantInit(&editor);
    editor.vt = VT_DISPATCH;
    editor.pdispVal = nullptr;
    DISPPARAMS parameters{&editor, nullptr, 1, 0};
    return notifier->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
}

// The document whose watcher refuses the change of one sentence, as a failing hook does.
class RefusingDocument final : public TranslatorAssistantDoc {
public:
    void AboutToChangeSentence(std::size_t index) override
    {
        // The throw comes before the base class is reached, so the refused sentence gets none of
        // the base handling. While the optional is empty the document behaves like its base, which
        // is why the fixture can use this class for each test.
        if (refused && index == *refused)
            throw CannotChangeCuzSentenceLocked();
        TranslatorAssistantDoc::AboutToChangeSentence(index);
    }
    std::optional<std::size_t> refused;
};

// SetUp builds a chain: the locator with one engine, the options editor's class, the registry
// values for the data folder, the document, then a view in an active child window. The tests drive
// commands through that chain and read the results from the document's sentences, the recording
// editor and the captured alerts.
class DocumentOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // COM is initialised ahead of the locator server and the served class, and TearDown closes
        // it after both are gone.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        alpha = TestTranslationEngine::Create();
        // These starting values are what later expectations count from: HTML is off, so its first
        // switch turns it on, SGML is on and must stay as it was, and Speed changes from 1 to 3 in
        // the edit test.
        alpha->defaults = {{u"Speed", u"1"}, {u"HTML", u"0"}, {u"SGML", u"1"}};
        alpha->defaultsCountChanges = true;
        state.engines = {{u"Alpha", u"1", u"English to Japanese", client::testing::Starts(alpha)}};
        // The ProgID goes into the record before the server and the engine's specification are
        // made from it.
        state.engines[0].preferencesEditorProgID = kEditorProgID;
        server.emplace(state);
        // Each request for the class gets the same object, the fixture's own editor. That is why a
        // test can set panels and results on it beforehand and read what the document did with it
        // afterwards.
        served = std::make_unique<ServedClass>(kEditorProgID, kEditorClass, [this] {
            return com::ComPtr<IUnknown>(static_cast<IPreferencesEditing*>(editor.Get()));
        });
        alpha->specification = client::testing::MakeTestSpecification(state.engines[0]);
        // The hooks are held outside the fixture, so they are put back to their default value
        // rather than inherited from whatever ran earlier in the process.
        GetDocumentHooks() = {};
        // Two values together make the rule folder: the machine-wide one is the relative part
        // "Product", the user's is the temporary "data" folder. Joined they give
        // temp/data/Product, the root on which PreEditFolder and the location cases build.
        SetRegistryString(HKEY_LOCAL_MACHINE, client::kProductInfoKey, client::kUserPathRootValue, u"Product");
        SetRegistryString(HKEY_CURRENT_USER, client::kProductInfoKey, client::kUserPathRootValue,
                          (temp / "data").u16string());
        std::filesystem::create_directories(temp / "data");

        // The document is built once the locator, the editor class and the registry values are in
        // place. Its engine is asked for at once, with the result unused, so that tests begin with
        // a document that has already made this request.
        document.emplace();
        document->GetEngine();
        app.SetMainWindow(&main);
        auto* child = new ui::MdiChildFrame();
        main.AddChild(*child);
        // The fixture keeps a bare pointer so that tests can script the selection. TearDown
        // detaches the view from the document but does not delete it.
        view = new testing::ScriptedView(child);
        document->AddView(*view);
        main.MDIActivate(*child);
        // Two angle brackets are the marks the insertion cases expect in their results. The source
        // language matters as well, since an English source gets blanks around the marks and a
        // Japanese one does not.
        document->doNotTranslateOpen = u"<<";
        document->doNotTranslateClose = u">>";
        document->sourceLanguageName = u"English";
    }
    void TearDown() override
    {
        // The order runs from user to provider. The view is detached while the document still
        // exists, the document goes before the served class and the locator it was set up with,
        // and the editor reference is released before COM is closed.
        document->RemoveView(*view);
        app.SetMainWindow(nullptr);
        document.reset();
        served.reset();
        server.reset();
        editor.Reset();
        CoUninitialize();
    }

    // Replaces the whole list and leaves a known state, so a test must lock sentences, set other
    // flags or type its undoable text after this call and not before. The vector must not be
    // empty, because its front element is read unconditionally.
    void Sentences(const std::vector<std::u16string>& sources)
    {
        document->ClearSentences();
        // Sentence 0 is written to after clearing rather than appended, so the cleared list is
        // taken to hold one sentence still. Appending all the sources would give one too many; two
        // sources give a count of 2.
        document->database.GetSentence(0).SetSrcText(sources.front());
        for (std::size_t i = 1; i < sources.size(); ++i)
            document->database.AppendSentence({sources[i], u"", {}, {}});
        // The flags are set in a pass of their own once all texts are in place, because changing
        // one sentence can alter the flags of a neighbour. The assignment also wipes any other
        // flag, such as a lock.
        for (std::size_t i = 0; i < sources.size(); ++i)
            document->database.GetSentence(i).flags = SentenceInfo::kEndsUnchecked;
        // With the history emptied last, CanUndo afterwards speaks for what the test itself typed
        // and not for this preparation.
        document->database.ClearUndoHistory();
    }
    SentenceInfo& Sentence(std::size_t i) { return document->database.GetSentence(i); }
    std::u16string Source(std::size_t i) { return Sentence(i).GetSrcText(); }
    // Start and end of -1 with a count stand for whole sentences in these tests, equal values for
    // a caret, and a proper range with count 1 for selected characters.
    void Select(std::int32_t side, std::uint32_t index, std::int32_t start, std::int32_t end, std::uint32_t count)
    {
        view->selection = {side, index, start, end, count};
    }
    // Runs the document's own update handling for the command and returns the item, from which
    // tests read whether it is enabled and checked without needing a menu.
    ui::CmdUI Update(unsigned id)
    {
        ui::CmdUI item(id);
        item.DoUpdate(*document, true);
        return item;
    }
    std::string Preference(std::string_view name)
    {
        return client::ITranslationPreferences2Helper(document->GetPreferences().Get()).GetPreference(name);
    }
    std::filesystem::path PreEditFolder() const { return temp / "data" / "Product" / "EJTranslation" / "PRE"; }
    // The file is overwritten and the document's list is replaced by this one bare name, so rules
    // from an earlier call do not linger. The name must keep its extension, because that decides
    // which folder is searched.
    void WritePreEditRules(std::u16string_view rules)
    {
        std::filesystem::create_directories(PreEditFolder());
        WriteRuleFile(PreEditFolder() / "rules.preej", rules);
        document->preEditFiles = {u"rules.preej"};
    }
    // The editor's dialog closes as soon as Qt's loop runs, after `whileShown`.
    void CloseEditorWhenShown(std::function<void()> whileShown = [] {})
    {
        // The notification is posted through a zero timer rather than made here, so it arrives
        // after the showing call has returned and Qt's loop runs. The notifier is copied into a
        // counting pointer because the timer fires later. The caller's step runs before the
        // notification, so its edits are in place when the document learns that the dialog closed.
        editor->whenShown = [whileShown](const TestOptionsEditor::Showing& showing) {
            com::ComPtr<IDispatch> notifier = showing.notifier;
            QTimer::singleShot(0, [notifier, whileShown] {
                whileShown();
                EXPECT_EQ(CallFinished(notifier.Get()), S_OK);
            });
        };
    }

    TestRegistry registry;
    TempFolder temp;
    // The initialiser uses the temporary folder, so this member must stay declared after temp:
    // members are constructed in the order of their declaration.
    ScopedVariable home{"HOME", (temp / "home").c_str()};
    client::testing::AlertCapture alerts;
    TestLocatorState state;
    std::optional<TestLocatorServer> server;
    com::ComPtr<TestTranslationEngine> alpha;
    com::ComPtr<TestOptionsEditor> editor = TestOptionsEditor::Create();
    std::unique_ptr<ServedClass> served;
    ui::Application app;
    ui::MdiFrame main;
    testing::ScriptedView* view = nullptr;
    // Held as an optional so that it can be built after SetUp has prepared the registry and the
    // engine, and destroyed in TearDown while COM is still open, rather than with the other
    // members.
    std::optional<RefusingDocument> document;
};

TEST_F(DocumentOptionsTest, EachOptionsCommandOpensTheEditorOnItsPanelAndIsEnabledWhenThePanelIsOffered)
{
    editor->offeredPanels = {u"DictionariesPanel", u"InputPanel", u"LearningPanel", u"OutputPanel", u"FuzzyPanel"};
    struct Case {
        unsigned id;
        std::vector<std::u16string> panels;
    };
    // The general command expects an empty panel list, which means that the editor opens without a
    // panel being chosen. Each of the others must ask for exactly one.
    const Case cases[] = {{ID_EDIT_TRANSLATION_OPTIONS, {}},
                          {ID_EDIT_OPTIONS_DICTIONARIES, {u"DictionariesPanel"}},
                          {ID_EDIT_OPTIONS_INPUT, {u"InputPanel"}},
                          {ID_EDIT_OPTIONS_LEARNING, {u"LearningPanel"}},
                          {ID_EDIT_OPTIONS_OUTPUT, {u"OutputPanel"}},
                          {ID_EDIT_OPTIONS_FUZZY, {u"FuzzyPanel"}}};
    CloseEditorWhenShown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The editor object is shared by all the cases, so its records are emptied each time.
        // Otherwise the count of one showing would fail from the second case on.
        editor->panels.clear();
        editor->shownModeless.clear();
        EXPECT_TRUE(Update(c.id).Enabled());
        ASSERT_TRUE(ui::RunCommand(*document, c.id, ui::CommandSource::Menu));
        EXPECT_EQ(editor->panels, c.panels);
        ASSERT_EQ(editor->shownModeless.size(), 1u);
        EXPECT_EQ(editor->shownModeless[0].styleName, u"Default");
        EXPECT_FALSE(document->IsModified()) << "closed without a change";
    }
}

TEST_F(DocumentOptionsTest, TheEditorShowsTheCurrentStyleUnderItsNameInTheInterfaceLanguage)
{
    struct Case {
        int language;
        std::string stored;
        std::u16string shown;
    };
    // Three kinds of stored name are tried in both languages. An empty one is shown as the default
    // style, the run of eight exclamation marks as the style kept in the document, and any other
    // name appears unchanged whatever the language.
    const Case cases[] = {
        {0, "", u"Default"},          {1, "", u"標準設定"},         {0, "!!!!!!!!", u"in Document"},
        {1, "!!!!!!!!", u"文書固有"}, {0, "Mine", u"Mine"},         {1, "Mine", u"Mine"},
    };
    // Both named styles are stored under the engine's full name before the editor opens. The empty
    // name needs no stored entry.
    const std::string engine = document->EnsureEngineSpecification().GetFullName(client::kNarrow);
    for (const char* style : {"Mine", "!!!!!!!!"}) {
        auto stored = TestPreferences::Create();
        stored->values = {{u"Speed", u"2"}};
        client::WriteTranslationStyle(engine, style, static_cast<IPersistStream*>(stored.Get()));
    }
    CloseEditorWhenShown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SCOPED_TRACE(c.stored);
        const client::testing::LanguageScope language(c.language);
        // The key is the name given to the engine record in SetUp, so this picks the current style
        // for the one engine the locator has.
        document->optionNames["English to Japanese"] = c.stored;
        editor->shownModeless.clear();
        document->EditTranslationOptions(nullptr, nullptr);
        ASSERT_EQ(editor->shownModeless.size(), 1u);
        EXPECT_EQ(editor->shownModeless[0].styleName, c.shown);
    }
}

TEST_F(DocumentOptionsTest, APanelTheEditorDoesNotOfferDisablesItsCommandButNotTheFirstPage)
{
    editor->offeredPanels = {u"InputPanel"};
    // The first entry stays enabled although its page is not in the offered list, because it asks
    // for no particular panel. Of the other five, the offered InputPanel alone is enabled.
    const std::pair<unsigned, bool> cases[] = {{ID_EDIT_TRANSLATION_OPTIONS, true},
                                               {ID_EDIT_OPTIONS_DICTIONARIES, false},
                                               {ID_EDIT_OPTIONS_INPUT, true},
                                               {ID_EDIT_OPTIONS_LEARNING, false},
                                               {ID_EDIT_OPTIONS_OUTPUT, false},
                                               {ID_EDIT_OPTIONS_FUZZY, false}};
    for (const auto& [id, enabled] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Update(id).Enabled(), enabled);
    }
    editor->shownModeless.clear();
    // Running a disabled command must report false and also leave the editor unopened, so a
    // shortcut can't get past the state shown in the menu.
    EXPECT_FALSE(ui::RunCommand(*document, ID_EDIT_OPTIONS_FUZZY, ui::CommandSource::Menu));
    EXPECT_TRUE(editor->shownModeless.empty());
}

TEST_F(DocumentOptionsTest, AConfirmedEditGivesTheEngineTheEditedPreferencesAndMarksTheDocument)
{
    // The change is made to the very object the editor was given, while the dialog counts as open.
    // A failed assertion leaves just this inner function, so the closing notification is still
    // sent and the edit does not stay waiting.
    CloseEditorWhenShown([this] {
        ASSERT_FALSE(editor->edited.empty());
        static_cast<TestPreferences*>(static_cast<ITranslationPreferences2*>(editor->edited.back()))
            ->put_Preference(com::Bstr(u"Speed").Get(), com::Bstr(u"3").Get());
    });
    // Two obstacles are set up together: the choice of panel fails, and the engine is already
    // marked as being in error. The edit has to go through despite the first and clear the second.
    editor->panelResult = E_FAIL;
    document->engineInErrorState = true;
    document->EditTranslationOptions("InputPanel", nullptr);
    EXPECT_EQ(editor->panels, std::vector<std::u16string>{u"InputPanel"}) << "a failing panel choice is passed over";
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(document->engineInErrorState) << "the checked preferences end the error state";
    EXPECT_EQ(Preference("Speed"), "3");
}

TEST_F(DocumentOptionsTest, TheHtmlSwitchFlipsOnlyHtmlAndItsCheckFollows)
{
    const std::string sgml = Preference("SGML");
    // HTML starts at 0, so the first run gives 1 and a checked item, the second 0 and an unchecked
    // one. SGML is compared with its value from before the first run at both steps.
    const std::pair<const char*, int> steps[] = {{"1", ui::CmdUI::Checked}, {"0", ui::CmdUI::Unchecked}};
    EXPECT_EQ(Update(ID_TOGGLE_HTML_MODE).CheckState(), ui::CmdUI::Unchecked);
    for (const auto& [html, check] : steps) {
        ASSERT_TRUE(ui::RunCommand(*document, ID_TOGGLE_HTML_MODE, ui::CommandSource::Menu));
        EXPECT_EQ(Preference("HTML"), html);
        EXPECT_EQ(Preference("SGML"), sgml);
        const ui::CmdUI item = Update(ID_TOGGLE_HTML_MODE);
        EXPECT_EQ(item.CheckState(), check);
        EXPECT_TRUE(item.Enabled());
        EXPECT_TRUE(document->IsModified());
    }
}

TEST_F(DocumentOptionsTest, TheRuleSwitchesAreStoredAndReachTheEngineAtOnce)
{
    struct Case {
        unsigned id;
        const char* preference;
        const char* enginePreference;
        bool TranslatorAssistantDoc::*flag;
    };
    // Each switch has two different names, one in the stored preferences and one for the engine,
    // such as UsePreEditFlag and UsePreEdit. Mixing them up would leave one side at its old value,
    // so each row checks both along with the document's flag.
    const Case cases[] = {{ID_TOGGLE_PRE_EDIT, "UsePreEditFlag", "UsePreEdit", &TranslatorAssistantDoc::usePreEdit},
                          {ID_TOGGLE_POST_EDIT, "UsePostEditFlag", "UsePostEdit", &TranslatorAssistantDoc::usePostEdit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preference);
        ASSERT_FALSE((*document).*c.flag);
        for (const std::int32_t expected : {1, 0}) {
            ASSERT_TRUE(ui::RunCommand(*document, c.id, ui::CommandSource::Menu));
            // Starting from -1, which is neither expected value, keeps a read that wrote nothing
            // from passing as a stored 0.
            std::int32_t stored = -1;
            ASSERT_TRUE(TranslatorAssistantPrefFile().ReadInt(c.preference, stored));
            EXPECT_EQ(stored, expected);
            EXPECT_EQ((*document).*c.flag, expected == 1);
            const ui::CmdUI item = Update(c.id);
            EXPECT_EQ(item.CheckState(), expected == 1 ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
            EXPECT_TRUE(item.Enabled());
            // The qualified call asks the engine suite's part of the document for its preferences,
            // and the casts lead to the test object's raw map. This shows that the switch has
            // arrived there without any further command, in the same step in which it was stored.
            const auto& values = static_cast<TestPreferences*>(static_cast<ITranslationPreferences2*>(
                                                                    document->TAEngineSuiteOwner::GetPreferences().Get()))
                                     ->values;
            EXPECT_EQ(values.at(client::NarrowToWideString(c.enginePreference)), expected == 1 ? u"1" : u"0");
        }
    }
}

TEST_F(DocumentOptionsTest, TheMarksEncloseTheSelectionWithBlanksOnlyWhereAnEnglishSourceNeedsThem)
{
    struct Case {
        const char* what;
        const char16_t* language;
        std::u16string source;
        std::int32_t start, end;
        std::u16string result;
    };
    // In English a blank goes inside each mark, and one outside where the neighbour is neither a
    // blank, a line end nor the edge of the text. "a(word)b" with 2 to 6 selected becomes "a( <<
    // word >> )b". A single character after the selection is an exception: "a word." ends in ">>."
    // with no blank between. Japanese text gets no blanks at all.
    const Case cases[] = {
        {"blanks on both sides", u"English", u"a word here", 2, 6, u"a << word >> here"},
        {"touching on both sides", u"English", u"a(word)b", 2, 6, u"a( << word >> )b"},
        {"a blank before only", u"English", u"a word.. ", 2, 6, u"a << word >> .. "},
        {"one character after the selection", u"English", u"a word.", 2, 6, u"a << word >>."},
        {"a blank after only", u"English", u"(word here", 1, 5, u"( << word >> here"},
        {"at the start", u"English", u"word here", 0, 4, u"<< word >> here"},
        {"after a line end", u"English", u"x\nword here", 2, 6, u"x\n<< word >> here"},
        {"at the end, with no blank after the close mark", u"English", u"a word", 2, 6, u"a << word >>"},
        {"Japanese", u"Japanese", u"これは単語です", 3, 5, u"これは<<単語>>です"},
        {"Japanese at the end", u"Japanese", u"単語", 0, 2, u"<<単語>>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text under test is sentence 1, behind one that must stay untouched, so a command
        // that ignored the selection's index would show up.
        Sentences({u"first", c.source});
        Sentence(1).SetEndsUnchecked(true);
        document->sourceLanguageName = c.language;
        Select(eSelectionSource, 1, c.start, c.end, 1);
        EXPECT_TRUE(Update(ID_INSERT_DO_NOT_TRANSLATE_MARKS).Enabled());
        ASSERT_TRUE(ui::RunCommand(*document, ID_INSERT_DO_NOT_TRANSLATE_MARKS, ui::CommandSource::Menu));
        EXPECT_EQ(Source(1), c.result);
        // Inserting the marks counts as settling the sentence's ends: the flag set above must be
        // gone afterwards.
        EXPECT_EQ(Sentence(1).flags & SentenceInfo::kEndsUnchecked, 0);
        EXPECT_EQ(Source(0), u"first");
    }
}

TEST_F(DocumentOptionsTest, AMarkAlreadyInPlaceLeavesTheSentenceAsItIs)
{
    struct Case {
        const char* what;
        std::u16string source;
        std::int32_t start, end;
    };
    // One mark beside the selection is enough to leave the text alone, and the other mark is not
    // added either. In "a word>>" the close mark finishes exactly at the end of the text, so the
    // comparison must accept a mark with nothing behind it.
    const Case cases[] = {
        {"preceded by the open mark", u"a <<word here", 4, 8},
        {"followed by the close mark", u"a word>> here", 2, 6},
        {"a close mark ending the text", u"a word>>", 2, 6},
        {"both marks", u"<<word>>", 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sentences({c.source});
        Select(eSelectionSource, 0, c.start, c.end, 1);
        ASSERT_TRUE(ui::RunCommand(*document, ID_INSERT_DO_NOT_TRANSLATE_MARKS, ui::CommandSource::Menu));
        EXPECT_EQ(Source(0), c.source);
    }
}

TEST_F(DocumentOptionsTest, TheMarkCommandNeedsOneSourceSentenceWithCharactersSelectedAndBothMarks)
{
    Sentences({u"a word here", u"two"});
    struct Case {
        const char* what;
        SentenceSelection selection;
        std::u16string open, close;
        bool enabled;
    };
    // Each row after the first spoils a single condition of the enabled one: the side, the number
    // of sentences, the extent, the presence of a selection, or one of the two marks.
    const Case cases[] = {
        {"a word", {eSelectionSource, 0, 2, 6, 1}, u"<<", u">>", true},
        {"the translation side", {eSelectionTranslation, 0, 2, 6, 1}, u"<<", u">>", false},
        {"two sentences", {eSelectionSource, 0, -1, -1, 2}, u"<<", u">>", false},
        {"a caret", {eSelectionSource, 0, 3, 3, 1}, u"<<", u">>", false},
        {"no selection", {eSelectionNone, 0, -1, -1, 1}, u"<<", u">>", false},
        {"no open mark", {eSelectionSource, 0, 2, 6, 1}, u"", u">>", false},
        {"no close mark", {eSelectionSource, 0, 2, 6, 1}, u"<<", u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->selection = c.selection;
        document->doNotTranslateOpen = c.open;
        document->doNotTranslateClose = c.close;
        EXPECT_EQ(Update(ID_INSERT_DO_NOT_TRANSLATE_MARKS).Enabled(), c.enabled);
    }
    // Past the sentence list or past the sentence's text the command changes nothing.
    document->doNotTranslateOpen = u"<<";
    document->doNotTranslateClose = u">>";
    // The first selection names sentence 7 of a list of two, the second runs to position 9 in
    // "two", which has three characters. The handler is called directly, so that its own range
    // checks are tested and not the enabling.
    for (const SentenceSelection& selection :
         {SentenceSelection{eSelectionSource, 7, 0, 2, 1}, SentenceSelection{eSelectionSource, 1, 1, 9, 1}}) {
        view->selection = selection;
        document->OnInsertDoNotTranslateMarks();
        EXPECT_EQ(Source(0), u"a word here");
        EXPECT_EQ(Source(1), u"two");
    }
}

// A progress that records what the loop showed.
class RecordingProgress final : public RuleEditProgress {
public:
    void SetRange(std::uint32_t total) override { range = total; }
    void Show(long done, long total) override { shown.emplace_back(done, total); }
    // Cancellation depends on how many times progress was shown, so the tests can fix the exact
    // point without a timer. Left empty, it never cancels.
    bool IsCancelled() const override { return cancelAfter && shown.size() >= *cancelAfter; }
    std::optional<std::uint32_t> range;
    std::vector<std::pair<long, long>> shown;
    std::optional<std::size_t> cancelAfter;
};

TEST_F(DocumentOptionsTest, TheRuleLoopCountsWithinTheSelectionAndPassesLockedSentencesOver)
{
    std::vector<std::u16string> sources;
    // The letters repeat after 26 sentences, so index 26 has the same text as index 0. That is why
    // the callback below recognises a sentence by its address and not by what it says.
    for (int i = 0; i < 45; ++i)
        sources.push_back(u"s" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
    Sentences(sources);
    Sentence(42).SetLocked(true);
    RecordingProgress progress;
    std::vector<std::size_t> handed;
    const RuleEditOutcome outcome = RunRuleEditLoop(document->database, 40, 5, progress, [&](SentenceInfo& sentence) {
        for (std::size_t i = 0; i < 45; ++i)
            if (&Sentence(i) == &sentence)
                handed.push_back(i);
        // Only the second sentence handed over, index 41, reports a change, and the two after it
        // report none. The outcome must still say changed, so the loop has to gather the answers
        // instead of keeping the last.
        return handed.size() == 2;
    });
    EXPECT_EQ(progress.range, std::optional<std::uint32_t>(5));
    // The count starts at the selection's first sentence, so index 40 is shown as 0 of 5. The
    // locked sentence 42 still has its step, 2 of 5, though it is missing from the sentences
    // handed over.
    EXPECT_EQ(progress.shown, (std::vector<std::pair<long, long>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}));
    EXPECT_EQ(handed, (std::vector<std::size_t>{40, 41, 43, 44}));
    EXPECT_TRUE(outcome.changed);
    EXPECT_FALSE(outcome.failed);
}

TEST_F(DocumentOptionsTest, TheRuleLoopStopsAtTheListsEndOnCancelAndOnAFailureThatKeepsWhatChanged)
{
    Sentences({u"a", u"b", u"c", u"d"});
    struct Case {
        const char* what;
        std::uint32_t first, count;
        std::optional<std::size_t> cancelAfter;
        std::optional<std::size_t> failAt;
        std::size_t handed;
        std::size_t shown;
        RuleEditOutcome outcome;
    };
    // The numbers follow from a list of four. Starting at 2 with a count of 5 leaves sentences 2
    // and 3. A failure at the third means three were handed over but two shown, since progress is
    // shown after a sentence is done. What the first two changed is still reported next to the
    // failure, and the exception itself does not leave the loop.
    const Case cases[] = {
        {"past the end", 2, 5, std::nullopt, std::nullopt, 2, 2, {true, false}},
        {"starting past the end", 9, 3, std::nullopt, std::nullopt, 0, 0, {false, false}},
        {"cancelled after two", 0, 4, 2, std::nullopt, 2, 2, {true, false}},
        {"failing at the third", 0, 4, std::nullopt, 2, 3, 2, {true, true}},
        {"failing at the first", 0, 4, std::nullopt, 0, 1, 0, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingProgress progress;
        progress.cancelAfter = c.cancelAfter;
        std::size_t handed = 0;
        const RuleEditOutcome outcome =
            RunRuleEditLoop(document->database, c.first, c.count, progress, [&](SentenceInfo&) {
                // The counter goes up inside the condition when a failure is planned and in the
                // second branch otherwise, so each call counts once. With failAt 2 the third call
                // compares 2, raises the counter to 3 and throws.
                if (c.failAt && handed++ == *c.failAt)
                    throw std::runtime_error("rules failed");
                if (!c.failAt)
                    ++handed;
                return true;
            });
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(progress.shown.size(), c.shown);
        EXPECT_EQ(outcome.changed, c.outcome.changed);
        EXPECT_EQ(outcome.failed, c.outcome.failed);
    }
}

TEST_F(DocumentOptionsTest, PreEditRewritesTheUnlockedSelectedSourcesAndEmptiesTheUndoHistories)
{
    struct Case {
        const char* what;
        std::optional<std::int32_t> bookmarkPreference;
        bool bookmarked;
    };
    // The case without the preference has to come first: the later ones write it, and nothing
    // removes it again within the test. Its absence must act like the value 1.
    const Case cases[] = {{"the bookmark preference absent", std::nullopt, true},
                          {"the bookmark preference 0", 0, false},
                          {"the bookmark preference 1", 1, true}};
    WritePreEditRules(ReplaceRule(1, u"colour", u"color"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bookmarkPreference)
            TranslatorAssistantPrefFile().WriteInt("AutomaticlyBookmarkPreEditTranslations", *c.bookmarkPreference);
        Sentences({u"colour 0", u"colour 1", u"colour 2", u"colour 3", u"no match"});
        Sentence(2).SetLocked(true);
        Sentence(0).SetEndsUnchecked(false);
        // Typing in sentence 0 makes an undoable step outside the selection, which the assertion
        // below confirms. Without it, an empty history after the command would prove nothing.
        document->database.GetSrcUndoHandler().DoTyping(0, 0, u"X");
        ASSERT_TRUE(document->database.GetSrcUndoHandler().CanUndo());
        // Cleared after the typing, so that the later check sees a mark set by the command itself.
        document->contentChanged = false;
        // Sentences 1 to 4 are selected. Of these, 2 is locked and 4 does not match, which leaves
        // 1 and 3 to be rewritten.
        Select(eSelectionSource, 1, -1, -1, 4);
        EXPECT_TRUE(Update(ID_PRE_EDIT).Enabled());
        ASSERT_TRUE(ui::RunCommand(*document, ID_PRE_EDIT, ui::CommandSource::Menu));
        EXPECT_EQ(Source(0), u"Xcolour 0") << "not selected";
        EXPECT_EQ(Source(1), u"color 1");
        EXPECT_EQ(Source(2), u"colour 2") << "locked";
        EXPECT_EQ(Source(3), u"color 3");
        EXPECT_EQ(Source(4), u"no match");
        for (const std::size_t i : {1u, 3u}) {
            SCOPED_TRACE(i);
            EXPECT_EQ((Sentence(i).flags & SentenceInfo::kBookMarked) != 0, c.bookmarked);
            EXPECT_NE(Sentence(i).flags & SentenceInfo::kNeedsTranslation, 0) << "a changed source";
        }
        // Sentence 1's end is questioned again by the change after it; the last one's is not.
        EXPECT_EQ(Sentence(3).flags & SentenceInfo::kEndsUnchecked, 0);
        EXPECT_NE(Sentence(2).flags & SentenceInfo::kLocked, 0);
        EXPECT_EQ(Sentence(2).flags & SentenceInfo::kBookMarked, 0);
        EXPECT_EQ(Sentence(4).flags, SentenceInfo::kEndsUnchecked) << "unchanged, flags kept";
        // The whole history goes, including the step in sentence 0 which the command did not
        // touch, and the translation side's history with it.
        EXPECT_FALSE(document->database.GetSrcUndoHandler().CanUndo());
        EXPECT_FALSE(document->database.GetTrgUndoHandler().CanUndo());
        EXPECT_TRUE(document->contentChanged);
        EXPECT_TRUE(main.isEnabled()) << "the main window is enabled again";
    }
}

// A failure that ends the loop after a source was rewritten still empties both undo
// histories, so no undo made before can reach the rewritten sentence.
TEST_F(DocumentOptionsTest, PreEditEndedByAFailureAfterARewriteStillEmptiesTheUndoHistories)
{
    WritePreEditRules(ReplaceRule(1, u"colour", u"color"));
    Sentences({u"colour 0", u"colour 1", u"colour 2"});
    document->database.GetTrgUndoHandler().DoTyping(0, 0, u"T");
    document->database.GetSrcUndoHandler().DoTyping(0, 0, u"X");
    ASSERT_TRUE(document->database.GetSrcUndoHandler().CanUndo());
    document->contentChanged = false;
    // Set after the typing above, so the refusal meets the rule loop and not the preparation.
    // Sentence 0 is rewritten first, then the change of sentence 1 throws before its text is
    // altered, and sentence 2 is not reached.
    document->refused = 1;
    Select(eSelectionSource, 0, -1, -1, 3);
    // The handler is called directly and must return normally: the exception is dealt with beneath
    // it, and the main window has to be usable again afterwards.
    document->OnPreEdit();
    EXPECT_EQ(Source(0), u"Xcolor 0");
    EXPECT_EQ(Source(1), u"colour 1") << "refused";
    EXPECT_EQ(Source(2), u"colour 2") << "the failure ended the loop";
    EXPECT_FALSE(document->database.GetSrcUndoHandler().CanUndo());
    EXPECT_FALSE(document->database.GetTrgUndoHandler().CanUndo());
    EXPECT_TRUE(document->contentChanged);
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(DocumentOptionsTest, PreEditThatChangesNothingOrCannotLoadItsRulesKeepsTheUndoHistory)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool enabled;
    };
    // The command's enabling looks at whether the list has an entry, not at whether the file can
    // be loaded, so the second and third cases are enabled and still do nothing. The rules written
    // by the first case stay on disk, but the later lists do not name them.
    const Case cases[] = {
        {"no match", [this] { WritePreEditRules(ReplaceRule(1, u"colour", u"color")); }, true},
        {"a missing rule file", [this] { document->preEditFiles = {u"missing.preej"}; }, true},
        {"a rule file of no rule kind", [this] { document->preEditFiles = {u"rules.txt"}; }, true},
        {"an empty list", [this] { document->preEditFiles.clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // The second sentence would match the rule but lies outside the selection of one, so it
        // also guards the bounds. The selected one contains nothing to replace.
        Sentences({u"no match", u"colour not either? colour"});
        document->database.GetSrcUndoHandler().DoTyping(0, 0, u"X");
        document->contentChanged = false;
        Select(eSelectionSource, 0, -1, -1, 1);
        EXPECT_EQ(Update(ID_PRE_EDIT).Enabled(), c.enabled);
        document->OnPreEdit();
        EXPECT_EQ(Source(0), u"Xno match");
        EXPECT_EQ(Source(1), u"colour not either? colour");
        EXPECT_TRUE(document->database.GetSrcUndoHandler().CanUndo());
        EXPECT_FALSE(document->contentChanged);
        EXPECT_TRUE(alerts.shown.empty()) << "no message";
    }
}

TEST_F(DocumentOptionsTest, PreEditIsDisabledWithoutASelectionAndRewritesToEmptyAndLongTexts)
{
    // The two extremes of a replacement: nothing at all, and 200000 characters, more than a 16-bit
    // length could count. Both the reading of the rule file and the rewriting have to carry the
    // long one whole.
    WritePreEditRules(ReplaceRule(1, u"gone", u"") + ReplaceRule(2, u"grow", std::u16string(200000, u'g')));
    Sentences({u"gone", u"grow"});
    Select(eSelectionNone, 0, -1, -1, 1);
    EXPECT_FALSE(Update(ID_PRE_EDIT).Enabled());
    document->OnPreEdit();
    EXPECT_EQ(Source(0), u"gone");
    Select(eSelectionSource, 0, -1, -1, 2);
    document->OnPreEdit();
    EXPECT_EQ(Source(0), u"");
    EXPECT_EQ(Source(1), std::u16string(200000, u'g'));
    // A source rewritten to nothing stays in the list as an empty sentence, so indexes and the
    // paired translation keep their places.
    EXPECT_EQ(document->database.GetSentenceCount(), 2u);
}

TEST_F(DocumentOptionsTest, ARuleFileIsLookedForInTheSubFolderOfItsKindByItsFileNameOnly)
{
    const std::filesystem::path product = temp / "data" / "Product";
    struct Case {
        std::u16string name;
        std::filesystem::path location;
    };
    // The extension alone picks the folder, without regard to case, while the file name keeps its
    // spelling: "b.PSTEJ" goes to EJTranslation/POST. Everything up to the last slash or backslash
    // is dropped, so "../../c.PreJe" can't lead out of the rule folders. With no file name or an
    // unknown extension the result is an empty path.
    const Case cases[] = {
        {u"a.preej", product / "EJTranslation" / "PRE" / "a.preej"},
        {u"C:\\elsewhere\\b.PSTEJ", product / "EJTranslation" / "POST" / "b.PSTEJ"},
        {u"../../c.PreJe", product / "JETranslation" / "PRE" / "c.PreJe"},
        {u"/tmp/d.pstje", product / "JETranslation" / "POST" / "d.pstje"},
        {u"", {}},
        {u"folder\\", {}},
        {u"e.txt", {}},
        {u"..", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::filesystem::path(c.name).string());
        EXPECT_EQ(RuleFileLocation(c.name), c.location);
    }
    // The test does not create this folder itself, so looking up a location is expected to leave
    // the folder in place, ready for a file to be written.
    EXPECT_TRUE(std::filesystem::is_directory(product / "JETranslation" / "POST"));
}

TEST_F(DocumentOptionsTest, PostEditRewritesTheUnlockedSelectedTranslationsCountingWithinTheSelection)
{
    struct Case {
        const char* what;
        std::optional<std::int32_t> bookmarkPreference;
        bool bookmarked;
    };
    const Case cases[] = {{"the bookmark preference absent", std::nullopt, true},
                          {"the bookmark preference 0", 0, false}};
    std::filesystem::create_directories(temp / "data" / "Product" / "EJTranslation" / "POST");
    WriteRuleFile(temp / "data" / "Product" / "EJTranslation" / "POST" / "post.pstej", PostRule(1, u"色", u"カラー"));
    // The list holds a full path into another folder, while the file was written to the POST
    // folder. The command finds it because only the name at the end counts.
    document->postEditFiles = {u"C:\\Users\\someone\\post.pstej"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bookmarkPreference)
            TranslatorAssistantPrefFile().WriteInt("AutomaticlyBookmarkPostEditTranslations", *c.bookmarkPreference);
        std::vector<std::u16string> sources;
        for (int i = 0; i < 25; ++i)
            sources.push_back(u"colour");
        Sentences(sources);
        for (std::size_t i = 0; i < 25; ++i)
            Sentence(i).SetTrgText(i == 24 ? u"赤" : u"色", {});
        // A second pass, because setting a translation may touch the flags. Starting from exactly
        // one known flag allows the comparisons for the locked and the unmatched sentence to be
        // exact; the lock is added after this pass, which would wipe it.
        for (std::size_t i = 0; i < 25; ++i)
            Sentence(i).flags = SentenceInfo::kMachineTranslated;
        Sentence(23).SetLocked(true);
        document->database.ClearUndoHistory();
        document->database.GetTrgUndoHandler().DoTyping(0, 0, u"X");
        // The selection covers 20 to 24: three sentences that match, the locked 23, and 24 with
        // another text. Starting far from 0 shows that the count of five is taken from the
        // selection's start, and sentence 19 checks the near edge.
        Select(eSelectionTranslation, 20, -1, -1, 5);
        EXPECT_TRUE(Update(ID_POST_EDIT).Enabled());
        ASSERT_TRUE(ui::RunCommand(*document, ID_POST_EDIT, ui::CommandSource::Menu));
        for (std::size_t i : {20u, 21u, 22u}) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Sentence(i).GetTrgText(), u"カラー");
            EXPECT_NE(Sentence(i).flags & SentenceInfo::kPostEdited, 0);
            EXPECT_EQ((Sentence(i).flags & SentenceInfo::kBookMarked) != 0, c.bookmarked);
        }
        EXPECT_EQ(Sentence(0).GetTrgText(), u"X色") << "not selected";
        EXPECT_EQ(Sentence(19).GetTrgText(), u"色");
        EXPECT_EQ(Sentence(23).GetTrgText(), u"色") << "locked";
        EXPECT_EQ(Sentence(23).flags, SentenceInfo::kMachineTranslated | SentenceInfo::kLocked);
        EXPECT_EQ(Sentence(24).GetTrgText(), u"赤");
        EXPECT_EQ(Sentence(24).flags, SentenceInfo::kMachineTranslated) << "unchanged, flags kept";
        EXPECT_FALSE(document->database.GetTrgUndoHandler().CanUndo());
        EXPECT_FALSE(document->database.GetSrcUndoHandler().CanUndo());
    }
    // Nothing to change: the undo history stays.
    Sentences({u"colour"});
    Sentence(0).SetTrgText(u"赤", {});
    document->database.ClearUndoHistory();
    document->database.GetTrgUndoHandler().DoTyping(0, 0, u"X");
    Select(eSelectionTranslation, 0, -1, -1, 1);
    document->OnPostEdit();
    EXPECT_EQ(Sentence(0).GetTrgText(), u"X赤");
    EXPECT_TRUE(document->database.GetTrgUndoHandler().CanUndo());
    // A post-edit file that does not load: nothing, and no message.
    document->postEditFiles = {u"missing.pstej"};
    // This text would match the rule loaded earlier, so its staying as it is shows that those
    // rules are not kept in use once the list names another file.
    Sentence(0).SetTrgText(u"色", {});
    document->OnPostEdit();
    EXPECT_EQ(Sentence(0).GetTrgText(), u"色");
    document->postEditFiles.clear();
    EXPECT_FALSE(Update(ID_POST_EDIT).Enabled());
    EXPECT_TRUE(alerts.shown.empty());
}

// What was seen of the rule loop's progress dialog while the loop ran: a look is taken each
// time the loop lets Qt's loop run; once the shown dialog has a count, its texts are read
// and its Cancel button pressed.
struct ProgressDialogLook {
    bool shown = false;
    QString caption, prompt, count, cancel;
    // A value of -1 means that no bar was read, which the test tells apart from a bar standing at
    // 0.
    int barMaximum = -1;
    int barValue = -1;
    // Ends the watching, whether the dialog was dealt with or the command finished without one.
    bool over = false;
};

// Requires the dialog to be visible, since a hidden one may still be among the top-level widgets.
// A null result therefore means that the user sees none.
AnyProgressDialog* ShownProgressDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<AnyProgressDialog*>(window); dialog != nullptr && dialog->isVisible())
            return dialog;
    return nullptr;
}

void LookAndCancel(const std::shared_ptr<ProgressDialogLook>& look)
{
    QTimer::singleShot(0, [look] {
        // A timer can still be waiting when the command has returned. Checking this first lets it
        // run out, and the shared pointer keeps the record alive for it until then.
        if (look->over)
            return;
        AnyProgressDialog* dialog = ShownProgressDialog();
        // The dialog may be visible before its first count is written. That it was seen is
        // remembered, and another look is posted, so the texts are read once they are complete.
        // Without any dialog the looks go on until the test sets over.
        if (dialog == nullptr || dialog->GetDlgItemText(kProgressText).isEmpty()) {
            look->shown = look->shown || dialog != nullptr;
            LookAndCancel(look);
            return;
        }
        look->shown = true;
        look->caption = dialog->windowTitle();
        look->prompt = dialog->GetDlgItemText(kProgressPrompt);
        look->count = dialog->GetDlgItemText(kProgressText);
        look->cancel = dialog->GetDlgItemText(ui::IDCANCEL);
        if (auto* bar = qobject_cast<QProgressBar*>(dialog->GetDlgItem(kProgressBar))) {
            look->barMaximum = bar->maximum();
            look->barValue = bar->value();
        }
        // Set before the click, because clicking runs the button's handlers at once, and no later
        // look should read or press anything again.
        look->over = true;
        if (auto* button = qobject_cast<QPushButton*>(dialog->GetDlgItem(ui::IDCANCEL)))
            button->click();
    });
}

// Above 1000 selected sentences each rule command shows its dialog, in the interface's
// language, and its Cancel ends the loop after the sentence in hand; up to 1000 it shows none.
TEST_F(DocumentOptionsTest, TheRuleCommandsShowTheirProgressAboveAThousandSentencesAndCancelStopsThem)
{
    struct Case {
        unsigned command;
        int language;
        std::size_t selected;
        const char* caption;
        const char* prompt;
        const char* countSuffix;
        const char* cancel;
    };
    // The pairs at 1001 and 1000 fix the limit from both sides: 1000 sentences still run without a
    // dialog. Both languages are tried for each command, as caption, prompt, count and button each
    // have their own wording.
    const Case cases[] = {
        {ID_PRE_EDIT, 0, 1001, "Pre-Edit", "Scan...", " / 1001 lines", "Cancel"},
        {ID_PRE_EDIT, 1, 1001, "原文置換", "原文置換中．．．", " / 1001 行", "キャンセル"},
        {ID_POST_EDIT, 0, 1001, "Post Edit", "Scan...", " / 1001 lines", "Cancel"},
        {ID_POST_EDIT, 1, 1001, "訳文置換", "訳文置換中．．．", " / 1001 行", "キャンセル"},
        {ID_PRE_EDIT, 0, 1000, nullptr, nullptr, nullptr, nullptr},
        {ID_POST_EDIT, 1, 1000, nullptr, nullptr, nullptr, nullptr},
    };
    WritePreEditRules(ReplaceRule(1, u"colour", u"color"));
    std::filesystem::create_directories(temp / "data" / "Product" / "EJTranslation" / "POST");
    WriteRuleFile(temp / "data" / "Product" / "EJTranslation" / "POST" / "post.pstej", PostRule(1, u"色", u"カラー"));
    document->postEditFiles = {u"post.pstej"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SCOPED_TRACE(c.language);
        const client::testing::LanguageScope language(c.language);
        Sentences(std::vector<std::u16string>(c.selected, u"colour"));
        for (std::size_t i = 0; i < c.selected; ++i)
            Sentence(i).SetTrgText(u"色", {});
        Select(c.command == ID_PRE_EDIT ? eSelectionSource : eSelectionTranslation, 0, -1, -1,
               static_cast<std::uint32_t>(c.selected));
        const auto look = std::make_shared<ProgressDialogLook>();
        // Posted before the command starts, because the command returns only when its loop has
        // ended. The look has to be waiting when that loop lets Qt run.
        LookAndCancel(look);
        ASSERT_TRUE(ui::RunCommand(*document, c.command, ui::CommandSource::Menu));
        // In the cases without a dialog nothing else stops the looks. One left over would press
        // Cancel in the next case's dialog.
        look->over = true;
        std::size_t rewritten = 0;
        // Counts the unbroken run of rewritten sentences from the start. The loop after it demands
        // that all the rest are still original, so together they rule out a gap or a sentence
        // changed after the cancelling.
        while (rewritten < c.selected &&
               (c.command == ID_PRE_EDIT ? Source(rewritten) == u"color" : Sentence(rewritten).GetTrgText() == u"カラー"))
            ++rewritten;
        for (std::size_t i = rewritten; i < c.selected; ++i)
            ASSERT_EQ(c.command == ID_PRE_EDIT ? Source(i) : Sentence(i).GetTrgText(),
                      c.command == ID_PRE_EDIT ? u"colour" : u"色")
                << "sentence " << i << " after the loop ended";
        EXPECT_EQ(ShownProgressDialog(), nullptr) << "the dialog is gone";
        EXPECT_TRUE(main.isEnabled());
        if (c.caption == nullptr) {
            EXPECT_FALSE(look->shown) << "no dialog for 1000 sentences";
            EXPECT_EQ(rewritten, c.selected);
            continue;
        }
        ASSERT_TRUE(look->shown) << "no dialog was shown";
        EXPECT_EQ(look->caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(look->prompt, QString::fromUtf8(c.prompt));
        EXPECT_EQ(look->cancel, QString::fromUtf8(c.cancel));
        EXPECT_EQ(look->barMaximum, 1001);
        ASSERT_GE(look->barValue, 0);
        EXPECT_EQ(look->count, QString::number(look->barValue) + QString::fromUtf8(c.countSuffix));
        // The bar counts from 0 and moves after a sentence is done. If it stood at 0 when Cancel
        // was pressed, sentence 0 was finished and sentence 1 was still completed, which makes
        // two.
        EXPECT_EQ(rewritten, static_cast<std::size_t>(look->barValue) + 2)
            << "the sentences up to the one shown, and the one in hand when Cancel was pressed";
    }
}

TEST_F(DocumentOptionsTest, MalformedRuleLinesAreDroppedAndTheWellFormedOnesStillApply)
{
    // The first two lines would turn "colour" into "color" if they were accepted, so "colour"
    // surviving below shows that they were dropped and not repaired.
    const std::u16string garbage[] = {
        u"x\t1\tcolour\t1\t0\t\t1\t0\t4\t\t0\tcolor\r\n",       // no number
        u"2\tyes\tcolour\t1\t0\t\t1\t0\t4\t\t0\tcolor\r\n",     // no enabled flag
        u"\r\n",                                              // empty
        u"\t\t\t\t\r\n",                                      // fields without values
        u"#NOTE\tanything\r\n",                               // a comment
        u"\x0001\xFFFD\xD800\x0007\r\n",                        // binary noise, a lone surrogate
    };
    std::u16string rules;
    for (const std::u16string& line : garbage)
        rules += line;
    // The good rule stands behind all the bad lines, so a reader that gave up at the first of them
    // would miss it. It appears twice with the same number, which must do no harm: the second
    // finds no "grey" left.
    WritePreEditRules(rules + ReplaceRule(3, u"grey", u"gray") + ReplaceRule(3, u"grey", u"gray"));
    Sentences({u"colour grey", u"grey grey", u"nothing"});
    Select(eSelectionSource, 0, -1, -1, 3);
    document->OnPreEdit();
    EXPECT_EQ(Source(0), u"colour gray");
    EXPECT_EQ(Source(1), u"gray gray");
    EXPECT_EQ(Source(2), u"nothing");

    // Nothing but malformed lines, or bytes that are no text: no rule, nothing changed.
    for (const bool odd : {false, true}) {
        SCOPED_TRACE(odd);
        // The odd case replaces the file with five raw bytes, an uneven number. The unnamed stream
        // closes at the end of its statement, so the bytes are on disk before the command reads
        // them. The document's list still names the same file.
        if (odd)
            std::ofstream(PreEditFolder() / "rules.preej", std::ios::binary) << "\xFF\xFE\x31\x00\x09";
        else
            WritePreEditRules(rules);
        Sentences({u"colour grey"});
        document->database.GetSrcUndoHandler().DoTyping(0, 0, u"X");
        document->contentChanged = false;
        Select(eSelectionSource, 0, -1, -1, 1);
        document->OnPreEdit();
        EXPECT_EQ(Source(0), u"Xcolour grey");
        EXPECT_TRUE(document->database.GetSrcUndoHandler().CanUndo());
        EXPECT_FALSE(document->contentChanged);
    }
    EXPECT_TRUE(alerts.shown.empty()) << "no message";
}

class RuleEditorTest : public DocumentOptionsTest {
protected:
    void SetUp() override
    {
        // The base goes first because it opens COM and builds the document whose companion editors
        // are cleared below.
        DocumentOptionsTest::SetUp();
        // Window activation goes through a process-wide backend, so it is redirected to the
        // recorder and the earlier one is kept for TearDown. The recorder is a member and must be
        // taken out again before the fixture ends, or the process would be left with a dangling
        // pointer.
        previousDesktop = desktop::SetWindowActivationBackend(&desktopRequests);
        editorClass.emplace(u"Test.RuleEditor", kRuleEditorClass, [this]() -> com::ComPtr<IUnknown> {
            // Counts the requests for the class, though each is answered with the same object.
            // This is how a test can tell a newly started editor from one found already running.
            ++created;
            return com::ComPtr<IUnknown>(static_cast<IRuleFileEditing*>(ruleEditor.Get()));
        });
        // The document starts with no companion editors, so a command is enabled only by the
        // ProgID that a test enters.
        for (std::u16string& progId : document->companionEditorProgIDs)
            progId.clear();
    }
    void TearDown() override
    {
        // The class is withdrawn before the base's TearDown closes COM.
        editorClass.reset();
        desktop::SetWindowActivationBackend(previousDesktop);
        DocumentOptionsTest::TearDown();
    }
    static constexpr CLSID kRuleEditorClass = {0x2C6F0B81, 0x7A35, 0x4E02, {0xB4, 0x19, 0x8D, 0x52, 0x3E, 0x60, 0x9F, 0x14}};

    desktop::RecordingWindowActivationBackend desktopRequests;
    desktop::WindowActivationBackend* previousDesktop = nullptr;
    com::ComPtr<FakeRuleEditor> ruleEditor = FakeRuleEditor::Create();
    std::optional<ServedClass> editorClass;
    int created = 0;
};

TEST_F(RuleEditorTest, EachOpenCommandStartsItsEditorOnTheFirstFileOfItsList)
{
    struct Case {
        unsigned id;
        std::size_t editor;
        std::vector<std::u16string> TranslatorAssistantDoc::*files;
    };
    // The number is the command's place in companionEditorProgIDs, and the member pointer names
    // the list whose first file is opened.
    const Case cases[] = {{ID_OPEN_USER_SENTENCE_END_FILE, 0, &TranslatorAssistantDoc::userSentenceEndFiles},
                          {ID_OPEN_PRE_EDIT_FILE, 1, &TranslatorAssistantDoc::preEditFiles},
                          {ID_OPEN_POST_EDIT_FILE, 2, &TranslatorAssistantDoc::postEditFiles}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ruleEditor->opened.clear();
        ruleEditor->shown.clear();
        (*document).*c.files = {u"first.rule", u"second.rule"};
        // The list already holds two files here, so the missing ProgID is the sole reason for the
        // command to be disabled. Entering it below enables the command again.
        document->companionEditorProgIDs[c.editor].clear();
        EXPECT_FALSE(Update(c.id).Enabled());
        document->companionEditorProgIDs[c.editor] = u"Test.RuleEditor";
        EXPECT_TRUE(Update(c.id).Enabled());
        ASSERT_TRUE(ui::RunCommand(*document, c.id, ui::CommandSource::Menu));
        EXPECT_EQ(ruleEditor->opened, std::vector<std::u16string>{u"first.rule"});
        EXPECT_EQ(ruleEditor->shown, std::vector<LONG>{1});
        document->companionEditorProgIDs[c.editor].clear();
    }
    // One start for each of the three commands, and no window brought forward, as none of the
    // files was registered as already open.
    EXPECT_EQ(created, 3);
    EXPECT_TRUE(desktopRequests.requests.empty());
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(RuleEditorTest, AnEditorAlreadyShowingTheFileIsBroughtForwardInsteadOfASecondOne)
{
    com::ComPtr<IRunningObjectTable> table;
    ASSERT_EQ(GetRunningObjectTable(0, table.ReleaseAndGetAddressOf()), S_OK);
    DWORD cookie = 0;
    // The entry is made under a moniker built from the editor's class and the file's name, the key
    // under which an open file is looked for. The flag makes the table hold its own reference to
    // the editor until Revoke gives it up.
    ASSERT_EQ(table->Register(ROTFLAGS_REGISTRATIONKEEPSALIVE, static_cast<IRuleFileEditing*>(ruleEditor.Get()),
                              client::MakeClassFileMoniker(kRuleEditorClass, u"first.rule").Get(), &cookie),
              S_OK);
    document->OpenRuleFileInEditor(u"Test.RuleEditor", u"first.rule");
    table->Revoke(cookie);
    // The number is the handle that the fake reports from GetHwnd, so the request came from the
    // registered object. It is neither started anew nor asked to open the file again.
    EXPECT_EQ(desktopRequests.requests, std::vector<std::uint64_t>{4711});
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(ruleEditor->opened.empty());
}

TEST_F(RuleEditorTest, AnEditorThatCannotBeHadChangesNothingAndSaysNothing)
{
    ruleEditor->openResult = E_ACCESSDENIED;
    document->OpenRuleFileInEditor(u"Test.RuleEditor", u"first.rule");
    EXPECT_EQ(ruleEditor->opened, std::vector<std::u16string>{u"first.rule"});
    EXPECT_TRUE(ruleEditor->shown.empty()) << "not shown after a failed open";
    // An unregistered ProgID and an empty one both end before an editor is had, so the single
    // start counted below belongs to the first call.
    document->OpenRuleFileInEditor(u"Not.Registered", u"first.rule");
    document->OpenRuleFileInEditor(u"", u"first.rule");
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(desktopRequests.requests.empty());
}

TEST_F(RuleEditorTest, AMissingRuleFileIsToldAndTheOptionsOpenOnTheirDictionariesPanel)
{
    struct Case {
        unsigned id;
        std::size_t editor;
        const char16_t* english;
        const char16_t* japanese;
    };
    const Case cases[] = {
        {ID_OPEN_USER_SENTENCE_END_FILE, 0,
         u"There is no user SEF file installed. Please go to Translations Options and add a user SEF file.",
         u"文末判定条件ファイルが見つかりません。文末判定条件ファイルをロードしてください。"},
        {ID_OPEN_PRE_EDIT_FILE, 1,
         u"There is no pre-edit file installed. Please go to Translations Options and add a pre-edit file.",
         u"原文置換条件ファイルが見つかりません。原文置換条件ファイルをロードしてください。"},
        {ID_OPEN_POST_EDIT_FILE, 2,
         u"There is no post-edit file installed. Please go to Translations Options and add a post-edit file.",
         u"訳文置換条件ファイルが見つかりません。訳文置換条件ファイルをロードしてください。"},
    };
    editor->offeredPanels = {u"DictionariesPanel"};
    CloseEditorWhenShown();
    // With all three lists empty there is no first file to open, which is the condition for the
    // message.
    document->userSentenceEndFiles.clear();
    document->preEditFiles.clear();
    document->postEditFiles.clear();
    for (const int language : {0, 1}) {
        const int previous = client::UILanguageIndex;
        client::UILanguageIndex = language;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            alerts.shown.clear();
            editor->panels.clear();
            // The open commands are disabled without an editor, so one is entered even though it
            // must not be started. Unlike the pre-edit command itself, they stay enabled with an
            // empty list, because that is how the user gets to the message.
            document->companionEditorProgIDs[c.editor] = u"Test.RuleEditor";
            ASSERT_TRUE(ui::RunCommand(*document, c.id, ui::CommandSource::Menu));
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].templateId, 302);
            EXPECT_EQ(alerts.shown[0].text, language == 1 ? c.japanese : c.english);
            EXPECT_EQ(editor->panels, std::vector<std::u16string>{u"DictionariesPanel"});
        }
        client::UILanguageIndex = previous;
    }
    // Over all six runs the editor's class was not asked for once: the message and the options
    // panel take the place of starting it.
    EXPECT_EQ(created, 0);
}

} // namespace
} // namespace editor
