// The program's one link to the dictionary browser, a separate program reached through its
// automation object: it remembers which browser the current engine names, makes the browser
// object when it is first needed (pointing its settings at this program's own section, making
// the main window its parent and giving it the program's name as title suffix), hands it the
// translation preferences whenever the engine or style changes, and hides and lets go of it
// when the main window goes. Used on the GUI thread only.
#pragma once

#include "common/services/TranslationEngineSpecificationRef.h"
#include "platform/com/ComPtr.h"

#include <string>

namespace quick {

class DictionaryBrowserConnection {
public:
    // The process's connection, made (without a browser) on the first call.
    static DictionaryBrowserConnection& Get();
    // At the program's end: lets go of any browser still held and deletes the connection.
    static void Delete();

    DictionaryBrowserConnection() = default;
    ~DictionaryBrowserConnection() = default;
    DictionaryBrowserConnection(const DictionaryBrowserConnection&) = delete;
    DictionaryBrowserConnection& operator=(const DictionaryBrowserConnection&) = delete;

    // The browser, made and set up first when none is held and the engine names one; null
    // when no engine was set. Throws the applet errors when the browser cannot be found or
    // started; the set-up calls never fail it.
    com::ComPtr<IUnknown> GetBrowser();
    // Follows an engine or style change: a browser of another engine replaces the one held
    // (shown again when the old one was visible), and the browser gets the preferences. The
    // hand-over of the preferences never fails; making or showing a new browser throws.
    void UseEngine(const client::TranslationEngineSpecificationRef& specification, IDispatch* preferences);
    // Whether a browser is held and says its window is visible; false on any failure.
    bool IsBrowserVisible() const;
    // Hides and lets go of the browser; with `forgetEngine`, no browser is made again until
    // the next UseEngine. A failing hide is thrown (the browser is let go all the same).
    void Close(bool forgetEngine);

    const std::string& BrowserProgID() const { return browserProgID_; }

private:
    void SetUpBrowser();

    com::ComPtr<IUnknown> browser_;
    std::string browserProgID_;
};

} // namespace quick
