// The document's sentence-end scans: the two idle steps that start background scans on the
// sentences whose ends are to be checked and apply what they find, the foreground scan of a
// sentence too long for the background, the re-check of a range of sentences that waits for
// the scanner while the interface runs, and the background state the status bar shows.
// Lengths are applied only to the sentences that still hold the text that was scanned: a
// run changed meanwhile, also by an operation that sends no notices, is scanned again.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/commands/BackgroundScanner.h"
#include "editor/commands/LastKeystrokeTime.h"
#include "editor/document/AnyProgressDialog.h"
#include "editor/document/BusyMainWindow.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/ErrorLoggingAlerter.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/FlagScope.h"
#include "editor/document/MyMemoryTranslationSource.h"

#include "common/prefs/FrameworkExceptions.h"
#include "common/prefs/UILanguage.h"
#include "common/services/LineEnds.h"
#include "platform/ui/GuiApartment.h"
#include "platform/ui/TickClock.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace editor {
namespace {

// Longer sentences are scanned in the foreground.
constexpr std::size_t kLongestBackgroundText = 16000;
// Scans start only after typing has paused this long.
constexpr std::uint64_t kTypingPauseMs = 500;
// Re-checks of more sentences show the progress dialog.
constexpr std::size_t kMostSentencesWithoutDialog = 100;
// The foreground scan lets the interface run (paint, serve calls) once a frame's time has
// passed, not after every sentence it finds: the layouts repaint at most that often.
constexpr std::uint64_t kScanPumpIntervalMs = 15;

bool Japanese()
{
    return client::UILanguageIndex == client::eUILanguageJapanese;
}

const char* InLanguage(const char* english, const char* japanese)
{
    return Japanese() ? japanese : english;
}

// The offset in the LF text of each offset of a CR LF text: a CR LF pair is one character
// there, so an offset behind a pair's CR moves back by one.
class LFOffsets {
public:
    // Entry i counts the paired CRs among the first i characters, and the one extra entry lets the
    // offset at the text's very end be looked up too. For "a\r\nb" the table is 0, 0, 1, 1, 1, so
    // offset 3 (the b) becomes 2 and the end, 4, becomes 3.
    explicit LFOffsets(std::u16string_view crlf) : removedBefore_(crlf.size() + 1, 0)
    {
        for (std::size_t i = 0; i < crlf.size(); ++i) {
            // A CR with no LF behind it stays a character of its own; the bounds test keeps a CR
            // at the very end from reading past the text.
            const bool pairedCR = crlf[i] == u'\r' && i + 1 < crlf.size() && crlf[i + 1] == u'\n';
            removedBefore_[i + 1] = removedBefore_[i] + (pairedCR ? 1 : 0);
        }
    }
    // The offset may run from 0 up to and including the CR LF text's length; it is not checked
    // here. The offsets before and behind a pair's CR give the same result, which is how a piece
    // can come out with length 0.
    std::size_t At(std::size_t offset) const { return offset - removedBefore_[offset]; }

private:
    std::vector<std::size_t> removedBefore_;
};

// The scanner reports 32-bit lengths, while the database takes them as std::size_t.
std::vector<std::size_t> AsSizes(const std::vector<std::uint32_t>& lengths)
{
    return {lengths.begin(), lengths.end()};
}

bool HasUserEnd(const SentenceInfo& sentence)
{
    return (sentence.flags2 & SentenceInfo::kUserSentenceEnd) != 0;
}

} // namespace

// Null when there is no scanner and also when the member holds another kind of object. A scanner
// that is returned may be in any state, finished or failed included, so callers look at GetState
// themselves.
BackgroundScanner* TranslatorAssistantDoc::RunningScanner() const
{
    return dynamic_cast<BackgroundScanner*>(sentenceEndScanner.get());
}

