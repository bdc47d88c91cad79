// A view of a document: a widget in a frame that draws the document and takes commands
// first, handing those it does not handle to its document (and so to the template). The
// frame tells it when it becomes the active view and when the frame is activated.
#pragma once

#include "platform/ui/CommandTarget.h"
#include "platform/ui/PrintInfo.h"

#include <QWidget>

class QPainter;

namespace ui {

class Document;
class FrameWindow;

class View : public QWidget, public CommandTarget {
    Q_OBJECT

public:
    explicit View(QWidget* parent = nullptr);
    ~View() override;

    Document* GetDocument() const { return document_; }
    // The frame the view lies in, or null.
    FrameWindow* GetParentFrame() const;

    // Once the view and its document are ready; the default updates the view.
    virtual void OnInitialUpdate();
    // The document changed; the default repaints.
    virtual void OnUpdate(View* sender, long hint, QObject* hintObject);
    // Draws the document; called from the paint event.
    virtual void OnDraw(QPainter&) {}
    // The view becomes (or stops being) its frame's active view.
    virtual void OnActivateView(bool activate, View* activated, View* deactivated);
    // The view's frame is activated or deactivated.
    virtual void OnActivateFrame(bool, FrameWindow&) {}

    // Printing, in the order a job calls these. OnPreparePrinting sets the page range and
    // may refuse; the default asks DoPreparePrinting, which shows the print dialog unless
    // the job prints directly, to a file or for a preview. OnPrepareDC may end the job; the
    // default prints one page when the last page is unknown. OnPrint draws a page; the
    // default draws the view.
    virtual bool OnPreparePrinting(PrintInfo& info);
    bool DoPreparePrinting(PrintInfo& info);
    virtual void OnBeginPrinting(QPainter&, PrintInfo&) {}
    virtual void OnPrepareDC(QPainter& painter, PrintInfo* info);
    virtual void OnPrint(QPainter& painter, PrintInfo& info);
    virtual void OnEndPrinting(QPainter&, PrintInfo&) {}

    // This view's handlers, then its document's.
    bool OnCmdMsg(const CommandRequest& request) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class Document;

    Document* document_ = nullptr;
};

} // namespace ui
