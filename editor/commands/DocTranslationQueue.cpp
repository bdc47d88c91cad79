// The document's translation queue: the sentences that need translation are the queue, a
// run is a range of sentence indices, and the idle processing translates the first sentence
// of the range that needs translation and is not locked, one at a time, storing each result
// into its sentence as it arrives. A result is stored only into the sentence it was made
// for: a translation whose sentence changed, or whose index no longer names it, is dropped.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/commands/BackgroundTranslator.h"
#include "editor/document/DictSourceFit.h"
#include "editor/document/DocumentExceptions.h"
#include "editor/document/EditorCommands.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include <algorithm>
#include <memory>

namespace editor {
namespace {

// Runs translations from idle time, at most one at a time. The commands only flag sentences and
// set the shared run state, which is the active flag with the first and last index; OnIdle then
// reaches CollectBackgroundResults, which either stores a finished result or starts the next
// flagged sentence. Change notices from the text drop a job whose sentence is affected and shift
// the range so that it follows its sentences. A failure sets engineInErrorState, which makes the
// translate commands throw until it is cleared.
constexpr std::int32_t kWholeDocument = 0x7FFFFFFF;

bool ReadEditorFlag(const char* name, bool defaultValue)
{
    bool value = defaultValue;
    TranslatorAssistantPrefFile().ReadBool(name, value);
    return value;
}

} // namespace

// Null when no job is held and also when the job held is of another kind, so callers that must
// tell these apart test backgroundTranslator as well.
BackgroundTranslator* TranslatorAssistantDoc::RunningTranslator() const
{
    return dynamic_cast<BackgroundTranslator*>(backgroundTranslator.get());
}

void TranslatorAssistantDoc::RegisterTranslationCommands()
{
    OnCommand(ID_TRANSLATE_SELECTION, [this] { OnTranslateSelection(); });
    OnCommand(ID_TRANSLATE_ALL_REMAINING, [this] { OnTranslateAllRemaining(); });
    OnCommand(ID_STOP_TRANSLATION, [this] { OnStopTranslation(); });
    OnUpdateCommand(ID_TRANSLATE_SELECTION, [this](ui::CmdUI& item) { OnUpdateTranslateSelection(item); });
    OnUpdateCommand(ID_TRANSLATE_ALL_REMAINING, [this](ui::CmdUI& item) { OnUpdateTranslateAllRemaining(item); });
    OnUpdateCommand(ID_STOP_TRANSLATION, [this](ui::CmdUI& item) { OnUpdateStopTranslation(item); });
}

void TranslatorAssistantDoc::OnTranslateSelection()
{
    // Thrown before the try block, so an error state that already exists does not pass through the
    // handlers below, which reset the background state.
    if (engineInErrorState)
        throw EngineInErrorStateException();
    try {
        GetErrorLoggingWindow().Clear();
        const SentenceSelection selection = GetCurrentSelection();
        if (selection.side == eSelectionNone)
            throw NoAcceptableSelectionForThatOperation();
        const std::int64_t last = static_cast<std::int64_t>(database.GetSentenceCount()) - 1;
        // The range is inclusive and cut to the document: with 6 sentences, a selection of 3 from
        // index 4 gives 4 to 5. The sums are made in 64 bits, so they cannot wrap before they are
        // cut.
        nextSentence = static_cast<std::int32_t>(std::min<std::int64_t>(selection.sentenceIndex, last));
        lastSentence = static_cast<std::int32_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(selection.sentenceIndex) + selection.sentenceCount - 1, last));
        for (std::int32_t i = nextSentence; i <= lastSentence; ++i) {
            SentenceInfo& sentence = database.GetSentence(static_cast<std::size_t>(i));
            if (sentence.flags & SentenceInfo::kNeedsTranslation)
                continue;
            // A refusal leaves the sentence unflagged, and the run then passes over it because it
            // looks only for flagged sentences. One that was flagged already is not asked about.
            if ((sentence.flags & SentenceInfo::kPostEdited) && !AskAllowOverwritePostEdited())
                continue;
            sentence.SetNeedsTranslation(true);
        }
        translationRunActive = true;
        ReadShowSentenceBeingTranslated();
    } catch (const NoAcceptableSelectionForThatOperation&) {
        // A missing selection is the user's to correct, so it ends the run without marking the
        // engine as failed. Other exceptions do mark it.
        translationRunActive = false;
        throw;
    } catch (...) {
        ResetBackgroundState();
        engineInErrorState = true;
        throw;
    }
}

