// How every call of the storage and stream objects runs: under the file's lock, refused
// when its element was reverted, with exceptions turned into result codes. A failure
// with a message leaves it as the thread's error information.
#pragma once

#include "platform/storage/BackingFile.h"
#include "platform/storage/StorageError.h"

#include <mutex>
#include <new>

namespace storage {

// Sets the thread's error information to the error's message and returns its code.
HRESULT ReportError(const StorageError& error);

template <class Body>
HRESULT GuardedCall(BackingFile& file, const Element& element, Body&& body)
{
    try {
        std::lock_guard lock(file.Mutex());
        if (element.Reverted())
            return STG_E_REVERTED;
        return body();
    } catch (const StorageError& error) {
        return ReportError(error);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
}

} // namespace storage
