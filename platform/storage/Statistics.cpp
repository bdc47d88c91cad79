/*
 * Copies an element's details into a record independent of the tree, then turns such records into
 * STATSTG structures for callers.
 */
#include "platform/storage/Statistics.h"

#include "platform/com/TaskMemory.h"

#include <algorithm>
#include <new>

namespace storage {

namespace {

LPOLESTR CopyName(const std::u16string& name)
{
    // One unit more than the name for the closing zero: "Data" takes five.
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
    if (copy == nullptr)
        throw std::bad_alloc();
    std::copy(name.begin(), name.end(), copy);
    copy[name.size()] = u'\0';
    return copy;
}

} // namespace

ElementRecord RecordOf(const Element& element)
{
    ElementRecord record;
    record.name = element.Name();
    record.type = element.IsStorage() ? STGTY_STORAGE : STGTY_STREAM;
    // A storage holds no bytes of its own, so its size is reported as 0.
    record.size = element.IsStorage() ? 0 : element.Bytes().size();
    record.clsid = element.Class();
    return record;
}

STATSTG StatisticsOf(const ElementRecord& record, DWORD mode, DWORD statFlag)
{
    STATSTG statistics{};
    statistics.type = record.type;
    statistics.cbSize.QuadPart = record.size;
    statistics.grfMode = mode;
    statistics.clsid = record.clsid;
    // The name is allocated last, so nothing can throw afterwards and leak it; with
    // STATFLAG_NONAME the pointer stays null from the initialization above.
    if ((statFlag & STATFLAG_NONAME) == 0)
        statistics.pwcsName = CopyName(record.name);
    return statistics;
}

} // namespace storage