bool TranslatorAssistantDoc::AskAllowOverwritePostEdited()
{
    return ShowAlertUnlessSuppressed(107, kSuppressCheckBox, "AskBeforeAllowTranslateToOverwritePrecious", true, u"",
                                     u"");
}

// Flags no sentence itself: it opens the whole document to the run, which works through the
// sentences already flagged. With none flagged, the run ends at the first idle pass that looks for
// one.
void TranslatorAssistantDoc::OnTranslateAllRemaining()
{
    if (engineInErrorState)
        throw EngineInErrorStateException();
    GetErrorLoggingWindow().Clear();
    translationRunActive = true;
    ReadShowSentenceBeingTranslated();
    nextSentence = 0;
    // Not a real index but a mark for a run without an end, so sentences added during the run are
    // included. ShiftTranslatedRange leaves this value alone, and OnUpdateTranslateAllRemaining
    // recognizes a whole run by it.
    lastSentence = kWholeDocument;
}

void TranslatorAssistantDoc::ReadShowSentenceBeingTranslated()
{
    // Read when a run starts and kept for its length, so a change of the preference shows in the
    // next run.
    showSentenceBeingTranslated = ReadEditorFlag("ScrollActiveViewToShowCurXlate", false);
}

// Sentences not yet translated keep their flag, so Translate All Remaining can go on from there.
void TranslatorAssistantDoc::OnStopTranslation()
{
    translationRunActive = false;
    StopBackgroundWork();
}

void TranslatorAssistantDoc::OnUpdateTranslateSelection(ui::CmdUI& item)
{
    const SentenceSelection selection = GetCurrentSelection();
    bool enable = selection.side != eSelectionNone && !translationRunActive;
    // One sentence with text in the selection is enough, and the loop stops at the first it finds.
    if (enable) {
        const std::size_t count = database.GetSentenceCount();
        const std::size_t end = std::min<std::size_t>(count, std::size_t{selection.sentenceIndex} + selection.sentenceCount);
        enable = false;
        for (std::size_t i = selection.sentenceIndex; i < end && !enable; ++i)
            enable = !database.GetSentence(i).IsEmpty();
    }
    item.Enable(enable);
}

void TranslatorAssistantDoc::OnUpdateTranslateAllRemaining(ui::CmdUI& item)
{
    // Only a run over the whole document disables the command; during a run over a selection it
    // stays available and widens that run.
    const bool wholeRunActive = translationRunActive && lastSentence == kWholeDocument;
    item.Enable(!wholeRunActive && database.FindNextSentenceNeedingTranslation(0) < database.GetSentenceCount());
}

void TranslatorAssistantDoc::OnUpdateStopTranslation(ui::CmdUI& item)
{
    item.Enable(backgroundTranslator != nullptr || translationRunActive);
}

void TranslatorAssistantDoc::TranslateSentence(std::uint32_t index)
{
    if (engineInErrorState)
        throw EngineInErrorStateException();
    // A sentence whose extent is not settled waits for the sentence-end scan.
    if (index >= database.FindFirstSentenceNeedingEndCheck())
        return;
    // False means that no translation starts in this pass. The sentence keeps its flag, so a later
    // idle pass comes back to it.
    if (!PrepareContextFor(index))
        return;
    const com::ComPtr<IDispatch> context = GetContext();
    if (showSentenceBeingTranslated) {
        if (TranslatorAssistantViewBase* view = GetActiveView())
            view->SelectSentence(index);
    }
    const SentenceInfo& sentence = database.GetSentence(index);
    auto translator = std::make_unique<BackgroundTranslator>(GetEngine().Get());
    translator->sentenceIndex = index;
    // The job gets the source as it is now; StoreTranslation later compares this text with the
    // sentence to tell whether the result still fits.
    translator->SetSourceAndPOSSettings(sentence.GetSrcText(), sentence.GetPOSSettings());
    translator->SetSkip((sentence.flags & SentenceInfo::kUseSourceAsTranslation) != 0);
    translator->SetContext(context.Get());
    // The reference is taken before the move, which empties the local pointer. The document owns
    // the job before Start is called.
    BackgroundTranslator& started = *translator;
    backgroundTranslator = std::move(translator);
    started.Start();
}

