// The editor's document manager: one template and no choice of it, the editor's own Open
// dialog offering every file type it imports, its Save As dialog with the document and TMX
// types, and every opened path made whole: the shell's quotes removed, made absolute and
// lexically normal (never cut short). A new document made while the application creates one
// for an automation client becomes that client's document.
#pragma once

#include "platform/ui/DocManager.h"

#include <filesystem>
#include <optional>

namespace editor {

class XQTADocManager : public ui::DocManager {
public:
    ui::Document* OpenDocumentFile(const std::filesystem::path& path) override;
    void OnFileNew() override;
    // Asks with the import dialog and opens the file through the application, which first
    // looks for a document that has it open; what the opening throws goes on to the caller.
    void OnFileOpen() override;
    // The import dialog for `open`, else the Save As dialog proposing `suggested` without its
    // extension; the title and template are not used.
    std::optional<std::filesystem::path> DoPromptFileName(const std::filesystem::path& suggested, unsigned titleId,
                                                          bool open, const ui::DocTemplate* docTemplate) override;

    // Extra dialog flags of the Open command (the file must exist, no read-only choice).
    static constexpr unsigned kOpenFlags = 0x1004;
};

// The path of a file as the editor opens it: one leading double quote skipped, the text cut
// at the last double quote, then made absolute and lexically normal.
std::filesystem::path NormalizedDocumentPath(const std::filesystem::path& path);

// The Open dialog over every importable type (PDF when the PDF reader is bound, Word files
// when Word is installed), proposing `fileName`; the chosen path, or nothing when cancelled.
std::optional<std::filesystem::path> OpenFileDialogForImport(const std::filesystem::path& fileName, unsigned flags);

// Whether the PDF reader is bound, which the Open dialog asks; none until the application
// says so.
void SetPdfImportAvailable(bool available);

} // namespace editor
