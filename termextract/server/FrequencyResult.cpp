/*
 * Presents one extracted term to COM clients: the getters read the text and record stored at
 * construction and pass failures back in their HRESULT.
 */
#include "termextract/server/FrequencyResult.h"

#include "termextract/server/ResultArrays.h"
#include "termextract/server/TermExtractorModule.h"

#include "common/services/SafeArrayLists.h"
#include "platform/com/Bstr.h"

namespace termextract {

// Text and record are taken by value, so the caller's own copies may go while a client still uses
// this object.
FrequencyResult::FrequencyResult(std::u16string text, TermRecord record)
    : lock_(TermExtractorModule()), text_(std::move(text)), record_(std::move(record))
{
}

HRESULT FrequencyResult::get_FrequencyWord(BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = SysAllocStringLen(text_.data(), static_cast<UINT>(text_.size()));
    // An empty text still yields a non-null string, so null here means that memory ran out.
    return *value == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT FrequencyResult::get_FrequencyCount(INT* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = record_.count;
    return S_OK;
}

HRESULT FrequencyResult::get_FrequencyKindOf(INT* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = record_.kind;
    return S_OK;
}

HRESULT FrequencyResult::get_FrequencyStartPos(VARIANT* value)
{
    if (value == nullptr)
        return E_POINTER;
    // The helper's HRESULT goes straight to the client, unlike in FrequencyCOM::GetSentenceStart,
    // where it becomes a status of 1 or 0.
    return IntegersToVariantArray(record_.startOffsets, value);
}

HRESULT FrequencyResult::get_FrequencyTerms(VARIANT* value)
{
    if (value == nullptr)
        return E_POINTER;
    return client::StringListToVariantArray(record_.segments, value);
}

HRESULT FrequencyResult::get_FrequencyPOSs(VARIANT* value)
{
    if (value == nullptr)
        return E_POINTER;
    return IntegersToVariantArray(record_.segmentCodes, value);
}

} // namespace termextract
