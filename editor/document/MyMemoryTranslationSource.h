// The text source of the document's synchronous engine calls: a text and a position that
// its creator sets, armed before each call, handing out at most one block per arming.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <cstdint>
#include <string>

namespace editor {

class MyMemoryTranslationSource final : public com::ComObject<MyMemoryTranslationSource, ITranslationSource> {
public:
    // The most characters one read hands out.
    static constexpr std::size_t kBlockLength = 10240;

    // Null data gives STG_E_INVALIDPOINTER. Armed: the text from the position on, at most
    // one block, and disarmed; otherwise "" (the end of the source).
    HRESULT ReadCharacters(BSTR* data) override;

    std::u16string text;
    std::uint32_t position = 0;
    bool armed = false;
};

} // namespace editor
