// The engine object's part-of-speech names and base forms. They read constant tables only
// and take no lock; a base form first makes sure the engine has preferences.
#include "engine/enja/server/TranslationEngine.h"

#include "engine/enja/services/POSInformation.h"
#include "engine/server/MethodBoundary.h"
#include "platform/com/Bstr.h"

namespace enja {

namespace {

std::u16string_view View(BSTR text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, SysStringLen(text));
}

} // namespace

HRESULT TranslationEngine::GetHighLevelPOSName(UINT fineSrcPosID, BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    return server::EngineMethod([&] {
        const std::optional<std::u16string> found = HighLevelPOSName(fineSrcPosID);
        if (!found)
            throw E_INVALIDARG;
        *name = com::Bstr(*found).Detach();
    });
}

HRESULT TranslationEngine::GetPOSNameAndSubPOSName(UINT fineSrcPosID, BSTR* POSName, BSTR* SubPOSName)
{
    if (POSName == nullptr || SubPOSName == nullptr)
        return E_POINTER;
    return server::EngineMethod([&] {
        const std::optional<POSAndSubPOSName> found = POSNameAndSubPOSName(fineSrcPosID);
        if (!found)
            throw E_INVALIDARG;
        com::Bstr name(found->partOfSpeech);
        com::Bstr subName(found->subPartOfSpeech);
        *POSName = name.Detach();
        *SubPOSName = subName.Detach();
    });
}

HRESULT TranslationEngine::GetJapaneseBaseForm(BSTR inflectJapanese, INT dictPOS, INT dictWordLen, BSTR* baseJapanese)
{
    if (baseJapanese == nullptr)
        return E_POINTER;
    *baseJapanese = nullptr;
    return server::EngineMethod([&] {
        // The engine has preferences from its first base form on, as from its other services.
        com::ComPtr<IDispatch> preferences;
        const HRESULT hr = get_Preferences(preferences.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        *baseJapanese = com::Bstr(JapaneseBaseForm(View(inflectJapanese), dictPOS, dictWordLen)).Detach();
    });
}

} // namespace enja
