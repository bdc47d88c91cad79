/*
 * Creates documents with their frames and views from three factories and keeps the list of the
 * documents it owns. Both OpenDocumentFile versions get a document and a frame, set a default
 * title when there is no path, and hand over to LoadInto, which loads the contents and then runs
 * the first update of the views. The multi-document kind makes a new document for each call, while
 * the single-document kind reuses the one it has. The resource string read by LoadTemplate
 * supplies names and extensions, so it must be loaded before matching.
 */
#include "platform/ui/DocTemplate.h"

#include "platform/ui/Application.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/View.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace ui {

DocTemplate::DocTemplate(unsigned resourceId, DocumentFactory makeDocument, FrameFactory makeFrame,
                         ViewFactory makeView)
    : resourceId_(resourceId), makeDocument_(std::move(makeDocument)), makeFrame_(std::move(makeFrame)),
      makeView_(std::move(makeView))
{
}

DocTemplate::~DocTemplate()
{
    for (Document* document : documents_) {
        // Cleared before the delete, so that the document's destructor finds no template to call
        // back into while this list is being walked.
        document->template_ = nullptr;
        delete document;
    }
}

void DocTemplate::LoadTemplate()
{
    const std::optional<QString> text = LoadString(resourceId_);
    docString_ = text.value_or(QString());
    hasDocString_ = text.has_value();
    menu_ = LoadResource(ResourceSet::Menu, resourceId_);
}

// The fields are separated by line breaks and picked by position. An empty field counts as
// missing, so callers can put their fallback in one value_or.
std::optional<QString> DocTemplate::GetDocString(DocStringIndex index) const
{
    const QStringList fields = docString_.split(QLatin1Char('\n'));
    if (!hasDocString_ || index >= fields.size() || fields[index].isEmpty()) {
        return std::nullopt;
    }
    return fields[index];
}

// Accepts ".txt" and "*.txt" alike and returns them without the dot: "*.txt;.log;doc" gives "txt"
// and "log". An entry without a dot, or with nothing after it, is dropped.
QStringList DocTemplate::Extensions() const
{
    QStringList extensions;
    for (QString pattern : GetDocString(filterExt).value_or(QString()).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        pattern.remove(0, pattern.startsWith(QLatin1Char('*')) ? 1 : 0);
        if (pattern.startsWith(QLatin1Char('.')) && pattern.size() > 1) {
            extensions.push_back(pattern.mid(1));
        }
    }
    return extensions;
}

DocTemplate::Confidence DocTemplate::MatchDocType(const std::filesystem::path& path, Document*& matched) const
{
    matched = nullptr;
    // The path is made absolute and its dots are resolved in the text alone, so "/a/x/../b.txt"
    // finds a document stored as "/a/b.txt". A link to the same file is not recognised.
    const std::filesystem::path wanted = std::filesystem::absolute(path).lexically_normal();
    for (Document* document : documents_) {
        if (document->GetPathName() == wanted) {
            matched = document;
            return yesAlreadyOpen;
        }
    }
    const QString extension = QString::fromStdString(path.extension().string()).mid(1);
    const QStringList known = Extensions();
    // Case does not matter: "REPORT.TXT" is native to a template listing "txt". A file without an
    // extension is always foreign.
    const bool native = !extension.isEmpty() && known.contains(extension, Qt::CaseInsensitive);
    return native ? yesAttemptNative : yesAttemptForeign;
}

// A missing factory and a factory that returns null end the same way, with a message and null. On
// success the document is registered at once, so the template owns it before a frame exists.
Document* DocTemplate::CreateNewDocument()
{
    Document* document = makeDocument_ ? makeDocument_() : nullptr;
    if (document == nullptr) {
        AppMessageBox(kIdpFailedToCreateDocument);
        return nullptr;
    }
    AddDocument(*document);
    return document;
}

// Both factories must return an object, as neither result is tested.
FrameWindow* DocTemplate::CreateNewFrame(Document& document)
{
    FrameWindow* frame = makeFrame_();
    View* view = makeView_(frame);
    frame->setCentralWidget(view);
    document.AddView(*view);
    return frame;
}

void DocTemplate::InitialUpdateFrame(FrameWindow& frame, Document* document, bool makeVisible)
{
    std::vector<ViewBase*> views;
    for (QWidget* widget : frame.findChildren<QWidget*>()) {
        if (ViewBase* view = ViewBase::Of(widget)) {
            views.push_back(view);
        }
    }
    // An active view is chosen before the first updates, so that view code run by them can already
    // ask the frame for it.
    if (frame.GetActiveView() == nullptr && !views.empty()) {
        frame.SetActiveView(views.front(), false);
    }
    for (ViewBase* view : views) {
        // A null document stands for all views in the frame; otherwise views of other documents
        // are skipped.
        if (view->GetDocument() == document || document == nullptr) {
            view->OnInitialUpdate();
        }
    }
    frame.OnUpdateFrameTitle();
    if (makeVisible) {
        frame.show();
        if (frame.GetActiveView() != nullptr) {
            frame.GetActiveView()->OnActivateView(true, frame.GetActiveView(), nullptr);
        }
    }
}

