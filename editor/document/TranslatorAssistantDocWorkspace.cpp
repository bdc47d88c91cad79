// Opening a previous version's workspace as a new document: the document takes preferences
// of its own with the workspace's options and dictionaries merged in, and every sentence with
// its translation, annotations and state.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/document/DictSourceFit.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/XQEJ40WorkspaceReader.h"

#include "client/engine/FileBaseName.h"
#include "common/prefs/UILanguage.h"
#include "common/services/ThrowIfFailed.h"

namespace editor {

namespace {

void LogBadState()
{
    GetErrorLoggingWindow().AddMessage(client::UILanguageIndex == client::eUILanguageJapanese
                                           ? u"無効な文設定データを無視しました。"
                                           : u"Ignoring bad sentence state from workspace");
}

void MergeInto(IDispatch* preferences, IDispatch* merged)
{
    const auto target = com::QueryAs<ITranslationPreferences2>(preferences);
    if (!target)
        throw HRESULT(E_NOINTERFACE);
    client::ThrowIfFailed(target->MergeInPreferences(merged));
}

// The flags of a sentence of the stored state; false for a state above 7, which leaves them.
bool ApplyWorkspaceState(SentenceInfo& sentence, std::uint32_t state)
{
    if (state > 7)
        return false;
    const bool waiting = state <= 1;
    const bool postEdited = state == 3 || state == 4 || state == 5 || state == 7;
    sentence.SetEndsUnchecked(state == 0);
    sentence.SetNeedsTranslation(waiting);
    sentence.SetMachineTranslated(!waiting);
    sentence.SetPostEdited(postEdited);
    return true;
}

} // namespace

void TranslatorAssistantDoc::ImportPreviousWorkspace(const std::filesystem::path& path)
{
    SetOwnPreferences(true);
    PrepareNewContent();
    if (!ui::CompoundFileDocument::OnNewDocument())
        throw HRESULT(E_FAIL);
    const com::ComPtr<IDispatch> preferences = GetPreferences();
    {
        XQEJ40WorkspaceReader reader(path, preferences.Get());
        MergeInto(preferences.Get(), reader.MakeTranslationPreferences(preferences.Get()).Get());
        for (; !reader.AtEnd(); reader.NextSentence())
            ImportWorkspaceSentence(reader);
    }
    RefreshEngineState();
    SetTitle(QString::fromStdString(client::FileBaseName(path)));
    InitNewDocumentViews(false);
    SetModifiedFlag(false);
}

void TranslatorAssistantDoc::ImportWorkspaceSentence(XQEJ40WorkspaceReader& reader)
{
    SentenceRecord record;
    std::uint32_t state = 0;
    try {
        reader.ReadSentenceRecord(record, state, dictionaryTable);
    } catch (const WorkspaceReaderException&) {
        // A state with bit 3 marks a record without texts, which leaves no sentence.
        if (state <= 7)
            throw;
        LogBadState();
        return;
    }
    RemoveDictSourcesOutsideTexts(record.source, record.translation, record.dictSources);
    SentenceInfo& sentence = database.AppendSentence(record);
    if (!ApplyWorkspaceState(sentence, state))
        LogBadState();
}

} // namespace editor
