#include "editor/document/TAEngineSuiteOwner.h"

#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/ErrorLoggingAlerter.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/engine/framework/EditEnginePreferences.h"
#include "client/framework/AppBase.h"
#include "common/services/StringConversion.h"
#include <cstdint>

namespace editor {

namespace {

// The browser the dictionary browser connection holds, when there is a connection; none is
// made for the options editor.
com::ComPtr<IDispatch> HeldDictionaryBrowser()
{
    com::ComPtr<IDispatch> browser;
    if (!DictionaryBrowserConnection::Exists())
        return browser;
    if (IUnknown* held = DictionaryBrowserConnection::Get().HeldBrowser())
        held->QueryInterface(IID_IDispatch, browser.ReleaseAndGetVoidAddress());
    return browser;
}

constexpr const char* kCurrentLanguagePairValue = "CurrentLanguagePair";
constexpr const char* kCurrentOptionNamePrefix = "CurrentOptionName: ";

QWidget* ApplicationMainWindow()
{
    client::AppBase* app = client::AppBase::Instance();
    return app != nullptr ? app->MainWindow() : nullptr;
}

} // namespace

void TAEngineSuiteOwner::SetCurrentLanguagePair(const std::string& pair)
{
    if (client::PrefFile* prefs = GetPrefFile())
        prefs->WriteString(kCurrentLanguagePairValue, pair);
}

bool TAEngineSuiteOwner::EditOptionPreferences(const std::string& name,
                                               const client::TranslationEngineSpecificationRef& spec,
                                               IDispatch* preferences, QWidget* parent)
{
    if (spec.IsEmpty())
        return false;
    if (parent == nullptr)
        parent = ApplicationMainWindow();
    const com::ComPtr<IUnknown> editor = client::CreatePreferencesEditorForSpecification(spec);
    return EditPreferences(parent, editor.Get(), preferences, name, DictionaryBrowserOrNull().Get());
}

std::string TAEngineSuiteOwner::GetCurrentOptionName(const std::string& pair)
{
    std::string name;
    if (client::PrefFile* prefs = GetPrefFile())
        prefs->ReadString((kCurrentOptionNamePrefix + pair).c_str(), name);
    return name;
}

void TAEngineSuiteOwner::SetCurrentOptionName(const std::string& pair, const std::string& name)
{
    if (client::PrefFile* prefs = GetPrefFile())
        prefs->WriteString((kCurrentOptionNamePrefix + pair).c_str(), name);
}

void TAEngineSuiteOwner::NoteEngineSpecificationChanged(const client::TranslationEngineSpecificationRef& spec)
{
    if (!spec.IsEmpty())
        ChangeEngine(spec);
}

void TAEngineSuiteOwner::SelectOption(const std::string& name, const client::TranslationEngineSpecificationRef& spec)
{
    const com::ComPtr<IDispatch> preferences = GetOptionPreferences(name, spec);
    ValidatePreferences(preferences.Get());
    const com::ComPtr<IDispatch> engine = spec.GetRemoteTranslationEngine();
    UseEngineObjects(engine.Get(), preferences.Get(), spec.Dispatch());
}

void TAEngineSuiteOwner::StoreOptionPreferences(const std::string& name,
                                                const client::TranslationEngineSpecificationRef& spec,
                                                IDispatch* preferences)
{
    TranslationEngineSuiteOwner::StoreOptionPreferences(name, spec, preferences);
    try {
        ValidatePreferences(preferences);
    } catch (...) {
        // The style is stored; its complaints are in the error log already.
    }
}

std::unique_ptr<client::PrefFile> TAEngineSuiteOwner::CreatePrefFile()
{
    return std::make_unique<TranslatorAssistantPrefFile>();
}

void TAEngineSuiteOwner::ValidatePreferences(IDispatch* preferences)
{
    com::ComPtr<ITranslationPreferences2> typed;
    if (preferences == nullptr ||
        FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, typed.ReleaseAndGetVoidAddress())))
        throw static_cast<std::int32_t>(E_NOINTERFACE);
    const com::ComPtr<ErrorLoggingAlerter> alerter = ErrorLoggingAlerter::Create();
    const HRESULT result = typed->Validate(static_cast<ITranslationError*>(alerter.Get()));
    if (FAILED(result))
        throw static_cast<std::int32_t>(result);
}

com::ComPtr<IDispatch> TAEngineSuiteOwner::DictionaryBrowserOrNull() const
{
    if (!dictionaryBrowser)
        return HeldDictionaryBrowser();
    try {
        return dictionaryBrowser();
    } catch (...) {
        return {};
    }
}

bool EditPreferences(QWidget* parent, IUnknown* editor, IDispatch* preferences, const std::string& name,
                     IDispatch* dictionaryBrowser)
{
    return client::EditEnginePreferences(parent, editor, preferences, client::NarrowToWideString(name), false,
                                         dictionaryBrowser);
}

} // namespace editor
