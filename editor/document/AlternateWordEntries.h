// What the alternative-word commands show of a translated sentence: the word record of one
// of its dictionary-source entries, the engine's alternatives for that word inflected to fit
// the sentence (repeats dropped when asked), and a text made safe for a menu item.
#pragma once

#include "client/engine/AlternateWords.h"
#include "common/services/DictSourceEntry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

class SentenceInfo;

// The texts of the entry's first source and first target range in the sentence, with the
// entry's numbers; empty texts and zeros when it lacks either range. Enabled, weight 0.
client::AlternateWordEntry MakeAlternateWordEntry(const client::DictSourceEntry& entry, const SentenceInfo& sentence);

// Fills entries with the alternatives inflected for the sentence's word and indices with
// their positions in the engine's list. An alternative that inflects to an empty text, that
// fails, or (with dropRepeats) that repeats an earlier text with the same enabled flag is
// left out.
void CollectAlternateWords(std::vector<client::AlternateWordEntry>& entries, std::vector<std::int32_t>& indices,
                           const client::IAlternateWordsInfoHelper& alternatives,
                           const client::AlternateWordEntry& sentenceWord, bool dropRepeats);

// Every "&" doubled, so that a menu item shows it instead of taking it as its mnemonic.
std::u16string EscapeMenuAmpersands(std::u16string_view text);

} // namespace editor
