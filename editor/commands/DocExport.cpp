// The document's look-up dictionary choice and its text export.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/commands/DocExportCommands.h"
#include "editor/commands/FileDialog_SetCodePage.h"
#include "editor/commands/FlattenForExport.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/MainFrameBase.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include "common/prefs/UILanguage.h"
#include "common/services/StringConversion.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/base/FileError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MessageBox.h"

#include <sstream>

namespace editor {
namespace {

bool Japanese()
{
    return client::UILanguageIndex != 0;
}

QWidget* MainWindowWidget()
{
    ui::Application* app = ui::Application::Instance();
    return app != nullptr ? app->MainWindow() : nullptr;
}

// The save dialog's filters: the source and translation layouts offer HTML too in Japanese;
// whichever is chosen, the same plain text is written.
QString ExportFilter(unsigned id)
{
    const bool singleSide = id == ID_EXPORT_SOURCE || id == ID_EXPORT_TRANSLATION;
    if (!Japanese())
        return QStringLiteral("Text File (*.txt)|*.txt||");
    return singleSide ? QStringLiteral("テキストファイル (*.txt)|*.txt|HTML ファイル (*.htm)|*.htm||")
                      : QStringLiteral("テキストファイル (*.txt)|*.txt||");
}

// The bytes as a text-mode stream writes them: each LF as CR LF.
std::string WithCrLf(const std::string& bytes)
{
    std::string result;
    result.reserve(bytes.size() + bytes.size() / 16);
    for (const char c : bytes) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

void Write(std::ostream& stream, std::u16string_view text, UINT codePage)
{
    stream << client::WideToNarrowCodePage(text, codePage);
}

} // namespace

void TranslatorAssistantDoc::RegisterExportCommands()
{
    for (unsigned id = ID_CHOOSE_LOOKUP_DICTIONARY_FIRST; id <= ID_CHOOSE_LOOKUP_DICTIONARY_LAST; ++id) {
        OnCommand(id, [this, id] { OnChooseLookupDictionary(id); });
        OnUpdateCommand(id, [this](ui::CmdUI& item) { OnUpdateChooseLookupDictionary(item); });
    }
    OnCommand(ID_LOOKUP_DICTIONARY, [this] { OnLookupDictionary(); });
    OnUpdateCommand(ID_LOOKUP_DICTIONARY, [](ui::CmdUI& item) { item.Enable(true); });
    OnCommand(ID_LOOKUP_ELECTRONIC_DICTIONARY, [this] { OnLookupElectronicDictionary(); });
    OnUpdateCommand(ID_LOOKUP_ELECTRONIC_DICTIONARY, [](ui::CmdUI& item) { item.Enable(true); });
    OnUpdateCommand(ID_LOOKUP, [this](ui::CmdUI& item) { OnUpdateLookup(item); });
    OnCommand(ID_EXPORT_VIEW, [this] { OnExportView(); });
    for (unsigned id = ID_EXPORT_SOURCE; id <= ID_EXPORT_INTERLINEAR; ++id)
        OnCommand(id, [this, id] { OnExportLayout(id); });
}

void TranslatorAssistantDoc::OnChooseLookupDictionary(unsigned id)
{
    if (id < ID_CHOOSE_LOOKUP_DICTIONARY_FIRST || id > ID_CHOOSE_LOOKUP_DICTIONARY_LAST)
        return;
    lookupDictionaryCommand = static_cast<std::int32_t>(id - ID_CHOOSE_LOOKUP_DICTIONARY_FIRST);
    TranslatorAssistantPrefFile().WriteInt("LookupDictionaryCommand", lookupDictionaryCommand);
    if (ui::Application* app = ui::Application::Instance(); app != nullptr && app->MainWindow() != nullptr)
        app->PostCommand(ID_LOOKUP);
}

void TranslatorAssistantDoc::OnUpdateChooseLookupDictionary(ui::CmdUI& item)
{
    if (item.Id() < ID_CHOOSE_LOOKUP_DICTIONARY_FIRST || item.Id() > ID_CHOOSE_LOOKUP_DICTIONARY_LAST)
        return;
    item.Enable(true);
    const auto index = static_cast<std::int32_t>(item.Id() - ID_CHOOSE_LOOKUP_DICTIONARY_FIRST);
    item.SetCheck(index == lookupDictionaryCommand ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
}

void TranslatorAssistantDoc::OnLookupDictionary()
{
    OnChooseLookupDictionary(ID_CHOOSE_LOOKUP_DICTIONARY_FIRST);
}

void TranslatorAssistantDoc::OnLookupElectronicDictionary()
{
    OnChooseLookupDictionary(ID_CHOOSE_LOOKUP_DICTIONARY_FIRST + 1);
}

void TranslatorAssistantDoc::OnUpdateLookup(ui::CmdUI& item)
{
    const MainFrameBase* frame = GetMainFrame();
    item.Enable(frame != nullptr && frame->HasDictionaryBrowser());
}

void TranslatorAssistantDoc::OnExportView()
{
    OnExportLayout(ID_EXPORT_VIEW);
}

void TranslatorAssistantDoc::OnExportLayout(unsigned id)
{
    const std::filesystem::path proposed = std::filesystem::path(GetTitle().toStdString()).replace_extension();
    FileDialog_SetCodePage dialog(proposed, ExportFilter(id), MainWindowWidget());
    if (dialog.DoModal() != ui::IDOK)
        return;
    const UINT codePage = dialog.ChosenCodePage();
    std::ostringstream text;
    if (id != ID_EXPORT_VIEW)
        WriteLayout(id, text, codePage);
    else if (TranslatorAssistantViewBase* view = GetActiveView())
        view->ExportText(text, codePage);
    const std::string bytes = WithCrLf(text.str());
    try {
        base::WriteFileAtomically(dialog.GetPathName(), bytes);
    } catch (const base::FileError& error) {
        ShowFileExceptionMessage(ui::FileException::FromFileError(error));
    }
}

void TranslatorAssistantDoc::WriteLayout(unsigned layoutId, std::ostream& stream, UINT codePage)
{
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
        const SentenceInfo& sentence = database.GetSentence(i);
        const std::u16string source = sentence.GetSrcText();
        const std::u16string translation = sentence.GetTrgText();
        const auto flatSource = [&] {
            return FlattenForExport(std::u16string_view(source).substr(sentence.CountSrcLeadingWhiteSpace()));
        };
        const auto flatTranslation = [&] {
            return FlattenForExport(std::u16string_view(translation).substr(sentence.CountTrgLeadingWhiteSpace()));
        };
        switch (layoutId) {
        case ID_EXPORT_SOURCE:
            Write(stream, source, codePage);
            break;
        case ID_EXPORT_TRANSLATION:
            Write(stream, translation, codePage);
            break;
        case ID_EXPORT_SIDE_BY_SIDE:
            Write(stream, flatSource() + u'\t' + flatTranslation() + u'\n', codePage);
            break;
        case ID_EXPORT_INTERLINEAR:
            Write(stream, flatSource() + u'\n' + flatTranslation() + u"\n\n", codePage);
            break;
        default:
            return;
        }
    }
}

} // namespace editor
