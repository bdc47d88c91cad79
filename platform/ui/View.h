// A view of a document on a plain widget: it draws the document in its paint event and
// takes commands first, handing those it does not handle to its document (and so to the
// template). The frame tells it when it becomes the active view and when the frame is
// activated (ViewBase).
#pragma once

#include "platform/ui/ViewBase.h"

#include <QWidget>

namespace ui {

class View : public QWidget, public ViewBase {
    Q_OBJECT

public:
    explicit View(QWidget* parent = nullptr);
    ~View() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace ui
