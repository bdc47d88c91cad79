/*
 * Moves the object's text to and from a stream as plain bytes, with saveResult and the "bad"
 * prefix as the ways to make a save or a load fail.
 */
#include "TestPersistObject.h"

#include "platform/com/Storage.h"

namespace client::testing {

HRESULT TestPersistObject::GetClassID(CLSID* classId)
{
    *classId = {};
    return S_OK;
}

HRESULT TestPersistObject::IsDirty()
{
    return dirty ? S_OK : S_FALSE;
}

HRESULT TestPersistObject::Load(IStream* stream)
{
    std::string image;
    char buffer[64];
    ULONG read = 0;
    // A read of fewer than 64 bytes ends the loop; an image of exactly 64 takes a second read,
    // which returns 0.
    do {
        const HRESULT hr = stream->Read(buffer, sizeof buffer, &read);
        if (FAILED(hr))
            return hr;
        image.append(buffer, read);
    } while (read == sizeof buffer);
    if (image.starts_with("bad"))
        return STG_E_INVALIDHEADER;
    // Assigned only after every check, so a failed load leaves the old text.
    text = image;
    return S_OK;
}

HRESULT TestPersistObject::Save(IStream* stream, BOOL clearDirty)
{
    if (FAILED(saveResult))
        return saveResult;
    ULONG written = 0;
    const HRESULT hr = stream->Write(text.data(), static_cast<ULONG>(text.size()), &written);
    if (SUCCEEDED(hr) && clearDirty)
        dirty = false;
    return hr;
}

HRESULT TestPersistObject::GetSizeMax(ULARGE_INTEGER* size)
{
    size->QuadPart = text.size();
    return S_OK;
}

} // namespace client::testing
