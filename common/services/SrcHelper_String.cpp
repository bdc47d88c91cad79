/*
 * Hands out the text piece by piece; the position never passes the end, so the remaining length
 * cannot wrap.
 */
#include "common/services/SrcHelper_String.h"

#include "platform/com/Bstr.h"

#include <algorithm>

namespace client {

HRESULT SrcHelper_String::ReadCharacters(BSTR* data)
{
    if (data == nullptr)
        return E_POINTER;
    const std::size_t length = std::min(pieceLength_, text_.size() - position_);
    const HRESULT hr = com::Bstr(std::u16string_view(text_).substr(position_, length)).CopyTo(data);
    // Advances only on success, so a failed call can be repeated without losing text.
    if (SUCCEEDED(hr))
        position_ += length;
    return hr;
}

} // namespace client