void DocTemplate::AddDocument(Document& document)
{
    documents_.push_back(&document);
    document.template_ = this;
}

void DocTemplate::RemoveDocument(Document& document)
{
    std::erase(documents_, &document);
    document.template_ = nullptr;
    // Deletion waits for the event loop, so a member function of the document that led here can
    // still finish.
    document.deleteLater();
}

bool DocTemplate::SaveAllModified()
{
    return std::all_of(documents_.begin(), documents_.end(), [](Document* document) { return document->SaveModified(); });
}

void DocTemplate::CloseAllDocuments()
{
    // Walks a copy, because closing a document can take it out of documents_ and would upset a
    // loop over the list itself.
    for (Document* document : std::vector<Document*>(documents_)) {
        document->OnCloseDocument();
    }
}

Document* DocTemplate::LoadInto(Document& document, FrameWindow& frame,
                                const std::optional<std::filesystem::path>& path, bool madeForIt, bool makeVisible)
{
    const bool loaded = path ? document.OnOpenDocument(*path) : document.OnNewDocument();
    if (!loaded) {
        // Only a document made for this call is closed after a failed load; a reused one stays
        // open with its frame.
        if (madeForIt) {
            document.OnCloseDocument();
        }
        return nullptr;
    }
    if (path) {
        // The path is set only after a successful load, so a file that failed to open does not
        // give the document its name.
        document.SetPathName(*path);
    }
    InitialUpdateFrame(frame, &document, makeVisible);
    return &document;
}

FrameWindow* MultiDocTemplate::CreateNewFrame(Document& document)
{
    FrameWindow* frame = DocTemplate::CreateNewFrame(document);
    auto* child = qobject_cast<MdiChildFrame*>(frame);
    Application* application = Application::Instance();
    auto* main = application != nullptr ? qobject_cast<MdiFrame*>(application->MainWindow()) : nullptr;
    // The frame is put into the main window only if both are of the MDI kinds; otherwise it stays
    // as the base function made it.
    if (child != nullptr && main != nullptr) {
        child->SetTemplate(this);
        main->AddChild(*child);
    }
    return frame;
}

Document* MultiDocTemplate::OpenDocumentFile(const std::optional<std::filesystem::path>& path, bool makeVisible)
{
    Document* document = CreateNewDocument();
    if (document == nullptr) {
        return nullptr;
    }
    FrameWindow& frame = *CreateNewFrame(*document);
    if (!path) {
        SetDefaultTitle(*document);
    }
    Document* opened = LoadInto(*document, frame, path, true, makeVisible);
    // The frame is used only after a successful load, since a failed one has closed the document
    // and the frame may be gone with it.
    if (opened != nullptr && makeVisible) {
        if (auto* child = qobject_cast<MdiChildFrame*>(&frame); child != nullptr && child->SubWindow() != nullptr) {
            child->SubWindow()->show();
            child->SubWindow()->mdiArea()->setActiveSubWindow(child->SubWindow());
        }
    }
    return opened;
}

void MultiDocTemplate::SetDefaultTitle(Document& document)
{
    const QString name = GetDocString(docName).value_or(LoadStringOrEmpty(kIdsUntitled));
    // The count goes up before it is used: from 0, a document name of "Sheet" gives "Sheet1", then
    // "Sheet2". A number is used up even if the document then fails to load.
    document.SetTitle(name + QString::number(++untitledCount_));
}

Document* SingleDocTemplate::OpenDocumentFile(const std::optional<std::filesystem::path>& path, bool makeVisible)
{
    Document* document = Documents().empty() ? nullptr : Documents().front();
    const bool madeForIt = document == nullptr;
    FrameWindow* frame = nullptr;
    if (document != nullptr) {
        // Asked before anything is replaced: when it returns false, the current document stays as
        // it is and the call returns null.
        if (!document->SaveModified()) {
            return nullptr;
        }
        frame = document->Views().empty() ? nullptr : document->Views().front()->GetParentFrame();
    } else {
        document = CreateNewDocument();
        if (document == nullptr) {
            return nullptr;
        }
        frame = CreateNewFrame(*document);
        // The first frame becomes the main window unless the program has already set one.
        if (Application* application = Application::Instance(); application != nullptr && !application->MainWindow()) {
            application->SetMainWindow(frame);
        }
    }
    if (!path) {
        SetDefaultTitle(*document);
    }
    return LoadInto(*document, *frame, path, madeForIt, makeVisible);
}

void SingleDocTemplate::SetDefaultTitle(Document& document)
{
    document.SetTitle(GetDocString(docName).value_or(LoadStringOrEmpty(kIdsUntitled)));
}

} // namespace ui
