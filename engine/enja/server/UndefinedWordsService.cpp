/*
 * Finds the first undefined word in a client's text, and answers requests for spelling suggestions
 * with an empty array. The search gathers the engine's preferences, the error object and a copy of
 * the run settings first, reads the text under the translation lock, and fills the outputs once
 * the lock is released. Null outputs are refused directly; later failures are thrown inside
 * server::EngineMethod.
 */
#include "engine/enja/core/TranslationLock.h"
#include "engine/enja/front/UndefinedWordDetector.h"
#include "engine/enja/prefs/DecorePrefsAccess.h"
#include "engine/enja/server/TranslationEngine.h"
#include "engine/framework/MyStreamSrc.h"
#include "engine/server/MethodBoundary.h"
#include "platform/com/VariantArray.h"

namespace enja {

HRESULT TranslationEngine::GetNextUndefinedWord(IUnknown* translationSrc, UINT* wordOffset, UINT* wordLen,
                                                IUnknown* ErrorInterface)
{
    if (translationSrc == nullptr)
        return E_INVALIDARG;
    if (wordOffset == nullptr || wordLen == nullptr)
        return E_POINTER;
    *wordOffset = 0;
    *wordLen = 0;
    return server::EngineMethod([&] {
        com::ComPtr<IDispatch> preferences;
        const HRESULT hr = get_Preferences(preferences.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        com::ComPtr<IDispatch> errors;
        // The result is not checked: an error object without IDispatch leaves the pointer null and
        // the search goes on without it.
        if (ErrorInterface != nullptr)
            ErrorInterface->QueryInterface(IID_IDispatch, errors.ReleaseAndGetVoidAddress());
        const DecorePrefsAccess access(preferences.Get(), errors.Get(), false);
        const framework::RunSettings settings = access.CopyRunSettings();
        framework::MyStreamSrc source(translationSrc, nullptr, nullptr);
        std::int32_t offset = 0;
        std::int32_t length = 0;
        bool found = false;
        {
            const std::lock_guard translation(TranslationLock());
            found = FindFirstUndefinedWord(&source, settings, offset, length);
        }
        // A find at offset 4 with length 3 stores 4 and 3. No find still succeeds and leaves 0 and
        // 0, so offset 0 alone does not mean that nothing was found.
        if (found) {
            *wordOffset = static_cast<UINT>(offset);
            *wordLen = static_cast<UINT>(length);
        }
    });
}

HRESULT TranslationEngine::GuessPossibleMisspellings(BSTR /*srcWord*/, VARIANT* suggestions)
{
    if (suggestions == nullptr)
        return E_POINTER;
    VariantInit(suggestions);
    return server::EngineMethod([&] {
        // The array passes to the caller by a plain struct copy; the local is then blanked so that
        // its destructor does not free what the caller now owns.
        com::Variant none;
        const HRESULT hr = com::MakeVariantArray(std::span<const std::u16string>(), VT_BSTR, none.Get());
        if (FAILED(hr))
            throw HRESULT{E_OUTOFMEMORY};
        *suggestions = *none.Get();
        *none.Get() = VARIANT{};
    });
}

} // namespace enja
