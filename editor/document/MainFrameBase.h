// What the document and its commands need of the editor's main frame, which lies above
// them: the dictionary look-up components found at start-up, whether the dictionary
// browser, the electronic dictionary viewer and the TRADOS toolbar are there, and the
// status bar and foreground requests. The editor's MainFrame implements it.
#pragma once

#include "client/framework/ModuleInfo.h"

#include <vector>

namespace editor {

class MainFrameBase {
public:
    virtual ~MainFrameBase() = default;

    // The registered components of kind "LookupDictionary", read once when the frame is made.
    virtual const std::vector<client::CModuleInfo>& LookupDictionaryModules() const = 0;
    virtual bool HasDictionaryBrowser() const = 0;
    virtual bool HasElectronicDictionaryViewer() const = 0;
    virtual bool HasTradosToolbar() const = 0;

    // Repaints the status bar's option chooser, when there is one.
    virtual void RepaintOptionChooser() = 0;
    // Lets the status bar's choosers follow the active document (none without one).
    virtual void AttachStatusBarToActiveDocument() = 0;
    virtual void DetachStatusBarFromDocument() = 0;
    // Makes the frame the foreground window, even over another process's window.
    virtual void BringToForeground() = 0;
};

// The application's main window as the editor's main frame; null when there is none or the
// main window is another kind of frame.
MainFrameBase* GetMainFrame();

} // namespace editor
