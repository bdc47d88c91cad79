// The generations a document is saved in by the kill tests: generation n has 20 + n
// sentences sharing about a million characters of source text (two megabytes in the
// file), each sentence's text and translation made from n and its index, so that a file
// read back tells which generation it holds and whether it holds all of it.
#pragma once

#include "editor/document/TranslatorAssistantDoc.h"

#include <optional>

namespace editor::testing {

// Empties the document and fills it with generation n.
void FillGeneration(TranslatorAssistantDoc& document, int n);
// The generation the document holds whole; nothing when it holds no whole generation.
std::optional<int> GenerationIn(const TranslatorAssistantDoc& document);

} // namespace editor::testing
