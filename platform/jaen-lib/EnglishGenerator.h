// English generation: puts a sentence's chunks into English order (subject, verb, object,
// then prepositional phrases and time), builds noun phrases with their modifiers and
// articles, and inflects verbs for tense, negation, aspect, voice, mood and questions.
// Each English word comes out with the source word it translates.
#pragma once

#include "platform/jaen-lib/EnglishMorphology.h"
#include "platform/jaen-lib/Options.h"
#include "platform/jaen-lib/Words.h"

#include <string>
#include <vector>

namespace jaenlib {

struct EnglishPiece {
    std::string text;
    int word = -1; // index of the source word it translates; -1 for none
};

class EnglishGenerator {
public:
    EnglishGenerator(const std::vector<SourceWord>& words, const Options& options, const EnglishMorphology& morphology)
        : words_(words), options_(options), morphology_(morphology)
    {
    }

    std::vector<EnglishPiece> Generate(std::vector<Chunk> chunks) const;

private:
    struct NounPhrase;
    struct Clause;
    struct Argument;
    class Builder;

    const std::vector<SourceWord>& words_;
    const Options& options_;
    const EnglishMorphology& morphology_;
};

} // namespace jaenlib
