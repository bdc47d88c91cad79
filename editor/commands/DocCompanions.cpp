// The document's part in the companion programs (the alternative-sentence chooser, the
// fuzzy-match editor, the back-translation window): the commands that open them on the
// selection, their refresh steps, and the activation of the document's window, which tells
// each this document's engine, while leaving the window lets go of it. Every step of the
// activation swallows its failures, so that a companion program that has gone away or
// refuses a call leaves its window as it was and the activation goes on.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/commands/AltSentChooser.h"
#include "editor/commands/AltWordDialog.h"
#include "editor/commands/ChooserSentence.h"
#include "editor/commands/ForegroundWindow.h"
#include "editor/commands/FuzzyEditorConnection.h"
#include "editor/commands/RetraceWindowManager.h"

#include "client/engine/EngineConfigList.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/LineEnds.h"
#include "common/services/ThrowIfFailed.h"
#include "platform/com/Bstr.h"
#include "platform/ui/CmdUI.h"

#include <algorithm>

#include <optional>

namespace editor {

namespace {

// The pair that translates back: "Japanese to English" for an English-to-Japanese engine.
std::string ReversePair(const client::TranslationEngineSpecificationRef& spec)
{
    return spec.GetTargetLanguage(client::kNarrow) + " to " + spec.GetSourceLanguage(client::kNarrow);
}

// Asks by QueryInterface and gives the reference back on return. A null engine, a refusal and a
// success without a pointer all count as no.
bool ServesAlternateSentences(IDispatch* engine)
{
    if (engine == nullptr)
        return false;
    com::ComPtr<IAlternateTranslation2> alternates;
    return SUCCEEDED(engine->QueryInterface(IID_IAlternateTranslation2, alternates.ReleaseAndGetVoidAddress())) &&
           alternates;
}

// One sentence, a position in it, on the source or the translation side.
bool IsWordSelection(const SentenceSelection& selection, std::size_t sentenceCount)
{
    // The index is tested against the present count, so callers may pass it to GetSentence once
    // this returns true.
    return selection.sentenceCount == 1 && selection.start != -1 &&
           (selection.side == eSelectionSource || selection.side == eSelectionTranslation) &&
           selection.sentenceIndex < sentenceCount;
}

// Remembered as the selection whenever a companion has been handed empty text instead of a
// sentence.
const SentenceSelection kEmptySelection{eSelectionNone, 0, -1, -1, 1};

// The fuzzy-match editor's ProgID in the engine's description; empty when it names none or
// cannot be asked.
std::string FuzzyEditorProgIDOf(TranslatorAssistantDoc& document)
{
    try {
        return document.GetEngineSpecification().GetFuzzyMatchEditorProgID();
    } catch (...) {
        return {};
    }
}

void ShowAlternates(IFuzzyEditor2& editor, const std::u16string& text)
{
    // The string must stay alive until ShowAlternates returns, so it is held in a named local.
    const com::Bstr shown(text);
    client::ThrowIfFailed(editor.ShowAlternates(shown.Get()));
}

// The chooser's record of the selected sentence with the context given.
ChooserSentence ChooserSentenceFor(const SentenceDatabase& database, const SentenceSelection& selection,
                                   const com::ComPtr<IDispatch>& context)
{
    const SentenceInfo& sentence = database.GetSentence(selection.sentenceIndex);
    // An end below the start is raised to it: start 5 with end -1 gives the empty range [5, 5).
    // Cast directly, -1 would become a huge unsigned offset.
    return MakeChooserSentence(sentence.GetSrcText(), sentence.GetTrgText(), sentence.GetPOSSettings(), context.Get(),
                               static_cast<std::uint32_t>(selection.start),
                               static_cast<std::uint32_t>(std::max(selection.end, selection.start)));
}

} // namespace

void TranslatorAssistantDoc::RegisterCompanionCommands()
{
    OnCommand(ID_FUZZY_TRANSLATE, [this] { OnFuzzyTranslate(); });
    OnUpdateCommand(ID_FUZZY_TRANSLATE, [this](ui::CmdUI& item) { OnUpdateFuzzyTranslate(item); });
    OnCommand(ID_ALTERNATE_SENTENCES, [this] { OnAlternateSentences(); });
    // Enabled for every engine; one that offers no alternative sentences is turned away when the
    // command runs.
    OnUpdateCommand(ID_ALTERNATE_SENTENCES, [](ui::CmdUI& item) { item.Enable(true); });
}

// True while no scanner, background translator or translation run is at work. The two opening
// commands send a sentence only then; the refresh steps look at the sentence's own kEndsUnchecked
// flag instead.
bool TranslatorAssistantDoc::IsQuiet() const
{
    return !sentenceEndScanner && !undefinedWordScanner && !backgroundTranslator && !translationRunActive;
}

// Opens the chooser on the selection. Apart from setting the context, failures here reach the
// caller as a thrown HRESULT or exception, unlike in FeedAlternateSentenceChooser, which keeps
// them to itself.
void TranslatorAssistantDoc::OnAlternateSentences()
{
    const com::ComPtr<IDispatch> engine = GetEngine();
    try {
        AltSentChooser::SetContext(NativeMainWindowId(), engine.Get(), GetPreferences().Get(),
                                   static_cast<IAlternateSentenceChooserNotifier*>(altSentChooserNotifier.Get()));
    } catch (...) {
        // The command's own steps below report what keeps the chooser away.
    }
    // Tested before Open, so that the command does not go on to open the chooser for an engine
    // that cannot serve it.
    if (!ServesAlternateSentences(engine.Get()))
        throw HRESULT{E_NOINTERFACE};
    AltSentChooser::Open();
    AltSentChooser::Ensure();
    const com::ComPtr<IAlternateSentenceChooserCommands> chooser = AltSentChooser::Get();
    const SentenceSelection selection = GetCurrentSelection();
    if (IsQuiet() && IsWordSelection(selection, database.GetSentenceCount())) {
        // Waits until the sentence's context is built, as the user has asked for the result now.
        // The refresh step does not wait and leaves the work for later.
        const ChooserSentence sentence = ChooserSentenceFor(database, selection, WaitForContext(selection.sentenceIndex));
        // Recorded before the send, so it already names the new sentence while the chooser handles
        // the call.
        altChooserSelection = selection;
        SendSentenceToChooser(*chooser, sentence);
    } else {
        altChooserSelection = kEmptySelection;
        SendEmptySentenceToChooser(*chooser, u"");
    }
    // Comes last, so a failed send throws before the window is asked to show.
    client::ThrowIfFailed(chooser->put_WindowVisible(1));
}

// Refreshes an already visible chooser for the current selection. It opens nothing and does not
// block on a context, so it suits being called as the selection changes.
void TranslatorAssistantDoc::FeedAlternateSentenceChooser()
{
    try {
        if (!ServesAlternateSentences(GetEngine().Get()) || !AltSentChooser::IsVisible())
            return;
        const com::ComPtr<IAlternateSentenceChooserCommands> chooser = AltSentChooser::Get();
        LONG visible = 0;
        // The chooser itself is asked too, and a hidden one keeps its old content, which saves
        // building a context nobody would see.
        client::ThrowIfFailed(chooser->get_WindowVisible(&visible));
        if (visible == 0)
            return;
        const SentenceSelection selection = GetCurrentSelection();
        // A sentence whose ends are still unchecked is treated like no selection: its text could
        // yet change, so the chooser gets an empty sentence.
        if (IsWordSelection(selection, database.GetSentenceCount()) &&
            (database.GetSentence(selection.sentenceIndex).flags & SentenceInfo::kEndsUnchecked) == 0) {
            // PrepareContextFor has started or is still running a builder. Nothing is sent and
            // altChooserSelection stays as it was; chooserRetry notes that this feed is still
            // owed.
            if (!PrepareContextFor(selection.sentenceIndex)) {
                chooserRetry = true;
                return;
            }
            const ChooserSentence sentence = ChooserSentenceFor(database, selection, GetContext());
            altChooserSelection = selection;
            SendSentenceToChooser(*chooser, sentence);
        } else {
            altChooserSelection = kEmptySelection;
            SendEmptySentenceToChooser(*chooser, u"");
        }
    } catch (...) {
    }
}

// Hands the chooser this document's engine on activation, or takes the engine away. With force,
// the context is set even when no chooser exists yet; without it, an absent chooser is left
// absent.
void TranslatorAssistantDoc::SyncAlternateSentenceChooser(bool activate, bool force, bool restoreForeground)
{
    try {
        if (activate && ServesAlternateSentences(GetEngine().Get())) {
            if (!AltSentChooser::Exists() && !force)
                return;
            // Created before the chooser is called, so that Restore can bring back the window that
            // was in front until then.
            const ForegroundWindow foreground;
            // Has its own handler so that a failing SetContext still goes on to the restoring of
            // the foreground below.
            try {
                AltSentChooser::SetContext(NativeMainWindowId(), GetEngine().Get(), GetPreferences().Get(),
                                           static_cast<IAlternateSentenceChooserNotifier*>(altSentChooserNotifier.Get()));
            } catch (...) {
            }
            if (restoreForeground)
                foreground.Restore();
            return;
        }
        // Reached on leaving and also on activation with an engine that has no alternative
        // sentences; otherwise the chooser would go on holding the previous document's engine.
        if (AltSentChooser::Exists())
            AltSentChooser::ClearContext();
    } catch (...) {
    }
}

void TranslatorAssistantDoc::OnUpdateFuzzyTranslate(ui::CmdUI& item)
{
    item.Enable(!FuzzyEditorProgIDOf(*this).empty());
}

void TranslatorAssistantDoc::OnFuzzyTranslate()
{
    SyncDictionaryBrowser(true, true, false);
    // Forced, so the editor is configured even when there is no connection yet. SyncFuzzyEditor
    // swallows its failures, so the editor pointer is tested below to learn whether one is there.
    SyncFuzzyEditor(true, true, false);
    FuzzyEditorConnection::Start(GetPreferences().Get());
    const com::ComPtr<IFuzzyEditor2> editor = FuzzyEditorConnection::Get();
    if (!editor)
        throw HRESULT{E_NOINTERFACE};
    const SentenceSelection selection = GetCurrentSelection();
    if (IsQuiet() && IsWordSelection(selection, database.GetSentenceCount())) {
        // The conversion needs an adjuster to note how offsets move, but only text is sent here,
        // so its notes go unused. "a", LF, "b" grows from 3 characters to 4.
        client::TextOffsetAdjuster none;
        const std::u16string text =
            client::ConvertLineEndsToCRLF(database.GetSentence(selection.sentenceIndex).GetSrcText(), none);
        fuzzyEditorSelection = selection;
        ShowAlternates(*editor, text);
    } else {
        fuzzyEditorSelection = kEmptySelection;
        ShowAlternates(*editor, u"");
    }
    client::ThrowIfFailed(editor->put_WindowVisible(1));
}

void TranslatorAssistantDoc::FeedFuzzyEditor()
{
    try {
        // A refresh acts on an editor that is already visible; bringing one up is left to
        // OnFuzzyTranslate.
        if (!FuzzyEditorConnection::Exists() || !FuzzyEditorConnection::IsVisible())
            return;
        FuzzyEditorConnection::Start(GetPreferences().Get());
        const com::ComPtr<IFuzzyEditor2> editor = FuzzyEditorConnection::Get();
        const SentenceSelection selection = GetCurrentSelection();
        // As with the chooser, a sentence with unchecked ends is shown as empty text.
        if (IsWordSelection(selection, database.GetSentenceCount()) &&
            (database.GetSentence(selection.sentenceIndex).flags & SentenceInfo::kEndsUnchecked) == 0) {
            client::TextOffsetAdjuster none;
            const std::u16string text =
                client::ConvertLineEndsToCRLF(database.GetSentence(selection.sentenceIndex).GetSrcText(), none);
            fuzzyEditorSelection = selection;
            ShowAlternates(*editor, text);
        } else {
            fuzzyEditorSelection = kEmptySelection;
            ShowAlternates(*editor, u"");
        }
    } catch (...) {
    }
}

void TranslatorAssistantDoc::SyncFuzzyEditor(bool activate, bool force, bool restoreForeground)
{
    try {
        const std::string progId = FuzzyEditorProgIDOf(*this);
        // Tested before activate is looked at, so a visible editor is dropped on leaving as well
        // when the document's engine names none.
        if (FuzzyEditorConnection::Exists() && FuzzyEditorConnection::IsVisible() && progId.empty()) {
            FuzzyEditorConnection::Drop();
            return;
        }
        if (!activate) {
            // Leaving detaches the editor but does not drop the connection.
            if (FuzzyEditorConnection::Exists())
                FuzzyEditorConnection::Detach();
            return;
        }
        if (!FuzzyEditorConnection::Exists() && !force)
            return;
        const ForegroundWindow foreground;
        FuzzyEditorConnection::Configure(NativeMainWindowId(), progId,
                                         static_cast<IFuzzyEditorNotifier*>(fuzzyEditorNotifier.Get()),
                                         GetPreferences().Get(), GetEngine().Get());
        if (restoreForeground)
            foreground.Restore();
    } catch (...) {
    }
}

// Runs when the document's window is activated or left. The steps are called with
// restoreForeground false, and the front window is put back once at the end instead of after every
// step.
void TranslatorAssistantDoc::SyncCompanionWindows(bool activate)
{
    // Filled on activation only; on leaving there is nothing to bring back to the front.
    std::optional<ForegroundWindow> foreground;
    if (activate)
        foreground.emplace();
    // The dialog was handed this document and its view, so it must let go of them when the window
    // is left.
    if (!activate && AltWordDialog::IsShown())
        AltWordDialog::Get().Clear();
    SyncDictionaryBrowser(activate, false, false);
    SyncAlternateSentenceChooser(activate, false, false);
    SyncFuzzyEditor(activate, false, false);
    SyncRetraceWindow(activate, false, false);
    SyncUndefinedWordsWindow();
    AttachUndefinedWordsDialog(activate);
    if (foreground)
        foreground->Restore();
}

// Gives the back-translation window an engine for the opposite language pair, or an empty context
// on leaving. Without force, a window that does not exist is not created for it.
void TranslatorAssistantDoc::SyncRetraceWindow(bool activate, bool force, bool restoreForeground)
{
    if (!activate) {
        if (RetraceWindowManager::Exists())
            RetraceWindowManager::Instance().SetContext(nullptr, nullptr, nullptr);
        return;
    }
    if (!RetraceWindowManager::Exists() && !force)
        return;
    const ForegroundWindow foreground;
    try {
        const std::string reverse = ReversePair(GetEngineSpecification());
        const client::TranslationEngineSpecificationRef reverseSpec = client::GetEngineSpecificationForLanguagePair(reverse);
        // With no engine for the reverse pair the context is emptied, so that the window does not
        // keep the reverse engine of another document.
        if (reverseSpec.IsEmpty()) {
            RetraceWindowManager::Instance().SetContext(nullptr, nullptr, nullptr);
        } else {
            // A suite of its own for the reverse engine, which writes nothing into the
            // editor's preferences: its engine started, then given the style the document
            // names for that pair.
            TAEngineSuiteOwner owner;
            owner.noAutomaticEngine = true;
            owner.Suite() = client::TranslationEngineObjectSuite(reverseSpec);
            const com::ComPtr<IDispatch> engine = owner.Suite().GetTranslationEngine();
            owner.ApplyOptionPreferences(reverseSpec, reverse, GetCurrentOptionName(reverse));
            const com::ComPtr<IDispatch> preferences = owner.Suite().EnsurePreferences();
            // The local pointers and the suite's owner go out of scope right after this call, so
            // the window has to hold references of its own to what it keeps.
            RetraceWindowManager::Instance().SetContext(engine.Get(), preferences.Get(), reverseSpec.Dispatch());
        }
    } catch (...) {
        return;
    }
    if (restoreForeground)
        foreground.Restore();
}

} // namespace editor
