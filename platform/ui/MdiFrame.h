// The multi-document frame and its child frames. The main frame holds the children in its
// workspace and shows the menu of the active child's template, or its own when no child is
// active; a command goes to the active child (its view, document, template, and the child
// frame itself), then to the main frame, then to the application. The window commands
// (cascade, tile, arrange, next and previous, close all) act on the children.
#pragma once

#include "platform/ui/FrameWindow.h"

class QMdiArea;
class QMdiSubWindow;

namespace ui {

class DocTemplate;
class MdiChildFrame;

inline constexpr unsigned ID_WINDOW_NEW = 57648;
inline constexpr unsigned ID_WINDOW_ARRANGE = 57649;
inline constexpr unsigned ID_WINDOW_CASCADE = 57650;
inline constexpr unsigned ID_WINDOW_TILE_HORZ = 57651;
inline constexpr unsigned ID_WINDOW_TILE_VERT = 57652;

class MdiFrame : public FrameWindow {
    Q_OBJECT

public:
    explicit MdiFrame(QWidget* parent = nullptr);
    ~MdiFrame() override;

    // Takes the frame's own menu (shown while no child is active) with the title.
    bool LoadFrame(unsigned resourceId) override;

    QMdiArea& Workspace() { return *area_; }
    void AddChild(MdiChildFrame& child);
    MdiChildFrame* MDIGetActive() const;
    void MDIActivate(MdiChildFrame& child);
    void MDINext();
    void MDIPrev();
    void MDICascade();
    // Tiles the children side by side (vertical) or one above another (horizontal).
    void MDITile(bool horizontal);
    // Lines the minimised children up in rows along the bottom of the workspace, left to
    // right in the workspace's order, a new row above a full one; the others stay as they are.
    void MDIIconArrange();
    // Closes every child, each asking as its document says; false when one refused.
    bool CloseAllChildren();

    Document* GetActiveDocument() const override;
    bool OnCmdMsg(const CommandRequest& request) override;
    void OnUpdateFrameTitle() override;

private:
    void OnChildActivated(QMdiSubWindow* window);
    void LeaveAcceleratorsToTheFrame(QMdiSubWindow& window) const;

    QMdiArea* area_;
    xml::Node ownMenu_;
    const DocTemplate* menuTemplate_ = nullptr;
    bool menuShown_ = false;
};

// A document's frame inside the main MDI frame.
class MdiChildFrame : public FrameWindow {
    Q_OBJECT

public:
    explicit MdiChildFrame(QWidget* parent = nullptr) : FrameWindow(parent) {}

    // The template whose menu the main frame shows while this child is active.
    const DocTemplate* Template() const { return template_; }
    void SetTemplate(const DocTemplate* docTemplate) { template_ = docTemplate; }
    QMdiSubWindow* SubWindow() const;

    // The main frame goes on with the command.
    bool RouteAfterFrame(const CommandRequest&) override { return false; }
    void OnUpdateFrameTitle() override;
    void DestroyFrame() override;

private:
    const DocTemplate* template_ = nullptr;
};

} // namespace ui
