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
#include <string>
#include <vector>

namespace ui {
class CmdUI;
}

namespace editor {

class ChildFrame;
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

    StatusBar* GetEditorStatusBar() const { return statusBar_; }
    // The frame resource's id, kept by LoadFrame as the frame's help identifier.
    unsigned HelpId() const { return helpId_; }

    // Puts the text into the pane at index unless the pane shows it already; the number of
    // texts actually written so far, which tells an unchanged pane from a rewritten one.
    void SetStatusPaneText(ui::CmdUI& item, const QString& text, int index);
    int PaneWrites() const { return paneWrites_; }

private:
    void ReadComponents();
    void PlaceFromPreferences();
    void CreateStatusBar();
    void AddPaneHandlers();
    void OnChildActivated();

    std::vector<client::CModuleInfo> lookupModules_;
    bool hasDictionaryBrowser_ = false;
    bool hasElectronicDictionaryViewer_ = false;
    bool hasTradosToolbar_ = false;
    StatusBar* statusBar_ = nullptr;
    std::array<QString, 4> paneTexts_;
    int paneWrites_ = 0;
    unsigned helpId_ = 0;
    QPointer<ChildFrame> activeChild_;
};

// Whether any document template of the application has an open document.
bool AnyDocumentOpen();

} // namespace editor
