// The document's commands that change how its text is translated: the translation options
// editor on one of its panels, the HTML mode, the switches of the pre-edit and post-edit
// rules, the don't-translate marks around a selection and the pre-edit of the selected
// sentences' source texts.
#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/EditorCommands.h"
#include "editor/document/RuleEditLoop.h"
#include "editor/document/RuleFiles.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/WaitCursorScope.h"

#include "common/prefs/UILanguage.h"
#include "common/services/PrePostTranslateEditor.h"
#include "common/services/StringConversion.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Bstr.h"
#include "platform/ui/Application.h"


#include <cstdlib>

namespace editor {

namespace {

// The commands of the options editor and the panel each opens on (none: the first page).
struct OptionsPanelCommand {
    unsigned id;
    const char* panel;
};

constexpr OptionsPanelCommand kOptionsPanelCommands[] = {
    {ID_EDIT_TRANSLATION_OPTIONS, nullptr},        {ID_EDIT_OPTIONS_DICTIONARIES, "DictionariesPanel"},
    {ID_EDIT_OPTIONS_INPUT, "InputPanel"},         {ID_EDIT_OPTIONS_LEARNING, "LearningPanel"},
    {ID_EDIT_OPTIONS_OUTPUT, "OutputPanel"},       {ID_EDIT_OPTIONS_FUZZY, "FuzzyPanel"},
};

const char* PanelOfCommand(unsigned id)
{
    for (const OptionsPanelCommand& command : kOptionsPanelCommands) {
        if (command.id == id)
            return command.panel;
    }
    return nullptr;
}

bool Japanese()
{
    return client::UILanguageIndex == 1;
}

QWidget* MainWindowOrNull()
{
    ui::Application* app = ui::Application::Instance();
    return app != nullptr ? app->MainWindow() : nullptr;
}

// The options editor opens on the named panel; a missing interface or a failing call
// leaves it on its first page.
void SelectPanel(IUnknown* editor, const char* panel)
{
    com::ComPtr<IPreferencesEditing> editing;
    if (editor == nullptr ||
        FAILED(editor->QueryInterface(IID_IPreferencesEditing, editing.ReleaseAndGetVoidAddress())))
        return;
    editing->ShowPanel(com::Bstr(client::NarrowToWideString(panel)).Get());
}

bool IsBlank(char16_t c)
{
    return c == u' ';
}

bool StandsAt(const std::u16string& text, std::size_t at, const std::u16string& mark)
{
    return at + mark.size() <= text.size() && text.compare(at, mark.size(), mark) == 0;
}

} // namespace

void TranslatorAssistantDoc::RegisterOptionCommands()
{
    for (const OptionsPanelCommand& command : kOptionsPanelCommands) {
        OnCommand(command.id, [this, id = command.id] { OnEditTranslationOptions(id); });
        OnUpdateCommand(command.id, [this](ui::CmdUI& item) { OnUpdateEditTranslationOptions(item); });
    }
    OnCommand(ID_TOGGLE_HTML_MODE, [this] { OnToggleHTMLMode(); });
    OnUpdateCommand(ID_TOGGLE_HTML_MODE, [this](ui::CmdUI& item) { OnUpdateToggleHTMLMode(item); });
    OnCommand(ID_TOGGLE_PRE_EDIT, [this] { OnTogglePreEdit(); });
    OnUpdateCommand(ID_TOGGLE_PRE_EDIT, [this](ui::CmdUI& item) { OnUpdateTogglePreEdit(item); });
    OnCommand(ID_TOGGLE_POST_EDIT, [this] { OnTogglePostEdit(); });
    OnUpdateCommand(ID_TOGGLE_POST_EDIT, [this](ui::CmdUI& item) { OnUpdateTogglePostEdit(item); });
    OnCommand(ID_INSERT_DO_NOT_TRANSLATE_MARKS, [this] { OnInsertDoNotTranslateMarks(); });
    OnUpdateCommand(ID_INSERT_DO_NOT_TRANSLATE_MARKS,
                    [this](ui::CmdUI& item) { OnUpdateInsertDoNotTranslateMarks(item); });
    OnCommand(ID_PRE_EDIT, [this] { OnPreEdit(); });
    OnUpdateCommand(ID_PRE_EDIT, [this](ui::CmdUI& item) { OnUpdatePreEdit(item); });
}

void TranslatorAssistantDoc::EditTranslationOptions(const char* panel, QWidget* parent)
{
    const WaitCursorScope busy;
    if (parent == nullptr)
        parent = MainWindowOrNull();
    const com::ComPtr<IUnknown> editor = CreatePreferencesEditor();
    if (panel != nullptr) {
        try {
            SelectPanel(editor.Get(), panel);
        } catch (...) {
            // The editor opens on its first page.
        }
    }
    const client::TranslationEngineSpecificationRef spec = EnsureEngineSpecification();
    const std::string pair = spec.GetLanguagePair(client::kNarrow);
    const std::string styleName = GetCurrentOptionName(pair);
    const std::string shownName = GetCurrentOptionDisplayName(pair);
    const com::ComPtr<IDispatch> preferences = GetOptionPreferences(styleName, spec);
    const DictionaryBrowserCall call;
    const com::ComPtr<IDispatch> browser = BrowserFollowingDocument(preferences.Get());
    if (EditPreferences(parent, editor.Get(), preferences.Get(), shownName, browser.Get())) {
        TakeEditedPreferences(spec, preferences.Get());
        SetModifiedFlag(true);
    }
}

void TranslatorAssistantDoc::TakeEditedPreferences(const client::TranslationEngineSpecificationRef& spec,
                                                   IDispatch* preferences)
{
    com::ComPtr<ITranslationPreferences2> typed;
    if (preferences != nullptr &&
        SUCCEEDED(preferences->QueryInterface(IID_ITranslationPreferences2, typed.ReleaseAndGetVoidAddress()))) {
        // A preference the engine cannot clear stays as the editor left it.
        for (const char16_t* cleared : {u"HTML", u"SGML", u"UsePreEdit", u"UsePostEdit"})
            typed->ClearPreference(com::Bstr(cleared).Get());
    }
    ValidatePreferences(preferences);
    const com::ComPtr<IDispatch> engine = GetEngine();
    UseEngineObjects(engine.Get(), preferences, spec.Dispatch());
    ResetBackgroundState();
    RefreshEngineState();
}

void TranslatorAssistantDoc::OnEditTranslationOptions(unsigned id)
{
    EditTranslationOptions(PanelOfCommand(id), nullptr);
}

void TranslatorAssistantDoc::OnUpdateEditTranslationOptions(ui::CmdUI& item)
{
    const char* panel = PanelOfCommand(item.Id());
    item.Enable(panel == nullptr || IsOptionsPanelSupported(panel));
}

void TranslatorAssistantDoc::OnToggleHTMLMode()
{
    try {
        const com::ComPtr<IDispatch> preferences = GetPreferences();
        if (!preferences)
            return;
        const client::ITranslationPreferences2Helper helper(preferences.Get());
        const bool on = std::atoi(helper.GetPreference(std::string_view("HTML")).c_str()) != 0;
        helper.SetPreference(std::string_view("HTML"), on ? "0" : "1");
        SetModifiedFlag(true);
    } catch (...) {
        // An engine that cannot be reached keeps its mode.
    }
}

void TranslatorAssistantDoc::OnUpdateToggleHTMLMode(ui::CmdUI& item)
{
    try {
        const client::ITranslationPreferences2Helper helper(GetPreferences().Get());
        const bool on = std::atoi(helper.GetPreference(std::string_view("HTML")).c_str()) != 0;
        item.SetCheck(on ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
        item.Enable(true);
    } catch (...) {
        item.Enable(false);
    }
}

void TranslatorAssistantDoc::OnTogglePreEdit()
{
    usePreEdit = !usePreEdit;
    TranslatorAssistantPrefFile().WriteInt("UsePreEditFlag", usePreEdit ? 1 : 0);
    try {
        GetPreferences();
    } catch (...) {
        // The engine takes the switch when it is next set up.
    }
}

void TranslatorAssistantDoc::OnTogglePostEdit()
{
    usePostEdit = !usePostEdit;
    TranslatorAssistantPrefFile().WriteInt("UsePostEditFlag", usePostEdit ? 1 : 0);
    try {
        GetPreferences();
    } catch (...) {
        // The engine takes the switch when it is next set up.
    }
}

void TranslatorAssistantDoc::OnUpdateTogglePreEdit(ui::CmdUI& item)
{
    item.SetCheck(usePreEdit ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
    item.Enable(true);
}

void TranslatorAssistantDoc::OnUpdateTogglePostEdit(ui::CmdUI& item)
{
    item.SetCheck(usePostEdit ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
    item.Enable(true);
}

void TranslatorAssistantDoc::OnUpdateInsertDoNotTranslateMarks(ui::CmdUI& item)
{
    const SentenceSelection selection = GetCurrentSelection();
    item.Enable(selection.side == eSelectionSource && selection.sentenceCount == 1 && selection.start != -1 &&
                selection.start != selection.end && !doNotTranslateOpen.empty() && !doNotTranslateClose.empty());
}

void TranslatorAssistantDoc::OnInsertDoNotTranslateMarks()
{
    const SentenceSelection selection = GetCurrentSelection();
    if (selection.side != eSelectionSource || selection.sentenceCount != 1 || selection.start < 0 ||
        selection.start >= selection.end || selection.sentenceIndex >= database.GetSentenceCount() ||
        doNotTranslateOpen.empty() || doNotTranslateClose.empty())
        return;
    SentenceInfo& sentence = database.GetSentence(selection.sentenceIndex);
    std::u16string text = sentence.GetSrcText();
    const std::size_t s = static_cast<std::size_t>(selection.start);
    const std::size_t e = static_cast<std::size_t>(selection.end);
    if (e > text.size())
        return;
    const std::u16string& open = doNotTranslateOpen;
    const std::u16string& close = doNotTranslateClose;
    const bool openThere = s >= open.size() && StandsAt(text, s - open.size(), open);
    if (openThere || StandsAt(text, e, close))
        return;
    std::u16string openMark = open;
    std::u16string closeMark = close;
    if (GetSourceLanguage() != u"Japanese") {
        if (s > 0 && !IsBlank(text[s - 1]) && text[s - 1] != u'\n')
            openMark.insert(0, 1, u' ');
        if (!IsBlank(text[s]))
            openMark += u' ';
        if (!IsBlank(text[e - 1]))
            closeMark.insert(0, 1, u' ');
        if (e + 1 < text.size() && !IsBlank(text[e]))
            closeMark += u' ';
    }
    text.insert(e, closeMark);
    text.insert(s, openMark);
    sentence.SetSrcText(text);
    sentence.SetEndsUnchecked(false);
}

void TranslatorAssistantDoc::OnUpdatePreEdit(ui::CmdUI& item)
{
    item.Enable(!preEditFiles.empty() && GetCurrentSelection().side != eSelectionNone);
}

void TranslatorAssistantDoc::OnPreEdit()
{
    if (preEditFiles.empty())
        return;
    client::PrePostTranslateEditor rules;
    const std::filesystem::path location = RuleFileLocation(preEditFiles.front());
    if (location.empty() || rules.PPED_LoadEntries(location, true) < 0) {
        rules.ClearEntries();
        return;
    }
    rules.SetNoTranslateMarks(doNotTranslateOpen, doNotTranslateClose);
    const SentenceSelection selection = GetCurrentSelection();
    if (selection.side == eSelectionNone)
        return;
    bool bookmark = true;
    TranslatorAssistantPrefFile().ReadBool("AutomaticlyBookmarkPreEditTranslations", bookmark);

    const RuleEditTexts texts{Japanese() ? "原文置換" : "Pre-Edit", Japanese() ? "原文置換中．．．" : "Scan...",
                              Japanese() ? "%ld / %ld 行" : "%ld / %ld lines"};
    const RuleEditOutcome outcome = RunRuleEditUnderDialog(
        database, selection.sentenceIndex, selection.sentenceCount, texts, MainWindowOrNull(), [&](SentenceInfo& sentence) {
            std::u16string rewritten;
            if (!rules.ApplyPreEdit(sentence.GetSrcText(), rewritten))
                return false;
            sentence.SetSrcText(rewritten);
            sentence.SetEndsUnchecked(false);
            if (bookmark)
                sentence.SetBookMarked(true);
            return true;
        });
    FinishRuleEdit(outcome.changed);
    rules.ClearEntries();
}

void TranslatorAssistantDoc::FinishRuleEdit(bool changed)
{
    if (!changed)
        return;
    database.ClearUndoHistory();
    contentChanged = true;
    ResetSelectionInfo();
}

} // namespace editor