// One step of the run. A job in the slot is dealt with first and ends the step, so the next
// sentence starts in a later pass, after the result is stored.
void TranslatorAssistantDoc::CollectBackgroundResults()
{
    try {
        if (backgroundTranslator) {
            const BackgroundTranslator* translator = RunningTranslator();
            // The slot holds a job of another kind, so no translation may start until it is gone.
            if (translator == nullptr)
                return;
            switch (translator->GetState()) {
            case BackgroundTranslator::eNotStarted:
            case BackgroundTranslator::eRunning:
                return;
            case BackgroundTranslator::eFailed:
                // Caught by the handler at the end of this method, which drops the job and sets
                // the error state before passing the exception on.
                throw static_cast<HRESULT>(E_FAIL);
            case BackgroundTranslator::eDone:
            case BackgroundTranslator::eDoneAbnormally:
                StoreTranslatorResult();
                return;
            }
        }
        if (!translationRunActive)
            return;
        const std::size_t count = database.GetSentenceCount();
        // The search begins at the start of the range each time; nextSentence does not advance as
        // sentences are finished. A sentence flagged again behind the current one is therefore
        // still translated.
        const std::size_t i = database.FindNextSentenceNeedingTranslation(static_cast<std::size_t>(nextSentence));
        // Both ends count: the search passes the document's end when nothing is flagged, and for a
        // range of 3 to 5 a hit at 6 also ends the run.
        if (i >= count || i > static_cast<std::size_t>(lastSentence)) {
            translationRunActive = false;
            NotifyMainFrameIdle();
            return;
        }
        TranslateSentence(static_cast<std::uint32_t>(i));
    } catch (...) {
        ResetBackgroundState();
        backgroundTranslator.reset();
        engineInErrorState = true;
        throw;
    }
}

void TranslatorAssistantDoc::StoreTranslatorResult()
{
    // The job is taken out of the slot before its result is stored, so a change notice for the
    // same sentence finds no running translator to stop. The local pointer keeps the result alive
    // until the method returns.
    const std::unique_ptr<BackgroundJob> job = std::move(backgroundTranslator);
    const auto* translator = static_cast<const BackgroundTranslator*>(job.get());
    StoreTranslation(translator->sentenceIndex, translator->GetSourceText(), translator->GetTranslation(),
                     translator->GetDictSources());
    NotifyMainFrameIdle();
}

bool TranslatorAssistantDoc::StoreTranslation(std::size_t index, std::u16string_view givenSource,
                                              const std::u16string& engineText,
                                              std::vector<client::DictSourceEntry> entries)
{
    // Edits that send no notices may have changed the sentence the translation was made
    // for: the result fits only a sentence that still waits for it with the same source.
    if (index >= database.GetSentenceCount())
        return false;
    SentenceInfo& sentence = database.GetSentence(index);
    const std::u16string source = sentence.GetSrcText();
    // A dropped result changes nothing here. If the sentence is still flagged with a new source,
    // the next search finds it again and translates the new text.
    if (!(sentence.flags & SentenceInfo::kNeedsTranslation) || source != givenSource)
        return false;
    // A zero unit ends a sentence's text in the database: an engine's text is taken up to
    // its first one, as the database reads its own texts.
    const std::u16string translation = engineText.substr(0, engineText.find(u'\0'));
    // Entries are checked against the shortened translation, so those that point past the first
    // zero unit do not survive.
    RemoveDictSourcesOutsideTexts(source, translation, entries);
    entries = ConvertDictSourceEntries(entries, source.size(), translation.size());
    database.SetTranslation(index, translation, entries);
    BookmarkAutomatically(index);
    contentChanged = true;
    ResetSelectionInfo();
    return true;
}

// Looks only at translations with a single dictionary entry and sets a bookmark if one of three
// preferences applies to its codes. A source code of 65087 counts as fuzzy, while 65001 does not.
// Target codes above 65000 are read as bits: 65001 has the pre-edit bit, 65002 the post-edit bit,
// 65003 both, and 65000 neither.
void TranslatorAssistantDoc::BookmarkAutomatically(std::size_t index)
{
    SentenceInfo& sentence = database.GetSentence(index);
    const std::vector<client::DictSourceEntry> stored = sentence.GetDictSourceInfo();
    if (stored.size() != 1)
        return;
    const client::DictSourceEntry& entry = stored.front();
    const bool fuzzy = ReadEditorFlag("AutomaticlyBookmarkFuzzyTranslations", true) && EngineSupportsFeature("TMAs") &&
                       entry.GetSrcPOS() >= 65002;
    const bool preEdit = ReadEditorFlag("AutomaticlyBookmarkPreEditTranslations", true) && entry.GetTrgPOS() > 65000 &&
                         (entry.GetTrgPOS() & 1) != 0;
    const bool postEdit = ReadEditorFlag("AutomaticlyBookmarkPostEditTranslations", true) &&
                          entry.GetTrgPOS() > 65000 && (entry.GetTrgPOS() & 2) != 0;
    if (!fuzzy && !preEdit && !postEdit)
        return;
    sentence.SetBookMarked(true);
    InvalidateActiveView();
}

