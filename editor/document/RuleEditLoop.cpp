/*
 * Runs a rewrite over a run of sentences while a progress object shows the position and reports
 * Cancel. RunRuleEditUnderDialog sets up the wait cursor and the dialog, wraps the dialog in a
 * DialogProgress and hands that to RunRuleEditLoop, which knows only the RuleEditProgress
 * interface. Failures come back as a flag in the outcome.
 */
#include "editor/document/RuleEditLoop.h"

#include "editor/document/AnyProgressDialog.h"
#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/WaitCursorScope.h"

#include <QApplication>

namespace editor {

namespace {

// The more selected sentences than this, the more the loop shows its dialog.
constexpr std::size_t kSentencesWithoutDialog = 1000;

// The progress dialog as the loop sees it.
class DialogProgress final : public RuleEditProgress {
public:
    explicit DialogProgress(AnyProgressDialog& dialog) : dialog_(dialog) {}
    void SetRange(std::uint32_t total) override { dialog_.SetRange(total); }
    void Show(long done, long total) override
    {
        // Events are handled before the new position is drawn, so that a click on Cancel can be
        // seen by the IsCancelled call that follows Show.
        QApplication::processEvents();
        dialog_.ShowProgress(done, total);
    }
    bool IsCancelled() const override { return dialog_.IsCancelled(); }

private:
    AnyProgressDialog& dialog_;
};

} // namespace

RuleEditOutcome RunRuleEditLoop(SentenceDatabase& database, std::size_t first, std::size_t count,
                                RuleEditProgress& progress, const std::function<bool(SentenceInfo&)>& rewrite)
{
    RuleEditOutcome outcome;
    progress.SetRange(static_cast<std::uint32_t>(count));
    try {
        for (std::size_t position = 0; position < count; ++position) {
            const std::size_t index = first + position;
            // Tested on each pass because Show lets other events run, and those may shorten the
            // list.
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
        // The exception stops here. Sentences rewritten before it stay rewritten, and
        // outcome.changed still tells of them.
        outcome.failed = true;
    }
    return outcome;
}

RuleEditOutcome RunRuleEditUnderDialog(SentenceDatabase& database, std::size_t first, std::size_t count,
                                       const RuleEditTexts& texts, QWidget* mainWindow,
                                       const std::function<bool(SentenceInfo&)>& rewrite)
{
    const WaitCursorScope busy;
    AnyProgressDialog dialog(texts.caption, texts.prompt, texts.countFormat);
    dialog.SetParentToDisable(mainWindow);
    const bool dialogMade = dialog.CreateDialogWindow();
    // 1001 sentences show the dialog, 1000 do not; either way the loop reports to it and asks it
    // for Cancel.
    if (dialogMade && count > kSentencesWithoutDialog)
        dialog.show();
    DialogProgress progress(dialog);
    const RuleEditOutcome outcome = RunRuleEditLoop(database, first, count, progress, rewrite);
    if (dialogMade)
        dialog.DestroyDialogWindow();
    return outcome;
}

} // namespace editor
