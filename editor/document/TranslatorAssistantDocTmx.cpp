// Writing the document out as a TMX file: the whole text built first, then written to a new
// file that replaces the old one only once it is complete, so a failed export leaves the
// old file as it was. Reading a TMX file into a new document.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/ImportedFileBytes.h"
#include "editor/document/WorkspaceXMLExporter.h"
#include "editor/document/WorkspaceXMLImporter.h"

#include "client/engine/FileBaseName.h"
#include "client/framework/Alerts.h"
#include "common/prefs/UILanguage.h"
#include "common/services/FileException.h"
#include "common/services/StringConversion.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/base/FileError.h"
#include "platform/ui/Exceptions.h"

namespace editor {

namespace {

// UTF-16 little-endian with its byte-order mark.
std::string Utf16LEWithMark(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + text.size() * 2);
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

void ShowNotProperlyFormatted(const std::filesystem::path& path)
{
    const bool japanese = client::UILanguageIndex == client::eUILanguageJapanese;
    ShowWarningMessage(client::SubstituteMessageArgs(
        japanese ? u"TMX ファイル '^0' は、フォーマットが不正なため開くことができません。"
                 : u"The TMX file '^0' cannot be opened because it is not properly formatted.",
        path.u16string()));
}

} // namespace

bool TranslatorAssistantDoc::ImportTMXFile(const std::filesystem::path& path)
{
    BeginImportedContent();
    const std::string bytes = ReadImportedFileBytes(path);
    WorkspaceXMLImporter importer;
    importer.SetFileName(path.u16string());
    try {
        importer.ReadXMLBytes(bytes);
        importer.ReadDocument(database);
    } catch (const TMXUserCancel_Exception&) {
        throw SilentErrorException();
    } catch (const TMX_Exception&) {
        ShowNotProperlyFormatted(path);
        throw SilentErrorException();
    }
    // A file without units settles no target language; its empty document keeps the pair.
    const auto [source, target] = importer.GetLanguageNames();
    if (!target.empty())
        SetLanguagePair(client::WideToNarrowCodePage(source + u" to " + target, 1252));
    SetTitle(QString::fromStdString(client::FileBaseName(path)));
    InitNewDocumentViews(false);
    SetModifiedFlag(false);
    try {
        StartSentenceEndScan();
    } catch (...) {
        // The failed scan has stopped the document's background work; its state shows it.
    }
    return true;
}

bool TranslatorAssistantDoc::ExportTMX(const std::filesystem::path& path)
{
    WorkspaceXMLExporter exporter;
    exporter.SetLanguagesFromEngine(EnsureEngineSpecification());
    exporter.SetCreationTool(u"Quillmark K MAX Deroveravoz Ezuzezeve");
    exporter.SetCreationToolVersion(u"4.0.3.301");
    exporter.SetSentenceDatabase(&database);
    const std::string bytes = Utf16LEWithMark(exporter.BuildDocument());
    try {
        base::WriteFileAtomically(path, bytes);
    } catch (const base::FileError& error) {
        client::RaiseFileError(path, client::RuntimeErrorOf(error.Win32Code()));
    }
    SetModifiedFlag(false);
    return true;
}

} // namespace editor