// Only the joined text is compared, not the borders inside the run: "Ab" + "c." still matches a
// scan of "A" + "bc.". That is enough, because the lengths are applied from the first sentence on
// and set the borders anew.
bool TranslatorAssistantDoc::ScannedTextStillInPlace(const BackgroundScanner& scanner) const
{
    // Widening before the addition keeps the sum of the two 32-bit fields from wrapping round.
    const std::size_t end = std::size_t{scanner.firstSentence} + scanner.sentenceCount;
    if (scanner.sentenceCount == 0 || end > database.GetSentenceCount())
        return false;
    std::u16string text;
    for (std::size_t i = scanner.firstSentence; i < end; ++i)
        text += database.GetSentence(i).GetSrcText();
    return text == scanner.GetText();
}

// Takes the sentence behind the scanned run into the scan and returns whether text was added. The
// second argument of SetText says whether more text could follow; when nothing can be added it is
// set to false, so a restart on the same text is told that this is all there is. The run must
// still match the document, so callers check ScannedTextStillInPlace first.
bool TranslatorAssistantDoc::GrowScan(BackgroundScanner& scanner)
{
    for (;;) {
        // The first sentence behind the run: with firstSentence 4 and sentenceCount 2 it is
        // sentence 6.
        const std::size_t k = std::size_t{scanner.firstSentence} + scanner.sentenceCount;
        const std::size_t count = database.GetSentenceCount();
        if (k >= count) {
            scanner.SetText(scanner.GetText(), false);
            return false;
        }
        const SentenceInfo& next = database.GetSentence(k);
        // The scanned text must end where a locked or user-ended sentence begins.
        if ((next.flags & SentenceInfo::kLocked) || HasUserEnd(next)) {
            scanner.SetText(scanner.GetText(), false);
            return false;
        }
        // An empty sentence is counted into the run but brings no text, so the loop goes on to the
        // one behind it. The count has to include it, or the run would no longer cover the
        // neighbouring sentences whose text was joined.
        ++scanner.sentenceCount;
        const std::u16string more = next.GetSrcText();
        scanner.SetText(scanner.GetText() + more, k + 1 < count);
        if (!more.empty())
            return true;
    }
}

// Each round deals with the first sentence still marked. Cases that need no engine are settled on
// the spot and the search repeats; the method returns once a scan was started, a long sentence was
// scanned or nothing is marked. The result of a background scan is fetched later by
// CollectSentenceEndScan.
void TranslatorAssistantDoc::StartSentenceEndScan()
{
    if (engineInErrorState || foregroundScanRunning || sentenceEndScanner || backgroundTranslator)
        return;
    // Asking for another idle pass matters here: without it the scan would wait for some other
    // event once the pause is over.
    if (ui::TickCount64() < LastKeystrokeTime() + kTypingPauseMs) {
        KickIdleForBackgroundWork();
        return;
    }
    try {
        for (;;) {
            const std::size_t e = database.FindFirstSentenceNeedingEndCheck();
            const std::size_t count = database.GetSentenceCount();
            if (e >= count)
                return;
            SentenceInfo& sentence = database.GetSentence(e);
            // A blank sentence is removed only if another one follows, so the document's last
            // sentence stays even when blank.
            if (e + 1 < count && sentence.IsBlank()) {
                database.RemoveSentence(e);
                continue;
            }
            // After a repair the index and the source read so far may no longer fit, so the search
            // starts over.
            if (database.RepairSentence(e))
                continue;
            const std::u16string source = sentence.GetSrcText();
            if (source.size() > kLongestBackgroundText) {
                ScanLongSentence(e);
                return;
            }
            // An empty last sentence (blank ones before it are gone) scans to the single
            // length 0, which leaves it as it is: no engine call is needed.
            if (HasUserEnd(sentence) || source.empty()) {
                // With the mark left on, the next search would find this same sentence again and
                // the loop would not end.
                sentence.SetEndsUnchecked(false);
                continue;
            }
            auto scanner = std::make_unique<BackgroundScanner>(GetEngine().Get(), nullptr);
            scanner->firstSentence = static_cast<std::uint32_t>(e);
            scanner->sentenceCount = 1;
            scanner->SetText(source, e + 1 < count);
            // The reference is taken before the move, since the local pointer is null afterwards.
            // The document owns the scanner before it starts, so the handler below can clean up if
            // Start throws.
            BackgroundScanner& started = *scanner;
            sentenceEndScanner = std::move(scanner);
            started.Start();
            return;
        }
    } catch (...) {
        // The error flag makes both idle steps return at once from now on, so a failing engine is
        // not called again on every idle pass.
        ResetBackgroundState();
        engineInErrorState = true;
        throw;
    }
}

