// The searches behind the engine's sentence-end finder: each skips a number of characters
// of a source producer and reads the next sentence of plain, SGML or HTML Japanese text,
// as its tokens or its joined text. An empty result means that no sentence is left.
#pragma once

#include "engine/framework/PipelineStages.h"
#include "engine/framework/TokenCode.h"
#include "engine/jaen/pipeline/EOSDetectorSGML.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace jaen {

// Plain text: the source gets the generator and text table, then whole tokens are skipped
// until `skip` characters have passed (a token crossing the point goes as a whole).
std::vector<framework::TokenCode> NextPlainSentenceTokens(framework::Producer& source, std::size_t skip,
                                                          framework::TokenIdGenerator& generator,
                                                          framework::TokenTextTable& textTable);
std::u16string NextPlainSentenceText(framework::Producer& source, std::size_t skip,
                                     framework::TokenIdGenerator& generator, framework::TokenTextTable& textTable);

// Marked-up text read with the scheme the URL names (none when empty).
std::u16string NextMarkupSentenceText(framework::Producer& source, std::u16string_view schemeUrl, std::size_t skip);
// HTML text: the markup search with the built-in HTML scheme.
std::u16string NextHTMLSentenceText(framework::Producer& source, std::size_t skip);

} // namespace jaen
