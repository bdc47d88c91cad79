// A frame window: a main window with a menu from a resource, an active view and the route
// of commands through it. A command goes to the active view (and so to its document and
// template), then to the frame, then to the application. The caption shows the active
// document's title.
#pragma once

#include "platform/ui/CommandTarget.h"
#include "platform/ui/Menus.h"

#include <QKeySequence>
#include <QMainWindow>

#include <filesystem>
#include <optional>
#include <vector>

namespace ui {

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

class Document;
class Profile;
class StatusBar;
class ViewBase;

class FrameWindow : public QMainWindow, public CommandTarget {
    Q_OBJECT

public:
    explicit FrameWindow(QWidget* parent = nullptr);
    ~FrameWindow() override;

    // Takes the title (the first line of string `resourceId`) and the menu `resourceId` in
    // the interface language; false when neither exists.
    virtual bool LoadFrame(unsigned resourceId);
    // Takes the frame's keys from accelerator table `id` (each key runs its command along
    // the frame's route, dropped when its update handler disables it); false when missing.
    //   <accelerators id="128"><key id="57600" key="Ctrl+N"/><key id="57650" key="+" keypad="1"/></accelerators>
    bool LoadAccelTable(unsigned id);
    // Whether a key of the loaded accelerator table is `sequence`.
    bool HasAccelerator(const QKeySequence& sequence) const;
    // Shows a menu resource as the frame's menu; a null node removes the menu.
    void ShowMenu(const xml::Node& menu);
    // The user entered the frame's menus (opened a popup) and left them (no popup shows).
    virtual void OnEnterMenuLoop(bool /*trackPopup*/) {}
    virtual void OnExitMenuLoop(bool /*trackPopup*/) {}
    // Called as one of the frame's popups opens, before its items update.
    virtual void OnInitMenuPopup(QMenu&, int /*index*/, bool /*systemMenu*/) {}
    // Shows `popup` at a global point as the frame's own context menu: the frame enters its
    // menu loop (trackPopup true), OnInitMenuPopup sees the popup at index 0, and once the
    // loop is left the chosen command runs along the frame's route; the command, or nothing.
    std::optional<unsigned> TrackPopupMenu(QMenu& popup, const QPoint& at);

    // The view that takes the frame's commands: a window of a document, or a pane of one.
    ViewBase* GetActiveView() const { return activeView_; }
    // Makes `view` the active view, telling the old and the new one.
    void SetActiveView(ViewBase* view, bool notify = true);
    virtual Document* GetActiveDocument() const;

    // Show states as the programs ask for them (SW_HIDE, SW_SHOWNORMAL, SW_SHOWMINIMIZED,
    // SW_SHOWMAXIMIZED, SW_SHOW, SW_MINIMIZE, SW_RESTORE; a window shown normal or restored
    // is kept inside the work area), and bringing the window forward as far as the window
    // system allows.
    void ShowWindow(int command);
    void BringToForeground();
    // The smallest and the largest size the window takes when the user drags its edges or
    // maximises it (its tracking sizes). Qt bounds a window without the window manager's
    // frame, so these are sizes of the window itself. A minimum of 0 × 0 and a maximum of
    // QWIDGETSIZE_MAX each way lift the bounds.
    void SetTrackingSizes(const QSize& minimum, const QSize& maximum);
    QSize MinTrackSize() const { return minimumSize(); }
    QSize MaxTrackSize() const { return maximumSize(); }
    // The largest tracking size of a window that may fill its screen's work area: the
    // area's right and bottom coordinates (an empty size without a screen).
    QSize WorkAreaTrackSize() const;
    // Moves a top-level window, without resizing it, so that it lies inside its screen's
    // work area (the available geometry, which leaves out panels): a window wider or taller
    // than the area sits at its left or top edge. False for a child window or one without a
    // screen. A window placed with SetPlacement or restored with ShowWindow is kept inside.
    bool KeepInWorkArea();
    // Places the window's frame (the window manager's frame included once the window shows)
    // at the rectangle's position with its size, then keeps it inside the work area.
    void SetPlacement(const QRect& rect);
    // Keeps the window above the others, or makes it a tool window.
    void SetStaysOnTop(bool on);
    void SetToolWindow(bool on);
    // The window was activated or deactivated.
    virtual void OnActivate(bool) {}
    // The session is ending; false asks the session manager to refuse where it lets a
    // program. Asked of the main window.
    virtual bool OnQueryEndSession() { return true; }

    // Files dropped on a frame that accepts drops (setAcceptDrops): the frame is activated and
    // the application opens each file in turn as the shell's open does; one that fails is
    // reported (by its opening, or by the guard when it throws) and the others go on.
    virtual void OnDropFiles(const std::vector<std::filesystem::path>& files);

    // The title shown after the document's; the application's name unless set.
    QString GetTitle() const;
    void SetTitle(const QString& title) { title_ = title; }
    // Sets the caption from the active document and the frame's title.
    virtual void OnUpdateFrameTitle();

    // A target whose own handlers take commands before the active view's (a print preview
    // shown in the frame); null for none.
    void SetCommandFront(CommandTarget* front) { front_ = front; }

    // The front target's handlers, the active view's route, then this frame's handlers,
    // then RouteAfterFrame.
    bool OnCmdMsg(const CommandRequest& request) override;
    // Where a command goes that neither the view's route nor the frame took: the
    // application's handlers.
    virtual bool RouteAfterFrame(const CommandRequest& request);

    // The bar with control id `id` (a toolbar or the status bar), or null; showing and
    // hiding one (the commands 59392 and 59393 do it for the standard bars, with check marks).
    QWidget* GetControlBar(unsigned id) const;
    void ShowControlBar(unsigned id, bool show);
    // Gives a bar its control id.
    static void SetBarId(QWidget& bar, unsigned id);
    // The frame's status bar, when it has one of the layer's.
    StatusBar* GetStatusBar() const;
    // Runs the update handlers of the toolbar buttons and status panes (on idle, or on request).
    virtual void OnIdleUpdateCmdUI();
    // The prompt shown in the message pane for a command.
    virtual QString GetMessageString(unsigned id) const;
    // The docking of the bars in the profile's `section` (binary value "DockState"); a
    // damaged state is ignored and the layout kept.
    bool SaveBarState(const Profile& profile, const QString& section) const;
    bool LoadBarState(const Profile& profile, const QString& section);

    // Where the frame's menus send their commands.
    CommandTarget& Route() { return *this; }

    // Closes the frame without asking: its views leave their documents at once, and the
    // frame goes once control returns to the loop.
    virtual void DestroyFrame();

protected:
    // Every view in the frame leaves its document.
    void DetachViews();
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A drag is taken when it carries at least one local file.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void EnterMenuLoop(bool trackPopup);
    void LeaveMenuLoop(bool trackPopup);
    void LeaveMenuLoopLater();

    ViewBase* activeView_ = nullptr;
    bool inMenuLoop_ = false;
    CommandTarget* front_ = nullptr;
    std::vector<QAction*> accelerators_;
    QString title_;
};

// Moves a window, without resizing it, so that its frame lies inside its screen's work area
// (the available geometry, which leaves out panels): a window wider or taller than the area
// sits at its left or top edge. False for a window without a screen.
bool KeepWindowInWorkArea(QWidget& window);

} // namespace ui
