/*
 * Adds the search for undefined words to the raw layout of the source side. OpenView registers the
 * command on the window, and FindUndefinedWord takes its starting point from the pane's selection,
 * selects what it finds and passes it to the dialog.
 */
#include "editor/views/TADocView_Raw_Src.h"

#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/UndefinedWordSearch.h"
#include "editor/views/LayoutKinds.h"
#include "editor/views/TADocViewController.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/View.h"

namespace editor {
namespace {

// "UndefinedWordsWrapAtEnd", written back with its default when missing.
bool WrapsAtEnd()
{
    TranslatorAssistantPrefFile prefs;
    bool wrap = true;
    if (!prefs.ReadBool("UndefinedWordsWrapAtEnd", wrap))
        prefs.WriteInt("UndefinedWordsWrapAtEnd", 1);
    return wrap;
}

} // namespace

void TADocView_Raw_Src::OpenView(const SentenceSelection* selection)
{
    // The base call comes first: the handlers below are registered on the window it opens.
    TADocView_RawImpl::OpenView(selection);
    ui::View& window = *GetViewWindow();
    window.OnCommand(kFindUndefinedWordCommand, [this] { FindUndefinedWord(); });
    window.OnUpdateCommand(kFindUndefinedWordCommand, [this](ui::CmdUI& item) {
        TADocViewController* controller = GetController();
        item.Enable(IsFindUndefinedWordEnabled(controller != nullptr ? &controller->GetDocument() : nullptr));
    });
}

void TADocView_Raw_Src::SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll)
{
    SelectInSentence(index, from, to, scroll);
}

void TADocView_Raw_Src::FindUndefinedWord()
{
    UndefinedWordSearch* search = CurrentUndefinedWordSearch();
    TAStyledWordWrappedInteractor* pane = GetPane();
    if (search == nullptr || pane == nullptr)
        return;
    TranslatorAssistantDoc& document = GetController()->GetDocument();
    std::size_t from = pane->GetSelectionEnd();
    std::optional<UndefinedWordRange> word = search->FindNextUndefinedWord(document, from);
    // With from at 0 the first search already began at the text's start, so no second one runs.
    // The preference is read last, when a wrap is really in question.
    if (!word && from > 0 && WrapsAtEnd())
        word = search->FindNextUndefinedWord(document, 0);
    // A wrap can come back to the word already selected. With 10..15 selected and no other hit,
    // the search from 15 fails and the one from 0 returns 10..15; if the dialog is up, that counts
    // as nothing found.
    const bool alreadyShown = word && search->IsUndefinedWordsDialogVisible() &&
                              word->start == pane->GetSelectionStart() && word->end == pane->GetSelectionEnd();
    if (!word || alreadyShown) {
        search->ShowUndefinedWordNotFoundAlert();
        return;
    }
    SelectTextRange(word->start, word->end, true);
    search->ShowUndefinedWordsDialog(document, *word);
}

} // namespace editor
