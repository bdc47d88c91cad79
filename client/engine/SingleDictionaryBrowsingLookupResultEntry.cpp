#include "client/engine/SingleDictionaryBrowsingLookupResultEntry.h"

#include "platform/com/VariantArray.h"

#include <span>

namespace client {

namespace {

std::u16string NameOf(BSTR name)
{
    return name == nullptr ? std::u16string() : std::u16string(name, SysStringLen(name));
}

} // namespace

HRESULT LookupResultEntryFields::Text(const std::u16string& field, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = SysAllocStringLen(field.data(), static_cast<UINT>(field.size()));
    return *value == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT LookupResultEntryFields::Inflection(const Inflections& inflections, BSTR name, VARIANT* value)
{
    const auto found = inflections.find(NameOf(name));
    if (found == inflections.end())
        return com::MakeVariantArray(std::span<const std::u16string>(), VT_BSTR, value);
    return com::MakeVariantArray(std::span<const std::u16string>(&found->second, 1), VT_BSTR, value);
}

HRESULT LookupResultEntryFields::Slot(BSTR name, VARIANT* value) const
{
    const auto found = semanticSlots.find(NameOf(name));
    if (found == semanticSlots.end())
        return com::MakeVariantArray(std::span<const std::u16string>(), VT_BSTR, value);
    return com::MakeVariantArray(found->second, VT_BSTR, value);
}

HRESULT LookupResultEntryFields::DefaultLearningCount(FLOAT* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0.0f;
    return S_OK;
}

HRESULT LookupResultEntryFields::LearningCount(BSTR name, FLOAT* count) const
{
    const auto found = learningCounts.find(NameOf(name));
    if (found == learningCounts.end())
        return DefaultLearningCount(count);
    if (count == nullptr)
        return E_POINTER;
    *count = found->second;
    return S_OK;
}

HRESULT LookupResultEntryFields::RecordLearningCount(BSTR name, FLOAT count)
{
    // Written so that a NaN, which compares false with everything, is refused.
    if (!(count >= -1.0f && count <= 1.0f))
        return E_INVALIDARG;
    learningCounts[NameOf(name)] = count;
    return S_OK;
}

HRESULT LookupResultEntryFields::ForgetLearningCount(BSTR name)
{
    learningCounts.erase(NameOf(name));
    return S_OK;
}

HRESULT LookupResultEntryFields::LearningCountRecorded(BSTR name, LONG* recorded) const
{
    if (recorded == nullptr)
        return E_POINTER;
    *recorded = learningCounts.contains(NameOf(name)) ? 1 : 0;
    return S_OK;
}

} // namespace client
