/*
 * Asks each wildcard engine in turn for its descriptions and merges them into a list sorted by
 * full name. An engine's answer is first read completely into a list of its own, so an engine that
 * fails adds nothing, while the offers of the engines before it stay merged.
 */
#include "locator/WildCardEngines.h"

#include "locator/SimpleOLECallThread.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace locator {

namespace {

// The descriptions in the engine's answer, or E_INVALIDARG for a malformed answer.
HRESULT ReadOffers(const VARIANT& answer, SpecificationList& offers)
{
    SAFEARRAY* array = nullptr;
    if (FAILED(com::GetVariantArray(answer, VT_DISPATCH, 1, &array)))
        return E_INVALIDARG;
    com::SafeArrayData<IDispatch*> elements(array);
    if (!elements.Valid())
        return E_INVALIDARG;
    for (IDispatch* element : elements.Elements())
        offers.emplace_back(element);
    return S_OK;
}

HRESULT AskWildCardEngine(const std::string& progId, SpecificationList& offers)
{
    com::ComPtr<IDispatch> engine;
    HRESULT hr = CreateObjectOnHelperThread(text::ToUtf16(progId), engine.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    com::ComPtr<IWildCardTranslationEngine> wildCard;
    // Lacking the interface is no failure: the engine simply adds no offers and the next one is
    // asked.
    if (FAILED(engine.As(&wildCard)))
        return S_OK;
    com::Variant answer;
    hr = wildCard->GetTranslationEngineSpecifications(answer.Get());
    if (FAILED(hr))
        return hr;
    return ReadOffers(*answer.Get(), offers);
}

} // namespace

// A linear scan that relies on `engines` being sorted by UTF-16 code units already. With "A" and
// "C" in the list, "B" stops at "C" and goes in before it, "D" runs to the end and is appended,
// and "C" is refused.
bool InsertByFullName(SpecificationList& engines, const client::TranslationEngineSpecificationRef& offered)
{
    const std::u16string name = offered.GetFullName();
    auto place = engines.begin();
    for (; place != engines.end(); ++place) {
        const std::u16string existing = place->GetFullName();
        if (existing == name)
            return false;
        if (name < existing)
            break;
    }
    engines.insert(place, offered);
    return true;
}

HRESULT CollectWildCardEngines(const std::vector<std::string>& progIds, SpecificationList& engines)
{
    try {
        for (const std::string& progId : progIds) {
            SpecificationList offers;
            const HRESULT hr = AskWildCardEngine(progId, offers);
            if (FAILED(hr))
                return hr;
            // The result of the insertion is ignored on purpose of the merge rule: for equal names
            // the installed engine, or the wildcard engine asked first, keeps its place.
            for (const client::TranslationEngineSpecificationRef& offered : offers)
                InsertByFullName(engines, offered);
        }
        return S_OK;
    } catch (HRESULT hr) {
        // GetFullName reports its failures by throwing an HRESULT, which becomes the result here.
        return hr;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace locator
