/*
 * Keeps a document's source and translation as two long texts cut into sentences by markers. A
 * sentence has one marker in each text, covering its characters and the NUL that ends it; the last
 * sentence has no NUL, and its marker reaches one position past the text. Splits, removals and
 * repairs keep this layout with tracking_ off, so that their own edits pass the change hooks. With
 * it on, HandleAboutToChange can refuse an edit by throwing, and HandleDidChange sets flags and
 * notes the touched range, which RepairTouchedSentences mends later.
 */
#include "editor/document/SentenceDatabase.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/FlagScope.h"
#include "editor/document/SentenceAnnotationMarkers.h"
#include "editor/document/SentenceDatabaseWatcher.h"
#include "editor/document/StandardCatchList.h"

#include "common/services/LineEnds.h"

#include <algorithm>
#include <stdexcept>

namespace editor {

namespace {

// Built by count because a u16string made from the literal u"\0" would stop at the NUL and be
// empty.
const std::u16string kTerminator(1, u'\0');

} // namespace

SentenceDatabase::HelperMarkerOwner::HelperMarkerOwner(bool source, textkit::TextStore& store, SentenceDatabase& database)
    : source_(source), store_(store), database_(database)
{
}

// Deletes the markers that Retire has put aside. Both lists are emptied whichever store reports
// the update, so neither waits for an edit of its own text.
void SentenceDatabase::HelperMarkerOwner::DidUpdateText(const textkit::UpdateInfo&)
{
    database_.FlushPendingSource();
    database_.FlushPendingTranslation();
}

SentenceDatabase::SentenceDatabase()
{
    srcText_.AddMarkerOwner(&srcOwner_);
    trgText_.AddMarkerOwner(&trgOwner_);
    try {
        // Both texts are empty, so the range 0 to 1 is the last sentence's usual one, ending at
        // length plus one. From here on the list holds at least one sentence, since RemoveSentence
        // refuses to take the only one; code that uses sentences_.size() - 1 rests on that.
        AddSentenceAt(0, 0, 1, 0, 1);
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the owners are taken off
        // here.
        srcText_.RemoveMarkerOwner(&srcOwner_);
        trgText_.RemoveMarkerOwner(&trgOwner_);
        throw;
    }
}

SentenceDatabase::~SentenceDatabase()
{
    // The sentences go first, so that markers retired while they are destroyed are still deleted
    // by the two flushes; the owners leave last.
    sentences_.clear();
    FlushPendingSource();
    FlushPendingTranslation();
    srcText_.RemoveMarkerOwner(&srcOwner_);
    trgText_.RemoveMarkerOwner(&trgOwner_);
}

void SentenceDatabase::AddWatcher(SentenceDatabaseWatcher* watcher)
{
    watchers_.push_back(watcher);
}

void SentenceDatabase::RemoveWatcher(SentenceDatabaseWatcher* watcher)
{
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), watcher), watchers_.end());
}

void SentenceDatabase::SetEngine(IDispatch* engine)
{
    engine_ = engine;
}

SentenceInfo& SentenceDatabase::GetSentence(std::size_t index) const
{
    return *sentences_.at(index);
}

std::size_t SentenceDatabase::CheckedIndex(std::size_t index) const
{
    if (index >= sentences_.size())
        throw std::out_of_range("no sentence at that index");
    return index;
}

void SentenceDatabase::NotifyWatchers(void (SentenceDatabaseWatcher::*notice)(std::size_t), std::size_t index)
{
    // Index and size are read afresh on each step, so a watcher may add another during its notice
    // without upsetting the loop; the new one then gets this notice too.
    for (std::size_t k = 0; k < watchers_.size(); ++k)
        (watchers_[k]->*notice)(index);
}

// ---- lookup

std::size_t SentenceDatabase::FindSentenceByPos(std::size_t position, bool source) const
{
    const textkit::TextStore& store = source ? srcText_ : trgText_;
    if (position > store.GetLength())
        throw std::out_of_range("a text position outside the text");
    const auto markerOf = [source](const std::unique_ptr<SentenceInfo>& s) -> const textkit::Marker& {
        return source ? static_cast<const textkit::Marker&>(s->SrcMarker()) : s->TrgMarker();
    };
    const auto found = std::lower_bound(sentences_.begin(), sentences_.end(), position,
                                        [&](const std::unique_ptr<SentenceInfo>& s, std::size_t p) {
                                            return markerOf(s).GetStart() < p;
                                        });
    // The search gives the first sentence that starts at or behind the position, so a position
    // inside a sentence lands one too far and the loop steps back. With starts at 0, 3 and 5,
    // position 4 finds the third sentence and returns the second. The loop settles because
    // neighbouring markers meet without a gap. A position equal to the text's length falls in the
    // last marker, which reaches one further.
    std::size_t index = found == sentences_.end() ? sentences_.size() - 1 : std::size_t(found - sentences_.begin());
    for (;;) {
        const textkit::Marker& marker = markerOf(sentences_[index]);
        if (marker.GetStart() > position && index > 0)
            --index;
        else if (position >= marker.GetEnd() && index + 1 < sentences_.size())
            ++index;
        else
            return index;
    }
}