// The counterpart of StartSentenceEndScan, which returns at once while the scanner is still at
// work. A finished scan is applied or thrown away, and one that ran out of text is extended and
// restarted with the same scanner object.
void TranslatorAssistantDoc::CollectSentenceEndScan()
{
    BackgroundScanner* scanner = RunningScanner();
    if (engineInErrorState || foregroundScanRunning || scanner == nullptr)
        return;
    try {
        switch (scanner->GetState()) {
        case BackgroundScanner::eScanNotStarted:
        case BackgroundScanner::eScanRunning:
            return;
        case BackgroundScanner::eScanDone: {
            // Index, lengths and the comparison are all taken before DeleteSentenceEndScanner,
            // which destroys the object that scanner points to.
            const std::size_t first = scanner->firstSentence;
            const std::vector<std::uint32_t> lengths = scanner->GetResults();
            const bool inPlace = ScannedTextStillInPlace(*scanner);
            DeleteSentenceEndScanner();
            if (inPlace) {
                database.ApplySentenceEnds(AsSizes(lengths), first);
                contentChanged = true;
            } else if (first < database.GetSentenceCount()) {
                // The lengths belong to text that is gone, so they are dropped and the run's first
                // sentence is marked for a new scan. The bounds test covers a document that has
                // become shorter than that index.
                database.GetSentence(first).SetEndsUnchecked(true);
            }
            return;
        }
        case BackgroundScanner::eScanNeedsMoreText:
            if (!ScannedTextStillInPlace(*scanner)) {
                const std::size_t first = scanner->firstSentence;
                DeleteSentenceEndScanner();
                if (first < database.GetSentenceCount())
                    database.GetSentence(first).SetEndsUnchecked(true);
                return;
            }
            // The return value does not matter here: if nothing could be added, the scanner now
            // knows that no more text follows, and the restart lets it finish with what it has.
            GrowScan(*scanner);
            scanner->Start();
            return;
        case BackgroundScanner::eScanFailed:
            GetErrorLoggingWindow().AddMessage(u"Unknown Scanning Error");
            DeleteSentenceEndScanner();
            // Caught by the handler just below, which resets the background work and sets the
            // error flag before it passes the exception on.
            throw client::SilentErrorException();
        }
    } catch (...) {
        ResetBackgroundState();
        engineInErrorState = true;
        throw;
    }
}

// Pointers from RunningScanner are invalid after this call. The idle notice lets the next idle
// pass go on with the sentences still marked.
void TranslatorAssistantDoc::DeleteSentenceEndScanner()
{
    sentenceEndScanner.reset();
    NotifyMainFrameIdle();
}

