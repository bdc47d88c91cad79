// Writing the document out as a TMX file: the whole text built first, then written to a new
// file that replaces the old one only once it is complete, so a failed export leaves the
// old file as it was.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/document/WorkspaceXMLExporter.h"

#include "common/services/FileException.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/base/FileError.h"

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

} // namespace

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
