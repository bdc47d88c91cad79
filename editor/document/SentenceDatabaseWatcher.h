// The observer through which the document and its views hear of sentences of a sentence
// database being inserted, removed and changed. Every notice has an empty default.
#pragma once

#include <cstddef>

namespace editor {

class SentenceDatabaseWatcher {
public:
    virtual ~SentenceDatabaseWatcher() = default;

    // Sentence i is about to be removed.
    virtual void AboutToRemoveSentence(std::size_t) {}
    // Sentence i was removed; i now names the sentence that took its text, or equals the
    // sentence count when the last one went.
    virtual void DidRemoveSentence(std::size_t) {}
    virtual void AboutToInsertSentence(std::size_t) {}
    virtual void DidInsertSentence(std::size_t) {}
    // A text of sentence i is about to change (sent only while the database tracks edits).
    virtual void AboutToChangeSentence(std::size_t) {}
    // A text of sentence i changed (always sent).
    virtual void DidChangeSentence(std::size_t) {}
};

} // namespace editor
