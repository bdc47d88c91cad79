// Groups source words into chunks: a content word (or a compound of nouns, or a verbal
// noun with する) with the particles and auxiliaries after it, read into the chunk's case
// particles, tense, negation, aspect, voice, mood and its link to the next clause.
#pragma once

#include "platform/jaen-lib/Words.h"

#include <vector>

namespace jaenlib {

std::vector<Chunk> ParseChunks(const std::vector<SourceWord>& words);

} // namespace jaenlib
