// The frame of one document window inside the main frame. The first document window opens
// maximised; later ones follow the state the workspace keeps. When the window is activated or
// left, its document brings its companion windows in line and resets its selection
// information, so that the side windows and highlights follow the window in front.
#pragma once

#include "platform/ui/MdiFrame.h"

namespace editor {

class ChildFrame : public ui::MdiChildFrame {
    Q_OBJECT

public:
    // `first`: no other document window is active in the main frame, so this one opens maximised.
    explicit ChildFrame(bool first);
    // A frame that asks the application's main frame whether it is the first.
    ChildFrame();

    bool OpensMaximized() const { return first_; }
    void OnActivate(bool active) override;
    // The main frame's prompt of the command.
    QString GetMessageString(unsigned id) const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool first_;
    bool shown_ = false;
};

} // namespace editor