std::size_t SentenceDatabase::FindSentenceBySrcPos(std::size_t position) const
{
    return FindSentenceByPos(position, true);
}

std::size_t SentenceDatabase::FindSentenceByTrgPos(std::size_t position) const
{
    return FindSentenceByPos(position, false);
}

// Gives sentences_.size() for a marker that belongs to no sentence, so the result needs a check
// before it is used as an index.
std::size_t SentenceDatabase::IndexOfMarker(const textkit::Marker* marker, bool source) const
{
    const auto markerOf = [source](const std::unique_ptr<SentenceInfo>& s) -> const textkit::Marker* {
        return source ? static_cast<const textkit::Marker*>(&s->SrcMarker()) : &s->TrgMarker();
    };
    // The sentences' starts never decrease along the list: search by the marker's start and
    // look at the sentences that share it; a marker not found there is looked for everywhere.
    const std::size_t start = marker->GetStart();
    auto at = std::lower_bound(sentences_.begin(), sentences_.end(), start,
                               [&](const std::unique_ptr<SentenceInfo>& s, std::size_t p) {
                                   return markerOf(s)->GetStart() < p;
                               });
    for (; at != sentences_.end() && markerOf(*at)->GetStart() == start; ++at)
        if (markerOf(*at) == marker)
            return static_cast<std::size_t>(at - sentences_.begin());
    for (std::size_t i = 0; i < sentences_.size(); ++i)
        if (markerOf(sentences_[i]) == marker)
            return i;
    return sentences_.size();
}

std::size_t SentenceDatabase::IndexOfSrcMarker(const textkit::Marker* marker) const
{
    return IndexOfMarker(marker, true);
}

std::size_t SentenceDatabase::IndexOfTrgMarker(const textkit::Marker* marker) const
{
    return IndexOfMarker(marker, false);
}

std::size_t SentenceDatabase::SelectionSrcStart(const SentenceSelection& selection) const
{
    const SentenceInfo& first = GetSentence(selection.sentenceIndex);
    if (selection.sentenceCount == 1 && selection.start != -1 &&
        (selection.side == eSelectionSource || selection.side == eSelectionTranslation))
        return first.GetSrcStart() + static_cast<std::size_t>(selection.start);
    return first.GetSrcStart();
}

std::size_t SentenceDatabase::SelectionSrcEnd(const SentenceSelection& selection) const
{
    if (selection.sentenceCount == 1 && selection.start != -1 &&
        (selection.side == eSelectionSource || selection.side == eSelectionTranslation))
        return GetSentence(selection.sentenceIndex).GetSrcStart() + static_cast<std::size_t>(selection.end);
    // Index 4 with a count of 3 gives 6; a count of 0 is taken as 1 and gives 4.
    const std::size_t last = std::size_t{selection.sentenceIndex} + std::max<std::uint32_t>(selection.sentenceCount, 1) - 1;
    return GetSentence(last).GetSrcEnd();
}

std::size_t SentenceDatabase::FindFirstSentenceNeedingEndCheck() const
{
    for (std::size_t i = 0; i < sentences_.size(); ++i)
        if ((sentences_[i]->flags & SentenceInfo::kEndsUnchecked) && !(sentences_[i]->flags & SentenceInfo::kLocked))
            return i;
    return sentences_.size();
}

std::size_t SentenceDatabase::FindNextSentenceNeedingTranslation(std::size_t from) const
{
    // The search includes from itself, so a caller that leaves the flag of a sentence set must go
    // on from the next index.
    for (std::size_t i = from; i < sentences_.size(); ++i)
        if ((sentences_[i]->flags & SentenceInfo::kNeedsTranslation) && !(sentences_[i]->flags & SentenceInfo::kLocked))
            return i;
    return sentences_.size();
}

std::size_t SentenceDatabase::CountUndefinedWordScansQueued() const
{
    return static_cast<std::size_t>(std::count_if(sentences_.begin(), sentences_.end(), [](const auto& s) {
        return (s->flags2 & SentenceInfo::kUndefinedWordScanQueued) != 0;
    }));
}

std::size_t SentenceDatabase::FindNextUndefinedWordScanQueued(std::optional<std::size_t> after) const
{
    for (std::size_t i = after ? *after + 1 : 0; i < sentences_.size(); ++i)
        if (sentences_[i]->flags2 & SentenceInfo::kUndefinedWordScanQueued)
            return i;
    return sentences_.size();
}

