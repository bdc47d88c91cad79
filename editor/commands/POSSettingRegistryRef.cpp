/*
 * Wraps an engine's part-of-speech service so that callers pass and get plain vectors instead of
 * COM arrays. Both calls reach the service through Registry(), which throws when the engine served
 * none, and their failures leave as HRESULTs by way of Check. Answers are read through
 * SafeArrayAccessor, whose views point into the VARIANTs, so texts and numbers are copied out
 * before those go. Element types and lengths are tested before an element is read.
 */
#include "editor/commands/POSSettingRegistryRef.h"

#include "editor/commands/SafeArrayAccessor.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

namespace editor {
namespace {

void Check(HRESULT result)
{
    if (FAILED(result))
        throw result;
}

// Takes the length from the BSTR itself, so characters of code 0 inside the text survive; a null
// BSTR, which COM treats as an empty text, gives an empty string.
std::u16string TextOf(BSTR text)
{
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

// The accessor compares only element sizes with LONG's; this test also turns away other four-byte
// types, such as VT_R4.
bool IsThirtyTwoBitNumber(VARTYPE type)
{
    return type == VT_I4 || type == VT_UI4 || type == VT_INT || type == VT_UINT;
}

} // namespace

POSSettingRegistryRef::POSSettingRegistryRef(IUnknown* engine)
{
    // A refused query leaves the pointer null, which IsServed() reports and Registry() turns into
    // E_NOINTERFACE.
    if (engine != nullptr)
        engine->QueryInterface(IID_IPOSSettingRegistry, reinterpret_cast<void**>(registry_.ReleaseAndGetAddressOf()));
}

IPOSSettingRegistry& POSSettingRegistryRef::Registry() const
{
    if (!registry_)
        throw HRESULT{E_NOINTERFACE};
    return *registry_.Get();
}

std::vector<std::u16string> POSSettingRegistryRef::GetSettablePOSNames() const
{
    com::Variant answer;
    Check(Registry().GetSettablePOSNames(answer.ReleaseAndGetAddressOf()));
    const SafeArrayAccessor<BSTR> names(*answer.Get());
    if (names.ElementType() != VT_BSTR)
        throw HRESULT{E_INVALIDARG};
    std::vector<std::u16string> result;
    for (const BSTR name : names.Elements())
        result.push_back(TextOf(name));
    return result;
}

std::vector<POSSettingInfo> POSSettingRegistryRef::AdjustPOSes(std::u16string_view sentenceText,
                                                                const std::vector<POSSettingInfo>& settings) const
{
    std::vector<LONG> starts;
    std::vector<LONG> lengths;
    std::vector<std::u16string> names;
    for (const POSSettingInfo& setting : settings) {
        starts.push_back(static_cast<LONG>(setting.Start));
        lengths.push_back(static_cast<LONG>(setting.Length));
        names.push_back(setting.POS);
    }
    com::Variant startArray;
    com::Variant lengthArray;
    com::Variant nameArray;
    // The three VARIANTs carry the settings in and the engine's answer out: the accessors below
    // read the same ones again after the call.
    Check(com::MakeVariantArray(starts, startArray.Get()));
    Check(com::MakeVariantArray(lengths, lengthArray.Get()));
    Check(com::MakeVariantArray(names, VT_BSTR, nameArray.Get()));
    const com::Bstr text(sentenceText);
    Check(Registry().AdjustPOSes(text.Get(), startArray.Get(), lengthArray.Get(), nameArray.Get()));
    const SafeArrayAccessor<LONG> newStarts(*startArray.Get());
    const SafeArrayAccessor<LONG> newLengths(*lengthArray.Get());
    const SafeArrayAccessor<BSTR> newNames(*nameArray.Get());
    if (!IsThirtyTwoBitNumber(newStarts.ElementType()) || !IsThirtyTwoBitNumber(newLengths.ElementType()) ||
        newNames.ElementType() != VT_BSTR)
        throw HRESULT{E_INVALIDARG};
    // Four bytes per number: 12 bytes of starts mean 3 settings, and the other two arrays must
    // then hold 3 as well, or the loop would read past one of them.
    const std::size_t count = newStarts.ByteCount() / 4;
    if (newLengths.ByteCount() / 4 != count || newNames.Elements().size() != count)
        throw HRESULT{E_INVALIDARG};
    std::vector<POSSettingInfo> adjusted;
    for (std::size_t i = 0; i < count; ++i) {
        adjusted.push_back({static_cast<std::uint32_t>(newStarts.Elements()[i]),
                            static_cast<std::uint32_t>(newLengths.Elements()[i]),
                            TextOf(newNames.Elements()[i])});
    }
    return adjusted;
}

} // namespace editor
