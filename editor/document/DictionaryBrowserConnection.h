// The editor's one link to the dictionary browser, the companion program that each engine
// names by a ProgID in its description: the process-wide connection makes the browser's
// automation object on demand, points it at the editor's settings, preferences and main
// window, replaces it when the active document's engine names another browser, and hands
// out the browser's user-dictionary editor. The document's commands reach the browser
// through it; the main frame releases it. Used on the GUI thread only.
#pragma once

#include "client/engine/DictionaryBrowserInterfaces.h"
#include "common/services/TranslationEngineSpecificationRef.h"
#include "platform/com/ComPtr.h"

#include <string>

namespace editor {

// Set by the commands while they wait for a call of the dictionary browser; while it is
// set, the main frame keeps the connection when it is deactivated.
extern bool dictionaryBrowserCallInProgress;

// Sets dictionaryBrowserCallInProgress for its life, and restores the previous state at
// its end, also when the call fails.
class DictionaryBrowserCall {
public:
    DictionaryBrowserCall() : previous_(dictionaryBrowserCallInProgress) { dictionaryBrowserCallInProgress = true; }
    ~DictionaryBrowserCall() { dictionaryBrowserCallInProgress = previous_; }
    DictionaryBrowserCall(const DictionaryBrowserCall&) = delete;
    DictionaryBrowserCall& operator=(const DictionaryBrowserCall&) = delete;

private:
    bool previous_;
};

// The browser and its two application interfaces, each held with a reference of its own
// and each possibly missing.
struct DictionaryBrowserInterfaces {
    com::ComPtr<IUnknown> browser;
    com::ComPtr<IDictionaryBrowserApplication> application;
    com::ComPtr<IDictionaryBrowserApplication2> application2;
};

class DictionaryBrowserConnection {
public:
    // The connection, made without a browser on the first call.
    static DictionaryBrowserConnection& Get();
    static bool Exists();
    // Lets go of the browser and deletes the connection; the next Get starts empty. The
    // browser program decides itself whether to end.
    static void Release();
    // False without a connection or a browser; else whether the browser says its window is
    // visible, true when it cannot say.
    static bool IsVisible();

    DictionaryBrowserConnection() = default;
    DictionaryBrowserConnection(const DictionaryBrowserConnection&) = delete;
    DictionaryBrowserConnection& operator=(const DictionaryBrowserConnection&) = delete;

    // The browser (null while no engine named one), made and set up first when none is
    // held, then given the preferences when there are any. A browser that cannot be found
    // or started throws the applet errors and leaves the connection without one, so that
    // the next request tries again; the set-up calls never fail it.
    com::ComPtr<IUnknown> GetBrowser(IDispatch* preferences);
    DictionaryBrowserInterfaces GetInterfaces(IDispatch* preferences);
    // Follows the active document's engine: takes its browser and user-dictionary editor
    // ProgIDs; a browser of another ProgID replaces the one held (and is shown when the old
    // one was visible), else the browser held gets the preferences. Making or showing the
    // new browser throws; handing over the preferences never does.
    void SetEngine(const client::TranslationEngineSpecificationRef& specification, IDispatch* preferences);
    // The editor of the user dictionary: the browser itself when it edits user
    // dictionaries, told the path; else the engine's own editor opened on it. Throws the
    // applet errors and failing calls.
    com::ComPtr<IUserDictionaryEditor> GetUserDictionaryEditor(const std::u16string& path);

    // The browser held, without making one.
    IUnknown* HeldBrowser() const { return browser_.Get(); }
    const std::string& BrowserProgID() const { return browserProgID_; }
    const std::string& UserDictionaryEditorProgID() const { return userDictionaryEditorProgID_; }

private:
    void SetUpNewBrowser(IDispatch* preferences);

    com::ComPtr<IUnknown> browser_;
    std::string browserProgID_;
    std::string userDictionaryEditorProgID_;
};

} // namespace editor
