// The raw translation layout ("Only Translation view"): the document's whole translation in
// one pane.
#pragma once

#include "editor/views/TADocView_RawImpl.h"

namespace editor {

class TADocView_Raw_Trans final : public TADocView_RawImpl {
public:
    TADocView_Raw_Trans() : TADocView_RawImpl(false) {}

    void SelectTranslationRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) override
    {
        SelectInSentence(index, from, to, scroll);
    }
};

} // namespace editor
