#include "platform/ui/MdiFrame.h"

#include "platform/ui/Document.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Resources.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <algorithm>

namespace ui {

MdiFrame::MdiFrame(QWidget* parent) : FrameWindow(parent), area_(new QMdiArea(this))
{
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, &MdiFrame::OnChildActivated);
    OnCommand(ID_WINDOW_CASCADE, [this] { MDICascade(); });
    OnCommand(ID_WINDOW_TILE_HORZ, [this] { MDITile(true); });
    OnCommand(ID_WINDOW_TILE_VERT, [this] { MDITile(false); });
    OnCommand(ID_WINDOW_ARRANGE, [this] { MDIIconArrange(); });
}

// The workspace tells of activations while the frame goes; the frame no longer listens.
MdiFrame::~MdiFrame()
{
    disconnect(area_, nullptr, this, nullptr);
}

bool MdiFrame::LoadFrame(unsigned resourceId)
{
    ownMenu_ = LoadResource(ResourceSet::Menu, resourceId);
    menuShown_ = false;
    const bool loaded = FrameWindow::LoadFrame(resourceId);
    OnChildActivated(area_->activeSubWindow());
    return loaded;
}

void MdiFrame::AddChild(MdiChildFrame& child)
{
    QMdiSubWindow* window = area_->addSubWindow(&child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    LeaveAcceleratorsToTheFrame(*window);
    // A new child takes two thirds of the workspace, as a window placed by default does.
    const QSize space = area_->viewport()->size();
    window->resize(space.width() > 0 && space.height() > 0 ? space * 2 / 3 : QSize(400, 300));
}

// The child window's own menu (Close with Ctrl+W and Ctrl+F4 on X11, ...) keeps only the keys
// the frame's table leaves free: a key both hold is ambiguous, and then neither runs.
void MdiFrame::LeaveAcceleratorsToTheFrame(QMdiSubWindow& window) const
{
    QMenu* menu = window.systemMenu();
    if (menu == nullptr) {
        return;
    }
    for (QAction* item : menu->actions()) {
        QList<QKeySequence> kept;
        for (const QKeySequence& sequence : item->shortcuts()) {
            if (!HasAccelerator(sequence)) {
                kept.push_back(sequence);
            }
        }
        item->setShortcuts(kept);
    }
}

MdiChildFrame* MdiFrame::MDIGetActive() const
{
    QMdiSubWindow* window = area_->activeSubWindow();
    return window != nullptr ? qobject_cast<MdiChildFrame*>(window->widget()) : nullptr;
}

void MdiFrame::MDIActivate(MdiChildFrame& child)
{
    if (QMdiSubWindow* window = child.SubWindow()) {
        area_->setActiveSubWindow(window);
    }
}

void MdiFrame::MDINext()
{
    area_->activateNextSubWindow();
}

void MdiFrame::MDIPrev()
{
    area_->activatePreviousSubWindow();
}

void MdiFrame::MDICascade()
{
    area_->cascadeSubWindows();
}

void MdiFrame::MDITile(bool horizontal)
{
    const QList<QMdiSubWindow*> windows = area_->subWindowList();
    const QSize space = area_->viewport()->size();
    const int count = static_cast<int>(windows.size());
    for (int index = 0; index < count; ++index) {
        QMdiSubWindow* window = windows[index];
        window->showNormal();
        if (horizontal) {
            const int height = space.height() / count;
            window->setGeometry(0, index * height, space.width(), height);
        } else {
            const int width = space.width() / count;
            window->setGeometry(index * width, 0, width, space.height());
        }
    }
}

void MdiFrame::MDIIconArrange()
{
    const QSize space = area_->viewport()->size();
    int left = 0;
    int bottom = space.height();
    int rowHeight = 0;
    for (QMdiSubWindow* window : area_->subWindowList()) {
        if (!window->isMinimized() || window->isHidden())
            continue;
        const QSize size = window->size();
        if (left > 0 && left + size.width() > space.width()) {
            left = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        window->move(left, bottom - size.height());
        left += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

bool MdiFrame::CloseAllChildren()
{
    area_->closeAllSubWindows();
    return area_->subWindowList().isEmpty();
}

Document* MdiFrame::GetActiveDocument() const
{
    const MdiChildFrame* child = MDIGetActive();
    return child != nullptr ? child->GetActiveDocument() : nullptr;
}

bool MdiFrame::OnCmdMsg(const CommandRequest& request)
{
    MdiChildFrame* child = MDIGetActive();
    return (child != nullptr && child->OnCmdMsg(request)) || FrameWindow::OnCmdMsg(request);
}

void MdiFrame::OnUpdateFrameTitle()
{
    const Document* document = GetActiveDocument();
    setWindowTitle(document != nullptr ? GetTitle() + QStringLiteral(" - ") + document->GetTitle() : GetTitle());
}

// The menu follows the active child's template; the frame's own shows while none is active.
void MdiFrame::OnChildActivated(QMdiSubWindow* window)
{
    const auto* child = window != nullptr ? qobject_cast<MdiChildFrame*>(window->widget()) : nullptr;
    const DocTemplate* docTemplate = child != nullptr ? child->Template() : nullptr;
    if (!menuShown_ || docTemplate != menuTemplate_) {
        ShowMenu(docTemplate != nullptr && docTemplate->Menu() ? docTemplate->Menu() : ownMenu_);
        menuTemplate_ = docTemplate;
        menuShown_ = true;
    }
    OnUpdateFrameTitle();
}

QMdiSubWindow* MdiChildFrame::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void MdiChildFrame::OnUpdateFrameTitle()
{
    const Document* document = GetActiveDocument();
    const QString title = document != nullptr ? document->GetTitle() : QString();
    setWindowTitle(title);
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->setWindowTitle(title);
    }
    if (auto* main = qobject_cast<MdiFrame*>(window()); main != nullptr && static_cast<QWidget*>(main) != this) {
        main->OnUpdateFrameTitle();
    }
}

void MdiChildFrame::DestroyFrame()
{
    if (QMdiSubWindow* sub = SubWindow()) {
        DetachViews();
        sub->hide();
        sub->deleteLater();
        return;
    }
    FrameWindow::DestroyFrame();
}

} // namespace ui