void SentenceDatabase::QueueUndefinedWordScan(std::size_t index)
{
    // A sentence whose ends are unchecked may still be cut or joined, so it is not queued. An
    // index outside the list is ignored.
    if (index < sentences_.size() && !(sentences_[index]->flags & SentenceInfo::kEndsUnchecked))
        sentences_[index]->SetUndefinedWordScanQueued(true);
}

// ---- structure

void SentenceDatabase::AddSentenceAt(std::size_t index, std::size_t srcStart, std::size_t srcEnd, std::size_t trgStart,
                                     std::size_t trgEnd)
{
    // The ends passed in are marker ends: one past the NUL or, for the last sentence, one past the
    // text's length. Sentences are held by pointer, so the insertion moves no SentenceInfo and
    // references to the others stay valid.
    auto sentence = std::make_unique<SentenceInfo>(*this);
    srcText_.AddMarker(&sentence->SrcMarker(), srcStart, srcEnd - srcStart, &srcOwner_);
    trgText_.AddMarker(&sentence->TrgMarker(), trgStart, trgEnd - trgStart, &trgOwner_);
    sentences_.insert(sentences_.begin() + static_cast<std::ptrdiff_t>(index), std::move(sentence));
}

// Splits sentence i at source position p and translation position q, both counted from the start
// of their texts, and returns the new sentence's index. It neither checks the positions nor
// announces the insertion; SplitSentence does both.
std::size_t SentenceDatabase::SplitCore(std::size_t i, std::size_t p, std::size_t q)
{
    SentenceInfo& sentence = *sentences_[i];
    const std::size_t srcStart = sentence.GetSrcStart();
    const std::size_t trgStart = sentence.GetTrgStart();
    const std::size_t srcOffset = p - srcStart;

    // Dictionary sources survive only wholly in front of both split points; part-of-speech
    // settings and undefined words behind the split point move to the new sentence.
    std::vector<client::DictSourceEntry> keptSources;
    for (const client::DictSourceEntry& entry : sentence.GetDictSourceInfo()) {
        const auto before = [](const std::vector<client::TextRange>& ranges, std::size_t offset) {
            return std::all_of(ranges.begin(), ranges.end(),
                               [offset](const client::TextRange& r) { return std::size_t{r.start} + r.length <= offset; });
        };
        if (before(entry.SourceRanges(), srcOffset) && before(entry.TargetRanges(), q - trgStart))
            keptSources.push_back(entry);
    }
    // With a split offset of 5, a setting at 2 of length 3 ends at 5 and stays, one at 6 moves and
    // then starts at 1, and one at 3 of length 4 spans the split and is dropped.
    std::vector<POSSettingInfo> keptSettings;
    std::vector<POSSettingInfo> movedSettings;
    for (POSSettingInfo setting : sentence.GetPOSSettings()) {
        if (std::size_t{setting.Start} + setting.Length <= srcOffset) {
            keptSettings.push_back(setting);
        } else if (setting.Start >= srcOffset) {
            setting.Start -= static_cast<std::uint32_t>(srcOffset);
            movedSettings.push_back(setting);
        }
    }
    std::vector<UndefWordInfo> keptWords;
    std::vector<UndefWordInfo> movedWords;
    for (UndefWordInfo word : sentence.GetUndefWordInfo()) {
        if (std::size_t{word.Start} + word.Length <= srcOffset) {
            keptWords.push_back(word);
        } else if (word.Start >= srcOffset) {
            word.Start -= static_cast<std::uint32_t>(srcOffset);
            movedWords.push_back(word);
        }
    }
    // Or-ed back after the three setters, so the queue mark outlives whatever they do to flags2.
    const std::uint8_t scanQueued = sentence.flags2 & SentenceInfo::kUndefinedWordScanQueued;
    sentence.SetDictSourceInfo(keptSources);
    sentence.SetPOSSettings(keptSettings);
    sentence.SetUndefWordInfo(keptWords);
    sentence.flags2 |= scanQueued;

    const std::size_t n = i + 1;
    {
        FlagScope tracking(tracking_, false);
        srcText_.Replace(p, p, kTerminator);
        // Read after the NUL is in, so it counts the longer text. An only sentence AB has the
        // marker 0 to 3; split at 1, the text is A NUL B, this sentence gets 0 to 2 and the new
        // one 2 to 4, again one past the length of 3.
        const std::size_t srcOldEnd = sentence.SrcMarker().GetEnd() - 1;
        srcText_.SetMarkerRange(&sentence.SrcMarker(), srcStart, p + 1);
        trgText_.Replace(q, q, kTerminator);
        const std::size_t trgOldEnd = sentence.TrgMarker().GetEnd() - 1;
        trgText_.SetMarkerRange(&sentence.TrgMarker(), trgStart, q + 1);
        AddSentenceAt(n, p + 1, srcOldEnd + 1, q + 1, trgOldEnd + 1);
    }
    sentences_[n]->SetPOSSettings(movedSettings);
    sentences_[n]->SetUndefWordInfo(movedWords);
    return n;
}

