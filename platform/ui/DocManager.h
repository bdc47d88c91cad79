// The document manager: the program's templates, and the file commands over them: a new
// document, opening a file (asked for in a file dialog built from the templates' filters,
// or named by the shell or the recent-file list), saving and closing all documents.
#pragma once

#include "platform/ui/DocTemplate.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class DocManager {
public:
    virtual ~DocManager() = default;

    void AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    const std::vector<std::unique_ptr<DocTemplate>>& Templates() const { return templates_; }

    // A new document of the first template.
    virtual void OnFileNew();
    // Asks for a file and opens it.
    virtual void OnFileOpen();
    // Opens the file with the template that matches it best; a document that has it open
    // already is brought forward instead. Null when it could not be opened.
    virtual Document* OpenDocumentFile(const std::filesystem::path& path);
    // Asks for a file name: to open (`open`) or to save, the title from string `titleId`,
    // the filters from `docTemplate` or from every template; nothing when cancelled.
    virtual std::optional<std::filesystem::path> DoPromptFileName(const std::filesystem::path& suggested,
                                                                  unsigned titleId, bool open,
                                                                  const DocTemplate* docTemplate);

    bool SaveAllModified();
    void CloseAllDocuments();

private:
    std::vector<std::unique_ptr<DocTemplate>> templates_;
};

} // namespace ui
