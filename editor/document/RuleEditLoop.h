// The loop that the pre-edit and post-edit commands run over the selected sentences: each
// unlocked sentence handed to the rewrite in turn, the position within the selection shown
// after it, Cancel and any failure ending the loop. The sentence list is asked afresh for
// each index, so sentences that go away while it runs end it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class QWidget;

namespace editor {

class SentenceDatabase;
class SentenceInfo;

// Where the loop shows how far it got and learns that the user cancelled.
class RuleEditProgress {
public:
    virtual ~RuleEditProgress() = default;
    // The number of sentences the bar runs up to.
    virtual void SetRange(std::uint32_t total) = 0;
    // Pending window messages dispatched, then `done` of `total` shown.
    virtual void Show(long done, long total) = 0;
    virtual bool IsCancelled() const = 0;
};

// The outcome: whether any sentence was rewritten, and whether a failure ended the loop.
struct RuleEditOutcome {
    bool changed = false;
    bool failed = false;
};

// Runs `rewrite` (true when it changed the sentence) over the `count` sentences from
// `first`; locked sentences are counted but not handed over.
RuleEditOutcome RunRuleEditLoop(SentenceDatabase& database, std::size_t first, std::size_t count,
                                RuleEditProgress& progress, const std::function<bool(SentenceInfo&)>& rewrite);

// The texts of the progress dialog: its caption, its prompt and the count format with two
// "%ld", the position within the selection and the number selected.
struct RuleEditTexts {
    const char* caption;
    const char* prompt;
    const char* countFormat;
};

// The loop under a wait cursor and the editor's progress dialog, shown only for more than
// 1000 sentences; `mainWindow` (when given) is disabled while the dialog exists.
RuleEditOutcome RunRuleEditUnderDialog(SentenceDatabase& database, std::size_t first, std::size_t count,
                                       const RuleEditTexts& texts, QWidget* mainWindow,
                                       const std::function<bool(SentenceInfo&)>& rewrite);

} // namespace editor
