/*
 * Walks a shared, constant list of records with a position of its own, guarded by a mutex. Next
 * and Skip stop at the end of the list and answer S_FALSE when they fall short.
 */
#include "platform/storage/ElementEnumerator.h"

#include "platform/com/TaskMemory.h"

#include <algorithm>
#include <new>

namespace storage {

HRESULT ElementEnumerator::Next(ULONG celt, STATSTG* elements, ULONG* fetched)
{
    if (fetched != nullptr)
        *fetched = 0;
    if (elements == nullptr)
        return STG_E_INVALIDPOINTER;
    // Without `fetched` a caller could not tell how many of several elements arrived; for one, the
    // result code says it.
    if (celt > 1 && fetched == nullptr)
        return STG_E_INVALIDPARAMETER;
    std::lock_guard lock(mutex_);
    ULONG count = 0;
    try {
        for (; count < celt && position_ < records_->size(); ++count, ++position_)
            elements[count] = StatisticsOf((*records_)[position_], 0, STATFLAG_DEFAULT);
    } catch (const std::bad_alloc&) {
        // Frees the names already handed out and steps back, so a repeated call starts at the same
        // element.
        for (ULONG i = 0; i < count; ++i)
            CoTaskMemFree(elements[i].pwcsName);
        position_ -= count;
        return E_OUTOFMEMORY;
    }
    if (fetched != nullptr)
        *fetched = count;
    return count == celt ? S_OK : S_FALSE;
}

HRESULT ElementEnumerator::Skip(ULONG celt)
{
    std::lock_guard lock(mutex_);
    // At position 3 of 5, skipping 4 moves by 2 to the end and returns S_FALSE.
    const std::size_t skipped = std::min<std::size_t>(celt, records_->size() - position_);
    position_ += skipped;
    return skipped == celt ? S_OK : S_FALSE;
}

HRESULT ElementEnumerator::Reset()
{
    std::lock_guard lock(mutex_);
    position_ = 0;
    return S_OK;
}

HRESULT ElementEnumerator::Clone(IEnumSTATSTG** enumerator)
{
    if (enumerator == nullptr)
        return STG_E_INVALIDPOINTER;
    *enumerator = nullptr;
    std::lock_guard lock(mutex_);
    // The clone shares the records but starts at the current position and then moves
    // independently.
    try {
        *enumerator = ElementEnumerator::Create(records_, position_).Detach();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace storage
