#include "editor/document/MyMemoryTranslationSource.h"

#include "platform/com/Bstr.h"

#include <algorithm>

namespace editor {

HRESULT MyMemoryTranslationSource::ReadCharacters(BSTR* data)
{
    if (data == nullptr)
        return STG_E_INVALIDPOINTER;
    *data = nullptr;
    if (!armed)
        return S_OK;
    // A position past the end hands out the end of the source.
    const std::size_t from = std::min<std::size_t>(position, text.size());
    const std::size_t length = std::min(kBlockLength, text.size() - from);
    BSTR block = SysAllocStringLen(text.data() + from, static_cast<UINT>(length));
    if (block == nullptr && length != 0)
        return E_OUTOFMEMORY;
    *data = block;
    armed = false;
    return S_OK;
}

} // namespace editor
