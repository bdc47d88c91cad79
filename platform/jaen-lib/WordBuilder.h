// Turns analysed morphemes into source words: joins the longest run of morphemes that a
// selected dictionary knows as one headword (and runs of nouns the system dictionary
// knows), gives each word its class, and chooses its English.
#pragma once

#include "platform/jaen-lib/Lexicon.h"
#include "platform/jaen-lib/Words.h"

#include <string>
#include <vector>

namespace jaenlib {

class WordBuilder {
public:
    explicit WordBuilder(const Lexicon& lexicon) : lexicon_(lexicon) {}

    std::vector<SourceWord> Build(std::vector<Morpheme> morphemes) const;

private:
    // `surfaces` is room for the joined surfaces, kept from one start to the next.
    std::size_t JoinedLength(const std::vector<Morpheme>& morphemes, std::size_t start, std::string& surfaces) const;

    const Lexicon& lexicon_;
};

// The class MeCab's part of speech gives a morpheme.
WordClass ClassOf(const Morpheme& m);

} // namespace jaenlib
