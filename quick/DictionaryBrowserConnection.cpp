/*
 * Holds one browser object for the process and keeps it in step with the current engine. UseEngine
 * stores the ProgID from which GetBrowser creates the object, so until it has named one GetBrowser
 * returns null. The object is held as plain IUnknown, and each operation asks it for the interface
 * it needs, which lets browsers with only the older interface still receive the preferences and
 * title. Showing and hiding need the newer one.
 */
#include "quick/DictionaryBrowserConnection.h"

#include "quick/GlanceApplication.h"
#include "quick/MainWindow.h"
#include "quick/ProgramIdentity.h"

#include "client/engine/DictionaryBrowserInterfaces.h"
#include "common/services/ThrowIfFailed.h"
#include "client/engine/framework/EngineApplets.h"
#include "platform/com/Bstr.h"

#include <memory>

namespace quick {

namespace {

// The browser keeps its settings for this program under the program's own preferences.
constexpr std::u16string_view kPreferencesBase = u"Quillmark_Corp";
constexpr std::u16string_view kPreferencesSection = u"DictionaryBrowser Preferences";

std::unique_ptr<DictionaryBrowserConnection>& Instance()
{
    // Only the holder is made here; the connection itself comes with the first Get.
    static std::unique_ptr<DictionaryBrowserConnection> instance;
    return instance;
}

template <class Interface>
com::ComPtr<Interface> Query(IUnknown* browser, REFIID iid)
{
    // A missing browser and a refused interface both come back as null, so callers may pass an
    // unset browser_ and need only test the result.
    com::ComPtr<Interface> typed;
    if (browser == nullptr || FAILED(browser->QueryInterface(iid, typed.ReleaseAndGetVoidAddress())))
        typed.Reset();
    return typed;
}

com::ComPtr<IDictionaryBrowserApplication2> Current(IUnknown* browser)
{
    return Query<IDictionaryBrowserApplication2>(browser, IID_IDictionaryBrowserApplication2);
}

com::ComPtr<IDictionaryBrowserApplication> First(IUnknown* browser)
{
    return Query<IDictionaryBrowserApplication>(browser, IID_IDictionaryBrowserApplication);
}

// Shows or hides the browser's window; a browser without the current interface cannot be told.
void PutVisible(IUnknown* browser, bool visible)
{
    const com::ComPtr<IDictionaryBrowserApplication2> current = Current(browser);
    // Thrown as a bare HRESULT, so a handler has to catch that type.
    if (!current)
        throw E_NOINTERFACE;
    client::ThrowIfFailed(current->put_WindowVisible(visible ? 1 : 0));
}

} // namespace

DictionaryBrowserConnection& DictionaryBrowserConnection::Get()
{
    std::unique_ptr<DictionaryBrowserConnection>& instance = Instance();
    if (!instance)
        instance = std::make_unique<DictionaryBrowserConnection>();
    return *instance;
}

void DictionaryBrowserConnection::Delete()
{
    // A later Get would make a new connection that knows no ProgID.
    Instance().reset();
}

com::ComPtr<IUnknown> DictionaryBrowserConnection::GetBrowser()
{
    // If opening throws, browser_ stays empty and the next call tries again.
    if (!browser_ && !browserProgID_.empty()) {
        browser_ = client::OpenDictionaryBrowserApplet(browserProgID_);
        SetUpBrowser();
    }
    return browser_;
}

// A browser that refuses any of these stays open as it is.
void DictionaryBrowserConnection::SetUpBrowser()
{
    if (const com::ComPtr<IDictionaryBrowserApplication2> current = Current(browser_.Get())) {
        // The results are ignored on purpose of the set-up being optional. The temporary strings
        // live until the end of the statement, so their pointers hold for the whole call.
        current->put_PreferencesRegistryPath(com::Bstr(kPreferencesBase).Get(), com::Bstr(CurrentProgramIdentity().browserPreferencesApplication).Get(),
                                             com::Bstr(kPreferencesSection).Get());
        current->put_ParentWindow(GlanceApplication::WindowHandle());
    }
    if (const com::ComPtr<IDictionaryBrowserApplication> first = First(browser_.Get()))
        first->put_ApplicationTitleSuffix(com::Bstr(ProductDisplayName()).Get());
}

void DictionaryBrowserConnection::UseEngine(const client::TranslationEngineSpecificationRef& specification,
                                            IDispatch* preferences)
{
    const std::string progId = specification.GetDictionaryBrowserProgID();
    // Asked before the old browser is let go, since afterwards the answer would come from its
    // replacement.
    const bool wasVisible = IsBrowserVisible();
    bool changed = false;
    if (progId != browserProgID_) {
        browserProgID_ = progId;
        // With no browser held, the new ProgID is only remembered and the next GetBrowser uses it.
        // A held one must be reset first, because GetBrowser creates nothing while browser_ is
        // set.
        if (browser_) {
            browser_.Reset();
            GetBrowser();
        }
        changed = true;
    }
    // Runs for an unchanged ProgID too, as a change of style alone also brings new preferences.
    if (browser_) {
        if (const com::ComPtr<IDictionaryBrowserApplication2> current = Current(browser_.Get()))
            current->put_TranslationPreferences(preferences);
        else if (const com::ComPtr<IDictionaryBrowserApplication> first = First(browser_.Get()))
            first->put_TranslationPreferences(preferences);
    }
    // An engine that names no browser leaves nothing to show.
    if (wasVisible && changed && browser_)
        PutVisible(browser_.Get(), true);
}

bool DictionaryBrowserConnection::IsBrowserVisible() const
{
    const com::ComPtr<IDictionaryBrowserApplication2> current = Current(browser_.Get());
    LONG visible = 0;
    // The tests run left to right, so a null interface or a failed call gives false before the
    // value is looked at.
    return current && SUCCEEDED(current->get_WindowVisible(&visible)) && visible != 0;
}

void DictionaryBrowserConnection::Close(bool forgetEngine)
{
    // Done before the early return, so the engine is forgotten even when no browser is open.
    if (forgetEngine)
        browserProgID_.clear();
    if (!browser_)
        return;
    // The member gives up its reference before the hide is tried; if that throws, the local
    // pointer still releases the browser as the stack unwinds.
    const com::ComPtr<IUnknown> closing = std::move(browser_);
    PutVisible(closing.Get(), false);
}

} // namespace quick
