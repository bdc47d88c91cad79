// The English side of the development corpus for the benchmarks of the analysis: read where
// it lies (SUITE_SHARED_DATA overrides the folder), tokenised once, and one sentence at a
// time prepared and looked up into a sentence context as the translator does it.
#pragma once

#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/dict/Handles.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <string>
#include <vector>

namespace bench {

// The sentences of a benchmark as token lists, each ending with its end of sentence.
struct Corpus {
    framework::TokenIdGenerator generator;
    framework::TokenTextTable texts;
    std::vector<std::vector<framework::TokenCode>> sentences;

    void Add(const std::u16string& line);
};

// The development corpus's English lines; no sentences when it is not there.
Corpus& DevelopmentCorpus();

// What PrepareAndLookUp answers for a sentence with more words than the analysis takes.
inline constexpr int kTooManyWords = -1;

// Prepares one sentence of the corpus into the context and looks its words up in the
// dictionary; the look-up's answer (kAllWordsKnown, kSomeWordsUndefined or
// kTooManyUndefinedWords), or kTooManyWords.
int PrepareAndLookUp(Corpus& corpus, const std::vector<framework::TokenCode>& tokens,
                     const enja::Dictionary_EX& dictionary, enja::SentenceContext& context);

} // namespace bench
