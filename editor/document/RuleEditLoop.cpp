#include "editor/document/RuleEditLoop.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"

namespace editor {

RuleEditOutcome RunRuleEditLoop(SentenceDatabase& database, std::size_t first, std::size_t count,
                                RuleEditProgress& progress, const std::function<bool(SentenceInfo&)>& rewrite)
{
    RuleEditOutcome outcome;
    progress.SetRange(static_cast<std::uint32_t>(count));
    try {
        for (std::size_t position = 0; position < count; ++position) {
            const std::size_t index = first + position;
            if (index >= database.GetSentenceCount())
                break;
            SentenceInfo& sentence = database.GetSentence(index);
            if ((sentence.flags & SentenceInfo::kLocked) == 0 && rewrite(sentence))
                outcome.changed = true;
            progress.Show(static_cast<long>(position), static_cast<long>(count));
            if (progress.IsCancelled())
                break;
        }
    } catch (...) {
        outcome.failed = true;
    }
    return outcome;
}

} // namespace editor
