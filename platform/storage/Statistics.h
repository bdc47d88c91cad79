// The STATSTG records that Stat and the element enumerator hand out.
#pragma once

#include "platform/com/Storage.h"
#include "platform/storage/Element.h"

#include <string>

namespace storage {

// What a record tells of one element, copied out of the tree.
struct ElementRecord {
    std::u16string name;
    DWORD type = STGTY_STREAM;
    ULONGLONG size = 0;
    CLSID clsid = CLSID_NULL;
};

ElementRecord RecordOf(const Element& element);

// The record, with a name that the caller frees with CoTaskMemFree (none with
// STATFLAG_NONAME). Throws std::bad_alloc.
STATSTG StatisticsOf(const ElementRecord& record, DWORD mode, DWORD statFlag);

} // namespace storage
