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
#include "platform/ui/CmdUI.h"

#include <QString>

namespace editor {
namespace {

bool MainWindowExists()
{
    ui::Application* app = ui::Application::Instance();
    return app != nullptr && app->MainWindow() != nullptr;
}

bool EraseTagsOfClientText()
{
    bool value = true;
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

std::u16string TranslatorAssistantDoc::GetAllTranslations() const
{
    std::u16string all;
    all.reserve(10240);
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i)
        all += database.GetSentence(i).GetTrgText();
    return all;
}

void TranslatorAssistantDoc::OnCopyAll()
{
    ui::WriteClipboardText(QString::fromStdU16String(NormalizeLineEndsToCRLF(GetAllTranslations())), CP_SHIFT_JIS);
}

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
    ResetBackgroundState();
    ClearSentences();
    const std::string narrowPair = client::WideToNarrow(pair);
    SetLanguagePair(narrowPair);
    SetOptionName(narrowPair, client::WideToNarrow(styleName));
    const std::u16string cleaned = EraseTagsOfClientText() ? EraseTags(text) : std::u16string(text);
    client::TextOffsetAdjuster none;
    SentenceInfo& sentence = database.AppendSentence({client::ConvertLineEndsToLF(cleaned, none), u"", {}, {}});
    sentence.SetNeedsTranslation(true);
    ui::Application::Instance()->PostCommand(ID_TRANSLATE_ALL_REMAINING);
    return true;
}

void TranslatorAssistantDoc::OnCloseDocument()
{
    if (MainWindowExists() && GetDocumentHooks().detachStatusBarFromDocument)
        GetDocumentHooks().detachStatusBarFromDocument(*this);
    ui::CompoundFileDocument::OnCloseDocument();
}

} // namespace editor
