// The document's commands over a running translation-memory workbench: looking a sentence
// up, taking the memory's translations, storing sentence pairs, term search and stepping
// through the matches.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/document/TradosHelper.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include "common/services/StringConversion.h"

namespace editor {
namespace {

// Drives the translation-memory workbench from the selected sentences and writes its answers back
// as translations. Command ids are bound to handlers in one table and share OnUpdateTrados, which
// decides from the selection and the workbench state what is enabled. Handlers that take a match
// check it with IsTakeable, pass it to TakeMemoryTranslation, then clear the undo history and
// reset the selection info themselves. Each handler makes its own TradosHelper, so the document
// keeps no workbench state between commands.
constexpr unsigned kOpen = 33400;
constexpr unsigned kOpenAndGet = 33401;
constexpr unsigned kGet = 33402;
constexpr unsigned kTranslateExactMatches = 33403;
constexpr unsigned kStoreAndClose = 33404;
constexpr unsigned kClose = 33405;
constexpr unsigned kStoreSelected = 33406;
constexpr unsigned kSearchTerm = 33407;
constexpr unsigned kMatchDown = 33408;
constexpr unsigned kMatchUp = 33409;

constexpr long kExactMatch = 100;
// The part-of-speech codes that mark a translation as a memory's: exact, else the score
// above the fuzzy base; the target's code.
constexpr std::uint32_t kExactMatchCode = 65001;
// A score of 85 gives 65087. An exact match has its own code below this base, so a test for codes
// of at least 65002 finds only the fuzzy ones.
constexpr std::uint32_t kFuzzyMatchBase = 65002;
constexpr std::uint32_t kMemoryTargetCode = 65000;

constexpr UINT kDictionaryNameCodePage = 932;

// A selection in one sentence, with a position, on the source or the translation.
bool IsSentenceSelection(const SentenceSelection& selection)
{
    return selection.sentenceCount == 1 && selection.start != -1 &&
           (selection.side == eSelectionSource || selection.side == eSelectionTranslation);
}

// A match the document can take: a score, and the translation and memory name as texts (an
// answer that is no text reads as empty).
bool IsTakeable(long score, const std::u16string& translation, const std::u16string& memoryName)
{
    return score != 0 && !translation.empty() && !memoryName.empty();
}

} // namespace

void TranslatorAssistantDoc::RegisterTradosCommands()
{
    const std::pair<unsigned, void (TranslatorAssistantDoc::*)()> commands[] = {
        {kOpen, &TranslatorAssistantDoc::OnTradosOpen},
        {kOpenAndGet, &TranslatorAssistantDoc::OnTradosOpenAndGet},
        {kGet, &TranslatorAssistantDoc::OnTradosGet},
        {kTranslateExactMatches, &TranslatorAssistantDoc::OnTradosTranslateExactMatches},
        {kStoreAndClose, &TranslatorAssistantDoc::OnTradosStoreAndClose},
        {kClose, &TranslatorAssistantDoc::OnTradosClose},
        {kStoreSelected, &TranslatorAssistantDoc::OnTradosStoreSelected},
        {kSearchTerm, &TranslatorAssistantDoc::OnTradosSearchTerm},
        {kMatchDown, &TranslatorAssistantDoc::OnTradosMatchDown},
        {kMatchUp, &TranslatorAssistantDoc::OnTradosMatchUp},
    };
    for (const auto& [id, handler] : commands) {
        // The handler is copied into the lambda under its own name, because a structured binding
        // cannot be captured directly before C++20. The copy also lets the lambda outlive the
        // local table.
        OnCommand(id, [this, handler = handler] { (this->*handler)(); });
        OnUpdateCommand(id, [this](ui::CmdUI& item) { OnUpdateTrados(item); });
    }
}

void TranslatorAssistantDoc::OnUpdateTrados(ui::CmdUI& item)
{
    const TradosHelper workbench;
    const SentenceSelection selection = GetCurrentSelection();
    // The index is checked against the sentence count before a sentence is fetched. A selection
    // that covers several sentences, has no position or points past the end leaves the pointer
    // null, which disables the commands that work on one sentence.
    const bool inSentence = IsSentenceSelection(selection) && selection.sentenceIndex < database.GetSentenceCount();
    const SentenceInfo* sentence = inSentence ? &database.GetSentence(selection.sentenceIndex) : nullptr;
    // True only when there is a sentence, so the cases below that test it first may use the
    // pointer without a null check of their own.
    const bool unlocked = sentence != nullptr && (sentence->flags & SentenceInfo::kLocked) == 0;
    bool enabled = false;
    switch (item.Id()) {
    case kOpen:
        enabled = sentence != nullptr && !sentence->GetSrcTextTrimmed().empty() && workbench.IsMemoryReady();
        break;
    case kOpenAndGet:
        // Commands that write a translation into the document ask for an unlocked sentence;
        // opening and storing only read the sentence, so they are offered on a locked one too.
        enabled = unlocked && !sentence->GetSrcTextTrimmed().empty() && workbench.IsMemoryReady();
        break;
    case kGet:
        enabled = unlocked && workbench.GetUnitState() > 0;
        break;
    case kTranslateExactMatches:
        enabled = unlocked && !sentence->GetSrcText().empty() && workbench.IsMemoryReady();
        break;
    case kStoreAndClose:
        enabled = sentence != nullptr && !sentence->GetTrgTextTrimmed().empty() && workbench.IsMemoryReady();
        break;
    case kClose:
        enabled = workbench.IsMemoryReady();
        break;
    case kStoreSelected:
        // Both calls must report a selected range, one for each value of the flag, before a pair
        // can be stored.
        enabled = selection.side != eSelectionNone && GetSelectedSentencesRange(true).second > 0 &&
                  GetSelectedSentencesRange(false).second > 0 && workbench.IsMemoryReady();
        break;
    case kSearchTerm:
        // The term must be a stretch of source text within one sentence; a bare caret, where start
        // equals end, does not count.
        enabled = selection.side == eSelectionSource && selection.sentenceCount == 1 && selection.start != -1 &&
                  selection.start != selection.end && workbench.IsMemoryReady();
        break;
    case kMatchDown:
    case kMatchUp:
        enabled = workbench.GetUnitState() > 0;
        break;
    default:
        // An id that is not in the table leaves the item's state untouched.
        return;
    }
    item.Enable(enabled);
}

// Stores a memory's translation with one dictionary entry that ties the whole trimmed source to
// the whole translation and names the memory. Callers must have checked the index and the match,
// and must clear the undo history and mark the document changed afterwards; this method does
// neither.
void TranslatorAssistantDoc::TakeMemoryTranslation(std::size_t index, const std::u16string& translation,
                                                   const std::u16string& memoryName, long score)
{
    SentenceInfo& sentence = database.GetSentence(index);
    // The entry's source part leaves out the white space around the text: two leading blanks, a
    // five-letter word and a trailing blank give the pair 2 and 5.
    const auto leading = static_cast<std::uint32_t>(sentence.CountSrcLeadingWhiteSpace());
    const auto trimmedLength = static_cast<std::uint32_t>(sentence.GetSrcTextTrimmed().size());
    const std::string name = client::WideToNarrowCodePage(memoryName, kDictionaryNameCodePage);
    std::int32_t id = 0;
    // A memory already in the table keeps its id, so a new id is made only for the first
    // translation taken from a memory of that name.
    if (!dictionaryTable.Find(name, &id))
        id = dictionaryTable.AddWithNewID(name);
    const std::uint32_t sourceCode =
        score == kExactMatch ? kExactMatchCode : kFuzzyMatchBase + static_cast<std::uint32_t>(score);
    const client::DictSourceEntry entry({leading, trimmedLength}, {0, static_cast<std::uint32_t>(translation.size())},
                                        static_cast<std::uint32_t>(id), 0, sourceCode, kMemoryTargetCode);
    sentence.SetTrgText(translation, {entry});
}

// Opens the segment in the workbench only: the translation and name that come back are dropped and
// the document does not change.
void TranslatorAssistantDoc::OnTradosOpen()
{
    const SentenceSelection selection = GetCurrentSelection();
    if (!IsSentenceSelection(selection) || selection.sentenceIndex >= database.GetSentenceCount())
        return;
    std::u16string translation;
    std::u16string memoryName;
    TradosHelper().OpenSegment(database.GetSentence(selection.sentenceIndex).GetSrcText(), translation, memoryName);
}

void TranslatorAssistantDoc::OnTradosOpenAndGet()
{
    const SentenceSelection selection = GetCurrentSelection();
    if (!IsSentenceSelection(selection) || selection.sentenceIndex >= database.GetSentenceCount())
        return;
    std::u16string translation;
    std::u16string memoryName;
    // The trimmed source is looked up, which is the same stretch of text that
    // TakeMemoryTranslation records in its entry.
    const long score = TradosHelper().OpenSegment(database.GetSentence(selection.sentenceIndex).GetSrcTextTrimmed(),
                                                  translation, memoryName);
    if (!IsTakeable(score, translation, memoryName))
        return;
    TakeMemoryTranslation(selection.sentenceIndex, translation, memoryName, score);
    database.ClearUndoHistory();
    contentChanged = true;
    ResetSelectionInfo();
}

// Takes the unit the workbench is showing without opening a segment first, so stepping to another
// match and then calling this takes that match. The unit's source is not compared with the
// selected sentence.
void TranslatorAssistantDoc::OnTradosGet()
{
    const SentenceSelection selection = GetCurrentSelection();
    if (!IsSentenceSelection(selection) || selection.sentenceIndex >= database.GetSentenceCount())
        return;
    std::u16string translation;
    std::u16string memoryName;
    const long score = TradosHelper().GetShownUnit(translation, memoryName);
    if (!IsTakeable(score, translation, memoryName))
        return;
    TakeMemoryTranslation(selection.sentenceIndex, translation, memoryName, score);
    database.ClearUndoHistory();
    contentChanged = true;
    ResetSelectionInfo();
}

// Works from the first selected sentence towards the end of the document, however many sentences
// are selected, and stops at the first one without an exact match. That segment has been opened in
// the workbench by then, and its sentence is selected in the view.
void TranslatorAssistantDoc::OnTradosTranslateExactMatches()
{
    const SentenceSelection selection = GetCurrentSelection();
    const TradosHelper workbench;
    if (selection.side == eSelectionNone || workbench.IsWorkbenchBusy())
        return;
    bool changed = false;
    for (std::size_t i = selection.sentenceIndex; i < database.GetSentenceCount(); ++i) {
        if (TranslatorAssistantViewBase* view = GetActiveView())
            view->SelectSentence(static_cast<std::uint32_t>(i));
        const SentenceInfo& sentence = database.GetSentence(i);
        // Empty and locked sentences are passed over and do not end the run. A source of nothing
        // but white space gets past this test and ends it at the empty check below.
        if (!sentence.GetSrcText().empty() && (sentence.flags & SentenceInfo::kLocked) == 0) {
            const std::u16string source = sentence.GetSrcTextTrimmed();
            if (source.empty())
                break;
            std::u16string translation;
            std::u16string memoryName;
            const long score = workbench.OpenSegment(source, translation, memoryName);
            if (score != kExactMatch || !IsTakeable(score, translation, memoryName))
                break;
            TakeMemoryTranslation(i, translation, memoryName, kExactMatch);
            changed = true;
        }
        // Asked after each sentence, passed-over ones included, so a workbench that turns busy is
        // not sent another segment.
        if (workbench.IsWorkbenchBusy())
            break;
    }
    if (!changed)
        return;
    database.ClearUndoHistory();
    contentChanged = true;
    ResetSelectionInfo();
}

void TranslatorAssistantDoc::OnTradosStoreAndClose()
{
    const SentenceSelection selection = GetCurrentSelection();
    if (!IsSentenceSelection(selection) || selection.sentenceIndex >= database.GetSentenceCount())
        return;
    const TradosHelper workbench;
    // The translation must be handed over before the unit is closed, since CloseUnit is given no
    // text. The source is not sent here; the unit opened earlier supplies it.
    workbench.SetUnitTranslation(database.GetSentence(selection.sentenceIndex).GetTrgTextTrimmed());
    workbench.CloseUnit();
}

// Closes the unit without setting a translation first, unlike OnTradosStoreAndClose.
void TranslatorAssistantDoc::OnTradosClose()
{
    TradosHelper().CloseUnit();
}

void TranslatorAssistantDoc::OnTradosStoreSelected()
{
    const SentenceSelection selection = GetCurrentSelection();
    const TradosHelper workbench;
    if (selection.side == eSelectionNone || workbench.IsWorkbenchBusy())
        return;
    // The range is fixed before the loop because SelectSentence moves the selection on every turn.
    // The last index is exclusive: sentences 3 to 5 come as 3 and 6.
    const auto [first, last] = SelectedSentenceRange();
    for (std::size_t i = first; i < last; ++i) {
        if (TranslatorAssistantViewBase* view = GetActiveView())
            view->SelectSentence(static_cast<std::uint32_t>(i));
        const SentenceInfo& sentence = database.GetSentence(i);
        if (!sentence.GetSrcText().empty() && !sentence.GetTrgText().empty()) {
            std::u16string translation;
            std::u16string memoryName;
            // Opening makes this source the current unit, which the next two calls then fill and
            // close. What the memory answers is not used, so the sentence's own translation is
            // stored whatever the match.
            workbench.OpenSegment(sentence.GetSrcTextTrimmed(), translation, memoryName);
            workbench.SetUnitTranslation(sentence.GetTrgTextTrimmed());
            workbench.CloseUnit();
        }
        if (workbench.IsWorkbenchBusy())
            break;
    }
}

void TranslatorAssistantDoc::OnTradosSearchTerm()
{
    std::u16string text;
    FindSelectedWord(&text);
    // The second lookup is a fallback for when the first finds no word.
    if (text.empty())
        GetSelectedWordInfo({.word = &text});
    TradosHelper().SearchMemory(text);
}

// Matches are stepped through in the workbench alone; no sentence changes until OnTradosGet takes
// the unit shown.
void TranslatorAssistantDoc::OnTradosMatchDown()
{
    TradosHelper().PageDownCommand();
}

void TranslatorAssistantDoc::OnTradosMatchUp()
{
    TradosHelper().PageUpCommand();
}

} // namespace editor
