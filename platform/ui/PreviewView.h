// Print preview in the frame: the view's pages drawn by the same printing hooks (with the
// job marked as a preview) in place of the view, one or two at a time, with a toolbar from
// a resource whose buttons page forward and back, zoom, switch between one and two pages
// (58113, whose text its update handler sets), print and close. While it shows, the frame
// hands commands to the preview's handlers first.
#pragma once

#include "platform/ui/CommandTarget.h"
#include "platform/ui/PrintInfo.h"

#include <QPicture>
#include <QPointer>
#include <QWidget>

#include <map>

namespace ui {

class FrameWindow;
class ToolBar;
class View;

inline constexpr unsigned AFX_ID_PREVIEW_CLOSE = 58112;
inline constexpr unsigned AFX_ID_PREVIEW_NUMPAGE = 58113;
inline constexpr unsigned AFX_ID_PREVIEW_NEXT = 58114;
inline constexpr unsigned AFX_ID_PREVIEW_PREV = 58115;
inline constexpr unsigned AFX_ID_PREVIEW_PRINT = 58116;
inline constexpr unsigned AFX_ID_PREVIEW_ZOOMIN = 58117;
inline constexpr unsigned AFX_ID_PREVIEW_ZOOMOUT = 58118;

class PreviewView : public QWidget, public CommandTarget {
    Q_OBJECT

public:
    PreviewView(View& printView, FrameWindow& frame);
    ~PreviewView() override;

    // Puts the preview in the frame with the toolbar of resource `toolbarId`; false (and
    // the frame as it was) when the view refuses to prepare.
    bool Start(unsigned toolbarId);
    // Gives the frame its view back.
    void Close();

    unsigned CurrentPage() const { return current_; }
    int PagesShown() const { return pagesShown_; }
    int Zoom() const { return zoom_; }
    const PrintInfo& Info() const { return info_; }
    ToolBar* PreviewToolBar() const { return toolbar_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPicture& Page(unsigned page);
    bool HasPage(unsigned page);
    void Show(unsigned page);

    QPointer<View> view_;
    FrameWindow& frame_;
    QWidget* viewWidget_ = nullptr;
    ToolBar* toolbar_ = nullptr;
    PrintInfo info_;
    std::map<unsigned, QPicture> pages_;
    unsigned current_ = 1;
    int pagesShown_ = 1;
    int zoom_ = 0;
    bool begun_ = false;
};

// Starts the preview of the frame's active view; shows the failure message (61705) when it
// cannot start.
PreviewView* DoPrintPreview(FrameWindow& frame, unsigned toolbarId);

} // namespace ui
