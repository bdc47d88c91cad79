// The editor's one top-level window: the multi-document frame that holds the document
// windows, with the menus and keys of the interface language, the status bar whose panes
// show the active document's state and carry the engine and style choosers, and its
// placement kept in the editor's preferences. It reads the component registry once, when it
// is made, and tells the document which companions are installed.
#pragma once

#include "editor/document/MainFrameBase.h"

#include "client/framework/ModuleInfoHelper.h"
#include "platform/ui/MdiFrame.h"

#include <QPointer>

#include <array>
#include <utility>
#include <string>
#include <vector>

namespace ui {
class CmdUI;
}

namespace editor {

class ChildFrame;
class CustomizableToolbar;
class StatusBar;

// The main window's tag, a property of the frame by which other programs recognise it.
inline constexpr const char* kMainWindowTagProperty = "MainWindowTag";

class MainFrame : public ui::MdiFrame, public client::CModuleInfoHelper, public MainFrameBase {
    Q_OBJECT

public:
    MainFrame();
    ~MainFrame() override;

    // Makes the frame from its resource: the component registry read, the title, main menu,
    // keys and icon loaded, the tag set, the placement of the last session (or 802 × 400 at
    // the work area's top-left) fitted into the work area, and the status bar made. False
    // when a part of the frame cannot be made.
    bool Create();
    // The title (the first line of the resource's string) and the main menu 32311 of the
    // interface language, the keys of the resource's table and its icon.
    bool LoadFrame(unsigned resourceId) override;

    const std::vector<client::CModuleInfo>& LookupDictionaryModules() const override { return lookupModules_; }
    bool HasDictionaryBrowser() const override { return hasDictionaryBrowser_; }
    bool HasElectronicDictionaryViewer() const override { return hasElectronicDictionaryViewer_; }
    bool HasTradosToolbar() const override { return hasTradosToolbar_; }
    void RepaintOptionChooser() override;
    void AttachStatusBarToActiveDocument() override;
    void DetachStatusBarFromDocument() override;
    // Shows the frame normally and makes it the foreground window.
    void BringToForeground() override;

    // Going into the background (not minimised) lets go of each companion whose window is
    // not visible; the dictionary browser stays while a call to it runs or the fuzzy-match
    // editor, which holds it, is connected.
    void OnActivate(bool active) override;
    // Refused, with the shared error alert, while a document is open.
    bool OnQueryEndSession() override;

    // The document views' context menu 32313 of the interface language at a global point,
    // pruned of what does not apply; false, showing nothing, without an active document.
    bool ShowDocumentContextMenu(int x, int y);
    // The context menu while it is tracked, else null.
    QMenu* TrackedContextMenu() const { return contextMenu_; }
    // A popup opening: the active document fills its lists into it, its items take their
    // prompts, and the context menu loses its disabled items and surplus separators.
    void OnInitMenuPopup(QMenu& popup, int index, bool systemMenu) override;
    // The prompt of a command in the message pane: its prompt text.
    QString GetMessageString(unsigned id) const override;
    // Lets the active document fill its lists into the popup; what it throws is dropped.
    void FillDocumentMenus(QMenu& popup);

    // A toolbar button's list at the bottom-left corner of its rectangle (global
    // coordinates): one item of the button's command (30101 for 30100, 35200 for 33001) that
    // the active document replaces with its list.
    void ShowToolbarDropDownMenu(unsigned command, const QRect& button);
    // Empties the menu and fills it as ShowToolbarDropDownMenu shows it.
    void PrepareToolbarDropDownMenu(QMenu& menu, unsigned command);

    // The three bars; the TRADOS bar only where the workbench is installed.
    CustomizableToolbar* GetGeneralToolbar() const { return generalToolbar_; }
    CustomizableToolbar* GetTranslationToolbar() const { return translationToolbar_; }
    CustomizableToolbar* GetTradosToolbar() const { return tradosToolbar_; }

    StatusBar* GetEditorStatusBar() const { return statusBar_; }
    // The frame resource's id, kept by LoadFrame as the frame's help identifier.
    unsigned HelpId() const { return helpId_; }

    // Puts the text into the pane at index unless the pane shows it already; the number of
    // texts actually written so far, which tells an unchanged pane from a rewritten one.
    void SetStatusPaneText(ui::CmdUI& item, const QString& text, int index);
    int PaneWrites() const { return paneWrites_; }

protected:
    // Brings the frame forward, keeps its placement (unless minimised) and bar state in the
    // preferences, then asks the documents to save their changes and closes them.
    void closeEvent(QCloseEvent* event) override;

private:
    bool CreateToolbars();
    template <typename Bar>
    Bar* CreateToolbar();
    void AddToolbarCommands();
    // The bars with their preference values, the TRADOS bar only when it exists.
    std::vector<std::pair<CustomizableToolbar*, const char*>> Toolbars() const;
    void AddWindowCommands();
    void CloseAllDocumentWindows();
    ui::MdiChildFrame* FrontDocumentWindow();
    bool HasWindowAfterActive() const;
    bool AnyDocumentWindowMinimized() const;
    void SavePlacement() const;
    void SaveBarState() const;
    void RestoreBarState();
    void ReadComponents();
    void PlaceFromPreferences();
    void CreateStatusBar();
    void AddPaneHandlers();
    void AttachChoosers(bool force);
    void OnChildActivated();

    std::vector<client::CModuleInfo> lookupModules_;
    bool hasDictionaryBrowser_ = false;
    bool hasElectronicDictionaryViewer_ = false;
    bool hasTradosToolbar_ = false;
    StatusBar* statusBar_ = nullptr;
    CustomizableToolbar* generalToolbar_ = nullptr;
    CustomizableToolbar* translationToolbar_ = nullptr;
    CustomizableToolbar* tradosToolbar_ = nullptr;
    std::array<QString, 4> paneTexts_;
    int paneWrites_ = 0;
    unsigned helpId_ = 0;
    QPointer<ChildFrame> activeChild_;
    QMenu* contextMenu_ = nullptr;
};

// Whether any document template of the application has an open document.
bool AnyDocumentOpen();

// Removes, in one pass from the top, every disabled item (submenus too), and each separator
// that comes first or follows another; a separator at the end stays.
void PruneContextMenu(QMenu& menu);

} // namespace editor