void TranslatorAssistantDoc::StopBackgroundWork()
{
    // Asked before the jobs are dropped, since afterwards there would be none left to report.
    const bool any = AnyBackgroundJob();
    sentenceEndScanner.reset();
    DiscardContextBuilder();
    backgroundTranslator.reset();
    undefinedWordScanner.reset();
    if (any)
        NotifyMainFrameIdle();
}

// Results of the sentence-end scan are collected before the translation step, because
// TranslateSentence waits for sentences whose extent is not settled. Watched changes are taken
// only once no background job is left.
bool TranslatorAssistantDoc::OnIdle()
{
    try {
        CollectSentenceEndScan();
        StartSentenceEndScan();
        CollectUndefinedWordScan();
        StartUndefinedWordScan();
        CollectBackgroundResults();
        RefreshSideWindows();
        UpdateSentencePropertiesControls();
        if (AnyBackgroundJob())
            return false;
        return TakeWatchedChanges();
    } catch (...) {
        // The failed step has stopped the background work; the state shows it.
        return false;
    }
}

// Both scanners are dropped whichever sentence changes, but a running translation only if it is
// for this one. Context is forgotten from the next sentence on, so that of the changed sentence
// itself is kept.
void TranslatorAssistantDoc::AboutToChangeSentence(std::size_t index)
{
    sentenceEndScanner.reset();
    undefinedWordScanner.reset();
    if (const BackgroundTranslator* translator = RunningTranslator(); translator && translator->sentenceIndex == index)
        StopBackgroundWork();
    ForgetContextFrom(index + 1);
}

// The index is not used: a change to any sentence marks the document modified and asks for a new
// scan.
void TranslatorAssistantDoc::DidChangeSentence(std::size_t)
{
    SetModifiedFlag(true);
    contentChanged = true;
    changedSinceScan = true;
}

void TranslatorAssistantDoc::AboutToInsertSentence(std::size_t index)
{
    // An insertion moves the sentences from this index on, so a running translation there would
    // hold the wrong index. It is dropped, and its sentence stays flagged for the run to pick up
    // again.
    DropTranslationAtOrAfter(index);
    ShiftTranslatedRange(index, 1);
}

void TranslatorAssistantDoc::AboutToRemoveSentence(std::size_t index)
{
    DropTranslationAtOrAfter(index);
    ShiftTranslatedRange(index, -1);
}

void TranslatorAssistantDoc::ShiftTranslatedRange(std::size_t index, int by)
{
    // The selection being translated keeps its own sentences when one is inserted or removed
    // before or inside it: a sentence split or joined there is still translated, and none after
    // the selection is.
    if (lastSentence == kWholeDocument)
        return;
    const auto at = static_cast<std::int64_t>(index);
    // With a range of 3 to 5, an insertion at 2 moves it to 4 to 6, while one at 3 or 4 keeps the
    // start and gives 3 to 6, taking in the new sentence. A removal at 4 gives 3 to 4.
    if (at < nextSentence)
        nextSentence = static_cast<std::int32_t>(std::max<std::int64_t>(0, nextSentence + by));
    // Comes after the start has moved, as the end is held at or above the new start. A change
    // beyond the end leaves the range alone.
    if (at <= lastSentence)
        lastSentence = static_cast<std::int32_t>(std::max<std::int64_t>(nextSentence, lastSentence + by));
}

void TranslatorAssistantDoc::DropTranslationAtOrAfter(std::size_t index)
{
    // Compares with "at or after", where AboutToChangeSentence asks for the same index: an edit in
    // place moves no other sentence, an insertion or removal moves all that follow.
    if (const BackgroundTranslator* translator = RunningTranslator(); translator && translator->sentenceIndex >= index)
        StopBackgroundWork();
    ForgetContextFrom(index);
}

} // namespace editor