// Cuts the sentence piece by piece, applying each end as soon as the finder reports it. False
// means the scan was refused, because another scan is active or the index is out of range; a
// failure during the scan still gives true, and the ends found before it stay.
bool TranslatorAssistantDoc::ScanLongSentence(std::size_t index)
{
    if (sentenceEndScanner || foregroundScanRunning || index >= database.GetSentenceCount())
        return false;
    SentenceInfo& sentence = database.GetSentence(index);
    const std::u16string text = sentence.GetSrcText();
    if (text.empty()) {
        sentence.SetEndsUnchecked(false);
        return true;
    }
    // Events are processed during the loop below, so the idle steps or a re-check command may be
    // called in the middle of it. The flag makes them return without touching the sentences.
    const FlagScope running(foregroundScanRunning, true);
    const bool userEnd = HasUserEnd(sentence);
    // The user's end belongs to the end of the whole text. It is taken off here and given back to
    // the last piece after the scan.
    sentence.SetUserSentenceEnd(false);
    client::TextOffsetAdjuster none;
    // The finder reads the CR LF form while the database counts in LF text, so each end reported
    // has to be converted before it is applied.
    const std::u16string crlf = client::ConvertLineEndsToCRLF(text, none);
    std::optional<BusyMainWindow> busy;
    AnyProgressDialog dialog(InLanguage("Sentence End Finder", "文末判定"), InLanguage("Scan...", "文末判定中．．．"),
                             InLanguage("%ld / %ld characters", "%ld / %ld 文字"), true);
    bool dialogMade = false;
    if (crlf.size() > kLongestBackgroundText) {
        busy.emplace();
        dialogMade = dialog.CreateDialogWindow();
        dialog.SetRange(static_cast<std::uint32_t>(std::min<std::size_t>(crlf.size(), UINT32_MAX)));
        if (dialogMade)
            dialog.show();
    }
    std::size_t next = index;
    try {
        const com::ComPtr<MyMemoryTranslationSource> source = MyMemoryTranslationSource::Create();
        source->text = crlf;
        const com::ComPtr<ErrorLoggingAlerter> alerter = ErrorLoggingAlerter::Create();
        com::ComPtr<ISentenceEndFinder3> finder;
        const com::ComPtr<IDispatch> engine = GetEngine();
        // The thrown HRESULT lands in this method's own catch-all handler, so a missing engine or
        // interface does not reach the caller.
        if (!engine || FAILED(engine.As(&finder)) || !finder)
            throw static_cast<HRESULT>(E_NOINTERFACE);
        const LFOffsets lf(crlf);
        std::size_t sum = 0;
        std::uint64_t lastPump = ui::TickCount64();
        while (sum < crlf.size()) {
            // The most the finder can have read in this call: one block, or less near the text's
            // end.
            const std::size_t readable = std::min(MyMemoryTranslationSource::kBlockLength, crlf.size() - sum);
            // The source is set up again for every call, so that reading starts at the last end
            // found.
            source->position = static_cast<std::uint32_t>(sum);
            source->armed = true;
            unsigned int end = 0;
            const HRESULT hr =
                finder->FindNextEnd(static_cast<IDispatch*>(static_cast<ITranslationSource*>(source.Get())), 0,
                                    static_cast<IDispatch*>(static_cast<ITranslationError*>(alerter.Get())), &end);
            if (FAILED(hr))
                throw hr;
            // No end in what was read. Stopping here also keeps the loop from running on without
            // progress, as sum would not grow.
            if (end == 0)
                break;
            // An end behind the readable text would put sum past the offset table, so it counts as
            // an error.
            if (end > readable)
                throw static_cast<HRESULT>(E_UNEXPECTED);
            // Both offsets are converted before subtracting. In "Hi.\r\nYo." an end of 5 gives
            // length 4, for "Hi." and one LF; the next end, 3, gives 7 - 4 = 3.
            const std::size_t length = lf.At(sum + end) - lf.At(sum);
            sum += end;
            // An end between CR and LF can leave a piece that holds the CR alone. It has no length
            // in LF text, so sum moves on but no sentence is made, and the LF counts with the next
            // piece.
            if (length > 0) {
                database.ApplySentenceEnd(next, length);
                contentChanged = true;
                ++next;
            }
            if (const std::uint64_t now = ui::TickCount64(); now - lastPump >= kScanPumpIntervalMs) {
                dialog.ShowProgress(static_cast<long>(sum), static_cast<long>(crlf.size()));
                QCoreApplication::processEvents();
                lastPump = now;
            }
        }
        // What the finder found no end in stands as one sentence.
        if (sum < crlf.size() && next < database.GetSentenceCount())
            database.GetSentence(next++).SetEndsUnchecked(false);
    } catch (...) {
        // The marks are cleared in the whole document, not just here. Otherwise the idle step
        // would find this sentence again and repeat the failing scan.
        for (std::size_t i = 0; i < database.GetSentenceCount(); ++i)
            database.GetSentence(i).SetEndsUnchecked(false);
    }
    // The last piece made, or the sentence itself if there was none: with index 5, next 8 gives 7
    // and next 5 gives 5.
    const std::size_t last = std::max(next, index + 1) - 1;
    if (userEnd && last < database.GetSentenceCount())
        database.GetSentence(last).SetUserSentenceEnd(true);
    busy.reset();
    if (dialogMade)
        dialog.DestroyDialogWindow();
    return true;
}

