#include "platform/ui/PreviewView.h"

#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printing.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/View.h"

#include <QPainter>

namespace ui {

namespace {

constexpr int kMaxZoom = 2;
const QSize kPageSize(600, 800);

} // namespace

PreviewView::PreviewView(View& printView, FrameWindow& frame) : view_(&printView), frame_(frame)
{
    info_.preview = true;
    OnCommand(AFX_ID_PREVIEW_NEXT, [this] { Show(current_ + static_cast<unsigned>(pagesShown_)); });
    OnUpdateCommand(AFX_ID_PREVIEW_NEXT, [this](CmdUI& item) { item.Enable(HasPage(current_ + static_cast<unsigned>(pagesShown_))); });
    OnCommand(AFX_ID_PREVIEW_PREV, [this] { Show(current_ > static_cast<unsigned>(pagesShown_) ? current_ - static_cast<unsigned>(pagesShown_) : 1); });
    OnUpdateCommand(AFX_ID_PREVIEW_PREV, [this](CmdUI& item) { item.Enable(current_ > info_.minPage); });
    OnCommand(AFX_ID_PREVIEW_NUMPAGE, [this] {
        pagesShown_ = 3 - pagesShown_;
        update();
    });
    OnUpdateCommand(AFX_ID_PREVIEW_NUMPAGE, [this](CmdUI& item) { item.Enable(HasPage(current_ + 1) || pagesShown_ == 2); });
    OnCommand(AFX_ID_PREVIEW_ZOOMIN, [this] {
        zoom_ = std::min(zoom_ + 1, kMaxZoom);
        update();
    });
    OnUpdateCommand(AFX_ID_PREVIEW_ZOOMIN, [this](CmdUI& item) { item.Enable(zoom_ < kMaxZoom); });
    OnCommand(AFX_ID_PREVIEW_ZOOMOUT, [this] {
        zoom_ = std::max(zoom_ - 1, 0);
        update();
    });
    OnUpdateCommand(AFX_ID_PREVIEW_ZOOMOUT, [this](CmdUI& item) { item.Enable(zoom_ > 0); });
    OnCommand(AFX_ID_PREVIEW_PRINT, [this] {
        View* view = view_;
        Close();
        if (view != nullptr) {
            PrintInfo info;
            PrintDocumentView(*view, info);
        }
    });
    OnCommand(AFX_ID_PREVIEW_CLOSE, [this] { Close(); });
}

PreviewView::~PreviewView() = default;

bool PreviewView::Start(unsigned toolbarId)
{
    if (!view_->OnPreparePrinting(info_)) {
        return false;
    }
    current_ = info_.fromPage;
    info_.drawRect = QRect(QPoint(0, 0), kPageSize);
    viewWidget_ = frame_.takeCentralWidget();
    viewWidget_->hide();
    frame_.setCentralWidget(this);
    show();
    toolbar_ = new ToolBar(&frame_);
    toolbar_->LoadToolBar(toolbarId, [this]() -> CommandTarget& { return frame_.Route(); });
    frame_.addToolBar(toolbar_);
    toolbar_->show();
    frame_.SetCommandFront(this);
    frame_.OnIdleUpdateCmdUI();
    return true;
}

void PreviewView::Close()
{
    if (viewWidget_ == nullptr) {
        return;
    }
    if (begun_ && view_ != nullptr) {
        QPicture end;
        QPainter painter(&end);
        view_->OnEndPrinting(painter, info_);
    }
    frame_.SetCommandFront(nullptr);
    frame_.removeToolBar(toolbar_);
    toolbar_->deleteLater();
    frame_.takeCentralWidget();
    frame_.setCentralWidget(viewWidget_);
    viewWidget_->show();
    viewWidget_ = nullptr;
    deleteLater();
}

bool PreviewView::HasPage(unsigned page)
{
    if (page < info_.minPage || page > info_.toPage) {
        return false;
    }
    if (info_.maxPage != kUnknownLastPage) {
        return page <= info_.maxPage;
    }
    return page == 1;
}

const QPicture& PreviewView::Page(unsigned page)
{
    auto found = pages_.find(page);
    if (found != pages_.end()) {
        return found->second;
    }
    QPicture& picture = pages_[page];
    QPainter painter(&picture);
    if (!begun_) {
        view_->OnBeginPrinting(painter, info_);
        begun_ = true;
    }
    info_.currentPage = page;
    info_.continuePrinting = true;
    view_->OnPrepareDC(painter, &info_);
    if (info_.continuePrinting && !info_.abandoned) {
        view_->OnPrint(painter, info_);
    }
    return picture;
}

void PreviewView::Show(unsigned page)
{
    if (HasPage(page)) {
        current_ = page;
        update();
    }
}

void PreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::darkGray);
    const double fit = std::min(width() / (kPageSize.width() * 1.0 * pagesShown_ + 20), height() / (kPageSize.height() + 20.0));
    const double scale = fit * (1 << zoom_);
    for (int index = 0; index < pagesShown_ && view_ != nullptr; ++index) {
        const unsigned page = current_ + static_cast<unsigned>(index);
        if (!HasPage(page)) {
            break;
        }
        painter.save();
        painter.translate(10 + index * (kPageSize.width() * scale + 10), 10);
        painter.scale(scale, scale);
        painter.fillRect(QRect(QPoint(0, 0), kPageSize), Qt::white);
        painter.drawPicture(0, 0, Page(page));
        painter.restore();
    }
}

PreviewView* DoPrintPreview(FrameWindow& frame, unsigned toolbarId)
{
    auto* view = dynamic_cast<View*>(frame.GetActiveView());
    auto* preview = view != nullptr ? new PreviewView(*view, frame) : nullptr;
    if (preview == nullptr || !preview->Start(toolbarId)) {
        delete preview;
        AppMessageBox(kIdpCommandFailure, MB_ICONEXCLAMATION);
        return nullptr;
    }
    return preview;
}

} // namespace ui
