/*
 * Serves the client's part-of-speech settings on ranges of a sentence. One method lists the names
 * that can be set; the other reads three parallel arrays (start, length, name), passes the
 * settings through a SetPOSAdjuster and returns the adjusted ones in the same three-array form.
 * Inside server::EngineMethod failures travel as thrown HRESULT values, and results are built in
 * local Variants before the client's VARIANTs receive them.
 */
#include "engine/enja/core/SetPOSAdjuster.h"
#include "engine/enja/prefs/DecorePrefsAccess.h"
#include "engine/enja/server/TranslationEngine.h"
#include "engine/enja/services/POSSettingNames.h"
#include "engine/server/MethodBoundary.h"
#include "platform/com/VariantArray.h"

#include <vector>

namespace enja {

namespace {

// A new VT_ARRAY | VT_UI4 of the values, lower bound 0.
com::Variant NumberArray(const std::vector<std::uint32_t>& values)
{
    SAFEARRAYBOUND bound{static_cast<ULONG>(values.size()), 0};
    SAFEARRAY* array = SafeArrayCreate(VT_UI4, 1, &bound);
    if (array == nullptr)
        throw HRESULT{E_OUTOFMEMORY};
    com::Variant result;
    // The Variant takes the array before it is filled, so an element that fails below does not
    // leave the array without a holder.
    result.Get()->vt = VT_ARRAY | VT_UI4;
    result.Get()->parray = array;
    for (LONG i = 0; i < static_cast<LONG>(values.size()); ++i) {
        std::uint32_t value = values[static_cast<std::size_t>(i)];
        const HRESULT hr = SafeArrayPutElement(array, &i, &value);
        if (FAILED(hr))
            throw hr;
    }
    return result;
}

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

} // namespace

HRESULT TranslationEngine::GetSettablePOSNames(VARIANT* posNames)
{
    if (posNames == nullptr)
        return E_POINTER;
    // Done before anything can fail, so a failing call leaves the client an empty VARIANT and not
    // an uninitialised one.
    VariantInit(posNames);
    return server::EngineMethod([&] {
        const std::vector<std::u16string> names(SettablePOSNames().begin(), SettablePOSNames().end());
        com::Variant made;
        // The finished array is moved, not copied: the struct is assigned to the client's VARIANT
        // and the local one is blanked, which leaves a single holder.
        ThrowIfFailed(com::MakeVariantArray(names, VT_BSTR, made.Get()));
        *posNames = *made.Get();
        *made.Get() = VARIANT{};
    });
}

// The three arrays are read and the new ones made before any of them is replaced: a failure
// leaves them as the client sent them.
HRESULT TranslationEngine::AdjustPOSes(BSTR sentenceText, VARIANT* posSettingsArray_Start,
                                       VARIANT* posSettingsArray_Length, VARIANT* posSettingsArray_POS)
{
    if (posSettingsArray_Start == nullptr || posSettingsArray_Length == nullptr || posSettingsArray_POS == nullptr)
        return E_POINTER;
    return server::EngineMethod([&] {
        std::vector<LONG> starts;
        std::vector<LONG> lengths;
        std::vector<std::u16string> names;
        ThrowIfFailed(com::ReadVariantArray(*posSettingsArray_Start, &starts));
        ThrowIfFailed(com::ReadVariantArray(*posSettingsArray_Length, &lengths));
        ThrowIfFailed(com::ReadVariantArray(*posSettingsArray_POS, &names));
        // Entry i of each array describes one setting, so the counts must agree: two starts, two
        // lengths and one name give E_INVALIDARG.
        if (starts.size() != lengths.size() || starts.size() != names.size())
            throw HRESULT{E_INVALIDARG};
        com::ComPtr<IDispatch> preferences;
        ThrowIfFailed(get_Preferences(preferences.ReleaseAndGetAddressOf()));
        const DecorePrefsAccess access(preferences.Get(), CurrentErrorInterface().Get(), false);
        // The length comes from the BSTR itself, which keeps embedded zero characters; for a null
        // BSTR it is 0, giving an empty sentence.
        const std::u16string sentence(sentenceText == nullptr ? u"" : sentenceText, SysStringLen(sentenceText));
        SetPOSAdjuster adjuster(sentence, access.CopyRunSettings());
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const ClientPOSSetting setting{static_cast<std::uint32_t>(starts[i]), static_cast<std::uint32_t>(lengths[i]),
                                           names[i]};
            // A setting for which no record comes back is skipped without an error, and the
            // remaining ones still count.
            if (const std::optional<RangeSetting> record = SettingRecordOf(setting, sentence.size()))
                adjuster.AddPOSSetting(*record);
        }
        std::vector<std::uint32_t> newStarts;
        std::vector<std::uint32_t> newLengths;
        std::vector<std::u16string> newNames;
        for (const RangeSetting& record : adjuster.GetPOSSettings()) {
            // One record may expand to several client settings, so the new arrays can differ in
            // length from those received, but pushing to the three lists together keeps them
            // parallel.
            for (const ClientPOSSetting& setting : ClientSettingsOf(record)) {
                newStarts.push_back(setting.start);
                newLengths.push_back(setting.length);
                newNames.push_back(setting.name);
            }
        }
        com::Variant startArray = NumberArray(newStarts);
        com::Variant lengthArray = NumberArray(newLengths);
        com::Variant nameArray;
        ThrowIfFailed(com::MakeVariantArray(newNames, VT_BSTR, nameArray.Get()));
        // The client's old value is released before the new struct is assigned over it, and the
        // local is then blanked so that each array has one holder.
        for (auto [target, made] : {std::pair{posSettingsArray_Start, &startArray},
                                    std::pair{posSettingsArray_Length, &lengthArray},
                                    std::pair{posSettingsArray_POS, &nameArray}}) {
            VariantClear(target);
            *target = *made->Get();
            *made->Get() = VARIANT{};
        }
    });
}

} // namespace enja
