// One translated sentence as the library's core produces it (UTF-8): the consumed source,
// its words, the English target words that carry their source word's id, the dictionary
// tags, and each word's candidate translations.
#pragma once

#include <string>
#include <vector>

namespace jaenlib {

struct Candidate {
    std::string text;
    std::string tag; // "(key)" of the supplying dictionary; empty when none
};

struct TranslatedWord {
    int id = 0;
    std::string text;        // the word's characters in the sentence (full-width form)
    std::string partOfSpeech; // library part-of-speech name
    std::string headword;    // the form learning stores (base form)
    std::string userPartOfSpeech; // part-of-speech name for a learned entry
    std::vector<Candidate> candidates;
};

struct TargetWord {
    int sourceId = 0;
    std::string text;
    std::string tag;
    int candidate = 0; // which of the source word's candidates it is (0 when none)
};

struct Tag {
    std::string key;
    std::string value;
};

struct Translation {
    std::string source;
    std::vector<TranslatedWord> words;
    std::vector<TargetWord> targets;
    std::vector<Tag> tags;
    bool foundInMemory = false;
    int fuzzyScore = 0;
    std::string similarSource;
    std::string similarTarget;
    std::string memoryTranslation; // the translation of a memory hit

    // The English text: the target words joined, or the memory's translation for a hit.
    std::string English() const;
};

} // namespace jaenlib