std::size_t SentenceDatabase::SplitSentence(std::size_t p, std::size_t q)
{
    const std::size_t i = FindSentenceBySrcPos(p);
    const SentenceInfo& sentence = *sentences_[i];
    if (p > sentence.GetSrcEnd() || q < sentence.GetTrgStart() || q > sentence.GetTrgEnd())
        throw std::out_of_range("a split position outside the sentence");
    const std::size_t n = i + 1;
    if (tracking_)
        NotifyWatchers(&SentenceDatabaseWatcher::AboutToInsertSentence, n);
    SplitCore(i, p, q);
    if (tracking_)
        NotifyWatchers(&SentenceDatabaseWatcher::DidInsertSentence, n);
    return n;
}

std::size_t SentenceDatabase::SplitSentenceAtSrcPos(std::size_t srcPos)
{
    // The whole translation stays with the front sentence; the new one starts with none.
    const std::size_t i = FindSentenceBySrcPos(srcPos);
    return SplitSentence(srcPos, sentences_[i]->GetTrgEnd());
}

std::size_t SentenceDatabase::InsertEmptySentenceBefore(std::size_t index)
{
    SentenceInfo& sentence = GetSentence(index);
    // The existing object keeps the front of the split, now empty, while the text goes to a new
    // object behind it. The flags therefore go over to the new one, and the front one is left
    // unlocked with only its ends to check.
    const std::size_t n = SplitSentence(sentence.GetSrcStart(), sentence.GetTrgStart());
    sentences_[n]->CopyFlags(sentence);
    sentence.flags = SentenceInfo::kEndsUnchecked;
    sentence.flags2 = 0;
    return index;
}

void SentenceDatabase::DropTerminator(textkit::TextStore& store, const textkit::Marker& marker)
{
    const std::size_t end = marker.GetEnd();
    if (end == store.GetLength() + 1 || end == marker.GetStart() || end > store.GetLength())
        return;
    if (store.GetCharAt(end - 1) == u'\0')
        store.Replace(end - 1, end, u"");
}

