// The document's text services: Copy All, Delete Tags, the automation client's text.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/commands/MarkupTags.h"
#include "editor/commands/NormalizeLineEnds.h"
#include "editor/document/EditorCommands.h"
#include "editor/document/TradosHelper.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "common/services/LineEnds.h"
#include "common/services/StringConversion.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/ui/CmdUI.h"

#include <QString>

#include <algorithm>
#include <string_view>

namespace editor {
namespace {

// Serves the whole text of the document to the clipboard and to an automation client, and strips
// tags from selected sentences. GetAllTranslations joins the translations that OnCopyAll writes
// out. TranslateTextForClient replaces the document's content with one sentence and posts the
// command that starts the translation, so its caller gets an answer before any translation is
// made. MainWindowExists guards the two methods that need the application's window.
bool MainWindowExists()
{
    ui::Application* app = ui::Application::Instance();
    return app != nullptr && app->MainWindow() != nullptr;
}

bool EraseTagsOfClientText()
{
    bool value = true;
    // The value is set to true beforehand, so tags are erased unless the preference turns that
    // off.
    TranslatorAssistantPrefFile().ReadBool("EraseTagOfAddinText", value);
    return value;
}

} // namespace

void TranslatorAssistantDoc::RegisterTextServiceCommands()
{
    OnCommand(ID_EDIT_COPY_ALL, [this] { OnCopyAll(); });
    OnUpdateCommand(ID_EDIT_COPY_ALL, [](ui::CmdUI& item) { item.Enable(true); });
    OnCommand(ID_DELETE_TAGS, [this] { OnDeleteTags(); });
    OnUpdateCommand(ID_DELETE_TAGS, [](ui::CmdUI& item) { item.Enable(true); });
}

// Each sentence's translation up to its first NUL, as the sentence gives it, read from one
// copy of the translation text: a document of many sentences answers its client at once.
std::u16string TranslatorAssistantDoc::GetAllTranslations() const
{
    std::u16string all;
    all.reserve(10240);
    const std::size_t count = database.GetSentenceCount();
    const textkit::TextStore* store = count > 0 ? database.GetSentence(0).TrgMarker().GetTextStore() : nullptr;
    const std::u16string text = store != nullptr ? store->GetText() : std::u16string();
    for (std::size_t i = 0; i < count; ++i) {
        const SentenceInfo::SentenceMarker& marker = database.GetSentence(i).TrgMarker();
        if (marker.GetTextStore() == nullptr)
            continue;
        // Positions come from each marker, but they are applied to the single copy of the text
        // taken above, so both ends are clamped to its size.
        const textkit::TextRange range = marker.GetTextStore()->RangeOf(marker);
        const std::size_t end = std::min(range.end, text.size());
        const std::u16string_view translation = std::u16string_view(text).substr(std::min(range.start, end));
        // The view runs on to the end of the whole text, so the length is capped at the sentence's
        // own. With a range of 15 to 25 in a text of 20 units the cap is 5; a NUL at offset 2
        // shortens it to 2, and without a NUL find returns npos and the cap decides.
        all += translation.substr(0, std::min(translation.find(u'\0'), end - std::min(range.start, end)));
    }
    return all;
}

void TranslatorAssistantDoc::OnCopyAll()
{
    ui::WriteClipboardText(QString::fromStdU16String(NormalizeLineEndsToCRLF(GetAllTranslations())), CP_SHIFT_JIS);
}

// Only source texts are cleaned; translations stay as they are. The workbench is asked before each
// sentence, so the loop ends early once it is busy, and what was cleaned until then is kept.
void TranslatorAssistantDoc::OnDeleteTags()
{
    const SentenceSelection selection = GetCurrentSelection();
    if (selection.side == eSelectionNone)
        return;
    const TradosHelper workbench;
    bool changed = false;
    const std::size_t last = std::min<std::size_t>(selection.sentenceIndex + selection.sentenceCount, database.GetSentenceCount());
    for (std::size_t i = selection.sentenceIndex; i < last && !workbench.IsWorkbenchBusy(); ++i) {
        SentenceInfo& sentence = database.GetSentence(i);
        const std::u16string source = sentence.GetSrcText();
        if (source.empty() || (sentence.flags & SentenceInfo::kLocked) != 0)
            continue;
        const std::u16string cleaned = EraseTags(source);
        // A text without tags is not written back, so a selection without tags leaves the undo
        // history and the changed state alone.
        if (cleaned == source)
            continue;
        sentence.SetSrcText(cleaned);
        changed = true;
    }
    if (!changed)
        return;
    database.ClearUndoHistory();
    contentChanged = true;
    ResetSelectionInfo();
}

bool TranslatorAssistantDoc::TranslateTextForClient(std::u16string_view pair, std::u16string_view styleName,
                                                    std::u16string_view text)
{
    if (!MainWindowExists() || AutomationDocument() != this)
        return false;
    // Background work is reset before the sentences are cleared, so no job is left working on a
    // sentence that is about to go.
    ResetBackgroundState();
    ClearSentences();
    const std::string narrowPair = client::WideToNarrow(pair);
    SetLanguagePair(narrowPair);
    SetOptionName(narrowPair, client::WideToNarrow(styleName));
    const std::u16string cleaned = EraseTagsOfClientText() ? EraseTags(text) : std::u16string(text);
    client::TextOffsetAdjuster none;
    SentenceInfo& sentence = database.AppendSentence({client::ConvertLineEndsToLF(cleaned, none), u"", {}, {}});
    sentence.SetNeedsTranslation(true);
    // The command is posted, not run here: true means that the text was accepted and marked for
    // translation, not that a translation exists.
    ui::Application::Instance()->PostCommand(ID_TRANSLATE_ALL_REMAINING);
    return true;
}

void TranslatorAssistantDoc::OnCloseDocument()
{
    // The hook receives this document, so it is called before the base class closes it.
    if (MainWindowExists() && GetDocumentHooks().detachStatusBarFromDocument)
        GetDocumentHooks().detachStatusBarFromDocument(*this);
    ui::CompoundFileDocument::OnCloseDocument();
}

} // namespace editor
