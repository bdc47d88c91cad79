// The raw source layout ("Only Source view"): the document's whole source text in one pane,
// with Find Undefined Word (30001), which selects the next word the engine does not know.
#pragma once

#include "editor/views/TADocView_RawImpl.h"

namespace editor {

class TADocView_Raw_Src final : public TADocView_RawImpl {
public:
    TADocView_Raw_Src() : TADocView_RawImpl(true) {}

    void OpenView(const SentenceSelection* selection) override;
    void SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) override;

    // The search from the selection's end, wrapping once to the text's start when
    // "UndefinedWordsWrapAtEnd" (default true) allows it.
    void FindUndefinedWord();
};

} // namespace editor
