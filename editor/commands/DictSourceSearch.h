// Finding the word at a selection: the sentence of a selection that lies in one sentence,
// and the dictionary-source entry of a sentence that covers a text position, on the source
// or the translation side.
#pragma once

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceSelection.h"

#include "common/services/DictSourceEntry.h"

#include <cstddef>
#include <vector>

namespace editor {

using DictSourceEntries = std::vector<client::DictSourceEntry>;

// The sentence of a selection in one sentence (one sentence covered, a start) on the source
// or translation side; null for any other selection and for a sentence the database no
// longer has.
const SentenceInfo* WordSelectionSentence(const SentenceDatabase& database, const SentenceSelection& selection);

// The sentence's source (or translation) text over a range of an entry, cut at its end.
std::u16string SentenceTextOver(const SentenceInfo& sentence, const client::TextRange& range, bool source);

// The first entry with a range on that side where start <= position < start + length; the
// end of the list when none has one.
DictSourceEntries::const_iterator FindDictSourceEntryAt(const DictSourceEntries& entries, std::int64_t position,
                                                        bool sourceSide);

// The same, and when nothing is found at a position above 0, at the position one less: a
// caret just behind a word still finds it.
DictSourceEntries::const_iterator FindDictSourceEntryNear(const DictSourceEntries& entries, std::int64_t position,
                                                          bool sourceSide);

} // namespace editor
