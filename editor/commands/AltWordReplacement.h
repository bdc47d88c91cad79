// An alternative word put in place of a translated word: the engine rewrites the sentence's
// translation and its word alignment, and the document stores both.
#pragma once

#include "client/engine/AlternateWords.h"

#include <cstddef>
#include <cstdint>

namespace editor {

class TranslatorAssistantDoc;

// The engine rewrites the translation and the entries of sentence `index` with the alternative
// of its answer in place of entry `entry`, learning the choice; that entry's dictionary comes
// back in the document's numbering and the change is noted for the side windows. A locked
// sentence refuses (CannotChangeCuzSentenceLocked) before the engine is asked; an engine
// failure is thrown with the sentence unchanged. The entry's source start.
std::uint32_t PutAlternateWordInSentence(TranslatorAssistantDoc& document, std::size_t index, std::size_t entry,
                                         const client::IAlternateWordsInfoHelper& answer, std::int32_t alternative);

} // namespace editor
