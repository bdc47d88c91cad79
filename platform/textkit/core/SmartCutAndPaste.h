// Smart cut and paste: cutting or clearing whole words also takes the spaces and tabs beside
// them, leaving the neighbouring words one space apart; a word pasted against a word gets
// one space between. Words written without spaces (kana, ideographs) are left as they are.
#pragma once

#include "platform/textkit/core/TextRange.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace textkit {

class TextStore;

// The range a smart cut or clear of the selection [from, to) deletes.
TextRange SmartCutRange(const TextStore& store, std::size_t from, std::size_t to);
// The text a smart paste puts in place of [from, to).
std::u16string SmartPasteText(const TextStore& store, std::size_t from, std::size_t to, std::u16string_view text);

} // namespace textkit