// The first condition that holds decides, so an engine error hides any scan or translation that is
// also under way.
std::string TranslatorAssistantDoc::GetBackgroundStatusText()
{
    if (!EngineStarted())
        return InLanguage("Not Started", "未翻訳");
    if (engineInErrorState)
        return InLanguage("Error", "エラー");
    if (sentenceEndScanner)
        return InLanguage("Scanning", "スキャン中");
    if (undefinedWordScanner)
        return InLanguage("Scanning", "未知語検索中");
    if (backgroundTranslator || translationRunActive)
        return InLanguage("Translating", "翻訳中");
    return InLanguage("Idle", "待機中");
}

// Messages are served during the wait, and what they run may delete the scanner, so it is looked
// up anew each round. Giving up after a timeout leaves it in the running state, which the caller
// has to test.
void TranslatorAssistantDoc::WaitForScanner(base::Event& doneEvent)
{
    for (;;) {
        const BackgroundScanner* scanner = RunningScanner();
        if (scanner == nullptr || scanner->GetState() != BackgroundScanner::eScanRunning)
            return;
        base::Event* const events[] = {&doneEvent};
        if (ui::PumpingWait(events) == WAIT_TIMEOUT)
            return;
        // The event stays set until it is reset; without this the next wait would return at once
        // if the scanner were still running.
        doneEvent.Reset();
    }
}

// Scans one sentence, extending the run as often as the scanner asks for more text. True means the
// sentence was dealt with, also when its text changed and it was only marked again; false means
// the scanner vanished or did not finish. The index must be valid.
bool TranslatorAssistantDoc::RecheckFrom(std::size_t index, const std::shared_ptr<base::Event>& doneEvent)
{
    auto made = std::make_unique<BackgroundScanner>(GetEngine().Get(), doneEvent);
    made->firstSentence = static_cast<std::uint32_t>(index);
    made->sentenceCount = 1;
    made->SetText(database.GetSentence(index).GetSrcText(), index + 1 < database.GetSentenceCount());
    sentenceEndScanner = std::move(made);
    for (;;) {
        BackgroundScanner* scanner = RunningScanner();
        if (scanner == nullptr)
            return false;
        // Resetting must come before Start: afterwards it could wipe out the signal of a scan that
        // finishes quickly.
        doneEvent->Reset();
        scanner->Start();
        WaitForScanner(*doneEvent);
        scanner = RunningScanner();
        if (scanner == nullptr)
            return false;
        const BackgroundScanner::ScanState state = scanner->GetState();
        if (state == BackgroundScanner::eScanFailed) {
            GetErrorLoggingWindow().AddMessage(u"Unknown Batch Scanning Error");
            throw client::SilentErrorException();
        }
        // Reached when the wait gave up on a running scan. The scanner is left in place, and
        // RecheckSentenceEnds deletes it.
        if (state != BackgroundScanner::eScanDone && state != BackgroundScanner::eScanNeedsMoreText)
            return false;
        const std::size_t first = scanner->firstSentence;
        if (!ScannedTextStillInPlace(*scanner)) {
            DeleteSentenceEndScanner();
            if (first < database.GetSentenceCount())
                database.GetSentence(first).SetEndsUnchecked(true);
            return true;
        }
        if (state == BackgroundScanner::eScanNeedsMoreText) {
            // The next round starts the same scanner, with the longer text or with word that
            // nothing follows.
            GrowScan(*scanner);
            continue;
        }
        const std::vector<std::uint32_t> lengths = scanner->GetResults();
        DeleteSentenceEndScanner();
        database.ApplySentenceEnds(AsSizes(lengths), first);
        contentChanged = true;
        return true;
    }
}