// Takes the sentence out of the list but not its text, which goes to the next sentence, or to the
// one before when the last is removed. AB NUL CD with markers 0 to 3 and 3 to 6 becomes ABCD under
// one marker 0 to 5, whichever of the two goes.
void SentenceDatabase::RemoveSentence(std::size_t i)
{
    CheckedIndex(i);
    if (sentences_.size() < 2)
        throw std::logic_error("the only sentence cannot be removed");
    ClearUndoHistory();
    if (tracking_)
        NotifyWatchers(&SentenceDatabaseWatcher::AboutToRemoveSentence, i);
    {
        FlagScope tracking(tracking_, false);
        const bool last = i + 1 == sentences_.size();
        SentenceInfo& sentence = *sentences_[i];
        DropTerminator(srcText_, sentence.SrcMarker());
        DropTerminator(trgText_, sentence.TrgMarker());
        if (last) {
            SentenceInfo& before = *sentences_[i - 1];
            DropTerminator(srcText_, before.SrcMarker());
            DropTerminator(trgText_, before.TrgMarker());
            srcText_.SetMarkerRange(&before.SrcMarker(), before.GetSrcStart(), srcText_.GetLength() + 1);
            trgText_.SetMarkerRange(&before.TrgMarker(), before.GetTrgStart(), trgText_.GetLength() + 1);
        } else {
            SentenceInfo& next = *sentences_[i + 1];
            srcText_.SetMarkerRange(&next.SrcMarker(), sentence.GetSrcStart(), next.SrcMarker().GetEnd());
            trgText_.SetMarkerRange(&next.TrgMarker(), sentence.GetTrgStart(), next.TrgMarker().GetEnd());
        }
        sentences_.erase(sentences_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (tracking_) {
        // Index i now names the sentence that took the text over, whose end must be found again.
        // After the last sentence was removed it names none, and nothing is marked.
        if (i < sentences_.size()) {
            sentences_[i]->SetEndsUnchecked(true);
            sentences_[i]->SetUndefinedWordScanQueued(false);
        }
        NotifyWatchers(&SentenceDatabaseWatcher::DidRemoveSentence, i);
    }
}

void SentenceDatabase::JoinWithNextSentence(std::size_t i)
{
    CheckedIndex(i);
    if (i + 1 >= sentences_.size())
        throw std::logic_error("the last sentence has no next sentence to join");
    ClearUndoHistory();
    const SentenceInfo& first = *sentences_[i];
    const SentenceInfo& second = *sentences_[i + 1];
    // Copied out first, because RemoveSentence destroys the first sentence. The second object
    // survives, grows to the front and becomes sentence i. The offsets still fit, as the joined
    // source starts where the first one did.
    const std::vector<client::DictSourceEntry> dictSources = first.GetDictSourceInfo();
    const std::vector<POSSettingInfo> settings = first.GetPOSSettings();
    const std::vector<UndefWordInfo> words = first.GetUndefWordInfo();

    // Joining a post-edited sentence with one that needs translation gives post-edited and
    // source-changed, without needs-translation, so a hand-made translation is not put up for
    // replacement. The lock comes from the second alone, the use-source mark from the first alone.
    const std::uint8_t either = first.flags | second.flags;
    std::uint8_t flags = either & (SentenceInfo::kEndsUnchecked | SentenceInfo::kMachineTranslated |
                                   SentenceInfo::kPostEdited | SentenceInfo::kBookMarked);
    flags |= first.flags & SentenceInfo::kUseSourceAsTranslation;
    if ((either & SentenceInfo::kNeedsTranslation) && !(flags & SentenceInfo::kPostEdited))
        flags |= SentenceInfo::kNeedsTranslation;
    if (either & SentenceInfo::kNeedsTranslation)
        flags |= SentenceInfo::kSourceChangedAfterTranslation;
    else
        flags |= second.flags & SentenceInfo::kSourceChangedAfterTranslation;
    flags |= second.flags & SentenceInfo::kLocked;
    const bool scanQueued = ((first.flags2 | second.flags2) & SentenceInfo::kUndefinedWordScanQueued) != 0;

    RemoveSentence(i);
    SentenceInfo& merged = *sentences_[i];
    // Set after the removal, which may have marked this sentence's ends unchecked and cleared its
    // scan mark.
    merged.flags = flags;
    merged.SetDictSourceInfo(dictSources);
    merged.SetPOSSettings(settings);
    merged.SetUndefWordInfo(words);
    merged.SetUndefinedWordScanQueued(scanQueued);
}

void SentenceDatabase::ApplySentenceEnds(const std::vector<std::size_t>& lengths, std::size_t firstIndex)
{
    // A call that splits leaves the remainder at the next index, so lengths 4 and 3 from index 0
    // settle sentence 0 and then sentence 1.
    for (std::size_t k = 0; k < lengths.size(); ++k)
        ApplySentenceEnd(firstIndex + k, lengths[k]);
}

void SentenceDatabase::ApplySentenceEnd(std::size_t i, std::size_t length)
{
    CheckedIndex(i);
    // A length reaching past the text ends the sentence at the text's end (which each join
    // moves one closer): the last sentence reaches there and has nothing behind it to join.
    const auto target = [&] { return std::min(sentences_[i]->GetSrcStart() + length, srcText_.GetLength()); };
    // AB NUL CD with length 4 joins to ABCD and ends on the target; with length 3 it joins
    // likewise and is then split into ABC and D.
    while (sentences_[i]->GetSrcEnd() < target() && i + 1 < sentences_.size())
        JoinWithNextSentence(i);
    // Matters for a length of 0: an empty sentence takes in its followers until it holds text or
    // is the last, and no split follows.
    while (sentences_[i]->GetSrcEnd() <= target() && sentences_[i]->IsSrcEmpty() && i + 1 < sentences_.size())
        JoinWithNextSentence(i);
    SentenceInfo& sentence = *sentences_[i];
    if (sentence.GetSrcEnd() != target() && length > 0) {
        ClearUndoHistory();
        SplitSentenceAtSrcPos(target());
        sentence.SetEndsUnchecked(false);
        sentence.SetUndefinedWordScanQueued(false);
        // The shortened sentence's translation may still cover the text it gave away.
        if (!(sentence.flags & (SentenceInfo::kLocked | SentenceInfo::kPostEdited)) && !sentence.IsTrgEmpty())
            sentence.SetNeedsTranslation(true);
        SentenceInfo& rest = *sentences_[i + 1];
        rest.SetEndsUnchecked(true);
        rest.SetNeedsTranslation(true);
        rest.SetUndefinedWordScanQueued(false);
    } else {
        sentence.SetEndsUnchecked(false);
    }
}

SentenceInfo& SentenceDatabase::AppendSentence(const SentenceRecord& record)
{
    std::size_t k = sentences_.size() - 1;
    if (sentences_[k]->GetSrcEnd() > sentences_[k]->GetSrcStart() ||
        sentences_[k]->GetTrgEnd() > sentences_[k]->GetTrgStart()) {
        // Both texts end in the last sentence, so this puts an empty one behind it, without an
        // insertion notice to the watchers. An empty last sentence, such as the one a new database
        // starts with, is filled instead.
        SplitCore(k, srcText_.GetLength(), trgText_.GetLength());
        ++k;
    }
    // While internalUpdate_ is set, HandleDidChange does not flag the new text as a user's edit,
    // which would make it post-edited or in need of translation.
    FlagScope internal(internalUpdate_, true);
    SentenceInfo& sentence = *sentences_[k];
    // The sentence takes the record's texts as a new sentence: a lock or a post-edit mark
    // it had while empty does not refuse them.
    sentence.SetLocked(false);
    sentence.SetPostEdited(false);
    sentence.SetSrcText(record.source);
    sentence.SetPOSSettings(record.posSettings);
    sentence.SetTrgText(record.translation, record.dictSources);
    return sentence;
}

// ---- content

void SentenceDatabase::SetTranslation(std::size_t i, std::u16string_view text,
                                      const std::vector<client::DictSourceEntry>& dictSources)
{
    SentenceInfo& sentence = GetSentence(i);
    // A locked sentence is left as it is, and the caller is not told. A post-edited one is
    // overwritten without the question that StoreChosenTranslation asks.
    if (sentence.flags & SentenceInfo::kLocked)
        return;
    FlagScope internal(internalUpdate_, true);
    RepairSentence(i);
    sentence.SetTrgText(text, dictSources);
    sentence.SetMachineTranslated(true);
    sentence.SetPostEdited(false);
    sentence.SetNeedsTranslation(false);
    sentence.SetSourceChangedAfterTranslation(false);
    ClearUndoHistory();
}

void SentenceDatabase::StoreChosenTranslation(std::size_t i, std::u16string_view text,
                                              const std::vector<client::DictSourceEntry>& dictSources, int alertId,
                                              const char* preference)
{
    SentenceInfo& sentence = GetSentence(i);
    // Asks only where a post-edited translation that is still current would be lost. A refusal
    // throws before anything has changed. The stored text counts as post-edited itself, so a later
    // choice asks again.
    if (!(sentence.flags & SentenceInfo::kNeedsTranslation) && (sentence.flags & SentenceInfo::kPostEdited) &&
        !ShowAlertUnlessSuppressed(alertId, kSuppressCheckBox, preference, true, u"", u""))
        throw SilentErrorException();
    FlagScope internal(internalUpdate_, true);
    RepairSentence(i);
    sentence.SetTrgText(text, dictSources);
    sentence.SetMachineTranslated(true);
    sentence.SetPostEdited(true);
    sentence.SetNeedsTranslation(false);
    sentence.SetSourceChangedAfterTranslation(false);
}

void SentenceDatabase::SetFuzzyMatchTranslation(std::size_t i, std::u16string_view text,
                                                const std::vector<client::DictSourceEntry>& dictSources)
{
    StoreChosenTranslation(i, text, dictSources, 117, "AskBeforeAllowTranslateToOverwritePreciousFuzzyEd");
}

void SentenceDatabase::SetAlternateSentenceTranslation(std::size_t i, std::u16string_view text,
                                                       const std::vector<client::DictSourceEntry>& dictSources)
{
    StoreChosenTranslation(i, text, dictSources, 118, "AskBeforeAllowTranslateToOverwritePreciousAltTrans");
}

void SentenceDatabase::SetPOSSettings(std::size_t i, const std::vector<POSSettingInfo>& settings)
{
    CheckedIndex(i);
    // Settings are no change of text, so the hooks are called by hand, with a null change. A
    // locked sentence then throws without being split, and a post-edited one may bring up the
    // question; in both cases a refusal comes before the settings are touched.
    HandleAboutToChange(i, true, nullptr);
    sentences_[i]->SetPOSSettings(settings);
    HandleDidChange(i, true);
}

// ---- maintenance

bool SentenceDatabase::RepairText(std::size_t i, bool source)
{
    textkit::TextStore& store = source ? srcText_ : trgText_;
    const auto markerOf = [source](SentenceInfo& s) -> SentenceInfo::SentenceMarker& {
        return source ? s.SrcMarker() : s.TrgMarker();
    };
    SentenceInfo::SentenceMarker& marker = markerOf(*sentences_[i]);
    const std::size_t s = marker.GetStart();
    const bool last = marker.GetEnd() > store.GetLength() || i + 1 == sentences_.size();
    const std::size_t m = std::min(marker.GetEnd(), store.GetLength());
    const std::size_t count = m - s;
    bool changed = false;
    bool needsTerminator = !last && count == 0;
    if (count > 0) {
        const std::u16string text = store.CopyOut(s, m);
        // Runs from the back, so that a deletion leaves the positions still to be visited in step
        // with the copied text. Except in the last sentence, the final character is spared as the
        // possible terminator: A NUL B NUL becomes AB NUL.
        for (std::size_t k = last ? count : count - 1; k-- > 0;) {
            if (text[k] == u'\0') {
                store.Replace(s + k, s + k + 1, u"");
                changed = true;
            }
        }
        needsTerminator = !last && text[count - 1] != u'\0';
    }
    if (!needsTerminator)
        return changed;
    SentenceInfo::SentenceMarker& nextMarker = markerOf(*sentences_[i + 1]);
    // An empty next marker means that sentence lacks its NUL too and gets it first. The recursion
    // ends at the last sentence at the latest, since that one never needs a NUL.
    if (nextMarker.GetLength() == 0)
        RepairText(i + 1, source);
    const std::size_t r = nextMarker.GetStart();
    store.Replace(r, r, kTerminator);
    // An insertion on the border could fall to either marker, so both ranges are set outright:
    // this one ends behind the NUL and the next begins there.
    store.SetMarkerRange(&marker, s, r + 1);
    store.SetMarkerRange(&nextMarker, r + 1, nextMarker.GetEnd());
    return true;
}

bool SentenceDatabase::RepairSentence(std::size_t i)
{
    CheckedIndex(i);
    bool changed = false;
    {
        FlagScope tracking(tracking_, false);
        changed = RepairText(i, true);
        // The call stands on the left of the or, so the translation is repaired even when the
        // source has already changed.
        changed = RepairText(i, false) || changed;
        if (changed)
            ClearUndoHistory();
    }
    return changed;
}

bool SentenceDatabase::RepairTouchedSentences()
{
    bool changed = false;
    if (touchedFirst_ >= 0) {
        // Sentences may have gone since the range was noted, hence the upper limit.
        const std::size_t last = std::min<std::size_t>(static_cast<std::size_t>(touchedLast_), sentences_.size() - 1);
        for (std::size_t i = static_cast<std::size_t>(touchedFirst_); i <= last; ++i)
            changed = RepairSentence(i) || changed;
    }
    touchedFirst_ = touchedLast_ = -1;
    return changed;
}

void SentenceDatabase::ClearUndoHistory()
{
    srcUndo_.Commit();
    trgUndo_.Commit();
}

// ---- hooks

void SentenceDatabase::HandleAboutToChangeGuarded(const textkit::Marker& marker, bool source,
                                                  const textkit::UpdateInfo& change)
{
    try {
        HandleAboutToChange(source ? IndexOfSrcMarker(&marker) : IndexOfTrgMarker(&marker), source, &change);
    } catch (...) {
        StandardCatchList();
    }
}

void SentenceDatabase::HandleAboutToChange(std::size_t i, bool source, const textkit::UpdateInfo* change)
{
    if (!tracking_)
        return;
    const SentenceInfo& sentence = GetSentence(i);
    if (sentence.flags & SentenceInfo::kLocked)
        HandleLockedEdit(i, source, change);
    // HandleDidChange sets the source-changed flag after an edit, so further edits of the same
    // source bring no new question.
    if (source && (sentence.flags & SentenceInfo::kPostEdited) &&
        !(sentence.flags & SentenceInfo::kSourceChangedAfterTranslation))
        HandlePostEditedSourceEdit(i, change);
    NotifyWatchers(&SentenceDatabaseWatcher::AboutToChangeSentence, i);
}

void SentenceDatabase::HandleLockedEdit(std::size_t i, bool source, const textkit::UpdateInfo* change)
{
    // Only a pure insertion at an edge of the source can be saved, by making room for it in
    // another sentence. With a locked sentence from 3 to 5, an insertion at 3 leaves an empty
    // unlocked sentence at 3 and the locked one at 4; an insertion at 5 leaves a new sentence
    // starting at 6. The exceptions stop the edit in hand, because the sentences around its
    // position have changed.
    if (source && change != nullptr && change->from == change->to) {
        const SentenceInfo& sentence = *sentences_[i];
        if (change->from == sentence.GetSrcStart()) {
            InsertEmptySentenceBefore(i);
            throw SentencesChangedException();
        }
        if (change->from == sentence.GetSrcEnd()) {
            SplitSentenceAtSrcPos(change->from);
            throw InsertAtEndMovedToStartException();
        }
    }
    throw CannotChangeCuzSentenceLocked();
}

void SentenceDatabase::HandlePostEditedSourceEdit(std::size_t i, const textkit::UpdateInfo* change)
{
    const SentenceInfo& sentence = *sentences_[i];
    if (change != nullptr && change->from == sentence.GetSrcEnd() && change->InsertedLength() > 0) {
        const std::u16string_view inserted(change->text.data(), std::min(change->text.find(u'\0'), change->text.size()));
        if (!InsertionContinuesSentence(i, inserted)) {
            SplitSentenceAtSrcPos(change->from);
            // Makes the next HandleDidChange for this sentence skip the flags, so that text meant
            // for the new sentence does not mark the post-edited one as changed.
            deferredIndex_ = static_cast<std::ptrdiff_t>(i);
            throw InsertAtEndMovedToStartException();
        }
    }
    AskBeforeChangingPostEditedSource();
}

void SentenceDatabase::AskBeforeChangingPostEditedSource()
{
    // The open views hold their deferred updates while the question is up.
    struct Deferral {
        DeferredTypingHook* hook;
        explicit Deferral(DeferredTypingHook* h) : hook(h)
        {
            if (hook != nullptr)
                hook->HoldDeferredUpdates();
        }
        ~Deferral()
        {
            // Runs on a refusal as well, when SilentErrorException unwinds the scope, so held
            // updates are released either way.
            if (hook != nullptr)
                hook->FlushDeferredUpdates();
        }
    } deferral(deferredTyping_);
    if (!ShowAlertUnlessSuppressed(116, kSuppressCheckBox, "AskBeforeChangeSrcWhenTrgPrecious", true, u"", u""))
        throw SilentErrorException();
}

void SentenceDatabase::TouchRange(std::size_t i)
{
    // The sentence before counts as touched because an edit at this one's start may have taken the
    // NUL that ends it. Touching 5 and then 9 notes 4 to 9 as one range, and those between are
    // repaired as well.
    const auto first = static_cast<std::ptrdiff_t>(i > 0 ? i - 1 : i);
    const auto last = static_cast<std::ptrdiff_t>(i);
    touchedFirst_ = touchedFirst_ < 0 ? first : std::min(touchedFirst_, first);
    touchedLast_ = std::max(touchedLast_, last);
}

void SentenceDatabase::HandleDidChange(std::size_t i, bool source)
{
    TouchRange(i);
    if (deferredIndex_ == static_cast<std::ptrdiff_t>(i)) {
        deferredIndex_ = -1;
    } else if (tracking_ && !internalUpdate_ && i < sentences_.size()) {
        SentenceInfo& sentence = *sentences_[i];
        if (source) {
            sentence.flags |= SentenceInfo::kEndsUnchecked | SentenceInfo::kSourceChangedAfterTranslation |
                              SentenceInfo::kNeedsTranslation;
            sentence.SetUndefinedWordScanQueued(false);
            // New text here can also move the end of the sentence before, so that is checked again
            // unless the sentence is locked or post-edited.
            if (i > 0 && !(sentences_[i - 1]->flags & (SentenceInfo::kLocked | SentenceInfo::kPostEdited))) {
                sentences_[i - 1]->SetEndsUnchecked(true);
                sentences_[i - 1]->SetUndefinedWordScanQueued(false);
            }
        } else {
            sentence.SetNeedsTranslation(false);
            sentence.SetPostEdited(true);
            sentence.SetSourceChangedAfterTranslation(false);
        }
    }
    NotifyWatchers(&SentenceDatabaseWatcher::DidChangeSentence, i);
}

// ---- sentence ends

bool SentenceDatabase::InsertionContinuesSentence(std::size_t i, std::u16string_view inserted)
{
    client::TextOffsetAdjuster unused;
    const std::u16string source = client::ConvertLineEndsToCRLF(sentences_[i]->GetSrcText(), unused);
    if (source.empty() || inserted.empty())
        return true;
    // Both texts are converted alike, so that the end found in the longer one compares with the
    // length of the shorter. If "Hi." gains " You" and the first end found is 3, the length of
    // "Hi.", the insertion begins a new sentence and the result is false; another end, or none,
    // gives true.
    const std::u16string text = client::ConvertLineEndsToCRLF(sentences_[i]->GetSrcText() + std::u16string(inserted), unused);
    std::size_t end = 0;
    if (!FindFirstSentenceEnd(text, end))
        return true;
    return end != source.size();
}

// ---- pending annotation markers

void SentenceDatabase::Retire(textkit::Marker* marker, bool source)
{
    // Takes over ownership: the marker is deleted at the next flush of its side. A second call
    // while it is waiting does nothing, so it is not deleted twice.
    std::vector<textkit::Marker*>& pending = source ? pendingSrc_ : pendingTrg_;
    if (std::find(pending.begin(), pending.end(), marker) != pending.end())
        return;
    if (marker->GetTextStore() != nullptr)
        marker->GetTextStore()->PreRemoveMarker(marker);
    pending.push_back(marker);
}

void SentenceDatabase::FlushPending(std::vector<textkit::Marker*>& pending)
{
    if (pending.empty())
        return;
    std::vector<textkit::Marker*> markers;
    // Swapped out first, so a marker retired while these are removed joins the emptied member list
    // and waits for the next flush.
    markers.swap(pending);
    std::vector<textkit::Marker*> inStore;
    for (textkit::Marker* marker : markers)
        if (marker->GetTextStore() != nullptr)
            inStore.push_back(marker);
    // A list holds the markers of one side only, so the first one's store serves for all. They
    // leave it before they are deleted.
    if (!inStore.empty())
        inStore.front()->GetTextStore()->RemoveMarkers(inStore);
    for (textkit::Marker* marker : markers)
        delete marker;
}

void SentenceDatabase::FlushPendingSource()
{
    FlushPending(pendingSrc_);
}

void SentenceDatabase::FlushPendingTranslation()
{
    FlushPending(pendingTrg_);
}

} // namespace editor
