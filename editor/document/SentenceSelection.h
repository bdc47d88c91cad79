// A view's selection as the document's commands see it: the side, the first selected
// sentence, the offsets within that sentence's text and how many sentences it covers.
#pragma once

#include <cstdint>

namespace editor {

enum SelectionSide : std::int32_t {
    eSelectionSource = 0,
    eSelectionTranslation = 1,
    eSelectionNone = 3,
};

struct SentenceSelection {
    std::int32_t side = eSelectionNone;
    std::uint32_t sentenceIndex = 0;
    // Offsets within the sentence's text; -1 when the selection covers several sentences or
    // has no position.
    std::int32_t start = -1;
    std::int32_t end = -1;
    std::uint32_t sentenceCount = 1;

    bool operator==(const SentenceSelection&) const = default;
};

} // namespace editor
