// What makes a widget a view of a document, whatever widget class it is: its document, the
// frame it lies in, its part in the frame's activation and the document's updates, its
// printing, and the route of commands through it (its own handlers, then its document's).
// ui::View is such a view on a plain widget; ui::ViewOn makes one of any widget class, so a
// text pane is a view in its own right.
#pragma once

#include "platform/ui/CommandTarget.h"
#include "platform/ui/PrintInfo.h"

#include <QWidget>

#include <utility>

class QFocusEvent;
class QObject;
class QPainter;

namespace ui {

class Document;
class FrameWindow;

class ViewBase : public CommandTarget {
public:
    ViewBase(const ViewBase&) = delete;
    ViewBase& operator=(const ViewBase&) = delete;
    // Leaves its document and, when it is its frame's active view, leaves the frame
    // without one.
    virtual ~ViewBase();

    // The widget that is this view.
    QWidget& Widget() const { return widget_; }
    // The view a widget is, or null.
    static ViewBase* Of(QWidget* widget);

    Document* GetDocument() const { return document_; }
    // The frame the view lies in, or null.
    FrameWindow* GetParentFrame() const;

    // Once the view and its document are ready; the default updates the view.
    virtual void OnInitialUpdate();
    // The document changed; the default repaints.
    virtual void OnUpdate(ViewBase* sender, long hint, QObject* hintObject);
    // Draws the document (a view that paints through it calls it from its paint event).
    virtual void OnDraw(QPainter&) {}
    // The view becomes (or stops being) its frame's active view; the default takes the
    // keyboard focus on becoming it.
    virtual void OnActivateView(bool activate, ViewBase* activated, ViewBase* deactivated);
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
    explicit ViewBase(QWidget& widget);
    // The widget took the keyboard focus: the view becomes its frame's active view.
    void NoteFocusIn();

private:
    friend class Document;

    QWidget& widget_;
    Document* document_ = nullptr;
};

// A view that is a widget of class `Base` (a text pane, a scroll area, ...): the widget is
// built with the given arguments, and taking the focus makes it its frame's active view.
template <class Base>
class ViewOn : public Base, public ViewBase {
public:
    template <class... Args>
    explicit ViewOn(Args&&... args) : Base(std::forward<Args>(args)...), ViewBase(static_cast<QWidget&>(*this))
    {
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        Base::focusInEvent(event);
        NoteFocusIn();
    }
};

} // namespace ui
