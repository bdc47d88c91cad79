/*
 * Keeps at most one connection to a dictionary browser and opens the browser lazily, when a caller
 * first asks for it and a ProgID is known. SetEngine stores the ProgIDs of the active engine;
 * GetBrowser opens the named browser, and SetUpNewBrowser then passes it the settings path,
 * preferences and parent window. GetInterfaces adds the two application interfaces, and both
 * SetEngine and GetUserDictionaryEditor go through it. A browser may lack either interface, so
 * each use queries first and tests for an empty pointer.
 */
#include "editor/document/DictionaryBrowserConnection.h"

#include "client/engine/framework/EngineApplets.h"
#include "common/services/ThrowIfFailed.h"
#include "platform/com/Bstr.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"

#include <QGuiApplication>

#include <memory>

namespace editor {

bool dictionaryBrowserCallInProgress = false;

namespace {

// The browser keeps its own settings under the editor's application key.
constexpr std::u16string_view kPreferencesBase = u"Quillmark_Corp";
constexpr std::u16string_view kPreferencesProduct = u"DeroveravozEzuzezeve";
constexpr std::u16string_view kPreferencesSection = u"DictionaryBrowser Preferences";

// Null means that no connection exists, which is what Exists tests. Being a function-local static,
// the pointer is constructed on first use and not in the unordered phase of static initialization.
std::unique_ptr<DictionaryBrowserConnection>& Instance()
{
    static std::unique_ptr<DictionaryBrowserConnection> instance;
    return instance;
}

// Folds a null object and a refused interface into one result, an empty pointer, so callers can
// query straight from a browser that may be missing.
template <class Interface>
com::ComPtr<Interface> Query(IUnknown* object, REFIID iid)
{
    com::ComPtr<Interface> typed;
    if (object == nullptr || FAILED(object->QueryInterface(iid, typed.ReleaseAndGetVoidAddress())))
        typed.Reset();
    return typed;
}

// The main window's X11 id; native ids are shared only on X11, so 0 elsewhere and without
// a main window.
LONG MainWindowId()
{
    const ui::Application* application = ui::Application::Instance();
    if (application == nullptr || application->MainWindow() == nullptr ||
        QGuiApplication::platformName() != QStringLiteral("xcb"))
        return 0;
    return static_cast<LONG>(application->MainWindow()->winId());
}

// Hands the preferences over through the newer interface, else the older; a refusal is
// ignored, the browser stays usable without them.
void PutPreferences(IUnknown* browser, IDispatch* preferences)
{
    // The older interface is tried when the newer one is missing, not when the newer one's call
    // fails, so the preferences are put at most once.
    if (const auto current = Query<IDictionaryBrowserApplication2>(browser, IID_IDictionaryBrowserApplication2))
        current->put_TranslationPreferences(preferences);
    else if (const auto first = Query<IDictionaryBrowserApplication>(browser, IID_IDictionaryBrowserApplication))
        first->put_TranslationPreferences(preferences);
}

} // namespace

DictionaryBrowserConnection& DictionaryBrowserConnection::Get()
{
    std::unique_ptr<DictionaryBrowserConnection>& instance = Instance();
    if (!instance)
        instance = std::make_unique<DictionaryBrowserConnection>();
    return *instance;
}

bool DictionaryBrowserConnection::Exists()
{
    return Instance() != nullptr;
}

void DictionaryBrowserConnection::Release()
{
    Instance().reset();
}

bool DictionaryBrowserConnection::IsVisible()
{
    // Checked through Exists and not Get, so that asking about visibility never creates a
    // connection or starts a browser.
    if (!Exists() || !Instance()->browser_)
        return false;
    const auto current =
        Query<IDictionaryBrowserApplication2>(Instance()->browser_.Get(), IID_IDictionaryBrowserApplication2);
    LONG visible = 0;
    // A browser without the newer interface counts as visible. SetEngine relies on this answer
    // when it decides whether the replacement must be shown.
    if (!current || FAILED(current->get_WindowVisible(&visible)))
        return true;
    return visible != 0;
}

com::ComPtr<IUnknown> DictionaryBrowserConnection::GetBrowser(IDispatch* preferences)
{
    if (!browser_ && !browserProgID_.empty()) {
        // If opening throws, the assignment does not happen and browser_ stays empty, so the next
        // call enters this branch again.
        browser_ = client::OpenDictionaryBrowserApplet(browserProgID_);
        SetUpNewBrowser(preferences);
    } else if (browser_ && preferences != nullptr) {
        // A browser that was already held gets the preferences here; a new one got them during its
        // set-up.
        PutPreferences(browser_.Get(), preferences);
    }
    return browser_;
}

// Each set-up call on its own; a browser that refuses one stays as it is.
void DictionaryBrowserConnection::SetUpNewBrowser(IDispatch* preferences)
{
    const auto current = Query<IDictionaryBrowserApplication2>(browser_.Get(), IID_IDictionaryBrowserApplication2);
    // The temporary Bstr objects live until the end of the whole call expression, so the three
    // strings stay valid while the browser reads them. The settings path is put before the
    // preferences are handed over.
    if (current)
        current->put_PreferencesRegistryPath(com::Bstr(kPreferencesBase).Get(), com::Bstr(kPreferencesProduct).Get(),
                                             com::Bstr(kPreferencesSection).Get());
    if (preferences != nullptr)
        PutPreferences(browser_.Get(), preferences);
    if (current)
        current->put_ParentWindow(MainWindowId());
}

DictionaryBrowserInterfaces DictionaryBrowserConnection::GetInterfaces(IDispatch* preferences)
{
    DictionaryBrowserInterfaces interfaces;
    interfaces.browser = GetBrowser(preferences);
    // With no browser both queries yield empty pointers, so the structure is returned with all
    // three members empty.
    interfaces.application =
        Query<IDictionaryBrowserApplication>(interfaces.browser.Get(), IID_IDictionaryBrowserApplication);
    interfaces.application2 =
        Query<IDictionaryBrowserApplication2>(interfaces.browser.Get(), IID_IDictionaryBrowserApplication2);
    return interfaces;
}

void DictionaryBrowserConnection::SetEngine(const client::TranslationEngineSpecificationRef& specification,
                                            IDispatch* preferences)
{
    const std::string progId = specification.GetDictionaryBrowserProgID();
    // Stored before the early return below, because two engines can name the same browser and yet
    // different user-dictionary editors.
    userDictionaryEditorProgID_ = specification.GetUserDictionaryEditorProgID();
    // Has to be read before browser_ is reset, since without a browser IsVisible answers false and
    // the replacement would stay hidden.
    const bool wasVisible = IsVisible();
    if (progId == browserProgID_) {
        if (browser_ && preferences != nullptr)
            PutPreferences(browser_.Get(), preferences);
        return;
    }
    // Both steps must come before GetInterfaces: GetBrowser opens a browser only when none is
    // held, and it uses the stored ProgID. Going from a visible browser "A" to "B" thus releases
    // A, opens B and shows it; going to an empty ProgID releases A and opens nothing.
    browserProgID_ = progId;
    browser_.Reset();
    const DictionaryBrowserInterfaces replaced = GetInterfaces(preferences);
    // The user keeps seeing a browser; an engine that names none leaves nothing to show.
    if (!wasVisible || !replaced.browser)
        return;
    // The window can be shown only through the newer interface; the error is thrown as a plain
    // HRESULT value.
    if (!replaced.application2)
        throw E_NOINTERFACE;
    client::ThrowIfFailed(replaced.application2->put_WindowVisible(1));
}

com::ComPtr<IUserDictionaryEditor> DictionaryBrowserConnection::GetUserDictionaryEditor(const std::u16string& path)
{
    // Null preferences leave those of a held browser untouched. The call may still start the
    // browser if none is held.
    const DictionaryBrowserInterfaces interfaces = GetInterfaces(nullptr);
    if (auto editing = Query<IUserDictionaryEditor>(interfaces.browser.Get(), IID_IUserDictionaryEditor)) {
        client::ThrowIfFailed(editing->put_DictionaryPath(com::Bstr(path).Get()));
        return editing;
    }
    // Reached when there is no browser or when it does not edit user dictionaries. This editor
    // receives the path as it is opened, so no put_DictionaryPath follows.
    const com::ComPtr<IUnknown> editor = client::OpenUserDictionaryEditor(userDictionaryEditorProgID_, path);
    auto editing = Query<IUserDictionaryEditor>(editor.Get(), IID_IUserDictionaryEditor);
    if (!editing)
        throw E_NOINTERFACE;
    return editing;
}

} // namespace editor
