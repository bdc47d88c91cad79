// Searching a store's text, as the Find and Replace commands do.
#pragma once

#include "platform/textkit/core/TextRange.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace textkit {

class TextStore;

// The first match of pattern that starts at or after from; when there is none and wrapAtEnd
// is set, the first match from the start of the text. With wholeWordsOnly a match must start
// and end at word boundaries; without matchCaseExact letters match by Unicode case folding.
// An empty pattern matches nothing. Throws std::out_of_range for from past the end.
std::optional<TextRange> Find(const TextStore& store, std::u16string_view pattern, std::size_t from, bool wrapAtEnd,
                              bool wholeWordsOnly, bool matchCaseExact);

} // namespace textkit
