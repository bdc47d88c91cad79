// The document's rule-file commands: the post-edit of the selected sentences' translations
// and the opening of the pair's sentence-end, pre-edit and post-edit files in the editors
// that the engine names for them.
#include "editor/RuleEditorInterfaces.h"
#include "editor/document/EditorCommands.h"
#include "editor/document/RuleEditLoop.h"
#include "editor/document/RuleFiles.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/framework/Alerts.h"
#include "client/framework/NemboAppletInterfaces.h"
#include "client/framework/RunningObjects.h"
#include "common/prefs/UILanguage.h"
#include "common/services/PrePostTranslateEditor.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/desktop/WindowActivation.h"
#include "platform/ui/Application.h"

namespace editor {

namespace {

// Registers four commands and carries them out on the rule-file lists and editor ProgIDs the
// document holds. Post-editing loads the first post-edit file into a rule set local to the call,
// runs it over the selected sentences under a progress dialog, then passes the outcome to
// FinishRuleEdit. The three open commands share one path: OpenRuleFileOrTell either sends the
// list's first file to OpenRuleFileInEditor or tells the user and opens the options. An editor
// that already has the file is brought forward, and otherwise a new one is started over COM. The
// ProgID slots 0, 1 and 2 must mean the same in registration and in the open commands.
constexpr int kInformationAlert = 302;

bool Japanese()
{
    return client::UILanguageIndex == 1;
}

QWidget* MainWindowOrNull()
{
    ui::Application* app = ui::Application::Instance();
    return app != nullptr ? app->MainWindow() : nullptr;
}

// The editor program's window comes to the front, restored when it was minimised.
void RaiseRunningEditor(IUnknown* running)
{
    // The window handle is used only when the interface is there, the call succeeds and the handle
    // is not zero. Otherwise nothing is raised and the caller is not told.
    com::ComPtr<INemboAppletInterface> applet;
    LONG window = 0;
    if (SUCCEEDED(running->QueryInterface(IID_INemboAppletInterface, applet.ReleaseAndGetVoidAddress())) &&
        SUCCEEDED(applet->GetHwnd(&window)) && window != 0)
        desktop::RestoreAndActivateWindow(static_cast<std::uint32_t>(window));
}

// The reference to the editor is dropped on return, so the editor has to keep itself alive once it
// is shown.
void StartEditorOnFile(REFCLSID editorClass, const std::u16string& fileName)
{
    com::ComPtr<IRuleFileEditing> editor;
    // Both the result code and the pointer are checked, because the pointer is dereferenced right
    // after.
    if (FAILED(CoCreateInstance(editorClass, nullptr, CLSCTX_ALL, IID_IRuleFileEditing,
                                editor.ReleaseAndGetVoidAddress())) ||
        !editor)
        return;
    // The editor is shown only after it has accepted the file, so a refused file brings up no
    // empty window. The temporary Bstr lives until the end of the whole call expression, long
    // enough for OpenRuleFile to read it.
    if (SUCCEEDED(editor->OpenRuleFile(com::Bstr(fileName).Get())))
        editor->ShowEditor(1);
}

} // namespace

// Post-edit is enabled by the presence of a rule file, but the open commands by the presence of an
// editor ProgID. An open command thus stays available with no file installed, and choosing it then
// leads the user to the options where one can be added.
void TranslatorAssistantDoc::RegisterRuleFileCommands()
{
    OnCommand(ID_POST_EDIT, [this] { OnPostEdit(); });
    OnUpdateCommand(ID_POST_EDIT, [this](ui::CmdUI& item) { OnUpdatePostEdit(item); });
    OnCommand(ID_OPEN_USER_SENTENCE_END_FILE, [this] { OnOpenUserSentenceEndFile(); });
    OnUpdateCommand(ID_OPEN_USER_SENTENCE_END_FILE,
                    [this](ui::CmdUI& item) { item.Enable(!companionEditorProgIDs[0].empty()); });
    OnCommand(ID_OPEN_PRE_EDIT_FILE, [this] { OnOpenPreEditFile(); });
    OnUpdateCommand(ID_OPEN_PRE_EDIT_FILE, [this](ui::CmdUI& item) { item.Enable(!companionEditorProgIDs[1].empty()); });
    OnCommand(ID_OPEN_POST_EDIT_FILE, [this] { OnOpenPostEditFile(); });
    OnUpdateCommand(ID_OPEN_POST_EDIT_FILE,
                    [this](ui::CmdUI& item) { item.Enable(!companionEditorProgIDs[2].empty()); });
}

void TranslatorAssistantDoc::OnUpdatePostEdit(ui::CmdUI& item)
{
    item.Enable(!postEditFiles.empty());
}

void TranslatorAssistantDoc::OnPostEdit()
{
    // The list is checked again here, not only in the menu update, since front() on an empty
    // vector is undefined. With several files listed, only the first one is applied.
    if (postEditFiles.empty())
        return;
    client::PrePostTranslateEditor rules;
    const std::filesystem::path location = RuleFileLocation(postEditFiles.front());
    // An empty location is caught before the load is tried. Only a negative result counts as
    // failure, so a file that yields 0 goes on to the loop.
    if (location.empty() || rules.PPED_LoadEntries(location, true) < 0) {
        rules.ClearEntries();
        return;
    }
    const SentenceSelection selection = GetCurrentSelection();
    if (selection.side == eSelectionNone)
        return;
    bool bookmark = true;
    TranslatorAssistantPrefFile().ReadBool("AutomaticlyBookmarkPostEditTranslations", bookmark);
    const RuleEditTexts texts{Japanese() ? "訳文置換" : "Post Edit", Japanese() ? "訳文置換中．．．" : "Scan...",
                              Japanese() ? "%ld / %ld 行" : "%ld / %ld lines"};
    // The lambda holds rules and bookmark by reference, so both must outlive the loop. They do,
    // because the outcome comes back before this method goes on.
    const RuleEditOutcome outcome = RunRuleEditUnderDialog(
        database, selection.sentenceIndex, selection.sentenceCount, texts, MainWindowOrNull(), [&](SentenceInfo& sentence) {
            std::u16string rewritten;
            // A sentence that no rule changes returns false here and keeps its text, its
            // post-edited mark and its bookmark as they were. The rules are given the source as
            // well as the translation.
            if (!rules.ApplyPostEdit(sentence.GetSrcText(), sentence.GetTrgText(), rewritten))
                return false;
            sentence.SetTrgText(rewritten, {});
            sentence.SetPostEdited(true);
            if (bookmark)
                sentence.SetBookMarked(true);
            return true;
        });
    FinishRuleEdit(outcome.changed);
    rules.ClearEntries();
}

// Nothing is retried after the options: a user who adds a file there has to choose the command
// again.
void TranslatorAssistantDoc::OpenRuleFileOrTell(const std::vector<std::u16string>& files, const std::u16string& progId,
                                                const char16_t* english, const char16_t* japanese)
{
    if (!files.empty()) {
        OpenRuleFileInEditor(progId, files.front());
        return;
    }
    client::ShowAlert(kInformationAlert, Japanese() ? japanese : english, u"");
    OnEditTranslationOptions(ID_EDIT_OPTIONS_DICTIONARIES);
}

void TranslatorAssistantDoc::OnOpenUserSentenceEndFile()
{
    // Slot 0 is also the one that enables this command in RegisterRuleFileCommands, so a change to
    // the index has to be made in both places.
    OpenRuleFileOrTell(userSentenceEndFiles, companionEditorProgIDs[0],
                       u"There is no user SEF file installed. Please go to Translations Options and add a user SEF file.",
                       u"文末判定条件ファイルが見つかりません。文末判定条件ファイルをロードしてください。");
}

void TranslatorAssistantDoc::OnOpenPreEditFile()
{
    OpenRuleFileOrTell(preEditFiles, companionEditorProgIDs[1],
                       u"There is no pre-edit file installed. Please go to Translations Options and add a pre-edit file.",
                       u"原文置換条件ファイルが見つかりません。原文置換条件ファイルをロードしてください。");
}

void TranslatorAssistantDoc::OnOpenPostEditFile()
{
    OpenRuleFileOrTell(postEditFiles, companionEditorProgIDs[2],
                       u"There is no post-edit file installed. Please go to Translations Options and add a post-edit "
                       u"file.",
                       u"訳文置換条件ファイルが見つかりません。訳文置換条件ファイルをロードしてください。");
}

void TranslatorAssistantDoc::OpenRuleFileInEditor(const std::u16string& progId, const std::u16string& fileName)
{
    try {
        CLSID editorClass{};
        // A ProgID that is empty or not registered ends the command here without a message.
        if (FAILED(CLSIDFromProgID(progId.c_str(), &editorClass)))
            return;
        // The search for a running object comes before the start, so a file already being edited
        // does not get a second editor. Once one is found the method returns, even if its window
        // could not be raised.
        if (const com::ComPtr<IUnknown> running = client::FindRunningObjectForFile(editorClass, fileName)) {
            RaiseRunningEditor(running.Get());
            return;
        }
        StartEditorOnFile(editorClass, fileName);
    } catch (...) {
        // A rule editor that cannot be had leaves the document as it was.
    }
}

} // namespace editor
