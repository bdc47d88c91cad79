// Document templates: what kind of document a program handles (its document string of
// seven fields and its menu, read from the resources of the template's id), how its
// documents, frames and views are made, and opening a document with a frame and view.
// A multi-document template gives each document a child window of the main MDI frame; a
// single-document template keeps one document and frame and reuses them.
#pragma once

#include "platform/ui/CommandTarget.h"
#include "platform/xml/Node.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace ui {

class Document;
class FrameWindow;
class View;

class DocTemplate : public CommandTarget {
public:
    // The fields of the document string, separated by newlines.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    // How well a template matches a file.
    enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };

    using DocumentFactory = std::function<Document*()>;
    using FrameFactory = std::function<FrameWindow*()>;
    using ViewFactory = std::function<View*(QWidget* parent)>;

    DocTemplate(unsigned resourceId, DocumentFactory makeDocument, FrameFactory makeFrame, ViewFactory makeView);
    ~DocTemplate() override;
    DocTemplate(const DocTemplate&) = delete;
    DocTemplate& operator=(const DocTemplate&) = delete;

    unsigned ResourceId() const { return resourceId_; }
    // Reads the document string and the menu of the template's id in the interface
    // language; a program overrides it to take another language's menu.
    virtual void LoadTemplate();
    std::optional<QString> GetDocString(DocStringIndex index) const;
    const xml::Node& Menu() const { return menu_; }
    void SetMenu(const xml::Node& menu) { menu_ = menu; }

    // The extensions of the filter field ("*.txt;*.text" or ".txt"), without their dots.
    QStringList Extensions() const;
    virtual Confidence MatchDocType(const std::filesystem::path& path, Document*& matched) const;

    // A new document of the template, added to its list; null when none could be made.
    Document* CreateNewDocument();
    // A frame with a view of the document.
    virtual FrameWindow* CreateNewFrame(Document& document);
    // Makes the frame's first view active, runs every view's initial update and shows the frame.
    virtual void InitialUpdateFrame(FrameWindow& frame, Document* document, bool makeVisible = true);
    // A new document (no path) or the file opened; null when that failed.
    virtual Document* OpenDocumentFile(const std::optional<std::filesystem::path>& path, bool makeVisible = true) = 0;
    virtual void SetDefaultTitle(Document& document) = 0;

    const std::vector<Document*>& Documents() const { return documents_; }
    void AddDocument(Document& document);
    // Takes the document off the list; it goes once control returns to the loop.
    virtual void RemoveDocument(Document& document);
    bool SaveAllModified();
    void CloseAllDocuments();

protected:
    // Opens or starts the document in its frame; on failure the frame goes, and a document
    // made for it too.
    Document* LoadInto(Document& document, FrameWindow& frame, const std::optional<std::filesystem::path>& path,
                       bool madeForIt, bool makeVisible);

private:
    unsigned resourceId_;
    DocumentFactory makeDocument_;
    FrameFactory makeFrame_;
    ViewFactory makeView_;
    QString docString_;
    bool hasDocString_ = false;
    xml::Node menu_;
    std::vector<Document*> documents_;
};

// Each document in a child window of the main MDI frame.
class MultiDocTemplate : public DocTemplate {
public:
    using DocTemplate::DocTemplate;

    FrameWindow* CreateNewFrame(Document& document) override;
    Document* OpenDocumentFile(const std::optional<std::filesystem::path>& path, bool makeVisible = true) override;
    // The document name (or the untitled name) with a number counting up.
    void SetDefaultTitle(Document& document) override;

private:
    int untitledCount_ = 0;
};

// One document in one frame, reused for every new or opened file.
class SingleDocTemplate : public DocTemplate {
public:
    using DocTemplate::DocTemplate;

    Document* OpenDocumentFile(const std::optional<std::filesystem::path>& path, bool makeVisible = true) override;
    void SetDefaultTitle(Document& document) override;
};

} // namespace ui
