/*
 * Implements the calls a background translation makes on its in-memory source, sink and progress
 * object. Source and sink each guard their text with their own lock and work inside EngineMethod,
 * so that no exception crosses the COM call; Done sets the event that the synchronous caller waits
 * for.
 */
#include "engine/server/MemoryTranslationObjects.h"

#include "engine/server/MethodBoundary.h"

#include <utility>

namespace server {

HRESULT MemoryTranslationSource::ReadCharacters(BSTR* data)
{
    if (data == nullptr)
        return STG_E_INVALIDPOINTER;
    *data = nullptr;
    return EngineMethod([&] {
        std::lock_guard guard(lock_);
        BSTR text = SysAllocStringLen(text_.data(), static_cast<UINT>(text_.size()));
        if (text == nullptr)
            throw std::bad_alloc();
        // Cleared only once the copy exists, so a failed allocation leaves the text to be read
        // again. After a successful read, the next one gives an empty, non-null string.
        text_.clear();
        *data = text;
    });
}

HRESULT MemoryTranslationSink::WriteCharacters(BSTR data)
{
    return EngineMethod([&] {
        std::lock_guard guard(lock_);
        if (data != nullptr)
            text_.append(data, SysStringLen(data)); // to its whole length, zeros included
    });
}

std::u16string MemoryTranslationSink::Text() const
{
    std::lock_guard guard(lock_);
    return text_;
}

HRESULT TranslationEngineProgress::get_NotificationFrequency(FLOAT* pVal)
{
    if (pVal == nullptr)
        return E_POINTER;
    *pVal = -1.0f;
    return S_OK;
}

HRESULT TranslationEngineProgress::NoteBytesProcessed(INT)
{
    return S_OK;
}

HRESULT TranslationEngineProgress::Done(LONG)
{
    if (done_ == nullptr)
        return E_INVALIDARG;
    done_->Set();
    return S_OK;
}

} // namespace server