// Marks the sentences from first to last, both included, then scans until the marks are used up,
// the rounds run out or the user cancels. False means it was refused, failed or was cancelled; a
// range with nothing to check gives true.
bool TranslatorAssistantDoc::RecheckSentenceEnds(std::size_t first, std::size_t last, bool alsoUserEnds)
{
    if (sentenceEndScanner || foregroundScanRunning)
        return false;
    std::size_t count = 0;
    for (std::size_t i = first; i < database.GetSentenceCount() && i <= last; ++i) {
        SentenceInfo& sentence = database.GetSentence(i);
        if (HasUserEnd(sentence) && !alsoUserEnds)
            continue;
        // The user's end has to go before the scan, as it would otherwise keep a run from growing
        // into this sentence.
        sentence.SetUserSentenceEnd(false);
        sentence.SetEndsUnchecked(true);
        ++count;
    }
    if (count == 0)
        return true;
    // Set while the interface runs during the waits, so that the idle steps neither start a scan
    // of their own nor collect the result of this one.
    const FlagScope running(foregroundScanRunning, true);
    std::optional<BusyMainWindow> busy;
    std::optional<AnyProgressDialog> dialog;
    if (count > kMostSentencesWithoutDialog) {
        busy.emplace();
        dialog.emplace(InLanguage("Sentence End Finder", "文末判定"), InLanguage("Scan...", "文末判定中．．．"),
                       InLanguage("%ld / %ld lines", "%ld / %ld 行"));
        if (dialog->CreateDialogWindow()) {
            dialog->SetRange(static_cast<std::uint32_t>(std::min<std::size_t>(count, UINT32_MAX)));
            dialog->show();
            QCoreApplication::processEvents();
            dialog->ShowProgress(0, static_cast<long>(count));
        } else {
            dialog.reset();
            busy.reset();
        }
    }
    const auto doneEvent = std::make_shared<base::Event>(base::Event::ResetMode::Manual);
    bool stopped = false;
    bool cancelled = false;
    try {
        // One round for each sentence marked above. This limit ends the loop even if sentences
        // keep changing and are marked again. The search covers the whole document, so a sentence
        // marked earlier outside the range can use up a round.
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t sentences = database.GetSentenceCount();
            const std::size_t d = database.FindFirstSentenceNeedingEndCheck();
            if (d >= sentences)
                break;
            if (d + 1 < sentences && database.GetSentence(d).IsBlank()) {
                database.RemoveSentence(d);
            } else if (!RecheckFrom(d, doneEvent)) {
                stopped = true;
                break;
            }
            if (dialog) {
                QCoreApplication::processEvents();
                dialog->ShowProgress(static_cast<long>(i + 1), static_cast<long>(count));
                if (dialog->IsCancelled()) {
                    cancelled = true;
                    break;
                }
            }
        }
    } catch (...) {
        // Errors end here and reach the caller only as the return value false.
        stopped = true;
    }
    sentenceEndScanner.reset();
    busy.reset();
    if (dialog)
        dialog->DestroyDialogWindow();
    // Marks left after a cancel, an error or the last round are cleared throughout the document,
    // so the idle step does not carry on with a re-check that has ended.
    for (std::size_t d = database.FindFirstSentenceNeedingEndCheck(); d < database.GetSentenceCount();
         d = database.FindFirstSentenceNeedingEndCheck())
        database.GetSentence(d).SetEndsUnchecked(false);
    return !stopped && !cancelled;
}

} // namespace editor
